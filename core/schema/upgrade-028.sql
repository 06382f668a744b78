-- The records "Aggiungi" wrote at once for cards not yet saved, by workstation and user: a start
-- after a crash removes its own where nothing refers to them.
CREATE TABLE IF NOT EXISTS SchedeNuove (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Tabella TEXT COLLATE NOCASE NOT NULL, Record_ID INTEGER NOT NULL,
  NomeComputer TEXT COLLATE NOCASE, Utente TEXT COLLATE NOCASE, Data DATETIME
);
CREATE INDEX IF NOT EXISTS ix_SchedeNuove_Record_ID ON SchedeNuove (Record_ID, Tabella);
CREATE INDEX IF NOT EXISTS ix_SchedeNuove_NomeComputer ON SchedeNuove (NomeComputer);
