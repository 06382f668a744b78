-- The price of one piece with VAT, before the discounts, where it leads the row: the charge the options
-- state with VAT (added by its button), or a total the user typed. A change of the row's quantity, discount
-- or rate keeps it and works the total out from it and the unit back; empty, the unit leads.
ALTER TABLE fattdett ADD COLUMN PrezzoIvato REAL;
ALTER TABLE NotaCreditoRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE DDTRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE PreventiRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE OrdiniClientiRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE Conti ADD COLUMN PrezzoIvato REAL;
ALTER TABLE ContrattiRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE Movimenti ADD COLUMN PrezzoIvato REAL;
ALTER TABLE NotaCreditoCaricoRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE RegCassaRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE OrdiniRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE ResiRighe ADD COLUMN PrezzoIvato REAL;
ALTER TABLE Assistenza_Ricambi ADD COLUMN PrezzoIvato REAL;
-- Charges stored before were known only by their total: one still at the figure the options state with VAT
-- is the options' charge, as the earlier version took it at each opening. The transport charge of the
-- sales kinds is a net amount while the options make it a percentage.
UPDATE fattdett SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN fattdett.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1)
  AND (TipoRiga = 'S' OR (SELECT ifnull(SpeseTrasporto_Percentuale, 0) FROM opzioni ORDER BY Id LIMIT 1) = 0);
UPDATE NotaCreditoRighe SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN NotaCreditoRighe.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1)
  AND (TipoRiga = 'S' OR (SELECT ifnull(SpeseTrasporto_Percentuale, 0) FROM opzioni ORDER BY Id LIMIT 1) = 0);
UPDATE DDTRighe SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN DDTRighe.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1)
  AND (TipoRiga = 'S' OR (SELECT ifnull(SpeseTrasporto_Percentuale, 0) FROM opzioni ORDER BY Id LIMIT 1) = 0);
UPDATE PreventiRighe SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN PreventiRighe.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1)
  AND (TipoRiga = 'S' OR (SELECT ifnull(SpeseTrasporto_Percentuale, 0) FROM opzioni ORDER BY Id LIMIT 1) = 0);
UPDATE OrdiniClientiRighe SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN OrdiniClientiRighe.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1)
  AND (TipoRiga = 'S' OR (SELECT ifnull(SpeseTrasporto_Percentuale, 0) FROM opzioni ORDER BY Id LIMIT 1) = 0);
UPDATE Conti SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN Conti.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1)
  AND (TipoRiga = 'S' OR (SELECT ifnull(SpeseTrasporto_Percentuale, 0) FROM opzioni ORDER BY Id LIMIT 1) = 0);
UPDATE ContrattiRighe SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN ContrattiRighe.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1);
UPDATE Movimenti SET PrezzoIvato = PrezzoCompleto WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(PrezzoCompleto, 2) =
  (SELECT round(CASE WHEN Movimenti.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1);
UPDATE NotaCreditoCaricoRighe SET PrezzoIvato = ValoreTotale WHERE TipoRiga IN ('S', 'T') AND Um = 1 AND round(ValoreTotale, 2) =
  (SELECT round(CASE WHEN NotaCreditoCaricoRighe.TipoRiga = 'S' THEN Spese_di_Incasso ELSE Spese_di_Trasporto END, 2) FROM opzioni
   ORDER BY Id LIMIT 1);
