-- The customer as sent is kept with the customer the document had when sent: a document given another
-- customer afterwards prints that one's card. Of those kept before, a document that still bears the
-- sent name still has that customer; the others print the card.
ALTER TABLE fatturaClienteInviato ADD COLUMN Cliente_ID INTEGER;
UPDATE fatturaClienteInviato SET Cliente_ID = (SELECT f.Cliente_ID FROM fattura f WHERE f.ID = fatturaClienteInviato.Fattura_ID
  AND f.Cliente = fatturaClienteInviato.NominativoDocumenti COLLATE NOCASE)
WHERE Cliente_ID IS NULL;
CREATE INDEX IF NOT EXISTS ix_fatturaClienteInviato_Cliente_ID ON fatturaClienteInviato (Cliente_ID);
-- The bank an exported document's file names for each instalment, written at each export: a payment
-- taken back that returns an instalment to it restores what the file states, and is no change of it.
-- Documents exported before have none: any change of bank counts.
ALTER TABLE FatturaScadenze ADD COLUMN BancaNelFile INTEGER;
