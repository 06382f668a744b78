-- The till receipt a credit note's row came from, copied with the invoice's row: such a row carries
-- what was paid, so the note reverses the invoice's own figures per rate.
ALTER TABLE NotaCreditoRighe ADD COLUMN RegCassa_ID INTEGER DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_NotaCreditoRighe_RegCassa_ID ON NotaCreditoRighe (RegCassa_ID);
