-- A row whose total is what the sale collected at the counter (a counter unloading invoiced): its
-- taxable amount is worked back from that, as for a till receipt's. Rows written before keep
-- their prices.
ALTER TABLE fattdett ADD COLUMN RigaPagata BOOLEAN NOT NULL DEFAULT 0;
ALTER TABLE NotaCreditoRighe ADD COLUMN RigaPagata BOOLEAN NOT NULL DEFAULT 0;
