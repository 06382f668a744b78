-- A sales document without split payment reads 0, never null: the VAT settlement leaves out only split payments.
UPDATE fattura SET ScissionePagamenti = 0 WHERE ScissionePagamenti IS NULL;
-- One settlement per period. A period stored twice keeps its figures but loses its number, for the user to set again.
UPDATE ContabilitaChiusuraIvaTrimestre SET Trimestre = NULL
 WHERE Anno IS NOT NULL AND Trimestre IS NOT NULL
   AND Id NOT IN (SELECT min(Id) FROM ContabilitaChiusuraIvaTrimestre GROUP BY Anno, Trimestre);
UPDATE ContabilitaChiusuraIvaMensile SET Mese = NULL
 WHERE Anno IS NOT NULL AND Mese IS NOT NULL
   AND Id NOT IN (SELECT min(Id) FROM ContabilitaChiusuraIvaMensile GROUP BY Anno, Mese);
DROP INDEX IF EXISTS ix_ContabilitaChiusuraIvaTrimestre_Anno_Trimestre;
DROP INDEX IF EXISTS ix_ContabilitaChiusuraIvaMensile_Anno_Mese;
CREATE UNIQUE INDEX IF NOT EXISTS ux_ContabilitaChiusuraIvaTrimestre_Anno_Trimestre ON ContabilitaChiusuraIvaTrimestre (Anno, Trimestre);
CREATE UNIQUE INDEX IF NOT EXISTS ux_ContabilitaChiusuraIvaMensile_Anno_Mese ON ContabilitaChiusuraIvaMensile (Anno, Mese);
