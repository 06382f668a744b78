-- The article's department by id beside its name.
ALTER TABLE prezziar ADD COLUMN Reparto_id INTEGER DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_prezziar_Reparto_id ON prezziar (Reparto_id);
-- The folder the article pictures are looked for in.
ALTER TABLE opzioni ADD COLUMN CartellaImmagini TEXT COLLATE NOCASE;
-- The next number, the next transmission progressive and the invoice list read these in order.
CREATE INDEX IF NOT EXISTS ix_fattura_Carico_FattNota_Storico_Num ON fattura (Carico, FattNota, Storico, Num);
CREATE INDEX IF NOT EXISTS ix_fattura_DatiTrasmissione_NumeroInterno ON fattura (DatiTrasmissione_NumeroInterno);
