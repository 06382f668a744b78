-- The article, customer and supplier lists hide withdrawn rows in their own order: one index
-- each gives both, so the start-up does not read every row to find them.
CREATE INDEX IF NOT EXISTS ix_prezziar_Annullato_Descrizione ON prezziar (Annullato, Descrizione);
CREATE INDEX IF NOT EXISTS ix_Clienti_Annullato_NominativoVisualizzato ON Clienti (Annullato, NominativoVisualizzato);
CREATE INDEX IF NOT EXISTS ix_Fornitor_annullato_Fornitore ON Fornitor (annullato, Fornitore);
-- The invoice rows' query holds the first row by number until a form loads a document.
CREATE INDEX IF NOT EXISTS ix_fattdett_NumeroRiga ON fattdett (NumeroRiga);
