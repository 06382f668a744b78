-- The cash-book list reads its rows in date order, newest first, then by description: one index
-- gives it the keys without a sort or a read of the table.
CREATE INDEX IF NOT EXISTS ix_finanzia_Data_Operazione ON finanzia (Data DESC, Operazione, Storico);
