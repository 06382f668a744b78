-- The due-date lists read their rows by due date, then instalment number, each list keeping only paid or
-- unpaid rows of one side: one index gives them the keys in order without a sort or a read of the table.
CREATE INDEX IF NOT EXISTS ix_FatturaScadenze_DataScadenza_Numero ON FatturaScadenze (DataScadenza, Numero, DataPagamento, Tipo);
DROP INDEX IF EXISTS ix_FatturaScadenze_DataScadenza;
