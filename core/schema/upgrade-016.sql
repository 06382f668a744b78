-- A received electronic invoice's VAT summary (DatiRiepilogo) as its file states it: the figures its
-- VAT is registered and settled at, whatever the rows the import made add up to.
CREATE TABLE IF NOT EXISTS FatturaRiepilogoIva (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER NOT NULL DEFAULT 0, AliquotaIva REAL DEFAULT 0, Natura TEXT COLLATE NOCASE,
  Imponibile REAL DEFAULT 0, Imposta REAL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_FatturaRiepilogoIva_Fattura_ID ON FatturaRiepilogoIva (Fattura_ID);
