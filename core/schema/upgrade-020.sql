-- An invoice or credit note deleted after its electronic invoice was exported: the file was sent
-- with its number and transmission progressive, so numbering never gives them out again.
CREATE TABLE IF NOT EXISTS FattureEsportateEliminate (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FattNota BOOLEAN NOT NULL DEFAULT 0, Num INTEGER, SerieFatturazione TEXT COLLATE NOCASE,
  NonNumerare BOOLEAN NOT NULL DEFAULT 0, Data DATETIME,
  DatiTrasmissione_ProgressivoInvio INTEGER, DatiTrasmissione_NumeroInterno INTEGER
);
CREATE INDEX IF NOT EXISTS ix_FattureEsportateEliminate_Data ON FattureEsportateEliminate (Data);
