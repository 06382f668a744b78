#pragma once
// SQL pieces that several report kinds share. They are string literals, so a kind's query put
// together from them stays constant data in the kinds' table. A join takes the table that holds
// the link; every piece that more SQL can follow ends with its separator.

// Joins.
// The customer as the file of an exported invoice or credit note named it (none before its export, nor
// once the document was given another customer: that one's card then heads it whole).
#define BV_JOIN_CLIENTE_INVIATO                                                                               \
    "LEFT JOIN fatturaClienteInviato ON fatturaClienteInviato.Fattura_ID = fattura.ID "                       \
    "AND ifnull(fattura.EsportatoXml, 0) <> 0 AND fatturaClienteInviato.Cliente_ID = fattura.Cliente_ID "
#define BV_JOIN_CLIENTE(t) "LEFT JOIN Clienti ON " t ".Cliente_ID = Clienti.Id "
#define BV_JOIN_FORNITORE(t) "LEFT JOIN Fornitor ON " t ".Fornitore_ID = Fornitor.Id "
#define BV_JOIN_BANCA(t) "LEFT JOIN Bank ON " t ".Banca_ID = Bank.Id "
#define BV_JOIN_PAGAMENTO(t) "LEFT JOIN ModPagamento ON " t ".ModPagamento_Id = ModPagamento.Id "
#define BV_JOIN_IVA(t) "LEFT JOIN Iva ON " t ".Iva_ID = Iva.ID "
#define BV_JOIN_ARTICOLO(t) "LEFT JOIN prezziar ON " t ".Articolo_ID = prezziar.Id "
#define BV_JOIN_PERSONALE(t) "LEFT JOIN Personale ON " t ".Personale_ID = Personale.Id "
#define BV_JOIN_COMUNE_PERSONALE "LEFT JOIN Comuni ON Personale.Comune_Id = Comuni.ID "
#define BV_JOIN_CATEGORIA_PERSONALE \
    "LEFT JOIN CategoriePersonale ON Personale.CategoriaPersonale_ID = CategoriePersonale.Id "
#define BV_JOIN_CATEGORIA_CLIENTI "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "
#define BV_JOIN_CATEGORIA_FORNITORI "LEFT JOIN FornitorCategoria ON Fornitor.Categoria_ID = FornitorCategoria.ID "
#define BV_JOIN_STATO_SERVIZIO                                                                                \
    "LEFT JOIN Assistenza_StatoServizio ON Assistenza.Assistenza_StatoServizio_id = Assistenza_StatoServizio.Id "
// The account of a work-table row, with its grouping and class.
#define BV_JOIN_CONTO_CLASSI(t)                                                                               \
    "LEFT JOIN ContabilitaConti ON " t ".ContabilitaConti_ID = ContabilitaConti.Id "                          \
    "LEFT JOIN ContabilitaRaggruppamenti ON ContabilitaConti.Raggruppamento_ID = ContabilitaRaggruppamenti.Id " \
    "LEFT JOIN ContabilitaClassi ON ContabilitaRaggruppamenti.Classe_ID = ContabilitaClassi.Id "

// Columns.
#define BV_COL_CLIENTE_INDIRIZZO                                                                              \
    "Clienti.NominativoDocumenti AS Cliente, Clienti.Via AS CliVia, Clienti.Numero AS CliNumero, Clienti.Cap AS CliCap, " \
    "Clienti.Citta AS CliCitta, "
// A customer's column as an issued invoice or credit note states it: as sent once exported, else the card's
// (with BV_JOIN_CLIENTE_INVIATO).
#define BV_CLIENTE_INVIATO(col)                                                                               \
    "iif(fatturaClienteInviato.Fattura_ID is null, Clienti." col ", fatturaClienteInviato." col ")"
#define BV_COL_CLIENTE_INVIATO                                                                                \
    BV_CLIENTE_INVIATO("NominativoDocumenti") " AS Cliente, " BV_CLIENTE_INVIATO("Via") " AS CliVia, "         \
    BV_CLIENTE_INVIATO("Numero") " AS CliNumero, " BV_CLIENTE_INVIATO("Cap") " AS CliCap, "                   \
    BV_CLIENTE_INVIATO("Citta") " AS CliCitta, " BV_CLIENTE_INVIATO("Provincia") " AS CliProvincia, "         \
    BV_CLIENTE_INVIATO("Iva") " AS CliIva, " BV_CLIENTE_INVIATO("CodFiscale") " AS CliCodFiscale, "
#define BV_COL_CLIENTE_RECAPITO "Clienti.Via, Clienti.Numero, Clienti.Cap, Clienti.Citta, Clienti.Provincia"
#define BV_COL_CLIENTE_CATEGORIA "Clienti.NominativoDocumenti AS Cliente, ClientiCategoria.Descrizione AS CategoriaClienti, "
#define BV_COL_FORNITORE_RECAPITO                                                                             \
    "Fornitor.Codice, Fornitor.Fornitore, Fornitor.Via, Fornitor.Numero, Fornitor.Cap, Fornitor.Comune, Fornitor.Provincia, "
#define BV_COL_PERSONALE_RECAPITO                                                                             \
    "Personale.Codice, Personale.Personale, Personale.Indirizzo, Personale.Numero, Comuni.Cap, Comuni.Comune, "  \
    "Comuni.Provincia, "
#define BV_COL_PAGAMENTO_BANCA "ModPagamento.Descrizione AS ModPagamento, Bank.Banca, "
#define BV_COL_CLASSE_CONTO                                                                                   \
    "ContabilitaClassi.Descrizione AS Classe, ContabilitaRaggruppamenti.Descrizione AS Raggruppamento, "      \
    "ContabilitaConti.Descrizione AS Conto, "

// Who carries the goods of a transport document or a return (kinds 19 and 92).
#define BV_COL_TRASPORTO "Personale.Personale, Comuni.Comune AS PersComune, Vettore.Descrizione AS VettoreDesc, "
#define BV_JOIN_TRASPORTO(t) \
    BV_JOIN_PERSONALE(t) BV_JOIN_COMUNE_PERSONALE "LEFT JOIN Vettore ON " t ".Vettore_ID = Vettore.Id "

// Who sold and to whom, on counter unloadings only (kinds 37 and 54).
#define BV_COL_SCARICO "Personale.Personale, " BV_COL_CLIENTE_CATEGORIA "Movimenti.Um, "
#define BV_JOIN_SCARICO                                                                                       \
    BV_JOIN_PERSONALE("Movimenti") BV_JOIN_CLIENTE("Movimenti") BV_JOIN_CATEGORIA_CLIENTI                     \
    "WHERE (((Movimenti.Scarico)=True))"

// The cash book's SELECT and FROM (kinds 9, 10, 11, 86 and 87) and its usual order.
#define BV_PRIMA_NOTA                                                                                         \
    "SELECT finanzia.Data, finanzia.Operazione, TipologiaPrimaNota.Descrizione AS Tipologia, "                \
    "Clienti.NominativoDocumenti AS Cliente, Fornitor.Fornitore, ModPagamento.Descrizione AS ModPagamento, "  \
    "Bank.Banca, ContabilitaConti.Descrizione AS Conto, finanzia.Entrata, finanzia.Uscita, finanzia.Note "    \
    "FROM finanzia LEFT JOIN Clienti ON finanzia.Cliente_id = Clienti.Id "                                    \
    "LEFT JOIN Fornitor ON finanzia.Fornitore_id = Fornitor.Id "                                              \
    BV_JOIN_PAGAMENTO("finanzia") BV_JOIN_BANCA("finanzia")                                                   \
    "LEFT JOIN TipologiaPrimaNota ON finanzia.Tipologia_ID = TipologiaPrimaNota.Id "                          \
    "LEFT JOIN ContabilitaConti ON finanzia.ContabilitaConti_ID = ContabilitaConti.Id"
#define BV_ORDINE_PRIMA_NOTA " ORDER BY finanzia.Tipologia_ID,finanzia.Data, finanzia.Operazione"

// The instalments of a document (kinds 4 and 8).
#define BV_SCADENZE_DOCUMENTO                                                                                 \
    "SELECT FatturaScadenze.Numero, FatturaScadenze.DataScadenza, FatturaScadenze.Operazione, "               \
    "FatturaScadenze.DataPagamento, FatturaScadenze.Importo, ModPagamento.Descrizione AS ModPagamento, "      \
    "FatturaScadenze.Note, FatturaScadenze.Dettagli, Bank.Banca, Bank.Iban, "                                 \
    "FatturaScadenze.Fattura_ID,ModPagamento.NonVisualizzareStampa"                                           \
    " FROM (FatturaScadenze LEFT JOIN ModPagamento ON FatturaScadenze.ModPagamento_Id = ModPagamento.id) "    \
    BV_JOIN_BANCA("FatturaScadenze") "Where FatturaScadenze.Fattura_ID = {id}"                                \
    " order by FatturaScadenze.Numero, FatturaScadenze.DataScadenza"

// Purchase invoices or supplier credit notes (kinds 31 and 55), before their WHERE.
#define BV_CARICHI_LISTA                                                                                      \
    "SELECT fattura.Data, fattura.NumeroCarico, fattura.ProgressivoCarico, fattura.DataRegistrazione, "       \
    "Fornitor.Fornitore, FornitorCategoria.Descrizione AS CategoriaFornitori, " BV_COL_PAGAMENTO_BANCA        \
    "fattura.TotImponibile, fattura.TotImposta, fattura.TotFattura "                                          \
    "FROM fattura " BV_JOIN_BANCA("fattura") BV_JOIN_PAGAMENTO("fattura") BV_JOIN_FORNITORE("fattura")        \
    BV_JOIN_CATEGORIA_FORNITORI
