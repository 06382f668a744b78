-- The archive: every table of the current schema version.
-- Kinds: text and memo TEXT COLLATE NOCASE (compared and sorted without case), yes/no
-- BOOLEAN NOT NULL DEFAULT 0 (0/1), number REAL, date DATETIME (text 'YYYY-MM-DD HH:MM:SS'),
-- picture BLOB. The declared kinds tell the forms how to show and parse a column.
-- Links hold the target's key and default to 0, the "none" the programs test for.
-- No foreign keys: the programs delete in their own order and rows keep text copies.

-- Articles and their satellites ------------------------------------------------------

CREATE TABLE prezziar (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Codice TEXT COLLATE NOCASE, Barre TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  DescrizioneDettagliata TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE, Immagine TEXT COLLATE NOCASE,
  DataInserimento DATETIME, Scadenza DATETIME,
  Categoria_id INTEGER DEFAULT 0, Categoria TEXT COLLATE NOCASE, Marca_id INTEGER DEFAULT 0, Marca TEXT COLLATE NOCASE,
  Modello TEXT COLLATE NOCASE, Reparto TEXT COLLATE NOCASE, Reparto_id INTEGER DEFAULT 0, Taglia TEXT COLLATE NOCASE, Colore TEXT COLLATE NOCASE,
  Scaffale TEXT COLLATE NOCASE, Ricambio BOOLEAN NOT NULL DEFAULT 0, ArticoloCorrispondente_ID INTEGER DEFAULT 0,
  Prezzo REAL, PrezzoCompleto REAL, AliquotaIva REAL, Iva_Id INTEGER DEFAULT 0, Sconto REAL, PercentualeRicarico REAL,
  PrezzoImposto BOOLEAN NOT NULL DEFAULT 0, PrezzoFornitore REAL,
  Fornitore_ID INTEGER DEFAULT 0, Fornitore TEXT COLLATE NOCASE, Fornitore_ValoreUnitario REAL,
  Fornitore_Sconto1 REAL, Fornitore_Sconto2 REAL, Fornitore_Sconto3 REAL, Fornitore_Sconto4 REAL,
  Fornitore_AliquotaIva REAL, Fornitore_Iva_id INTEGER DEFAULT 0, Fornitore_IvaDaVendita INTEGER,
  Giacenza REAL, QuaMinima REAL, TipoColli TEXT COLLATE NOCASE, NumColli INTEGER, Peso REAL, Volume REAL,
  ContabilitaContoFattureVendita_ID INTEGER DEFAULT 0, ContabilitaContoFattureAcquisto_ID INTEGER DEFAULT 0,
  ContabilitaContoNoteCreditoVendita_ID INTEGER DEFAULT 0, ContabilitaContoNoteCreditoAcquisto_ID INTEGER DEFAULT 0,
  annullato BOOLEAN NOT NULL DEFAULT 0, DaAggiornareWeb BOOLEAN NOT NULL DEFAULT 0, ImportatoXml BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Listini (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Articolo_ID INTEGER DEFAULT 0, ClientiCategoria_id INTEGER DEFAULT 0, ClientiCategoria TEXT COLLATE NOCASE,
  Prezzo REAL, PrezzoCompleto REAL, AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0
);

CREATE TABLE Promozioni (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Articolo_ID INTEGER DEFAULT 0, DataInizio DATETIME, DataFine DATETIME, Attivo BOOLEAN NOT NULL DEFAULT 0,
  Prezzo REAL, PrezzoCompleto REAL, AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0
);

CREATE TABLE PrezziarMateriali (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Prezziar_id INTEGER DEFAULT 0, Materiale_id INTEGER DEFAULT 0, Materiale TEXT COLLATE NOCASE, Quantita REAL
);

CREATE TABLE Materiali (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE, ValoreUnitario REAL, Costo REAL,
  Giacenza REAL, GiacenzaIniziale REAL, QuantitaMinima REAL, Lotto TEXT COLLATE NOCASE, TipoColli TEXT COLLATE NOCASE
);

-- Parties ------------------------------------------------------------------------------

CREATE TABLE Clienti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Codice TEXT COLLATE NOCASE, Titolo TEXT COLLATE NOCASE, Cliente TEXT COLLATE NOCASE,
  Cognome TEXT COLLATE NOCASE, Nome TEXT COLLATE NOCASE,
  NominativoVisualizzato TEXT COLLATE NOCASE, NominativoDocumenti TEXT COLLATE NOCASE,
  Via TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE, Citta TEXT COLLATE NOCASE,
  Comune_id INTEGER DEFAULT 0, Provincia TEXT COLLATE NOCASE, IdPaese TEXT COLLATE NOCASE, Sede_Nazione TEXT COLLATE NOCASE,
  DestinazioneMerce TEXT COLLATE NOCASE, Telefono TEXT COLLATE NOCASE, Telefono2 TEXT COLLATE NOCASE,
  Cellulare TEXT COLLATE NOCASE, Fax TEXT COLLATE NOCASE, EMail TEXT COLLATE NOCASE, Pec TEXT COLLATE NOCASE,
  Internet TEXT COLLATE NOCASE, Skype TEXT COLLATE NOCASE,
  Iva TEXT COLLATE NOCASE, CodFiscale TEXT COLLATE NOCASE, CodEORI TEXT COLLATE NOCASE, CodiceUnivocoUfficio TEXT COLLATE NOCASE,
  PubblicaAmministrazione BOOLEAN NOT NULL DEFAULT 0, ScissionePagamenti BOOLEAN NOT NULL DEFAULT 0,
  Iban TEXT COLLATE NOCASE, DescBanca TEXT COLLATE NOCASE,
  DataNascita DATETIME, LuogoNascita TEXT COLLATE NOCASE, LuogoNascita_Id INTEGER DEFAULT 0, PrivacyFirmata BOOLEAN NOT NULL DEFAULT 0,
  Categoria_ID INTEGER DEFAULT 0, ColoreCategoria INTEGER, NumeroColore INTEGER, Pagamento_ID INTEGER DEFAULT 0,
  Sconto REAL, Margine REAL, SaldoInizioAnno REAL, Note TEXT COLLATE NOCASE,
  RappresentanteFiscale BOOLEAN NOT NULL DEFAULT 0, RappresentanteFiscale_Denominazione TEXT COLLATE NOCASE,
  RappresentanteFiscale_Nome TEXT COLLATE NOCASE, RappresentanteFiscale_Cognome TEXT COLLATE NOCASE,
  RappresentanteFiscale_IdCodice TEXT COLLATE NOCASE, RappresentanteFiscale_Nazione TEXT COLLATE NOCASE,
  StabileOrganizzazione BOOLEAN NOT NULL DEFAULT 0, StabileOrganizzazione_Indirizzo TEXT COLLATE NOCASE,
  StabileOrganizzazione_NumeroCivico TEXT COLLATE NOCASE, StabileOrganizzazione_CAP TEXT COLLATE NOCASE,
  StabileOrganizzazione_Comune TEXT COLLATE NOCASE, StabileOrganizzazione_Provincia TEXT COLLATE NOCASE,
  StabileOrganizzazione_Nazione TEXT COLLATE NOCASE,
  Annullato BOOLEAN NOT NULL DEFAULT 0
);

-- Suppliers (agents are suppliers too).
CREATE TABLE Fornitor (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Codice TEXT COLLATE NOCASE, Titolo TEXT COLLATE NOCASE, Fornitore TEXT COLLATE NOCASE,
  Cognome TEXT COLLATE NOCASE, Nome TEXT COLLATE NOCASE,
  Via TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE, Comune TEXT COLLATE NOCASE,
  Comune_id INTEGER DEFAULT 0, Provincia TEXT COLLATE NOCASE, IdPaese TEXT COLLATE NOCASE, DestinazioneMerce TEXT COLLATE NOCASE,
  Telefono TEXT COLLATE NOCASE, Telefono2 TEXT COLLATE NOCASE, Cellulare TEXT COLLATE NOCASE, Fax TEXT COLLATE NOCASE,
  Email TEXT COLLATE NOCASE, Pec TEXT COLLATE NOCASE, Internet TEXT COLLATE NOCASE, Skype TEXT COLLATE NOCASE,
  Iva TEXT COLLATE NOCASE, CodFiscale TEXT COLLATE NOCASE, CodEORI TEXT COLLATE NOCASE,
  Iban TEXT COLLATE NOCASE, DescBanca TEXT COLLATE NOCASE,
  Categoria_ID INTEGER DEFAULT 0, Pagamento_ID INTEGER DEFAULT 0, PercentualeProvvigioni REAL, SaldoInizioAnno REAL,
  Barre TEXT COLLATE NOCASE, Immagine TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  PrivacyFirmata BOOLEAN NOT NULL DEFAULT 0, ImportaArticoliFatture BOOLEAN NOT NULL DEFAULT 0,
  ImportatoXml BOOLEAN NOT NULL DEFAULT 0, annullato BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Personale (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Codice TEXT COLLATE NOCASE, Titolo TEXT COLLATE NOCASE, Personale TEXT COLLATE NOCASE,
  Cognome TEXT COLLATE NOCASE, Nome TEXT COLLATE NOCASE,
  Indirizzo TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE, Comune_Id INTEGER DEFAULT 0,
  IdPaese TEXT COLLATE NOCASE, Tel TEXT COLLATE NOCASE, Telefono2 TEXT COLLATE NOCASE, Cell TEXT COLLATE NOCASE,
  Fax TEXT COLLATE NOCASE, Email TEXT COLLATE NOCASE, Skype TEXT COLLATE NOCASE,
  Iva TEXT COLLATE NOCASE, CodFisc TEXT COLLATE NOCASE, CodEORI TEXT COLLATE NOCASE, Iban TEXT COLLATE NOCASE, DescBanca TEXT COLLATE NOCASE,
  DataNascita DATETIME, LuogoNascita_id INTEGER DEFAULT 0, StatoNascita TEXT COLLATE NOCASE, Cittadinanza TEXT COLLATE NOCASE,
  CategoriaPersonale_ID INTEGER DEFAULT 0, DataAssunzione DATETIME, DataFineRapporto DATETIME,
  PagaMensile REAL, TariffaGiornaliera REAL, TariffaOraria TEXT COLLATE NOCASE,
  DocTipo TEXT COLLATE NOCASE, Documento TEXT COLLATE NOCASE, Passaporto_Numero TEXT COLLATE NOCASE,
  Passaporto_DataRilascio TEXT COLLATE NOCASE, PermSogg_Numero TEXT COLLATE NOCASE, PermSogg_Questura TEXT COLLATE NOCASE,
  PermSogg_Scadenza TEXT COLLATE NOCASE, PermSogg_Data DATETIME,
  NumeroLicenzaGuida INTEGER, CQC TEXT COLLATE NOCASE, Tachigrafo TEXT COLLATE NOCASE,
  CartellaServer TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  PrivacyFirmata BOOLEAN NOT NULL DEFAULT 0, Annullato BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE PersonaleCosti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Personale_ID INTEGER DEFAULT 0, Data DATETIME, Importo REAL,
  TipologiaCosto_id INTEGER DEFAULT 0, TipologiaCosto TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE
);

CREATE TABLE PersonaleScadenze (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Personale_ID INTEGER DEFAULT 0, Descrizione TEXT COLLATE NOCASE, Tipologia TEXT COLLATE NOCASE,
  DataScadenza DATETIME, DataAvviso DATETIME, Validato BOOLEAN NOT NULL DEFAULT 0, Note TEXT COLLATE NOCASE
);

CREATE TABLE PersonaleStipendi (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Personale_ID INTEGER DEFAULT 0, Anno INTEGER, Mese INTEGER, Giorni TEXT COLLATE NOCASE,
  Base REAL, Trasferta REAL, Accrediti REAL, Accrediti_Descrizione TEXT COLLATE NOCASE,
  Addebiti REAL, Addebiti_Descrizione TEXT COLLATE NOCASE, Assegni TEXT COLLATE NOCASE,
  TotaleParziale REAL, ImportoBonifico REAL, DataPagamento DATETIME, Note TEXT COLLATE NOCASE
);

CREATE TABLE Bank (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Banca TEXT COLLATE NOCASE, Beneficiario TEXT COLLATE NOCASE, Iban TEXT COLLATE NOCASE,
  Via TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE, Comune TEXT COLLATE NOCASE,
  Provincia TEXT COLLATE NOCASE, Telefono TEXT COLLATE NOCASE, Fax TEXT COLLATE NOCASE, Email TEXT COLLATE NOCASE,
  SaldoInizioAnno REAL, Annullato BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Avvisi (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, Testo TEXT COLLATE NOCASE
);

-- Documents ----------------------------------------------------------------------------

-- Sales invoices and credit notes, purchase invoices and supplier credit notes (Carico, FattNota).
CREATE TABLE fattura (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Carico BOOLEAN NOT NULL DEFAULT 0, FattNota BOOLEAN NOT NULL DEFAULT 0,
  Num INTEGER, SerieFatturazione TEXT COLLATE NOCASE, NonNumerare BOOLEAN NOT NULL DEFAULT 0, Data DATETIME,
  ProgressivoCarico INTEGER, NumeroCarico TEXT COLLATE NOCASE, DataRegistrazione DATETIME,
  Cliente_ID INTEGER DEFAULT 0, Cliente TEXT COLLATE NOCASE, Fornitore_ID INTEGER DEFAULT 0, Fornitore TEXT COLLATE NOCASE,
  Agente_id INTEGER DEFAULT 0, Personale_ID INTEGER DEFAULT 0,
  ModPagamento_Id INTEGER DEFAULT 0, Banca_ID INTEGER DEFAULT 0, Finanzia_id INTEGER DEFAULT 0,
  Depositata BOOLEAN NOT NULL DEFAULT 0,
  TotImponibile REAL, TotImposta REAL, TotFattura REAL, RitenutaAcconto REAL, RitAccontoAziende BOOLEAN NOT NULL DEFAULT 0,
  ImportoMarcaBollo REAL, IdMarcaBollo TEXT COLLATE NOCASE, MarcaBolloVirtuale BOOLEAN NOT NULL DEFAULT 0,
  VariazioneTotale REAL,
  ScissionePagamenti BOOLEAN NOT NULL DEFAULT 0, ConaiAssolto BOOLEAN NOT NULL DEFAULT 0,
  Vettore_ID INTEGER DEFAULT 0, Porto_ID INTEGER DEFAULT 0, Aspetto_ID INTEGER DEFAULT 0, Colli INTEGER,
  Causale TEXT COLLATE NOCASE, DataTrasporto DATETIME,
  DatiTrasporto BOOLEAN NOT NULL DEFAULT 0, DatiAnagraficiVettore BOOLEAN NOT NULL DEFAULT 0,
  NCFattIDRif INTEGER DEFAULT 0, NCFattNumRif INTEGER, NCFattDataRif DATETIME, NCFatSerieRif TEXT COLLATE NOCASE,
  NCFattNumRifCarico TEXT COLLATE NOCASE,
  DatiTrasmissione_ProgressivoInvio INTEGER, DatiTrasmissione_NumeroInterno INTEGER,
  DatiTrasmissione_FormatoTrasmissione TEXT COLLATE NOCASE, DatiGenerali_Divisa TEXT COLLATE NOCASE,
  EsportatoXml BOOLEAN NOT NULL DEFAULT 0, ImportatoXml BOOLEAN NOT NULL DEFAULT 0,
  Note TEXT COLLATE NOCASE, Immagine TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Sales invoice rows.
CREATE TABLE fattdett (
  IDX INTEGER PRIMARY KEY AUTOINCREMENT,
  NumFatt INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Reparto TEXT COLLATE NOCASE, Scaffale TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, PercentualeProvvigione REAL, ContabilitaConti_ID INTEGER DEFAULT 0,
  DataInizioPeriodo DATETIME, DataFinePeriodo DATETIME, RiferimentoAmministrazione TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  DDT_ID INTEGER DEFAULT 0, Prev_ID INTEGER DEFAULT 0, Ordine_Id INTEGER DEFAULT 0, Conto_ID INTEGER DEFAULT 0,
  RegCassa_ID INTEGER DEFAULT 0, ContrattoRiga_ID INTEGER DEFAULT 0, Scarico_ID INTEGER DEFAULT 0,
  RigaPagata BOOLEAN NOT NULL DEFAULT 0, RegCassaRiga_ID INTEGER DEFAULT 0,
  PrezzoIvato REAL
);

-- Sales credit note rows.
CREATE TABLE NotaCreditoRighe (
  IDX INTEGER PRIMARY KEY AUTOINCREMENT,
  NotaCredito_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  DataInizioPeriodo DATETIME, DataFinePeriodo DATETIME, RiferimentoAmministrazione TEXT COLLATE NOCASE,
  PercentualeProvvigione REAL, ContabilitaConti_ID INTEGER DEFAULT 0, Fattura_ID INTEGER DEFAULT 0, DDT_ID INTEGER DEFAULT 0,
  RegCassa_ID INTEGER DEFAULT 0, RigaPagata BOOLEAN NOT NULL DEFAULT 0,
  PrezzoIvato REAL
);

-- Purchase invoice rows (Scarico false) and counter unloadings (Scarico true).
CREATE TABLE Movimenti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE, Barre TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, Sconto2 REAL, Sconto3 REAL, Sconto4 REAL,
  TotaleImponibile REAL, PrezzoCompleto REAL, ScontoIvato REAL, AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0,
  Reparto TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE, ContabilitaConti_ID INTEGER DEFAULT 0, DataRegistrazione DATETIME,
  Omaggio BOOLEAN NOT NULL DEFAULT 0, DDTFornitori_ID INTEGER DEFAULT 0, Ordine_id INTEGER DEFAULT 0,
  ImportatoXml BOOLEAN NOT NULL DEFAULT 0, Scarico BOOLEAN NOT NULL DEFAULT 0,
  Cliente_ID INTEGER DEFAULT 0, Personale_ID INTEGER DEFAULT 0, NomeComputer TEXT COLLATE NOCASE,
  Fatturato BOOLEAN NOT NULL DEFAULT 0,
  PrezzoIvato REAL
);

-- Supplier credit note rows.
CREATE TABLE NotaCreditoCaricoRighe (
  IDX INTEGER PRIMARY KEY AUTOINCREMENT,
  NotaCredito_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, Sconto2 REAL, Sconto3 REAL, Sconto4 REAL,
  TotaleImponibile REAL, ValoreTotale REAL, AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0,
  Reparto TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE, Scaffale TEXT COLLATE NOCASE,
  ContabilitaConti_ID INTEGER DEFAULT 0, DataRegistrazione DATETIME,
  Fattura_ID INTEGER DEFAULT 0, Reso_id INTEGER DEFAULT 0, DDTFornitori_ID INTEGER DEFAULT 0,
  Fatturato BOOLEAN NOT NULL DEFAULT 0, ImportatoXml BOOLEAN NOT NULL DEFAULT 0,
  PrezzoIvato REAL
);

CREATE TABLE DDTRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  DDT_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Note TEXT COLLATE NOCASE,
  DataInizioPeriodo DATETIME, DataFinePeriodo DATETIME, RiferimentoAmministrazione TEXT COLLATE NOCASE,
  PrezzoIvato REAL
);

CREATE TABLE PreventiRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Prev_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE, Scaffale TEXT COLLATE NOCASE,
  DataInizioPeriodo DATETIME, DataFinePeriodo DATETIME, RiferimentoAmministrazione TEXT COLLATE NOCASE,
  PrezzoIvato REAL
);

CREATE TABLE OrdiniClientiRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Ordine_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE,
  DataInizioPeriodo DATETIME, DataFinePeriodo DATETIME, RiferimentoAmministrazione TEXT COLLATE NOCASE,
  PrezzoIvato REAL
);

-- Voucher rows.
CREATE TABLE Conti (
  IDX INTEGER PRIMARY KEY AUTOINCREMENT,
  Testata_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE, Scaffale TEXT COLLATE NOCASE,
  DataInizioPeriodo DATETIME, DataFinePeriodo DATETIME, RiferimentoAmministrazione TEXT COLLATE NOCASE,
  PrezzoIvato REAL
);

-- Contract rows: one row is one deadline.
CREATE TABLE ContrattiRighe (
  IDX INTEGER PRIMARY KEY AUTOINCREMENT,
  Testata_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  PercentualeProvvigione REAL, DataScadenza DATETIME, Fatturato BOOLEAN NOT NULL DEFAULT 0, Fattura_ID INTEGER DEFAULT 0,
  Chiuso BOOLEAN NOT NULL DEFAULT 0,
  PrezzoIvato REAL
);

-- Cash-register receipt rows.
CREATE TABLE RegCassaRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Testata_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, PrezzoCompleto REAL, ScontoIvato REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  DataInizioPeriodo DATETIME, DataFinePeriodo DATETIME, RiferimentoAmministrazione TEXT COLLATE NOCASE,
  PrezzoIvato REAL
);

-- Spare parts of a service ticket.
CREATE TABLE Assistenza_Ricambi (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Assistenza_ID INTEGER DEFAULT 0, Data DATETIME, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, ValoreTotale REAL,
  AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0,
  PrezzoIvato REAL
);

-- Supplier order rows.
CREATE TABLE OrdiniRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Ordine_ID INTEGER DEFAULT 0, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, Sconto2 REAL, Sconto3 REAL, Sconto4 REAL,
  TotaleImponibile REAL, ValoreTotale REAL, AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE,
  PrezzoIvato REAL
);

-- Rows of a return to a supplier.
CREATE TABLE ResiRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Reso_ID INTEGER DEFAULT 0, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0, TipoRiga TEXT COLLATE NOCASE,
  Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE,
  Um REAL, ValoreUnitario REAL, Sconto REAL, Sconto2 REAL, Sconto3 REAL, Sconto4 REAL,
  TotaleImponibile REAL, ValoreTotale REAL, AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0, Note TEXT COLLATE NOCASE,
  PrezzoIvato REAL
);

-- Supplier transport document rows: no prices.
CREATE TABLE DDTRigheFornitori (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  DDTFornitori_ID INTEGER DEFAULT 0, NumeroRiga INTEGER, Data DATETIME, Storico BOOLEAN NOT NULL DEFAULT 0,
  TipoRiga TEXT COLLATE NOCASE, Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE,
  Descrizione TEXT COLLATE NOCASE, Um REAL, Note TEXT COLLATE NOCASE, ImportatoXml BOOLEAN NOT NULL DEFAULT 0
);

-- Sales transport documents.
CREATE TABLE Ddt (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Cliente_ID INTEGER DEFAULT 0, Cliente TEXT COLLATE NOCASE,
  SerieFatturazione TEXT COLLATE NOCASE, Ora TEXT COLLATE NOCASE, Vettore_ID INTEGER DEFAULT 0, Personale_ID INTEGER DEFAULT 0,
  DestinazioneMerce TEXT COLLATE NOCASE, Natura TEXT COLLATE NOCASE, Qualita TEXT COLLATE NOCASE, Quantita REAL,
  TotImponibile REAL, TotImposta REAL, TotDDT REAL, ImportoMarcaBollo REAL,
  Fatturato BOOLEAN NOT NULL DEFAULT 0, Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Quotes. RitenutaAcconto is the withholding amount, RitAccontoAziende the flag.
CREATE TABLE PreventiTestata (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Cliente_ID INTEGER DEFAULT 0, Cliente TEXT COLLATE NOCASE,
  ModPagamento_Id INTEGER DEFAULT 0, Banca_ID INTEGER DEFAULT 0,
  TotImponibile REAL, TotImposta REAL, TotalePreventivo REAL, ImportoMarcaBollo REAL,
  RitenutaAcconto REAL, RitAccontoAziende BOOLEAN NOT NULL DEFAULT 0,
  Fatturato BOOLEAN NOT NULL DEFAULT 0, Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE OrdiniClientiTestata (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Cliente_ID INTEGER DEFAULT 0, Cliente TEXT COLLATE NOCASE,
  ModPagamento_Id INTEGER DEFAULT 0, Banca_ID INTEGER DEFAULT 0, NumeroInterno INTEGER,
  CodiceCig TEXT COLLATE NOCASE, CodiceCup TEXT COLLATE NOCASE, CodiceCommessaConvenzione TEXT COLLATE NOCASE,
  TotImponibile REAL, TotImposta REAL, TotaleOrdine REAL, ImportoMarcaBollo REAL,
  Fatturato BOOLEAN NOT NULL DEFAULT 0, Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE ContrattiTestata (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Cliente_ID INTEGER DEFAULT 0, Cliente TEXT COLLATE NOCASE,
  Agente_id INTEGER DEFAULT 0, Agente TEXT COLLATE NOCASE, Personale_id INTEGER DEFAULT 0,
  ModPagamento_Id INTEGER DEFAULT 0, Banca_ID INTEGER DEFAULT 0, TestoContratto TEXT COLLATE NOCASE, NumeroScadenze INTEGER,
  TotaleContratto REAL, TotaleImponibile REAL, TotaleImposta REAL, TotaleProvvigione REAL, TotaleResiduo REAL,
  Costo REAL, ImportoMarcaBollo REAL, Chiuso BOOLEAN NOT NULL DEFAULT 0,
  Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Vouchers.
CREATE TABLE TotaliCo (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Cliente_Id INTEGER DEFAULT 0,
  TotImponibile REAL, TotImposta REAL, TotFattura REAL, ImportoMarcaBollo REAL,
  Fatturato BOOLEAN NOT NULL DEFAULT 0, Pagato BOOLEAN NOT NULL DEFAULT 0,
  Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Cash-register receipts.
CREATE TABLE RegCassaTestata (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Cliente_ID INTEGER DEFAULT 0, Cliente TEXT COLLATE NOCASE, Pagamento_ID INTEGER DEFAULT 0,
  TotImponibile REAL, TotImposta REAL, TotFattura REAL, SoldiDati REAL, Resto REAL,
  Fiscale BOOLEAN NOT NULL DEFAULT 0, Stampato BOOLEAN NOT NULL DEFAULT 0,
  Pagato BOOLEAN NOT NULL DEFAULT 0, Fatturato BOOLEAN NOT NULL DEFAULT 0,
  Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Service tickets: the key is the ticket number.
CREATE TABLE Assistenza (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Cliente_ID INTEGER DEFAULT 0, Articolo TEXT COLLATE NOCASE, Codice TEXT COLLATE NOCASE,
  Guasto TEXT COLLATE NOCASE, NoteTecniche TEXT COLLATE NOCASE, DataConsegnaNegozio DATETIME, DataConsegnaCliente DATETIME,
  StatoUso_ID INTEGER DEFAULT 0, Assistenza_StatoServizio_id INTEGER DEFAULT 0,
  Garanzia BOOLEAN NOT NULL DEFAULT 0, trasferito_Online BOOLEAN NOT NULL DEFAULT 0,
  ValoreUnitario REAL, Sconto REAL, TotaleImponibile REAL, AliquotaIva REAL, Iva_ID INTEGER DEFAULT 0,
  TotaleRicambi REAL, ValoreTotale REAL, Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Supplier transport documents: Numero is the supplier's own (text), Progressivo ours.
CREATE TABLE DdtFornitori (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Data DATETIME, Fornitore_ID INTEGER DEFAULT 0, Fornitore TEXT COLLATE NOCASE, Progressivo INTEGER, DataRegistrazione DATETIME,
  Numero TEXT COLLATE NOCASE, Ora TEXT COLLATE NOCASE, Reso BOOLEAN NOT NULL DEFAULT 0, Fatturato BOOLEAN NOT NULL DEFAULT 0,
  ImportatoXml BOOLEAN NOT NULL DEFAULT 0, Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Supplier orders.
CREATE TABLE OrdiniTestata (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Fornitore_ID INTEGER DEFAULT 0, Fornitore TEXT COLLATE NOCASE,
  TotImponibile REAL, TotImposta REAL, TotaleOrdine REAL, Fatturato BOOLEAN NOT NULL DEFAULT 0,
  Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Returns to suppliers.
CREATE TABLE ResiTestata (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Data DATETIME, Fornitore_ID INTEGER DEFAULT 0, Fornitore TEXT COLLATE NOCASE,
  Causale TEXT COLLATE NOCASE, Ora TEXT COLLATE NOCASE, Vettore_ID INTEGER DEFAULT 0, Personale_ID INTEGER DEFAULT 0,
  Quantita REAL, TotImponibile REAL, TotImposta REAL, TotReso REAL, Fatturato BOOLEAN NOT NULL DEFAULT 0,
  Note TEXT COLLATE NOCASE, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Links from an invoice to the documents it billed, with a copy of their number and date.
CREATE TABLE FatturaDDTRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, DDT_ID INTEGER DEFAULT 0, Numero INTEGER, Data DATETIME
);
CREATE TABLE FatturaPreventiviRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, Preventivo_Id INTEGER DEFAULT 0, Numero INTEGER, Data DATETIME
);
CREATE TABLE FatturaOrdiniClientiRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, Ordine_ID INTEGER DEFAULT 0, Numero INTEGER, Data DATETIME
);
CREATE TABLE FatturaContiRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, Conto_ID INTEGER DEFAULT 0, Numero INTEGER, Data DATETIME
);
CREATE TABLE FatturaRegCassaRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, RegCassaTestata_Id INTEGER DEFAULT 0, Numero INTEGER, Data DATETIME
);
CREATE TABLE FatturaCaricoDDTRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  FatturaCarico_ID INTEGER DEFAULT 0, DDTFornitori_ID INTEGER DEFAULT 0, Numero TEXT COLLATE NOCASE, Data DATETIME
);
CREATE TABLE FatturaCaricoOrdiniRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, Ordine_Id INTEGER DEFAULT 0, Numero INTEGER, Data DATETIME
);
CREATE TABLE NotaCreditoFornitoriResiRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, Reso_Id INTEGER DEFAULT 0, Numero INTEGER, Data DATETIME
);

-- Files attached to an electronic invoice.
CREATE TABLE Fattura_Allegati (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_Id INTEGER DEFAULT 0, NomeAttachment TEXT COLLATE NOCASE, DescrizioneAttachment TEXT COLLATE NOCASE,
  FormatoAttachment TEXT COLLATE NOCASE, AlgoritmoCompressione TEXT COLLATE NOCASE, PercorsoCompleto TEXT COLLATE NOCASE
);

CREATE TABLE FatturaRiepilogoIva (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER NOT NULL DEFAULT 0, AliquotaIva REAL DEFAULT 0, Natura TEXT COLLATE NOCASE,
  Imponibile REAL DEFAULT 0, Imposta REAL DEFAULT 0
);

-- An invoice or credit note deleted after its electronic invoice was exported: the file was sent
-- with its number and transmission progressive, so numbering never gives them out again.
CREATE TABLE FattureEsportateEliminate (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FattNota BOOLEAN NOT NULL DEFAULT 0, Num INTEGER, SerieFatturazione TEXT COLLATE NOCASE,
  NonNumerare BOOLEAN NOT NULL DEFAULT 0, Data DATETIME,
  DatiTrasmissione_ProgressivoInvio INTEGER, DatiTrasmissione_NumeroInterno INTEGER
);

CREATE TABLE Calendario (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Data DATETIME, DataAvviso DATETIME, Cliente_ID INTEGER DEFAULT 0, Cliente TEXT COLLATE NOCASE,
  Personale_Id INTEGER DEFAULT 0, Personale TEXT COLLATE NOCASE, TipologiaCalendario TEXT COLLATE NOCASE,
  Note TEXT COLLATE NOCASE, Conclusa BOOLEAN NOT NULL DEFAULT 0, Storico BOOLEAN NOT NULL DEFAULT 0
);

-- Instalments, cash book, VAT settlements --------------------------------------------------

CREATE TABLE FatturaScadenze (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Fattura_ID INTEGER DEFAULT 0, Tipo TEXT COLLATE NOCASE, Numero INTEGER, Operazione TEXT COLLATE NOCASE,
  Dettagli TEXT COLLATE NOCASE, DataScadenza DATETIME, Importo REAL, ModPagamento_Id INTEGER DEFAULT 0, Banca_ID INTEGER DEFAULT 0,
  Cliente_id INTEGER DEFAULT 0, Fornitore_id INTEGER DEFAULT 0,
  Pagato BOOLEAN NOT NULL DEFAULT 0, DataPagamento DATETIME, Finanzia_id INTEGER DEFAULT 0,
  TemporaneaSelezionata BOOLEAN NOT NULL DEFAULT 0, File TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  BancaPropria INTEGER, BancaNelFile INTEGER
);

-- The customer of an exported invoice or credit note as its file named it, written at each export:
-- its print is headed as the document was issued, whatever the card says later, while the document
-- keeps the customer it was sent for (Cliente_ID).
CREATE TABLE fatturaClienteInviato (
  Id INTEGER PRIMARY KEY AUTOINCREMENT, Fattura_ID INTEGER NOT NULL,
  NominativoDocumenti TEXT COLLATE NOCASE, Via TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE,
  Citta TEXT COLLATE NOCASE, Provincia TEXT COLLATE NOCASE, Iva TEXT COLLATE NOCASE, CodFiscale TEXT COLLATE NOCASE,
  Cliente_ID INTEGER
);

-- The cash book.
CREATE TABLE finanzia (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Data DATETIME, Operazione TEXT COLLATE NOCASE, Entrata REAL, Uscita REAL, Tipo TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE,
  Fattura_ID INTEGER DEFAULT 0, FatturaScadenze_Id INTEGER DEFAULT 0, Cliente_id INTEGER DEFAULT 0,
  Fornitore_id INTEGER DEFAULT 0, ModPagamento_Id INTEGER DEFAULT 0, Banca_ID INTEGER DEFAULT 0,
  Tipologia_ID INTEGER DEFAULT 0, ContabilitaConti_ID INTEGER DEFAULT 0,
  Corrispettivi BOOLEAN NOT NULL DEFAULT 0, AliquotaIva REAL, Iva_Id INTEGER DEFAULT 0, Reparto TEXT COLLATE NOCASE,
  Storico BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE ContabilitaChiusuraIvaTrimestre (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Anno INTEGER, Trimestre INTEGER,
  VenditaImponibile REAL, VenditaImposta REAL, VenditaImponibileNonSoggetta REAL,
  AcquistiImponibile REAL, AcquistiImposta REAL, AcquistiImponibileNonSoggetta REAL,
  CorrispettiviImponibile REAL, CorrispettiviImposta REAL, CorrispettiviImponibileNonSoggetta REAL,
  TotaleIvaDebito REAL, TotaleIvaCredito REAL, CreditoResiduoTrimestrePassato REAL
);

CREATE TABLE ContabilitaChiusuraIvaMensile (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Anno INTEGER, Mese INTEGER, DescrizioneMese TEXT COLLATE NOCASE, Trimestre INTEGER,
  VenditaImponibile REAL, VenditaImposta REAL, VenditaImponibileNonSoggetta REAL,
  AcquistiImponibile REAL, AcquistiImposta REAL, AcquistiImponibileNonSoggetta REAL,
  CorrispettiviImponibile REAL, CorrispettiviImposta REAL, CorrispettiviImponibileNonSoggetta REAL,
  TotaleIvaDebito REAL, TotaleIvaCredito REAL, CreditoResiduoTrimestrePassato REAL, CreditoResiduoMesePassato REAL
);

CREATE TABLE ContabilitaChiusuraIvaTrimestreRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  ContabilitaChiusuraIvaTrimestre_ID INTEGER DEFAULT 0, Iva_ID INTEGER DEFAULT 0, IvaDescrizione TEXT COLLATE NOCASE,
  Carico BOOLEAN NOT NULL DEFAULT 0, Corrispettivi BOOLEAN NOT NULL DEFAULT 0, TotaleImponibile REAL, TotaleIva REAL
);
CREATE TABLE ContabilitaChiusuraIvaTrimestreRigheNonSoggetta (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  ContabilitaChiusuraIvaTrimestre_ID INTEGER DEFAULT 0, Iva_ID INTEGER DEFAULT 0, IvaDescrizione TEXT COLLATE NOCASE,
  Carico BOOLEAN NOT NULL DEFAULT 0, Corrispettivi BOOLEAN NOT NULL DEFAULT 0, TotaleImponibile REAL, TotaleIva REAL
);
CREATE TABLE ContabilitaChiusuraIvaMensileRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  ContabilitaChiusuraIvaMensile_ID INTEGER DEFAULT 0, Iva_ID INTEGER DEFAULT 0, IvaDescrizione TEXT COLLATE NOCASE,
  Carico BOOLEAN NOT NULL DEFAULT 0, Corrispettivi BOOLEAN NOT NULL DEFAULT 0, TotaleImponibile REAL, TotaleIva REAL
);
CREATE TABLE ContabilitaChiusuraIvaMensileRigheNonSoggetta (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  ContabilitaChiusuraIvaMensile_ID INTEGER DEFAULT 0, Iva_ID INTEGER DEFAULT 0, IvaDescrizione TEXT COLLATE NOCASE,
  Carico BOOLEAN NOT NULL DEFAULT 0, Corrispettivi BOOLEAN NOT NULL DEFAULT 0, TotaleImponibile REAL, TotaleIva REAL
);

-- Stock per point of sale, filled by the external database utility.
CREATE TABLE PuntiVendita (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, DataUltimoUpload DATETIME, DataUltimoDownload DATETIME
);
CREATE TABLE Giacenza (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  PuntoVendita_ID INTEGER DEFAULT 0, Barre TEXT COLLATE NOCASE, Codice TEXT COLLATE NOCASE,
  Descrizione TEXT COLLATE NOCASE, Prezzo REAL, Quantita REAL
);

-- Settings: one row each ----------------------------------------------------------------

-- Program options. A null key means none.
CREATE TABLE opzioni (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  PasswordAmministratore TEXT COLLATE NOCASE, Spese_di_Trasporto REAL, Spese_di_Incasso REAL,
  SpeseTrasporto_Percentuale BOOLEAN NOT NULL DEFAULT 0, SpeseTrasporto_Percentuale_Valore INTEGER,
  TabIniziale INTEGER, AzioneImportazioneVCard INTEGER, ModPagamento_Id INTEGER, Carico_ModPagamento_Id INTEGER,
  AutoCodBarre BOOLEAN NOT NULL DEFAULT 0, CaricoFiltraFornitore BOOLEAN NOT NULL DEFAULT 0,
  PromemoriaScadenze BOOLEAN NOT NULL DEFAULT 0, AggiornaPrezzi_FatturaAcquisto BOOLEAN NOT NULL DEFAULT 0,
  AggiornaDataInserimento_DocumentiAcquisto BOOLEAN NOT NULL DEFAULT 0, Promozioni BOOLEAN NOT NULL DEFAULT 0,
  Listini BOOLEAN NOT NULL DEFAULT 0, GestioneTaglieColori BOOLEAN NOT NULL DEFAULT 0,
  IncrementaNumeroRigaArticoli BOOLEAN NOT NULL DEFAULT 0,
  conto_ID_Predefinito_su_FattureAcquisto_Merce INTEGER, conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto INTEGER,
  conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso INTEGER, conto_ID_Predefinito_su_FattureVendita_Merce INTEGER,
  conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto INTEGER, conto_ID_Predefinito_su_FattureVendita_SpeseIncasso INTEGER,
  conto_ID_Predefinito_su_Corrispettivi INTEGER, conto_ID_Predefinito_su_NoteCreditoVendita_Merce INTEGER,
  conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto INTEGER, conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso INTEGER,
  conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce INTEGER, conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto INTEGER,
  conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso INTEGER,
  Iva_Id INTEGER, AliquotaIva REAL, SaldoInizialePrimaNota REAL, TipologiaContabilitaCorrispettivi_Id INTEGER,
  MarcaDaBolloDocumenti BOOLEAN NOT NULL DEFAULT 0, ImportoMarcaBollo REAL, LimiteMaxMarcaBollo REAL,
  MarcaBolloVirtuale BOOLEAN NOT NULL DEFAULT 0, NumerazioneUnicaNoteCredito BOOLEAN NOT NULL DEFAULT 0,
  DuplicaFatturazioneInPrimaNota BOOLEAN NOT NULL DEFAULT 0, RitenutaAcconto BOOLEAN NOT NULL DEFAULT 0,
  ChiusuraIvaMensile BOOLEAN NOT NULL DEFAULT 0, Bank_ID INTEGER,
  VerificaCoerenza_FattureElett_PrimaEsportazione BOOLEAN NOT NULL DEFAULT 0,
  PrezzoPreventivo BOOLEAN NOT NULL DEFAULT 0, PrezzoOrdini BOOLEAN NOT NULL DEFAULT 0,
  DocumentiRigaIvato BOOLEAN NOT NULL DEFAULT 0, StampanteDefault BOOLEAN NOT NULL DEFAULT 0,
  EtichettePiccole BOOLEAN NOT NULL DEFAULT 0, MeteorProgramma TEXT COLLATE NOCASE, MeteorFileTesto TEXT COLLATE NOCASE,
  TipoCodiceBarre INTEGER,
  SmtpHost TEXT COLLATE NOCASE, SmtpPorta INTEGER, SmtpMittenteEmail TEXT COLLATE NOCASE,
  SmtpUserName TEXT COLLATE NOCASE, SmtpPassword TEXT COLLATE NOCASE,
  SmtpAutenticazioneServer BOOLEAN NOT NULL DEFAULT 0, SmtpCriptato BOOLEAN NOT NULL DEFAULT 0, SmtpCriptaggioTipo INTEGER,
  EmailTestoDefault TEXT COLLATE NOCASE,
  AggiornaAutomaticamenteInformazioniDaXml BOOLEAN NOT NULL DEFAULT 0,
  InserisciDdt_Da_FattureElettroniche BOOLEAN NOT NULL DEFAULT 0, AggiornaSoltanto_Articoli_Xml BOOLEAN NOT NULL DEFAULT 0,
  PercentualeRicarico_Articoli_Xml REAL, CartellaEsportazioneFattureElettroniche TEXT COLLATE NOCASE,
  NumeroTrasmissione_da_Opzioni BOOLEAN NOT NULL DEFAULT 0, UltimoNumeroTrasmissione INTEGER,
  RegistratoreCassa_ID INTEGER, LunghezzaDescrScontrino INTEGER,
  StampaScontrinoCodice_Descrizione BOOLEAN NOT NULL DEFAULT 0, numeroComRegCassa INTEGER,
  StampaScontrinoReparto_DaIVA BOOLEAN NOT NULL DEFAULT 0, ScontrinoFiscale BOOLEAN NOT NULL DEFAULT 0,
  Registratore_Cassa_IP TEXT COLLATE NOCASE, Registratore_Cassa_PortaRemota INTEGER, Registratore_Cassa_PortaLocale INTEGER,
  ftpHost TEXT COLLATE NOCASE, ftpPorta INTEGER, ftpUsername TEXT COLLATE NOCASE, ftpPassword TEXT COLLATE NOCASE,
  ftpDirectory TEXT COLLATE NOCASE, ftpFileUpload TEXT COLLATE NOCASE, ftpFileDownload TEXT COLLATE NOCASE,
  Ecommerce_Id INTEGER,
  TipoEsportazione INTEGER, EstensioneEsportazione TEXT COLLATE NOCASE, CartellaEsportazioneDocumenti TEXT COLLATE NOCASE,
  Scarico_Cliente_id INTEGER, ImportaFatturaPrezzoDDT BOOLEAN NOT NULL DEFAULT 0,
  CodiciBarreInterni BOOLEAN NOT NULL DEFAULT 0, LungCodBarreInterni INTEGER,
  CodBarProdottiPostali BOOLEAN NOT NULL DEFAULT 0, LungCodBarrePostali INTEGER,
  TecDoc_AggiornaPrezziAcquisto BOOLEAN NOT NULL DEFAULT 0, TecDoc_AggiornaAumentaGiacenze BOOLEAN NOT NULL DEFAULT 0,
  ImportaStringa TEXT COLLATE NOCASE, ImportaCarattereDivisorio TEXT COLLATE NOCASE, CarattereTab TEXT COLLATE NOCASE,
  ImportaFornitoreID INTEGER, ImportaSoloAggiornamento BOOLEAN NOT NULL DEFAULT 0,
  MeteorCarattereDivisorio TEXT COLLATE NOCASE,
  imgBarreGrandeWidht INTEGER, imgBarreGrandeHeight INTEGER, imgBarrePiccolaWidht INTEGER, imgBarrePiccolaHeight INTEGER,
  CartellaImmagini TEXT COLLATE NOCASE,
  IndirizzoIpaEnti TEXT COLLATE NOCASE DEFAULT 'https://indicepa.gov.it/ipa-dati/datastore/dump/d09adf99-dc10-4349-8c53-27b1e5aa97b6?bom=True',
  IndirizzoIpaUffici TEXT COLLATE NOCASE DEFAULT 'https://indicepa.gov.it/ipa-dati/datastore/dump/57bd2be0-4d3d-41cd-bdb8-2f0a60d6f490?bom=True',
  InformativaPrivacy TEXT COLLATE NOCASE
);

-- The firm's data and the online shop's database settings.
CREATE TABLE ditta (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  RagSoc TEXT COLLATE NOCASE, PIva TEXT COLLATE NOCASE, CodFisc TEXT COLLATE NOCASE,
  Trasmissione_CodFisc BOOLEAN NOT NULL DEFAULT 0,
  Titolo TEXT COLLATE NOCASE, Nome TEXT COLLATE NOCASE, Cognome TEXT COLLATE NOCASE, CodEori TEXT COLLATE NOCASE,
  RegimeFiscale TEXT COLLATE NOCASE, RiferimentoAmministrazione TEXT COLLATE NOCASE, SoggettoEmittente TEXT COLLATE NOCASE,
  CodiceSdi TEXT COLLATE NOCASE, Pec TEXT COLLATE NOCASE, Cell TEXT COLLATE NOCASE, Internet TEXT COLLATE NOCASE,
  ResponsabileDati TEXT COLLATE NOCASE, AltriDati TEXT COLLATE NOCASE,
  FatturazioneMultipla BOOLEAN NOT NULL DEFAULT 0, FatturaAnno BOOLEAN NOT NULL DEFAULT 0,
  PrezziarCampoUnico TEXT COLLATE NOCASE, NoCampoUnivoco BOOLEAN NOT NULL DEFAULT 0,
  NomeHostOnline TEXT COLLATE NOCASE, NomeDbOnline TEXT COLLATE NOCASE, UtenteDbOnline TEXT COLLATE NOCASE,
  PasswordDbOnline TEXT COLLATE NOCASE, PortaDbOnline TEXT COLLATE NOCASE, PreCodice_DBOscommerce TEXT COLLATE NOCASE,
  IdPaese TEXT COLLATE NOCASE, Via TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Comune TEXT COLLATE NOCASE,
  Cap TEXT COLLATE NOCASE, Provincia TEXT COLLATE NOCASE,
  Contatti BOOLEAN NOT NULL DEFAULT 0, Tel TEXT COLLATE NOCASE, Fax TEXT COLLATE NOCASE, Email TEXT COLLATE NOCASE,
  AlboProfessionale TEXT COLLATE NOCASE, ProvinciaAlbo TEXT COLLATE NOCASE, NumeroIscrizioneAlbo TEXT COLLATE NOCASE,
  DataIscrizioneAlbo DATETIME,
  StabileOrganizzazione BOOLEAN NOT NULL DEFAULT 0, StabileOrganizzazione_Nazione TEXT COLLATE NOCASE,
  StabileOrganizzazione_Indirizzo TEXT COLLATE NOCASE, StabileOrganizzazione_NumeroCivico TEXT COLLATE NOCASE,
  StabileOrganizzazione_Comune TEXT COLLATE NOCASE, StabileOrganizzazione_CAP TEXT COLLATE NOCASE,
  StabileOrganizzazione_Provincia TEXT COLLATE NOCASE,
  Iscrizione_REA BOOLEAN NOT NULL DEFAULT 0, Iscrizione_REA_Ufficio TEXT COLLATE NOCASE,
  Iscrizione_REA_NumeroREA TEXT COLLATE NOCASE, Iscrizione_REA_CapitaleSociale TEXT COLLATE NOCASE,
  Iscrizione_REA_SocioUnico TEXT COLLATE NOCASE, Iscrizione_REA_StatoLiquidazione TEXT COLLATE NOCASE,
  Logo BLOB,
  RappresentanteFiscale BOOLEAN NOT NULL DEFAULT 0,
  RappresentanteFiscale_DatiAnagrafici_IdPaese TEXT COLLATE NOCASE, RappresentanteFiscale_DatiAnagrafici_IdCodice TEXT COLLATE NOCASE,
  RappresentanteFiscale_DatiAnagrafici_CodiceFiscale TEXT COLLATE NOCASE,
  RappresentanteFiscale_DatiAnagrafici_Denominazione TEXT COLLATE NOCASE,
  RappresentanteFiscale_DatiAnagrafici_Nome TEXT COLLATE NOCASE, RappresentanteFiscale_DatiAnagrafici_Cognome TEXT COLLATE NOCASE,
  RappresentanteFiscale_DatiAnagrafici_Titolo TEXT COLLATE NOCASE, RappresentanteFiscale_DatiAnagrafici_CodEORI TEXT COLLATE NOCASE,
  TerzoIntermediarioOSoggettoEmittente BOOLEAN NOT NULL DEFAULT 0,
  TerzoIntermediarioOSoggettoEmittente_IdPaese TEXT COLLATE NOCASE, TerzoIntermediarioOSoggettoEmittente_IdCodice TEXT COLLATE NOCASE,
  TerzoIntermediarioOSoggettoEmittente_CodiceFiscale TEXT COLLATE NOCASE,
  TerzoIntermediarioOSoggettoEmittente_Denominazione TEXT COLLATE NOCASE,
  TerzoIntermediarioOSoggettoEmittente_Nome TEXT COLLATE NOCASE, TerzoIntermediarioOSoggettoEmittente_Cognome TEXT COLLATE NOCASE,
  TerzoIntermediarioOSoggettoEmittente_Titolo TEXT COLLATE NOCASE, TerzoIntermediarioOSoggettoEmittente_CodEORI TEXT COLLATE NOCASE
);

-- Saved grid layouts, one row per grid and computer.
CREATE TABLE Griglie (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeGriglia TEXT COLLATE NOCASE, NomeComputer TEXT COLLATE NOCASE,
  CampiUtente TEXT COLLATE NOCASE, WidthUtente TEXT COLLATE NOCASE, CaptionUtente TEXT COLLATE NOCASE,
  CampiPredefiniti TEXT COLLATE NOCASE, WidthPredefiniti TEXT COLLATE NOCASE, CaptionPredefiniti TEXT COLLATE NOCASE,
  TotaleCampiPredefiniti INTEGER, CampoOrdinamento TEXT COLLATE NOCASE
);

-- Default values of new records.
CREATE TABLE Personalizzazioni (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeTabella TEXT COLLATE NOCASE, NomeCampo TEXT COLLATE NOCASE, Tipo TEXT COLLATE NOCASE, Valore TEXT COLLATE NOCASE
);

-- Registries and lookup lists ---------------------------------------------------------

CREATE TABLE Comuni (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Comune TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE, Provincia TEXT COLLATE NOCASE,
  COD_ISTAT TEXT COLLATE NOCASE, CODICE_F TEXT COLLATE NOCASE, PrefNaz TEXT COLLATE NOCASE,
  Capoluogo BOOLEAN NOT NULL DEFAULT 0, Regione_ID INTEGER, Nazione_ID INTEGER,
  Latitudine TEXT COLLATE NOCASE, Longitudine TEXT COLLATE NOCASE, ImportatoXml BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Iva (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, Iva REAL, NumeroRepartoFiscale INTEGER, Pa_Natura_Codice TEXT COLLATE NOCASE,
  NonEliminabile BOOLEAN NOT NULL DEFAULT 0, ImportatoXml BOOLEAN NOT NULL DEFAULT 0
);

-- Payment terms: GGnScadenza are the days from the document date to instalment n.
CREATE TABLE ModPagamento (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, NumeroScadenze INTEGER,
  GG1Scadenza INTEGER, GG2Scadenza INTEGER, GG3Scadenza INTEGER, GG4Scadenza INTEGER,
  GG5Scadenza INTEGER, GG6Scadenza INTEGER, GG7Scadenza INTEGER, GG8Scadenza INTEGER,
  GG9Scadenza INTEGER, GG10Scadenza INTEGER, GG11Scadenza INTEGER, GG12Scadenza INTEGER,
  FatturaFineMese BOOLEAN NOT NULL DEFAULT 0, CalcolaScadenzeFineMeseInizio BOOLEAN NOT NULL DEFAULT 0,
  AnnoCommerciale BOOLEAN NOT NULL DEFAULT 0, FlagCassa BOOLEAN NOT NULL DEFAULT 0,
  NonVisualizzareStampa BOOLEAN NOT NULL DEFAULT 0, PA_ModalitaPagamento_Codice TEXT COLLATE NOCASE,
  ImportatoXml BOOLEAN NOT NULL DEFAULT 0
);

-- Article categories, a tree: parent_id 0 is the top level.
CREATE TABLE PrezziarCategorie (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, parent_id INTEGER DEFAULT 0, Immagine TEXT COLLATE NOCASE,
  DaAggiornareWeb BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE marche (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, Immagine TEXT COLLATE NOCASE
);

CREATE TABLE Modelli (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE Reparti (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE, Numero INTEGER);

CREATE TABLE Taglie (id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE Colori (id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE, NumeroColore INTEGER);

CREATE TABLE ClientiCategoria (ID INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE, ColoreCategoria INTEGER);

CREATE TABLE FornitorCategoria (ID INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE TipoColli (Id INTEGER PRIMARY KEY AUTOINCREMENT, Tipo TEXT COLLATE NOCASE);

CREATE TABLE FatturaPorto (ID INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE FatturaAspetto (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE StatoUso (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE SerieFatturazione (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Serie TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE, Note TEXT COLLATE NOCASE
);

CREATE TABLE TipoDocumenti (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE CategoriePersonale (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE TipologiaCalendario (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE TipologiaCostiPersonale (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE TipologiaScadenzePersonale (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE Nazioni (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  IDNazione INTEGER, SIGLA TEXT COLLATE NOCASE, DENOMINAZ TEXT COLLATE NOCASE
);

-- Chart of accounts: classes, groupings, accounts.
CREATE TABLE ContabilitaClassi (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE ContabilitaRaggruppamenti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, Classe_ID INTEGER DEFAULT 0
);

CREATE TABLE ContabilitaConti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, Raggruppamento_ID INTEGER DEFAULT 0
);

-- Reference tables shipped filled ----------------------------------------------------

CREATE TABLE Province (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  PROVINCIA TEXT COLLATE NOCASE, CAPOLUOGO TEXT COLLATE NOCASE, CODPROV TEXT COLLATE NOCASE, Regione_ID INTEGER
);

CREATE TABLE regioni (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  IDRegione INTEGER, Descrizione TEXT COLLATE NOCASE
);

CREATE TABLE Indirizzi (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  id_cap TEXT COLLATE NOCASE, Indirizzo TEXT COLLATE NOCASE, Frazione TEXT COLLATE NOCASE,
  NumeroCivico TEXT COLLATE NOCASE, Cap TEXT COLLATE NOCASE, Comune_ID INTEGER DEFAULT 0
);

-- Carriers. VettoreVisibile is read by the invoice report.
CREATE TABLE Vettore (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Descrizione TEXT COLLATE NOCASE, VettoreVisibile BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Assistenza_StatoServizio (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE TipologiaPrimaNota (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE TipologiaContabilitaCorrispettivi (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE RegistratoreCassa (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE SoftwareEcommerce (Id INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE TipoCodiciBarre (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Valore INTEGER, Descrizione TEXT COLLATE NOCASE
);

CREATE TABLE TipoEsportazioniCrystalReport (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER, Descrizione TEXT COLLATE NOCASE, Estensione TEXT COLLATE NOCASE, Attivo BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE CampoUnico (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Valore TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE
);

CREATE TABLE Mesi (Id INTEGER PRIMARY KEY AUTOINCREMENT, numero INTEGER, Mese TEXT COLLATE NOCASE);

CREATE TABLE ContabilitaTrimestri (Id INTEGER PRIMARY KEY AUTOINCREMENT, Numero INTEGER, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE PA_Natura (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE PA_ModalitaPagamento (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE PA_RegimeFiscale (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE PA_IscrizRea_SocioUnico (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE PA_IscrizRea_StatoLiquidazione (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE);

CREATE TABLE PA_Errori (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Codice TEXT COLLATE NOCASE, Titolo TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE, Suggerimenti TEXT COLLATE NOCASE
);

CREATE TABLE PA_Amministrazioni_FatturaElettronica (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  codice_univoco TEXT COLLATE NOCASE, DescrizionePA TEXT COLLATE NOCASE, DescrizioneUfficio TEXT COLLATE NOCASE,
  codice_Amministrazione TEXT COLLATE NOCASE, cod_ou TEXT COLLATE NOCASE, cf TEXT COLLATE NOCASE,
  indirizzo TEXT COLLATE NOCASE, cap TEXT COLLATE NOCASE, tipologia_istat TEXT COLLATE NOCASE, Comune_Id INTEGER DEFAULT 0
);

-- A record "Aggiungi" wrote at once for a card the user has not saved yet: the workstation and the
-- user whose card it is. A start of that workstation removes the records its crash left, where
-- nothing refers to them; the user's save ends the row.
CREATE TABLE SchedeNuove (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  Tabella TEXT COLLATE NOCASE NOT NULL, Record_ID INTEGER NOT NULL,
  NomeComputer TEXT COLLATE NOCASE, Utente TEXT COLLATE NOCASE, Data DATETIME
);
CREATE INDEX ix_SchedeNuove_Record_ID ON SchedeNuove (Record_ID, Tabella);
CREATE INDEX ix_SchedeNuove_NomeComputer ON SchedeNuove (NomeComputer);

-- Per-computer work tables: rows belong to the workstation named in NomeComputer ----------

-- The print request read by the report runner.
CREATE TABLE TempStampa (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, NomeProgramma TEXT COLLATE NOCASE,
  NomeReport TEXT COLLATE NOCASE, NomeReportLandscape TEXT COLLATE NOCASE,
  Query TEXT COLLATE NOCASE, QuerySottoreport1 TEXT COLLATE NOCASE, QuerySottoreport2 TEXT COLLATE NOCASE,
  QuerySottoreport3 TEXT COLLATE NOCASE, Filtro BOOLEAN NOT NULL DEFAULT 0, Setup BOOLEAN NOT NULL DEFAULT 0,
  PresenzaTestata BOOLEAN NOT NULL DEFAULT 0, Parametro TEXT COLLATE NOCASE,
  Esportazione BOOLEAN NOT NULL DEFAULT 0, FileEsportazione TEXT COLLATE NOCASE, TipoEsportazione INTEGER
);

CREATE TABLE TempoEtichette (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE,
  Barre TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE, Prezzo REAL, Um REAL, Immagine BLOB,
  Materiale_ID INTEGER DEFAULT 0
);

CREATE TABLE TempoEtichetteStatiche (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE,
  Barre TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE, Prezzo REAL, Um REAL, Immagine BLOB
);

CREATE TABLE TempoLifo (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_ID INTEGER DEFAULT 0, Fattura_ID INTEGER DEFAULT 0,
  Um REAL, ValoreUnitario REAL, Sconto REAL, Sconto2 REAL, Sconto3 REAL, Sconto4 REAL,
  TotaleImponibile REAL, PrezzoCompleto REAL, AliquotaIva REAL, Iva_id INTEGER DEFAULT 0, Note TEXT COLLATE NOCASE
);

CREATE TABLE tempProfitti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_Id INTEGER DEFAULT 0, TipologiaOperazione TEXT COLLATE NOCASE,
  TotaleQuantita REAL, TotaleImponibile REAL, TotaleIva REAL, TotaleFinale REAL
);

CREATE TABLE tempStoriaArticoli (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_Id INTEGER DEFAULT 0, TipologiaOperazione TEXT COLLATE NOCASE,
  DocumentoData DATETIME, DocumentoNumero TEXT COLLATE NOCASE, DocumentoSerie TEXT COLLATE NOCASE,
  DocumentoDataRegistrazione TEXT COLLATE NOCASE, DocumentoNumeroRegistrazione TEXT COLLATE NOCASE,
  TipoRiga TEXT COLLATE NOCASE, Um REAL, ValoreUnitario REAL, Sconto REAL, Sconto2 REAL, Sconto3 REAL, Sconto4 REAL,
  ValoreTotale REAL, AliquotaIva REAL, Iva_id INTEGER DEFAULT 0
);

CREATE TABLE tempStoriaMateriali (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_Id INTEGER DEFAULT 0, TipologiaOperazione TEXT COLLATE NOCASE,
  DocumentoData DATETIME, DocumentoNumero TEXT COLLATE NOCASE, DocumentoSerie TEXT COLLATE NOCASE,
  DocumentoDataRegistrazione TEXT COLLATE NOCASE, DocumentoNumeroRegistrazione TEXT COLLATE NOCASE,
  TipoRiga TEXT COLLATE NOCASE, Um REAL, ValoreUnitario REAL, Sconto REAL, Sconto2 REAL, Sconto3 REAL, Sconto4 REAL,
  ValoreTotale REAL, AliquotaIva REAL, Iva_id INTEGER DEFAULT 0,
  Materiale_Id INTEGER DEFAULT 0, MaterialeUM TEXT COLLATE NOCASE
);

CREATE TABLE TempFatturaScadenzeCumulativo (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Scadenza_Id INTEGER DEFAULT 0, Importo REAL
);

CREATE TABLE TempAvvisi (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Testo TEXT COLLATE NOCASE
);

CREATE TABLE TempAvvisiClienti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Cliente_ID INTEGER DEFAULT 0
);

CREATE TABLE TempContabilitaRegistroVendite (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Fattura_ID INTEGER DEFAULT 0, Iva_ID INTEGER DEFAULT 0,
  ContabilitaConti_ID INTEGER DEFAULT 0, TotaleImponibile REAL, TotaleImposta REAL, Totale REAL, TempTrimestreNumero INTEGER,
  Annotazione TEXT COLLATE NOCASE
);

CREATE TABLE TempContabilitaRegistroAcquisti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Fattura_ID INTEGER DEFAULT 0, Iva_ID INTEGER DEFAULT 0,
  ContabilitaConti_ID INTEGER DEFAULT 0, TotaleImponibile REAL, TotaleImposta REAL, Totale REAL, TempTrimestreNumero INTEGER
);

CREATE TABLE TempContabilitaRegistroVenditeTrimestre (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, NumeroTrimestre INTEGER, Descrizione TEXT COLLATE NOCASE, Data DATETIME,
  TotaleImponibile REAL, TotaleImposta REAL, TotaleTrimestre REAL
);

CREATE TABLE TempContabilitaRegistroAcquistiTrimestre (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, NumeroTrimestre INTEGER, Descrizione TEXT COLLATE NOCASE, Data DATETIME,
  TotaleImponibile REAL, TotaleImposta REAL, TotaleTrimestre REAL
);

CREATE TABLE TempBilancio (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, ContabilitaConti_ID INTEGER DEFAULT 0, DescrizioneData TEXT COLLATE NOCASE,
  TotaleImponibile REAL
);

CREATE TABLE TempContabilitaConto (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, ContabilitaConti_ID INTEGER DEFAULT 0,
  Tipologia TEXT COLLATE NOCASE, DescrizioneTipologia TEXT COLLATE NOCASE, DataDocumento DATETIME, DataRegistrazione DATETIME,
  NumeroDocumento INTEGER, ProgressivoCarico INTEGER, SerieFatturazione TEXT COLLATE NOCASE,
  Descrizione TEXT COLLATE NOCASE, DescrizioneData TEXT COLLATE NOCASE, TotaleImponibile REAL
);

CREATE TABLE tempStoriaContabilitaTestata (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, ContabilitaConti_ID INTEGER DEFAULT 0
);

-- The work tables below are refilled by each run of their operation. They carry NomeComputer
-- too, so that a run on one workstation does not wipe another workstation's rows.

CREATE TABLE tempStoriaContabilitaRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, ContabilitaConti_ID INTEGER DEFAULT 0,
  TipologiaOperazione TEXT COLLATE NOCASE, TipoRiga TEXT COLLATE NOCASE, DocumentoData DATETIME,
  DocumentoNumero TEXT COLLATE NOCASE, DocumentoSerie TEXT COLLATE NOCASE,
  DocumentoDataRegistrazione TEXT COLLATE NOCASE, DocumentoNumeroRegistrazione TEXT COLLATE NOCASE,
  Imponibile REAL, ValoreTotale REAL
);

CREATE TABLE TempAnalisiQuantita (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE,
  Descrizione TEXT COLLATE NOCASE, Um REAL
);

CREATE TABLE TempFatturazioneAnalitica (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Articolo_ID INTEGER DEFAULT 0, Codice TEXT COLLATE NOCASE,
  Descrizione TEXT COLLATE NOCASE, TipoRiga TEXT COLLATE NOCASE, DescrizioneTipoRiga TEXT COLLATE NOCASE,
  DescrizioneTipologia TEXT COLLATE NOCASE, Carico BOOLEAN NOT NULL DEFAULT 0, FattNota BOOLEAN NOT NULL DEFAULT 0,
  Corrispettivi BOOLEAN NOT NULL DEFAULT 0, Um REAL, Imponibile REAL, Imposta REAL, Totale REAL
);

-- Staging of a supplier's electronic invoice while it is read.
CREATE TABLE TempXml_FatturaRighe (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Fornitore_ID INTEGER DEFAULT 0, Valido BOOLEAN NOT NULL DEFAULT 0,
  NumeroRiga INTEGER, Ddt_Id INTEGER DEFAULT 0, CodiceBarre TEXT COLLATE NOCASE, CodiceValore TEXT COLLATE NOCASE,
  Descrizione TEXT COLLATE NOCASE, Quantita REAL, UnitaMisura TEXT COLLATE NOCASE, PrezzoUnitario REAL,
  Sconto_1 REAL, Sconto_2 REAL, Sconto_3 REAL, Sconto_4 REAL,
  AggiornaQuantita BOOLEAN NOT NULL DEFAULT 0, TotaleImponibile REAL, AliquotaIVA REAL,
  RitenutaAcconto BOOLEAN NOT NULL DEFAULT 0, NaturaEsclusioneIva TEXT COLLATE NOCASE,
  RiferimentoAmministrazione TEXT COLLATE NOCASE, AltriDatiGestionali TEXT COLLATE NOCASE,
  AliquotaIVA_ID INTEGER DEFAULT 0, Prezziar_Id INTEGER DEFAULT 0, Fattura_Id INTEGER DEFAULT 0
);

CREATE TABLE TempXml_Ddt (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Fornitore_ID INTEGER DEFAULT 0, Valido BOOLEAN NOT NULL DEFAULT 0,
  Numero TEXT COLLATE NOCASE, Data DATETIME, NumeroRiga INTEGER, Ddt_Id INTEGER DEFAULT 0
);

CREATE TABLE TempXml_NotaCredito (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Fornitore_ID INTEGER DEFAULT 0, Valido BOOLEAN NOT NULL DEFAULT 0,
  Numero TEXT COLLATE NOCASE, Data DATETIME, NumeroRiga INTEGER, FattRif_Id INTEGER DEFAULT 0, FattRif_Num INTEGER
);

CREATE TABLE TempXml_Pagamenti (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  NomeComputer TEXT COLLATE NOCASE, Fornitore_ID INTEGER DEFAULT 0, Valido BOOLEAN NOT NULL DEFAULT 0,
  CondizioniPagamento TEXT COLLATE NOCASE, Beneficiario TEXT COLLATE NOCASE, ModalitaPagamento TEXT COLLATE NOCASE,
  ModPagamento_ID INTEGER DEFAULT 0, DataRiferimentoTerminiPagamento DATETIME, GiorniTerminiPagamento INTEGER,
  DataScadenzaPagamento DATETIME, ImportoPagamento REAL, IstitutoFinanziario TEXT COLLATE NOCASE, IBAN TEXT COLLATE NOCASE,
  CodicePagamento TEXT COLLATE NOCASE, DescrizioneModPagamento TEXT COLLATE NOCASE, Fattura_Id INTEGER DEFAULT 0
);

-- Indexes: every link, and the columns that lists, numbering and searches filter or sort by.
-- Single-row settings tables (opzioni, ditta) need none.

CREATE INDEX ix_prezziar_Categoria_id ON prezziar (Categoria_id);
CREATE INDEX ix_prezziar_Marca_id ON prezziar (Marca_id);
CREATE INDEX ix_prezziar_ArticoloCorrispondente_ID ON prezziar (ArticoloCorrispondente_ID);
CREATE INDEX ix_prezziar_Iva_Id ON prezziar (Iva_Id);
CREATE INDEX ix_prezziar_Reparto_id ON prezziar (Reparto_id);
CREATE INDEX ix_prezziar_Fornitore_ID ON prezziar (Fornitore_ID);
CREATE INDEX ix_prezziar_Fornitore_Iva_id ON prezziar (Fornitore_Iva_id);
CREATE INDEX ix_prezziar_ContabilitaContoFattureVendita_ID ON prezziar (ContabilitaContoFattureVendita_ID);
CREATE INDEX ix_prezziar_ContabilitaContoFattureAcquisto_ID ON prezziar (ContabilitaContoFattureAcquisto_ID);
CREATE INDEX ix_prezziar_ContabilitaContoNoteCreditoVendita_ID ON prezziar (ContabilitaContoNoteCreditoVendita_ID);
CREATE INDEX ix_prezziar_ContabilitaContoNoteCreditoAcquisto_ID ON prezziar (ContabilitaContoNoteCreditoAcquisto_ID);
CREATE INDEX ix_prezziar_Codice ON prezziar (Codice);
CREATE INDEX ix_prezziar_Barre ON prezziar (Barre);
CREATE INDEX ix_prezziar_Descrizione ON prezziar (Descrizione);
CREATE INDEX ix_prezziar_Annullato_Descrizione ON prezziar (Annullato, Descrizione);

CREATE INDEX ix_Listini_Articolo_ID ON Listini (Articolo_ID);
CREATE INDEX ix_Listini_ClientiCategoria_id ON Listini (ClientiCategoria_id);
CREATE INDEX ix_Listini_Iva_ID ON Listini (Iva_ID);

CREATE INDEX ix_Promozioni_Articolo_ID ON Promozioni (Articolo_ID);
CREATE INDEX ix_Promozioni_Iva_ID ON Promozioni (Iva_ID);

CREATE INDEX ix_PrezziarMateriali_Prezziar_id ON PrezziarMateriali (Prezziar_id);
CREATE INDEX ix_PrezziarMateriali_Materiale_id ON PrezziarMateriali (Materiale_id);

CREATE INDEX ix_Materiali_Codice ON Materiali (Codice);
CREATE INDEX ix_Materiali_Descrizione ON Materiali (Descrizione);

CREATE INDEX ix_Clienti_Comune_id ON Clienti (Comune_id);
CREATE INDEX ix_Clienti_LuogoNascita_Id ON Clienti (LuogoNascita_Id);
CREATE INDEX ix_Clienti_Categoria_ID ON Clienti (Categoria_ID);
CREATE INDEX ix_Clienti_Pagamento_ID ON Clienti (Pagamento_ID);
CREATE INDEX ix_Clienti_NominativoVisualizzato ON Clienti (NominativoVisualizzato);
CREATE INDEX ix_Clienti_Annullato_NominativoVisualizzato ON Clienti (Annullato, NominativoVisualizzato);
CREATE INDEX ix_Clienti_Codice ON Clienti (Codice);

CREATE INDEX ix_Fornitor_Comune_id ON Fornitor (Comune_id);
CREATE INDEX ix_Fornitor_Categoria_ID ON Fornitor (Categoria_ID);
CREATE INDEX ix_Fornitor_Pagamento_ID ON Fornitor (Pagamento_ID);
CREATE INDEX ix_Fornitor_Fornitore ON Fornitor (Fornitore);
CREATE INDEX ix_Fornitor_annullato_Fornitore ON Fornitor (annullato, Fornitore);
CREATE INDEX ix_Fornitor_Codice ON Fornitor (Codice);
CREATE INDEX ix_Fornitor_Iva ON Fornitor (Iva);

CREATE INDEX ix_Personale_Comune_Id ON Personale (Comune_Id);
CREATE INDEX ix_Personale_LuogoNascita_id ON Personale (LuogoNascita_id);
CREATE INDEX ix_Personale_CategoriaPersonale_ID ON Personale (CategoriaPersonale_ID);
CREATE INDEX ix_Personale_Personale ON Personale (Personale);

CREATE INDEX ix_PersonaleCosti_Personale_ID ON PersonaleCosti (Personale_ID);
CREATE INDEX ix_PersonaleCosti_TipologiaCosto_id ON PersonaleCosti (TipologiaCosto_id);

CREATE INDEX ix_PersonaleScadenze_Personale_ID ON PersonaleScadenze (Personale_ID);

CREATE INDEX ix_PersonaleStipendi_Personale_ID ON PersonaleStipendi (Personale_ID);

CREATE INDEX ix_Bank_Banca ON Bank (Banca);

CREATE INDEX ix_fattura_Cliente_ID ON fattura (Cliente_ID);
CREATE INDEX ix_fattura_Fornitore_ID ON fattura (Fornitore_ID);
CREATE INDEX ix_fattura_Agente_id ON fattura (Agente_id);
CREATE INDEX ix_fattura_Personale_ID ON fattura (Personale_ID);
CREATE INDEX ix_fattura_ModPagamento_Id ON fattura (ModPagamento_Id);
CREATE INDEX ix_fattura_Banca_ID ON fattura (Banca_ID);
CREATE INDEX ix_fattura_Finanzia_id ON fattura (Finanzia_id);
CREATE INDEX ix_fattura_Vettore_ID ON fattura (Vettore_ID);
CREATE INDEX ix_fattura_Porto_ID ON fattura (Porto_ID);
CREATE INDEX ix_fattura_Aspetto_ID ON fattura (Aspetto_ID);
CREATE INDEX ix_fattura_Carico_FattNota_Storico ON fattura (Carico, FattNota, Storico);
CREATE INDEX ix_fattura_Carico_FattNota_Storico_Num ON fattura (Carico, FattNota, Storico, Num);
CREATE INDEX ix_fattura_DatiTrasmissione_NumeroInterno ON fattura (DatiTrasmissione_NumeroInterno);
CREATE INDEX ix_fattura_Data ON fattura (Data);
CREATE INDEX ix_fattura_DataRegistrazione ON fattura (DataRegistrazione);
CREATE INDEX ix_fattura_Carico_FattNota_Data ON fattura (Carico, FattNota, Data);
CREATE INDEX ix_fattura_Carico_FattNota_DataRegistrazione ON fattura (Carico, FattNota, DataRegistrazione);
CREATE INDEX ix_fattura_Num ON fattura (Num);
CREATE INDEX ix_fattura_ProgressivoCarico ON fattura (ProgressivoCarico);
CREATE UNIQUE INDEX ix_fatturaClienteInviato_Fattura_ID ON fatturaClienteInviato (Fattura_ID);
CREATE INDEX ix_fatturaClienteInviato_Cliente_ID ON fatturaClienteInviato (Cliente_ID);

CREATE INDEX ix_fattdett_NumFatt ON fattdett (NumFatt);
CREATE INDEX ix_fattdett_Articolo_ID ON fattdett (Articolo_ID);
CREATE INDEX ix_fattdett_Iva_ID ON fattdett (Iva_ID);
CREATE INDEX ix_fattdett_ContabilitaConti_ID ON fattdett (ContabilitaConti_ID);
CREATE INDEX ix_fattdett_DDT_ID ON fattdett (DDT_ID);
CREATE INDEX ix_fattdett_Prev_ID ON fattdett (Prev_ID);
CREATE INDEX ix_fattdett_Ordine_Id ON fattdett (Ordine_Id);
CREATE INDEX ix_fattdett_Conto_ID ON fattdett (Conto_ID);
CREATE INDEX ix_fattdett_RegCassa_ID ON fattdett (RegCassa_ID);
CREATE INDEX ix_fattdett_RegCassaRiga_ID ON fattdett (RegCassaRiga_ID);
CREATE INDEX ix_fattdett_ContrattoRiga_ID ON fattdett (ContrattoRiga_ID);
CREATE INDEX ix_fattdett_Scarico_ID ON fattdett (Scarico_ID);
CREATE INDEX ix_fattdett_Data ON fattdett (Data);
CREATE INDEX ix_fattdett_NumeroRiga ON fattdett (NumeroRiga);

CREATE INDEX ix_NotaCreditoRighe_NotaCredito_ID ON NotaCreditoRighe (NotaCredito_ID);
CREATE INDEX ix_NotaCreditoRighe_Articolo_ID ON NotaCreditoRighe (Articolo_ID);
CREATE INDEX ix_NotaCreditoRighe_Iva_ID ON NotaCreditoRighe (Iva_ID);
CREATE INDEX ix_NotaCreditoRighe_ContabilitaConti_ID ON NotaCreditoRighe (ContabilitaConti_ID);
CREATE INDEX ix_NotaCreditoRighe_Fattura_ID ON NotaCreditoRighe (Fattura_ID);
CREATE INDEX ix_NotaCreditoRighe_DDT_ID ON NotaCreditoRighe (DDT_ID);
CREATE INDEX ix_NotaCreditoRighe_RegCassa_ID ON NotaCreditoRighe (RegCassa_ID);

CREATE INDEX ix_Movimenti_Fattura_ID ON Movimenti (Fattura_ID);
CREATE INDEX ix_Movimenti_Articolo_ID ON Movimenti (Articolo_ID);
CREATE INDEX ix_Movimenti_Iva_ID ON Movimenti (Iva_ID);
CREATE INDEX ix_Movimenti_ContabilitaConti_ID ON Movimenti (ContabilitaConti_ID);
CREATE INDEX ix_Movimenti_DDTFornitori_ID ON Movimenti (DDTFornitori_ID);
CREATE INDEX ix_Movimenti_Ordine_id ON Movimenti (Ordine_id);
CREATE INDEX ix_Movimenti_Cliente_ID ON Movimenti (Cliente_ID);
CREATE INDEX ix_Movimenti_Personale_ID ON Movimenti (Personale_ID);
CREATE INDEX ix_Movimenti_Scarico_Storico_Data ON Movimenti (Scarico, Storico, Data);

CREATE INDEX ix_NotaCreditoCaricoRighe_NotaCredito_ID ON NotaCreditoCaricoRighe (NotaCredito_ID);
CREATE INDEX ix_NotaCreditoCaricoRighe_Articolo_ID ON NotaCreditoCaricoRighe (Articolo_ID);
CREATE INDEX ix_NotaCreditoCaricoRighe_Iva_ID ON NotaCreditoCaricoRighe (Iva_ID);
CREATE INDEX ix_NotaCreditoCaricoRighe_ContabilitaConti_ID ON NotaCreditoCaricoRighe (ContabilitaConti_ID);
CREATE INDEX ix_NotaCreditoCaricoRighe_Fattura_ID ON NotaCreditoCaricoRighe (Fattura_ID);
CREATE INDEX ix_NotaCreditoCaricoRighe_Reso_id ON NotaCreditoCaricoRighe (Reso_id);
CREATE INDEX ix_NotaCreditoCaricoRighe_DDTFornitori_ID ON NotaCreditoCaricoRighe (DDTFornitori_ID);

CREATE INDEX ix_DDTRighe_DDT_ID ON DDTRighe (DDT_ID);
CREATE INDEX ix_DDTRighe_Articolo_ID ON DDTRighe (Articolo_ID);
CREATE INDEX ix_DDTRighe_Iva_ID ON DDTRighe (Iva_ID);

CREATE INDEX ix_PreventiRighe_Prev_ID ON PreventiRighe (Prev_ID);
CREATE INDEX ix_PreventiRighe_Articolo_ID ON PreventiRighe (Articolo_ID);
CREATE INDEX ix_PreventiRighe_Iva_ID ON PreventiRighe (Iva_ID);

CREATE INDEX ix_OrdiniClientiRighe_Ordine_ID ON OrdiniClientiRighe (Ordine_ID);
CREATE INDEX ix_OrdiniClientiRighe_Articolo_ID ON OrdiniClientiRighe (Articolo_ID);
CREATE INDEX ix_OrdiniClientiRighe_Iva_ID ON OrdiniClientiRighe (Iva_ID);

CREATE INDEX ix_Conti_Testata_ID ON Conti (Testata_ID);
CREATE INDEX ix_Conti_Articolo_ID ON Conti (Articolo_ID);
CREATE INDEX ix_Conti_Iva_ID ON Conti (Iva_ID);

CREATE INDEX ix_ContrattiRighe_Testata_ID ON ContrattiRighe (Testata_ID);
CREATE INDEX ix_ContrattiRighe_Articolo_ID ON ContrattiRighe (Articolo_ID);
CREATE INDEX ix_ContrattiRighe_Iva_ID ON ContrattiRighe (Iva_ID);
CREATE INDEX ix_ContrattiRighe_Fattura_ID ON ContrattiRighe (Fattura_ID);

CREATE INDEX ix_RegCassaRighe_Testata_ID ON RegCassaRighe (Testata_ID);
CREATE INDEX ix_RegCassaRighe_Articolo_ID ON RegCassaRighe (Articolo_ID);
CREATE INDEX ix_RegCassaRighe_Iva_ID ON RegCassaRighe (Iva_ID);

CREATE INDEX ix_Assistenza_Ricambi_Assistenza_ID ON Assistenza_Ricambi (Assistenza_ID);
CREATE INDEX ix_Assistenza_Ricambi_Articolo_ID ON Assistenza_Ricambi (Articolo_ID);
CREATE INDEX ix_Assistenza_Ricambi_Iva_ID ON Assistenza_Ricambi (Iva_ID);

CREATE INDEX ix_OrdiniRighe_Ordine_ID ON OrdiniRighe (Ordine_ID);
CREATE INDEX ix_OrdiniRighe_Articolo_ID ON OrdiniRighe (Articolo_ID);
CREATE INDEX ix_OrdiniRighe_Iva_ID ON OrdiniRighe (Iva_ID);

CREATE INDEX ix_ResiRighe_Reso_ID ON ResiRighe (Reso_ID);
CREATE INDEX ix_ResiRighe_Articolo_ID ON ResiRighe (Articolo_ID);
CREATE INDEX ix_ResiRighe_Iva_ID ON ResiRighe (Iva_ID);

CREATE INDEX ix_DDTRigheFornitori_DDTFornitori_ID ON DDTRigheFornitori (DDTFornitori_ID);
CREATE INDEX ix_DDTRigheFornitori_Articolo_ID ON DDTRigheFornitori (Articolo_ID);

CREATE INDEX ix_Ddt_Cliente_ID ON Ddt (Cliente_ID);
CREATE INDEX ix_Ddt_Vettore_ID ON Ddt (Vettore_ID);
CREATE INDEX ix_Ddt_Personale_ID ON Ddt (Personale_ID);
CREATE INDEX ix_Ddt_Storico_Data ON Ddt (Storico, Data);
CREATE INDEX ix_Ddt_Numero ON Ddt (Numero);

CREATE INDEX ix_PreventiTestata_Cliente_ID ON PreventiTestata (Cliente_ID);
CREATE INDEX ix_PreventiTestata_ModPagamento_Id ON PreventiTestata (ModPagamento_Id);
CREATE INDEX ix_PreventiTestata_Banca_ID ON PreventiTestata (Banca_ID);
CREATE INDEX ix_PreventiTestata_Storico_Data ON PreventiTestata (Storico, Data);
CREATE INDEX ix_PreventiTestata_Numero ON PreventiTestata (Numero);

CREATE INDEX ix_OrdiniClientiTestata_Cliente_ID ON OrdiniClientiTestata (Cliente_ID);
CREATE INDEX ix_OrdiniClientiTestata_ModPagamento_Id ON OrdiniClientiTestata (ModPagamento_Id);
CREATE INDEX ix_OrdiniClientiTestata_Banca_ID ON OrdiniClientiTestata (Banca_ID);
CREATE INDEX ix_OrdiniClientiTestata_Storico_Data ON OrdiniClientiTestata (Storico, Data);
CREATE INDEX ix_OrdiniClientiTestata_Numero ON OrdiniClientiTestata (Numero);

CREATE INDEX ix_ContrattiTestata_Cliente_ID ON ContrattiTestata (Cliente_ID);
CREATE INDEX ix_ContrattiTestata_Agente_id ON ContrattiTestata (Agente_id);
CREATE INDEX ix_ContrattiTestata_Personale_id ON ContrattiTestata (Personale_id);
CREATE INDEX ix_ContrattiTestata_ModPagamento_Id ON ContrattiTestata (ModPagamento_Id);
CREATE INDEX ix_ContrattiTestata_Banca_ID ON ContrattiTestata (Banca_ID);
CREATE INDEX ix_ContrattiTestata_Storico_Data ON ContrattiTestata (Storico, Data);
CREATE INDEX ix_ContrattiTestata_Numero ON ContrattiTestata (Numero);

CREATE INDEX ix_TotaliCo_Cliente_Id ON TotaliCo (Cliente_Id);
CREATE INDEX ix_TotaliCo_Storico_Data ON TotaliCo (Storico, Data);
CREATE INDEX ix_TotaliCo_Numero ON TotaliCo (Numero);

CREATE INDEX ix_RegCassaTestata_Cliente_ID ON RegCassaTestata (Cliente_ID);
CREATE INDEX ix_RegCassaTestata_Pagamento_ID ON RegCassaTestata (Pagamento_ID);
CREATE INDEX ix_RegCassaTestata_Storico_Data ON RegCassaTestata (Storico, Data);
CREATE INDEX ix_RegCassaTestata_Numero ON RegCassaTestata (Numero);

CREATE INDEX ix_Assistenza_Cliente_ID ON Assistenza (Cliente_ID);
CREATE INDEX ix_Assistenza_StatoUso_ID ON Assistenza (StatoUso_ID);
CREATE INDEX ix_Assistenza_Assistenza_StatoServizio_id ON Assistenza (Assistenza_StatoServizio_id);
CREATE INDEX ix_Assistenza_Iva_ID ON Assistenza (Iva_ID);
CREATE INDEX ix_Assistenza_DataConsegnaCliente ON Assistenza (DataConsegnaCliente);
CREATE INDEX ix_Assistenza_DataConsegnaNegozio ON Assistenza (DataConsegnaNegozio);

CREATE INDEX ix_DdtFornitori_Fornitore_ID ON DdtFornitori (Fornitore_ID);
CREATE INDEX ix_DdtFornitori_Storico_DataRegistrazione ON DdtFornitori (Storico, DataRegistrazione);
CREATE INDEX ix_DdtFornitori_Progressivo ON DdtFornitori (Progressivo);

CREATE INDEX ix_OrdiniTestata_Fornitore_ID ON OrdiniTestata (Fornitore_ID);
CREATE INDEX ix_OrdiniTestata_Storico_Data ON OrdiniTestata (Storico, Data);
CREATE INDEX ix_OrdiniTestata_Numero ON OrdiniTestata (Numero);

CREATE INDEX ix_ResiTestata_Fornitore_ID ON ResiTestata (Fornitore_ID);
CREATE INDEX ix_ResiTestata_Vettore_ID ON ResiTestata (Vettore_ID);
CREATE INDEX ix_ResiTestata_Personale_ID ON ResiTestata (Personale_ID);
CREATE INDEX ix_ResiTestata_Storico_Data ON ResiTestata (Storico, Data);
CREATE INDEX ix_ResiTestata_Numero ON ResiTestata (Numero);

CREATE INDEX ix_FatturaDDTRighe_Fattura_ID ON FatturaDDTRighe (Fattura_ID);
CREATE INDEX ix_FatturaDDTRighe_DDT_ID ON FatturaDDTRighe (DDT_ID);

CREATE INDEX ix_FatturaPreventiviRighe_Fattura_ID ON FatturaPreventiviRighe (Fattura_ID);
CREATE INDEX ix_FatturaPreventiviRighe_Preventivo_Id ON FatturaPreventiviRighe (Preventivo_Id);

CREATE INDEX ix_FatturaOrdiniClientiRighe_Fattura_ID ON FatturaOrdiniClientiRighe (Fattura_ID);
CREATE INDEX ix_FatturaOrdiniClientiRighe_Ordine_ID ON FatturaOrdiniClientiRighe (Ordine_ID);

CREATE INDEX ix_FatturaContiRighe_Fattura_ID ON FatturaContiRighe (Fattura_ID);
CREATE INDEX ix_FatturaContiRighe_Conto_ID ON FatturaContiRighe (Conto_ID);

CREATE INDEX ix_FatturaRegCassaRighe_Fattura_ID ON FatturaRegCassaRighe (Fattura_ID);
CREATE INDEX ix_FatturaRegCassaRighe_RegCassaTestata_Id ON FatturaRegCassaRighe (RegCassaTestata_Id);

CREATE INDEX ix_FatturaCaricoDDTRighe_FatturaCarico_ID ON FatturaCaricoDDTRighe (FatturaCarico_ID);
CREATE INDEX ix_FatturaCaricoDDTRighe_DDTFornitori_ID ON FatturaCaricoDDTRighe (DDTFornitori_ID);

CREATE INDEX ix_FatturaCaricoOrdiniRighe_Fattura_ID ON FatturaCaricoOrdiniRighe (Fattura_ID);
CREATE INDEX ix_FatturaCaricoOrdiniRighe_Ordine_Id ON FatturaCaricoOrdiniRighe (Ordine_Id);

CREATE INDEX ix_NotaCreditoFornitoriResiRighe_Fattura_ID ON NotaCreditoFornitoriResiRighe (Fattura_ID);
CREATE INDEX ix_NotaCreditoFornitoriResiRighe_Reso_Id ON NotaCreditoFornitoriResiRighe (Reso_Id);

CREATE INDEX ix_Fattura_Allegati_Fattura_Id ON Fattura_Allegati (Fattura_Id);
CREATE INDEX ix_FatturaRiepilogoIva_Fattura_ID ON FatturaRiepilogoIva (Fattura_ID);
CREATE INDEX ix_FattureEsportateEliminate_Data ON FattureEsportateEliminate (Data);

CREATE INDEX ix_Calendario_Cliente_ID ON Calendario (Cliente_ID);
CREATE INDEX ix_Calendario_Personale_Id ON Calendario (Personale_Id);
CREATE INDEX ix_Calendario_Storico_Data ON Calendario (Storico, Data);
CREATE INDEX ix_Calendario_DataAvviso ON Calendario (DataAvviso);

CREATE INDEX ix_FatturaScadenze_Fattura_ID ON FatturaScadenze (Fattura_ID);
CREATE INDEX ix_FatturaScadenze_ModPagamento_Id ON FatturaScadenze (ModPagamento_Id);
CREATE INDEX ix_FatturaScadenze_Banca_ID ON FatturaScadenze (Banca_ID);
CREATE INDEX ix_FatturaScadenze_Cliente_id ON FatturaScadenze (Cliente_id);
CREATE INDEX ix_FatturaScadenze_Fornitore_id ON FatturaScadenze (Fornitore_id);
CREATE INDEX ix_FatturaScadenze_Finanzia_id ON FatturaScadenze (Finanzia_id);
-- The due-date lists' order with every column their conditions read (the test of paid: the mark or a payment
-- date; the side): a list's keys come from the index alone, and the reminder and the prints of due dates
-- read the table only for the rows they keep.
CREATE INDEX ix_FatturaScadenze_DataScadenza_Numero ON FatturaScadenze (DataScadenza, Numero, DataPagamento, Tipo, Pagato);

CREATE INDEX ix_finanzia_Fattura_ID ON finanzia (Fattura_ID);
CREATE INDEX ix_finanzia_FatturaScadenze_Id ON finanzia (FatturaScadenze_Id);
CREATE INDEX ix_finanzia_Cliente_id ON finanzia (Cliente_id);
CREATE INDEX ix_finanzia_Fornitore_id ON finanzia (Fornitore_id);
CREATE INDEX ix_finanzia_ModPagamento_Id ON finanzia (ModPagamento_Id);
CREATE INDEX ix_finanzia_Banca_ID ON finanzia (Banca_ID);
CREATE INDEX ix_finanzia_Tipologia_ID ON finanzia (Tipologia_ID);
CREATE INDEX ix_finanzia_ContabilitaConti_ID ON finanzia (ContabilitaConti_ID);
CREATE INDEX ix_finanzia_Iva_Id ON finanzia (Iva_Id);
CREATE INDEX ix_finanzia_Storico_Data ON finanzia (Storico, Data);
CREATE INDEX ix_finanzia_Data_Operazione ON finanzia (Data DESC, Operazione, Storico);

-- One settlement per period.
CREATE UNIQUE INDEX ux_ContabilitaChiusuraIvaTrimestre_Anno_Trimestre ON ContabilitaChiusuraIvaTrimestre (Anno, Trimestre);

CREATE UNIQUE INDEX ux_ContabilitaChiusuraIvaMensile_Anno_Mese ON ContabilitaChiusuraIvaMensile (Anno, Mese);

CREATE INDEX ix_ContabilitaChiusuraIvaTrimestreRighe_ContabilitaChiusuraIvaTrimestre_ID ON ContabilitaChiusuraIvaTrimestreRighe (ContabilitaChiusuraIvaTrimestre_ID);
CREATE INDEX ix_ContabilitaChiusuraIvaTrimestreRighe_Iva_ID ON ContabilitaChiusuraIvaTrimestreRighe (Iva_ID);

CREATE INDEX ix_ContabilitaChiusuraIvaTrimestreRigheNonSoggetta_ContabilitaChiusuraIvaTrimestre_ID ON ContabilitaChiusuraIvaTrimestreRigheNonSoggetta (ContabilitaChiusuraIvaTrimestre_ID);
CREATE INDEX ix_ContabilitaChiusuraIvaTrimestreRigheNonSoggetta_Iva_ID ON ContabilitaChiusuraIvaTrimestreRigheNonSoggetta (Iva_ID);

CREATE INDEX ix_ContabilitaChiusuraIvaMensileRighe_ContabilitaChiusuraIvaMensile_ID ON ContabilitaChiusuraIvaMensileRighe (ContabilitaChiusuraIvaMensile_ID);
CREATE INDEX ix_ContabilitaChiusuraIvaMensileRighe_Iva_ID ON ContabilitaChiusuraIvaMensileRighe (Iva_ID);

CREATE INDEX ix_ContabilitaChiusuraIvaMensileRigheNonSoggetta_ContabilitaChiusuraIvaMensile_ID ON ContabilitaChiusuraIvaMensileRigheNonSoggetta (ContabilitaChiusuraIvaMensile_ID);
CREATE INDEX ix_ContabilitaChiusuraIvaMensileRigheNonSoggetta_Iva_ID ON ContabilitaChiusuraIvaMensileRigheNonSoggetta (Iva_ID);

CREATE INDEX ix_Giacenza_PuntoVendita_ID ON Giacenza (PuntoVendita_ID);
CREATE INDEX ix_Giacenza_Barre ON Giacenza (Barre);
CREATE INDEX ix_Giacenza_Codice ON Giacenza (Codice);

CREATE INDEX ix_Griglie_NomeComputer_NomeGriglia ON Griglie (NomeComputer, NomeGriglia);

CREATE INDEX ix_Personalizzazioni_NomeTabella_NomeCampo ON Personalizzazioni (NomeTabella, NomeCampo);

CREATE INDEX ix_Comuni_Regione_ID ON Comuni (Regione_ID);
CREATE INDEX ix_Comuni_Nazione_ID ON Comuni (Nazione_ID);
CREATE INDEX ix_Comuni_Comune ON Comuni (Comune);

CREATE INDEX ix_PrezziarCategorie_parent_id ON PrezziarCategorie (parent_id);

CREATE INDEX ix_Nazioni_SIGLA ON Nazioni (SIGLA);

CREATE INDEX ix_ContabilitaRaggruppamenti_Classe_ID ON ContabilitaRaggruppamenti (Classe_ID);

CREATE INDEX ix_ContabilitaConti_Raggruppamento_ID ON ContabilitaConti (Raggruppamento_ID);

CREATE INDEX ix_Province_Regione_ID ON Province (Regione_ID);
CREATE INDEX ix_Province_PROVINCIA ON Province (PROVINCIA);

CREATE INDEX ix_Indirizzi_Comune_ID ON Indirizzi (Comune_ID);

CREATE INDEX ix_PA_Amministrazioni_FatturaElettronica_Comune_Id ON PA_Amministrazioni_FatturaElettronica (Comune_Id);
CREATE INDEX ix_PA_Amministrazioni_FatturaElettronica_codice_univoco ON PA_Amministrazioni_FatturaElettronica (codice_univoco);

CREATE INDEX ix_TempStampa_NomeComputer ON TempStampa (NomeComputer);

CREATE INDEX ix_TempoEtichette_Articolo_ID ON TempoEtichette (Articolo_ID);
CREATE INDEX ix_TempoEtichette_NomeComputer ON TempoEtichette (NomeComputer);
CREATE INDEX ix_TempoEtichette_Materiale_ID ON TempoEtichette (Materiale_ID);

CREATE INDEX ix_TempoEtichetteStatiche_Articolo_ID ON TempoEtichetteStatiche (Articolo_ID);
CREATE INDEX ix_TempoEtichetteStatiche_NomeComputer ON TempoEtichetteStatiche (NomeComputer);

CREATE INDEX ix_TempoLifo_Articolo_ID ON TempoLifo (Articolo_ID);
CREATE INDEX ix_TempoLifo_Fattura_ID ON TempoLifo (Fattura_ID);
CREATE INDEX ix_TempoLifo_Iva_id ON TempoLifo (Iva_id);
CREATE INDEX ix_TempoLifo_NomeComputer ON TempoLifo (NomeComputer);

CREATE INDEX ix_tempProfitti_Articolo_Id ON tempProfitti (Articolo_Id);
CREATE INDEX ix_tempProfitti_NomeComputer ON tempProfitti (NomeComputer);

CREATE INDEX ix_tempStoriaArticoli_Articolo_Id ON tempStoriaArticoli (Articolo_Id);
CREATE INDEX ix_tempStoriaArticoli_Iva_id ON tempStoriaArticoli (Iva_id);
CREATE INDEX ix_tempStoriaArticoli_NomeComputer ON tempStoriaArticoli (NomeComputer);

CREATE INDEX ix_tempStoriaMateriali_Articolo_Id ON tempStoriaMateriali (Articolo_Id);
CREATE INDEX ix_tempStoriaMateriali_Iva_id ON tempStoriaMateriali (Iva_id);
CREATE INDEX ix_tempStoriaMateriali_Materiale_Id ON tempStoriaMateriali (Materiale_Id);
CREATE INDEX ix_tempStoriaMateriali_NomeComputer ON tempStoriaMateriali (NomeComputer);

CREATE INDEX ix_TempFatturaScadenzeCumulativo_Scadenza_Id ON TempFatturaScadenzeCumulativo (Scadenza_Id);
CREATE INDEX ix_TempFatturaScadenzeCumulativo_NomeComputer ON TempFatturaScadenzeCumulativo (NomeComputer);

CREATE INDEX ix_TempAvvisi_NomeComputer ON TempAvvisi (NomeComputer);

CREATE INDEX ix_TempAvvisiClienti_Cliente_ID ON TempAvvisiClienti (Cliente_ID);
CREATE INDEX ix_TempAvvisiClienti_NomeComputer ON TempAvvisiClienti (NomeComputer);

CREATE INDEX ix_TempContabilitaRegistroVendite_NomeComputer ON TempContabilitaRegistroVendite (NomeComputer);

CREATE INDEX ix_TempContabilitaRegistroAcquisti_NomeComputer ON TempContabilitaRegistroAcquisti (NomeComputer);

CREATE INDEX ix_TempContabilitaRegistroVenditeTrimestre_NomeComputer ON TempContabilitaRegistroVenditeTrimestre (NomeComputer);

CREATE INDEX ix_TempContabilitaRegistroAcquistiTrimestre_NomeComputer ON TempContabilitaRegistroAcquistiTrimestre (NomeComputer);

CREATE INDEX ix_TempBilancio_ContabilitaConti_ID ON TempBilancio (ContabilitaConti_ID);
CREATE INDEX ix_TempBilancio_NomeComputer ON TempBilancio (NomeComputer);

CREATE INDEX ix_TempContabilitaConto_ContabilitaConti_ID ON TempContabilitaConto (ContabilitaConti_ID);
CREATE INDEX ix_TempContabilitaConto_NomeComputer ON TempContabilitaConto (NomeComputer);

CREATE INDEX ix_tempStoriaContabilitaTestata_ContabilitaConti_ID ON tempStoriaContabilitaTestata (ContabilitaConti_ID);
CREATE INDEX ix_tempStoriaContabilitaTestata_NomeComputer ON tempStoriaContabilitaTestata (NomeComputer);

CREATE INDEX ix_tempStoriaContabilitaRighe_ContabilitaConti_ID ON tempStoriaContabilitaRighe (ContabilitaConti_ID);
CREATE INDEX ix_tempStoriaContabilitaRighe_NomeComputer ON tempStoriaContabilitaRighe (NomeComputer);

CREATE INDEX ix_TempAnalisiQuantita_Articolo_ID ON TempAnalisiQuantita (Articolo_ID);
CREATE INDEX ix_TempAnalisiQuantita_NomeComputer ON TempAnalisiQuantita (NomeComputer);

CREATE INDEX ix_TempFatturazioneAnalitica_Articolo_ID ON TempFatturazioneAnalitica (Articolo_ID);
CREATE INDEX ix_TempFatturazioneAnalitica_NomeComputer ON TempFatturazioneAnalitica (NomeComputer);

CREATE INDEX ix_TempXml_FatturaRighe_Fornitore_ID ON TempXml_FatturaRighe (Fornitore_ID);
CREATE INDEX ix_TempXml_FatturaRighe_Ddt_Id ON TempXml_FatturaRighe (Ddt_Id);
CREATE INDEX ix_TempXml_FatturaRighe_AliquotaIVA_ID ON TempXml_FatturaRighe (AliquotaIVA_ID);
CREATE INDEX ix_TempXml_FatturaRighe_Prezziar_Id ON TempXml_FatturaRighe (Prezziar_Id);
CREATE INDEX ix_TempXml_FatturaRighe_Fattura_Id ON TempXml_FatturaRighe (Fattura_Id);
CREATE INDEX ix_TempXml_FatturaRighe_NomeComputer ON TempXml_FatturaRighe (NomeComputer);

CREATE INDEX ix_TempXml_Ddt_Fornitore_ID ON TempXml_Ddt (Fornitore_ID);
CREATE INDEX ix_TempXml_Ddt_Ddt_Id ON TempXml_Ddt (Ddt_Id);
CREATE INDEX ix_TempXml_Ddt_NomeComputer ON TempXml_Ddt (NomeComputer);

CREATE INDEX ix_TempXml_NotaCredito_Fornitore_ID ON TempXml_NotaCredito (Fornitore_ID);
CREATE INDEX ix_TempXml_NotaCredito_FattRif_Id ON TempXml_NotaCredito (FattRif_Id);
CREATE INDEX ix_TempXml_NotaCredito_NomeComputer ON TempXml_NotaCredito (NomeComputer);

CREATE INDEX ix_TempXml_Pagamenti_Fornitore_ID ON TempXml_Pagamenti (Fornitore_ID);
CREATE INDEX ix_TempXml_Pagamenti_ModPagamento_ID ON TempXml_Pagamenti (ModPagamento_ID);
CREATE INDEX ix_TempXml_Pagamenti_Fattura_Id ON TempXml_Pagamenti (Fattura_Id);
CREATE INDEX ix_TempXml_Pagamenti_NomeComputer ON TempXml_Pagamenti (NomeComputer);
