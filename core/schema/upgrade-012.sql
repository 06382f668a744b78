-- The VAT registers' lines are written, read and deleted by their computer alone, and their print
-- joins from them to the document, the rate and the account by those tables' keys: indexes on the
-- lines' links would only slow every refill.
DROP INDEX IF EXISTS ix_TempContabilitaRegistroVendite_Fattura_ID;
DROP INDEX IF EXISTS ix_TempContabilitaRegistroVendite_Iva_ID;
DROP INDEX IF EXISTS ix_TempContabilitaRegistroVendite_ContabilitaConti_ID;
DROP INDEX IF EXISTS ix_TempContabilitaRegistroAcquisti_Fattura_ID;
DROP INDEX IF EXISTS ix_TempContabilitaRegistroAcquisti_Iva_ID;
DROP INDEX IF EXISTS ix_TempContabilitaRegistroAcquisti_ContabilitaConti_ID;
