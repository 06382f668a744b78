-- VAT rates and payment terms for archives made before they shipped, only where the user has none yet.
INSERT INTO Iva (Descrizione, Iva, Pa_Natura_Codice) SELECT * FROM (VALUES
  ('Iva 22%', 22, NULL),
  ('Iva 10%', 10, NULL),
  ('Iva 5%', 5, NULL),
  ('Iva 4%', 4, NULL),
  ('Escluso art. 15 DPR 633/72', 0, 'N1'),
  ('Non soggetto artt. 7-7 septies DPR 633/72', 0, 'N2.1'),
  ('Non soggetto - altri casi', 0, 'N2.2'),
  ('Non imponibile - esportazioni', 0, 'N3.1'),
  ('Non imponibile - cessioni intracomunitarie', 0, 'N3.2'),
  ('Non imponibile - cessioni verso San Marino', 0, 'N3.3'),
  ('Non imponibile - operazioni assimilate alle esportazioni', 0, 'N3.4'),
  ('Non imponibile - dichiarazione d''intento', 0, 'N3.5'),
  ('Non imponibile - altre operazioni senza plafond', 0, 'N3.6'),
  ('Esente art. 10 DPR 633/72', 0, 'N4'),
  ('Regime del margine', 0, 'N5'),
  ('Inversione contabile - rottami e materiali di recupero', 0, 'N6.1'),
  ('Inversione contabile - oro e argento', 0, 'N6.2'),
  ('Inversione contabile - subappalto nel settore edile', 0, 'N6.3'),
  ('Inversione contabile - cessione di fabbricati', 0, 'N6.4'),
  ('Inversione contabile - telefoni cellulari', 0, 'N6.5'),
  ('Inversione contabile - prodotti elettronici', 0, 'N6.6'),
  ('Inversione contabile - comparto edile e settori connessi', 0, 'N6.7'),
  ('Inversione contabile - settore energetico', 0, 'N6.8'),
  ('Inversione contabile - altri casi', 0, 'N6.9'),
  ('IVA assolta in altro stato UE', 0, 'N7')
) WHERE NOT EXISTS (SELECT 1 FROM Iva);
INSERT INTO ModPagamento (Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, FatturaFineMese, AnnoCommerciale, FlagCassa, PA_ModalitaPagamento_Codice) SELECT * FROM (VALUES
  ('Rimessa diretta', 1, 0, NULL, 0, 0, 1, 'MP01'),
  ('Bonifico bancario 30 gg d.f.f.m.', 1, 30, NULL, 1, 1, 0, 'MP05'),
  ('Bonifico bancario 60 gg d.f.f.m.', 1, 60, NULL, 1, 1, 0, 'MP05'),
  ('Bonifico bancario 30/60 gg d.f.f.m.', 2, 30, 60, 1, 1, 0, 'MP05'),
  ('Ri.Ba. 30 gg d.f.f.m.', 1, 30, NULL, 1, 1, 0, 'MP12'),
  ('Ri.Ba. 60 gg d.f.f.m.', 1, 60, NULL, 1, 1, 0, 'MP12'),
  ('Ri.Ba. 30/60 gg d.f.f.m.', 2, 30, 60, 1, 1, 0, 'MP12')
) WHERE NOT EXISTS (SELECT 1 FROM ModPagamento);
