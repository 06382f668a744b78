-- A paid instalment keeps the bank of its own it had apart from its document's, to go back to it
-- when the payment is taken back. Payments recorded before keep none: owed again, they follow their
-- document's bank.
ALTER TABLE FatturaScadenze ADD COLUMN BancaPropria INTEGER;
-- The customer of an exported invoice or credit note as its file named it, written at each export.
-- Documents exported before have none: their print takes the customer from the card.
CREATE TABLE IF NOT EXISTS fatturaClienteInviato (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, Fattura_ID INTEGER NOT NULL,
  NominativoDocumenti TEXT COLLATE NOCASE, Via TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE,
  Citta TEXT COLLATE NOCASE, Provincia TEXT COLLATE NOCASE, Iva TEXT COLLATE NOCASE, CodFiscale TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_fatturaClienteInviato_Fattura_ID ON fatturaClienteInviato (Fattura_ID);
