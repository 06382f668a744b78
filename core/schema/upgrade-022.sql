-- "Paid" is the mark or a payment date: the index that gives the due-date lists their order holds both,
-- so a list's keys are read from it alone again, and the reminder and the prints of due dates read the
-- table only for the rows they keep.
DROP INDEX IF EXISTS ix_FatturaScadenze_DataScadenza_Numero;
CREATE INDEX ix_FatturaScadenze_DataScadenza_Numero ON FatturaScadenze (DataScadenza, Numero, DataPagamento, Tipo, Pagato);
