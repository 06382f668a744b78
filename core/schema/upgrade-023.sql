-- An invoice row taken from a till receipt names the receipt's row it bills, so what the invoice
-- bills of a row is taken off that row alone. Rows written before name none.
ALTER TABLE fattdett ADD COLUMN RegCassaRiga_ID INTEGER DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_fattdett_RegCassaRiga_ID ON fattdett (RegCassaRiga_ID);
