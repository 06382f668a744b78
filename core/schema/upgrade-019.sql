-- The VAT books read a period's documents of one kind: by kind and date, not by date alone.
CREATE INDEX IF NOT EXISTS ix_fattura_Carico_FattNota_Data ON fattura (Carico, FattNota, Data);
CREATE INDEX IF NOT EXISTS ix_fattura_Carico_FattNota_DataRegistrazione ON fattura (Carico, FattNota, DataRegistrazione);
