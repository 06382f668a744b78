-- Work states and usage states of service tickets for archives made before they shipped, only where the user has none yet.
INSERT INTO Assistenza_StatoServizio (Id, Descrizione) SELECT * FROM (VALUES
  (1, 'In attesa di lavorazione'),
  (2, 'In lavorazione'),
  (3, 'In attesa di ricambi'),
  (4, 'Riparato'),
  (5, 'Non riparabile')
) WHERE NOT EXISTS (SELECT 1 FROM Assistenza_StatoServizio);
INSERT INTO StatoUso (Id, Descrizione) SELECT * FROM (VALUES
  (1, 'Nuovo'),
  (2, 'Come nuovo'),
  (3, 'Usato in buono stato'),
  (4, 'Usurato'),
  (5, 'Danneggiato')
) WHERE NOT EXISTS (SELECT 1 FROM StatoUso);
