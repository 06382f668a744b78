-- Where the office finder downloads the index of public administrations: its administrations and
-- its units that receive electronic invoices, as the index publishes them.
ALTER TABLE opzioni ADD COLUMN IndirizzoIpaEnti TEXT COLLATE NOCASE DEFAULT 'https://indicepa.gov.it/ipa-dati/datastore/dump/d09adf99-dc10-4349-8c53-27b1e5aa97b6?bom=True';
ALTER TABLE opzioni ADD COLUMN IndirizzoIpaUffici TEXT COLLATE NOCASE DEFAULT 'https://indicepa.gov.it/ipa-dati/datastore/dump/57bd2be0-4d3d-41cd-bdb8-2f0a60d6f490?bom=True';
