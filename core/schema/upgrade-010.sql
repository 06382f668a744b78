-- The histories' shared list keeps a material apart from an article: a material row carries its id here and no article.
ALTER TABLE TempoEtichette ADD COLUMN Materiale_ID INTEGER DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_TempoEtichette_Materiale_ID ON TempoEtichette (Materiale_ID);
