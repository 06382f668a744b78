// Report kinds 1 to 50.
#include "reports/ReportKindsTable.h"

#include "core/RataPagata.h"

namespace tipi {

namespace {

using V = Verifica;
using N = Nomi;
using P = Parametro;

// The customer of a document as its heading shows it (kinds 4, 5 and 6).
#define BV_COL_CLIENTE_DOCUMENTO                                                                              \
    BV_COL_CLIENTE_INDIRIZZO "Clienti.Provincia AS CliProvincia, Clienti.Iva AS CliIva, "                     \
    "Clienti.CodFiscale AS CliCodFiscale, "

// The rows of a customer document with its header, customer, article and VAT (kinds 5 and 6).
#define BV_PREVENTIVO(extra)                                                                                  \
    "SELECT PreventiTestata.Numero, PreventiTestata.Data, " BV_COL_CLIENTE_DOCUMENTO extra                    \
    BV_COL_PAGAMENTO_BANCA "Bank.Iban, PreventiRighe.NumeroRiga, "                                            \
    "PreventiRighe.Codice, PreventiRighe.Descrizione, prezziar.Taglia, prezziar.Colore, PreventiRighe.Um, "   \
    "PreventiRighe.ValoreUnitario, PreventiRighe.Sconto, PreventiRighe.AliquotaIva, "                         \
    "Iva.Descrizione AS IVA_Descrizione, PreventiRighe.TotaleImponibile, PreventiRighe.ValoreTotale, "        \
    "PreventiTestata.TotImponibile, PreventiTestata.TotImposta, PreventiTestata.ImportoMarcaBollo, "          \
    "PreventiTestata.RitenutaAcconto, PreventiTestata.TotalePreventivo, PreventiTestata.Note AS TestataNote, " \
    "PreventiTestata.Id AS IdDocumento "                                                                    \
    "FROM PreventiRighe INNER JOIN PreventiTestata ON PreventiRighe.Prev_ID = PreventiTestata.Id "            \
    BV_JOIN_ARTICOLO("PreventiRighe") BV_JOIN_CLIENTE("PreventiTestata") BV_JOIN_IVA("PreventiRighe")         \
    BV_JOIN_BANCA("PreventiTestata") BV_JOIN_PAGAMENTO("PreventiTestata")                                     \
    "WHERE PreventiTestata.ID = {id} Order by PreventiRighe.NumeroRiga, PreventiRighe.Id"

// The instalments of sales or purchase documents, unpaid (`pagamento` "not " BV_RATA_PAGATA) or paid
// (BV_RATA_PAGATA, with BV_COL_PAGAMENTO in `extra`); `parte` and its joins name the customer or supplier. A
// credit note's instalment is printed and summed with the opposite sign.
#define BV_SCADENZIARIO(numero, parte, joinParte, joinCategoria, tipi, extra, pagamento)                      \
    "SELECT FatturaScadenze.DataScadenza, FatturaScadenze.Numero, " numero "fattura.Data AS DataFattura, "    \
    parte BV_COL_PAGAMENTO_BANCA extra                                                                        \
    "case when FatturaScadenze.Tipo in ('N', 'B') then -FatturaScadenze.Importo else FatturaScadenze.Importo " \
    "end AS Importo "                                                                                         \
    "FROM FatturaScadenze INNER JOIN fattura ON FatturaScadenze.Fattura_ID = fattura.ID " joinParte           \
    BV_JOIN_BANCA("FatturaScadenze") BV_JOIN_PAGAMENTO("FatturaScadenze") joinCategoria                       \
    "WHERE " pagamento " AND " tipi " ORDER BY FatturaScadenze.DataScadenza"
// The `extra` columns of the paid lists, kinds 21 and 43; the unpaid kinds 20 and 42 pass an empty
// string there. Adjacent literals are joined with nothing between them, and BV_SCADENZIARIO goes
// straight on with its "case when" column, so the closing comma and space belong to this text:
// without them the SQL would read "Dettagli" and "case" as one word. The two columns come from
// FatturaScadenze, the table the shared FROM starts with, so they need no join of their own. The
// sign rule applies to paid rows too: an instalment of Tipo 'N' with Importo 100 is listed in kind
// 21 as -100.
#define BV_COL_PAGAMENTO "FatturaScadenze.DataPagamento, FatturaScadenze.Dettagli, "
// Kinds 20 and 21.
#define BV_SCADENZIARIO_CLIENTI(extra, pagamento)                                                             \
    BV_SCADENZIARIO("fattura.Num AS NumeroFattura, ", BV_COL_CLIENTE_CATEGORIA, BV_JOIN_CLIENTE("fattura"),    \
                    BV_JOIN_CATEGORIA_CLIENTI, "FatturaScadenze.Tipo <> 'C' AND FatturaScadenze.Tipo <> 'B'", \
                    extra, pagamento)
// Kinds 42 and 43.
#define BV_SCADENZIARIO_FORNITORI(extra, pagamento)                                                           \
    BV_SCADENZIARIO("fattura.NumeroCarico, ",                                                                 \
                    "Fornitor.Fornitore, FornitorCategoria.Descrizione AS CategoriaFornitori, ",              \
                    "INNER JOIN Fornitor ON fattura.Fornitore_ID = Fornitor.Id ", BV_JOIN_CATEGORIA_FORNITORI, \
                    "(FatturaScadenze.Tipo = 'C' or FatturaScadenze.Tipo = 'B')", extra, pagamento)

// The service tickets with their customer and VAT.
#define BV_DA_ASSISTENZA "FROM Assistenza " BV_JOIN_CLIENTE("Assistenza") BV_JOIN_IVA("Assistenza")

// A service ticket's card, open (kinds 27 and 46) or delivered (47).
#define BV_SCHEDA(consegna, cellulare, stato)                                                                 \
    "SELECT Assistenza.Id, Assistenza.DataConsegnaNegozio, " consegna "Clienti.NominativoDocumenti AS Cliente, " \
    "Clienti.Via AS CliVia, Clienti.Citta AS CliCitta, Clienti.Telefono AS CliTelefono, " cellulare           \
    "Assistenza.Articolo, Assistenza.Codice, Assistenza.Guasto, Assistenza.NoteTecniche, " stato              \
    "Assistenza.Garanzia, Assistenza.ValoreUnitario, Assistenza.Sconto, Iva.Descrizione AS IVA_Descrizione, " \
    "Assistenza.TotaleRicambi, Assistenza.ValoreTotale, Assistenza.Note " BV_DA_ASSISTENZA
// One statement for kinds 27 and 46, which differ only in the report file they name. BV_SCHEDA
// stops after its FROM and joins, so the user adds further joins first and the WHERE last. The
// `stato` column reads Assistenza_StatoServizio, so it has to go together with
// BV_JOIN_STATO_SERVIZIO; kind 47 passes an empty `stato` and leaves out that join as well. The
// SQL does not test whether the ticket is still open: that depends on the record {id} is taken
// from, the current one of TableAssistenzaDaConsegnare here and of TableAssistenzaConsegnato for
// kind 47.
#define BV_SCHEDA_ASSISTENZA                                                                                  \
    BV_SCHEDA("", "Clienti.Cellulare AS CliCellulare, ", "Assistenza_StatoServizio.Descrizione AS StatoServizio, ") \
    BV_JOIN_STATO_SERVIZIO " WHERE Assistenza.ID = {id}"

// One row for each kind from 1 to 50, in code order with no gaps or repeats. Designated
// initialisers must follow the member order of TipoReport, and a member left out keeps its
// default. Rows whose SQL holds {id} name in `idDa` the data-module query that supplies the
// identifier; those with {pc} select by computer name. Rows with `filtro` hold neither mark, as
// they are lists rather than single documents. The charts have no SQL here, only P::Grafico, and
// kind 36 hands its work to scaricoGiorno. In kinds 4 and 8 the sub-reports carry the same {id}
// condition as the main query, so all parts describe one document.
constexpr TipoReport kTipi[] = {
    {.codice = 1, .nome = "Clienti",
     .query = "SELECT Clienti.Codice, Clienti.NominativoDocumenti AS Cliente, " BV_COL_CLIENTE_RECAPITO
              ", Clienti.Telefono, Clienti.Cellulare, Clienti.EMail, Clienti.Iva, Clienti.CodFiscale FROM Clienti "
              "WHERE (((Clienti.Annullato)=0)) order by Clienti.NominativoDocumenti",
     .filtro = true},
    {.codice = 2, .nome = "Articoli",
     .query = "SELECT prezziar.Codice, prezziar.Barre, prezziar.Descrizione, prezziar.Reparto, prezziar.Categoria, "
              "prezziar.Marca, prezziar.Taglia, prezziar.Colore, prezziar.Giacenza, prezziar.Prezzo, "
              "prezziar.PrezzoCompleto FROM prezziar "
              "WHERE (((prezziar.Annullato)=0)) order by prezziar.Reparto, prezziar.Descrizione",
     .filtro = true},
    {.codice = 3, .nome = "Fornitori",
     .query = "SELECT " BV_COL_FORNITORE_RECAPITO
              "Fornitor.Telefono, Fornitor.Email, Fornitor.Iva, Fornitor.CodFiscale FROM Fornitor "
              "WHERE (((Fornitor.Annullato)=0)) order by Fornitor.Fornitore",
     .filtro = true},
    {.codice = 4, .nome = "NoteCredito",
     .query = "SELECT fattura.Num, fattura.SerieFatturazione, fattura.Data AS FatturaData, fattura.NCFattNumRif, "
              "fattura.NCFatSerieRif, fattura.NCFattDataRif, fattura.ScissionePagamenti, " BV_COL_CLIENTE_INVIATO
              BV_COL_PAGAMENTO_BANCA
              "Bank.Iban, Ddt.Numero AS DdtNumero, Ddt.Data AS DdtData, NotaCreditoRighe.NumeroRiga, "
              "NotaCreditoRighe.Codice, NotaCreditoRighe.Descrizione, prezziar.Taglia, prezziar.Colore, "
              "NotaCreditoRighe.Um, NotaCreditoRighe.ValoreUnitario, NotaCreditoRighe.Sconto, NotaCreditoRighe.AliquotaIva, "
              "Iva.Descrizione AS IVA_Descrizione, NotaCreditoRighe.TotaleImponibile, NotaCreditoRighe.ValoreTotale, "
              "fattura.TotImponibile, fattura.TotImposta, fattura.ImportoMarcaBollo, fattura.MarcaBolloVirtuale, "
              "fattura.RitenutaAcconto, fattura.TotFattura, fattura.Note AS TestataNote, fattura.ID AS IdDocumento "
              "FROM NotaCreditoRighe INNER JOIN fattura ON NotaCreditoRighe.NotaCredito_ID = fattura.ID "
              BV_JOIN_BANCA("fattura") BV_JOIN_IVA("NotaCreditoRighe")
              "LEFT JOIN Ddt ON NotaCreditoRighe.DDT_ID = Ddt.Id "
              BV_JOIN_PAGAMENTO("fattura") BV_JOIN_CLIENTE("fattura") BV_JOIN_CLIENTE_INVIATO BV_JOIN_ARTICOLO("NotaCreditoRighe")
              "WHERE fattura.ID = {id} Order by NotaCreditoRighe.NumeroRiga, NotaCreditoRighe.IDX",
     .idDa = "TableNotaCredito", .verifica = V::IdNullo, .variante = Variante::RigaIvato,
     .sub1 = BV_SCADENZE_DOCUMENTO,
     .sub2 = "SELECT Iva.ID AS Iva_ID, Iva.Descrizione AS IVA_Descrizione, NotaCreditoRighe.AliquotaIva, "
             "NotaCreditoRighe.ValoreTotale, NotaCreditoRighe.Sconto, NotaCreditoRighe.ValoreUnitario, NotaCreditoRighe.Um, "
             "NotaCreditoRighe.IDX AS IdRiga, NotaCreditoRighe.TotaleImponibile"
             " FROM (NotaCreditoRighe LEFT JOIN Iva ON NotaCreditoRighe.Iva_ID = Iva.ID) "
             "INNER JOIN fattura ON NotaCreditoRighe.NotaCredito_ID = fattura.ID"
             " WHERE fattura.ID = {id}"},
    {.codice = 5, .nome = "Preventivi", .query = BV_PREVENTIVO(""), .idDa = "Table16", .verifica = V::IdNullo,
     .variante = Variante::Preventivo},
    {.codice = 6, .nome = "PreventiviMeta",
     .query = BV_PREVENTIVO("Clienti.Telefono AS CliTelefono, Clienti.Cellulare AS CliCellulare, "),
     .idDa = "Table16", .verifica = V::IdNullo},
    {.codice = 7, .nome = "Conti",
     .query = "SELECT TotaliCo.Numero, TotaliCo.Data, " BV_COL_CLIENTE_INDIRIZZO
              "Clienti.Provincia AS CliProvincia, Conti.NumeroRiga, "
              "Conti.Codice, Conti.Descrizione, prezziar.Taglia, prezziar.Colore, Conti.Um, Conti.ValoreUnitario, "
              "Conti.Sconto, Conti.AliquotaIva, Iva.Descrizione AS IVA_Descrizione, Conti.TotaleImponibile, "
              "Conti.ValoreTotale, TotaliCo.TotImponibile, TotaliCo.TotImposta, TotaliCo.ImportoMarcaBollo, TotaliCo.TotFattura, "
              "TotaliCo.Note AS TestataNote, TotaliCo.Id AS IdDocumento "
              "FROM Conti INNER JOIN TotaliCo ON Conti.Testata_ID = TotaliCo.Id " BV_JOIN_IVA("Conti")
              "LEFT JOIN Clienti ON TotaliCo.Cliente_Id = Clienti.Id " BV_JOIN_ARTICOLO("Conti")
              "WHERE TotaliCo.ID = {id} order by Conti.NumeroRiga, Conti.IDX",
     .idDa = "Table15", .verifica = V::IdNullo, .variante = Variante::RigaIvato},
    {.codice = 8, .nome = "Fatture",
     .query =
         "SELECT fattdett.Codice, fattdett.TipoRiga, Iva.ID AS Iva_ID, Iva.Descrizione AS IVA_Descrizione, fattdett.Reparto, "
         "fattdett.AliquotaIva, fattdett.ValoreTotale, fattdett.Sconto, fattdett.ValoreUnitario, fattdett.Um, "
         "fattdett.Descrizione, fattura.Num, fattura.TotImposta, fattura.TotFattura, fattura.TotImponibile, Bank.Banca, "
         "Bank.Comune, Bank.Provincia, Bank.Cap, Bank.Via, Bank.Numero AS BancaNumero, fattura.Data AS FatturaData, "
         "fattdett.note AS RigheNote, fattura.Note AS TestataNote, ModPagamento.Descrizione AS ModPagamento, "
         "fattdett.note, fattura.ConaiAssolto, FatturaAspetto.Descrizione AS Aspetto, FatturaPorto.Descrizione AS Porto, "
         "Personale.Personale, Personale.Iva AS PersIva, Personale.CodFisc AS PersCodFisc, Personale.Tel  "
         " AS PerTels, Personale.Fax AS PersFax, Personale.Cell AS PersCell, Personale.Numero AS PersNum, "
         "Personale.Codice AS PersCodice, Comuni.Comune AS PersComune, Personale.Indirizzo AS PersIndirizzo, "
         "Comuni.Provincia AS PersProvincia, Vettore.Descrizione AS VettoreDesc, " BV_COL_CLIENTE_INVIATO
         "Clienti.Telefono AS CliTelefono, Clienti.Fax AS CliFax, Clienti.Codice AS CliCodice, "
         "Clienti.DestinazioneMerce AS CliDestMerce, Vettore.VettoreVisibile, Comuni.CAP AS PersCap, fattura.Colli, "
         "fattura.SerieFatturazione, prezziar.Taglia, prezziar.Colore, ClientiCategoria.Descrizione AS CliCategoria, "
         " prezziar.marca, prezziar.categoria, fattura.datatrasporto, Bank.Iban, fattura.ID AS IdeFattura, "
         "fattdett.IDX AS IdRiga, fattura.Causale,fattura.ImportoMarcaBollo, fattura.IdMarcaBollo, "
         "fattura.MarcaBolloVirtuale, prezziar.TipoColli, fattura.RitenutaAcconto, fattura.RitAccontoAziende, "
         "fattdett.DDT_ID, fattdett.Conto_ID, fattdett.Prev_ID, fattdett.NumeroRiga, "
         "fattdett.TotaleImponibile as Imponibile_Riga, fattura.ScissionePagamenti, fattura.ID AS IdDocumento"
         " FROM ((Vettore RIGHT JOIN (((((((fattdett LEFT JOIN Iva ON fattdett.Iva_ID = Iva.ID) INNER JOIN ((fattura "
         "LEFT JOIN Bank ON fattura.Banca_ID = Bank.Id) LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = "
         "ModPagamento.id) ON fattdett.NumFatt = fattura.ID) LEFT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id) "
         "LEFT JOIN FatturaAspetto ON fattura.Aspetto_ID = FatturaAspetto.id) LEFT JOIN FatturaPorto ON "
         "fattura.Porto_ID = FatturaPorto.id) LEFT JOIN Personale ON fattura.Personale_ID = Personale.Id) LEFT JOIN "
         "Comuni ON Personale.Comune_Id = Comuni.ID) ON Vettore.id = fattura.Vettore_ID) LEFT JOIN prezziar ON "
         "fattdett.Articolo_ID = prezziar.Id) LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "
         BV_JOIN_CLIENTE_INVIATO "WHERE fattura.ID = {id} order by fattdett.NumeroRiga, fattdett.IDX",
     .idDa = "Table3", .verifica = V::IdNullo, .variante = Variante::RigaIvato,
     .sub1 = BV_SCADENZE_DOCUMENTO,
     .sub2 = "SELECT Iva.ID AS Iva_ID, Iva.Descrizione AS IVA_Descrizione, fattdett.AliquotaIva, fattdett.ValoreTotale, "
             "fattdett.Sconto, fattdett.ValoreUnitario, fattdett.Um, fattdett.IDX AS IdRiga, fattdett.TotaleImponibile"
             " FROM (fattdett LEFT JOIN Iva ON fattdett.Iva_ID = Iva.ID) INNER JOIN fattura ON fattdett.NumFatt = fattura.ID"
             " WHERE fattura.ID = {id} order by fattdett.NumeroRiga, fattdett.IDX"},
    {.codice = 9, .nome = "PrimaNota",
     .query = BV_PRIMA_NOTA BV_ORDINE_PRIMA_NOTA, .filtro = true, .parametro = P::SaldoOpzione},
    {.codice = 10, .nome = "PrimaNotaClienti",
     .query = BV_PRIMA_NOTA BV_ORDINE_PRIMA_NOTA, .filtro = true, .parametro = P::SaldoOpzione},
    {.codice = 11, .nome = "PrimaNotaFornitori",
     .query = BV_PRIMA_NOTA BV_ORDINE_PRIMA_NOTA, .filtro = true, .parametro = P::SaldoOpzione},
    {.codice = 12, .nome = "DDTListaFornitori",
     .query = "SELECT DdtFornitori.Progressivo, DdtFornitori.DataRegistrazione, DdtFornitori.Numero, DdtFornitori.Data, "
              "Fornitor.Fornitore, DdtFornitori.Reso, DdtFornitori.Fatturato, DdtFornitori.Note "
              "FROM DdtFornitori INNER JOIN Fornitor ON DdtFornitori.Fornitore_ID = Fornitor.Id "
              "order by DdtFornitori.Data, Fornitor.Fornitore",
     .filtro = true},
    {.codice = 13, .nome = "GraficoConti", .parametro = P::Grafico},
    {.codice = 14, .nome = "GraficoNoteCredito", .parametro = P::Grafico},
    {.codice = 15, .nome = "GraficoPreventivi", .parametro = P::Grafico},
    {.codice = 16, .nome = "Ordini",
     .query = "SELECT OrdiniTestata.Numero, OrdiniTestata.Data, Fornitor.Fornitore, Fornitor.Via AS ForVia, "
              "Fornitor.Numero AS ForNumero, Fornitor.Cap AS ForCap, Fornitor.Comune AS ForComune, "
              "Fornitor.Provincia AS ForProvincia, OrdiniRighe.Codice, OrdiniRighe.Descrizione, prezziar.Barre, OrdiniRighe.Um, OrdiniRighe.ValoreUnitario, "
              "OrdiniRighe.Sconto, OrdiniRighe.AliquotaIva, Iva.Descrizione AS IVA_Descrizione, "
              "OrdiniRighe.TotaleImponibile, OrdiniRighe.ValoreTotale, OrdiniTestata.TotImponibile, "
              "OrdiniTestata.TotImposta, OrdiniTestata.TotaleOrdine, OrdiniTestata.Note AS TestataNote, OrdiniTestata.Id AS IdDocumento "
              "FROM OrdiniRighe INNER JOIN OrdiniTestata ON OrdiniRighe.Ordine_ID = OrdiniTestata.Id "
              BV_JOIN_FORNITORE("OrdiniTestata") BV_JOIN_ARTICOLO("OrdiniRighe") BV_JOIN_IVA("OrdiniRighe")
              "Where OrdiniTestata.Id ={id} ORDER BY OrdiniRighe.Descrizione",
     .idDa = "TableOrdiniTestata", .variante = Variante::PrezzoOrdini},
    {.codice = 17, .nome = "OrdiniLista",
     .query = "SELECT OrdiniTestata.Data, OrdiniTestata.Numero, Fornitor.Fornitore, "
              "FornitorCategoria.Descrizione AS CategoriaFornitori, OrdiniTestata.TotImponibile, OrdiniTestata.TotImposta, "
              "OrdiniTestata.TotaleOrdine, OrdiniTestata.Fatturato, OrdiniTestata.Note "
              "FROM OrdiniTestata INNER JOIN Fornitor ON OrdiniTestata.Fornitore_ID = Fornitor.Id "
              BV_JOIN_CATEGORIA_FORNITORI
              "ORDER BY OrdiniTestata.Data",
     .filtro = true},
    {.codice = 18, .nome = "GraficoDdt", .parametro = P::Grafico},
    {.codice = 19, .nome = "DDT",
     .query = "SELECT Ddt.Numero, Ddt.Data, Ddt.Ora, " BV_COL_CLIENTE_INDIRIZZO
              "Clienti.Provincia AS CliProvincia, Ddt.DestinazioneMerce, " BV_COL_TRASPORTO
              "Ddt.Natura, Ddt.Qualita, Ddt.Quantita, DDTRighe.NumeroRiga, DDTRighe.Codice, DDTRighe.Descrizione, "
              "prezziar.Taglia, prezziar.Colore, DDTRighe.Um, DDTRighe.ValoreUnitario, DDTRighe.Sconto, "
              "DDTRighe.AliquotaIva, Iva.Descrizione AS IVA_Descrizione, DDTRighe.ValoreTotale, Ddt.TotImponibile, Ddt.TotImposta, Ddt.ImportoMarcaBollo, Ddt.TotDDT, "
              "Ddt.Note AS TestataNote, Ddt.Id AS IdDocumento "
              "FROM Ddt " BV_JOIN_CLIENTE("Ddt") BV_JOIN_TRASPORTO("Ddt")
              "INNER JOIN DDTRighe ON DDTRighe.DDT_ID = Ddt.Id " BV_JOIN_ARTICOLO("DDTRighe") BV_JOIN_IVA("DDTRighe")
              "WHERE DDT.ID = {id} Order by DDTRighe.NumeroRiga, DDTRighe.Id",
     .idDa = "Table13", .verifica = V::Vuota},
    {.codice = 20, .nome = "Scadenziario",
     .query = BV_SCADENZIARIO_CLIENTI("", "not " BV_RATA_PAGATA),
     .filtro = true},
    {.codice = 21, .nome = "Pagamenti",
     .query = BV_SCADENZIARIO_CLIENTI(BV_COL_PAGAMENTO, BV_RATA_PAGATA),
     .filtro = true},
    {.codice = 22, .nome = "AssistenzaRicambi",
     .query = "SELECT Assistenza.Id AS Scheda, Assistenza.DataConsegnaNegozio, Assistenza.DataConsegnaCliente, "
              BV_COL_CLIENTE_CATEGORIA
              "Assistenza.Articolo, Assistenza_StatoServizio.Descrizione AS StatoServizio, Assistenza_Ricambi.Codice, "
              "Assistenza_Ricambi.Descrizione, Assistenza_Ricambi.Um, Assistenza_Ricambi.ValoreUnitario, "
              "Assistenza_Ricambi.ValoreTotale, Iva.Descrizione AS IVA_Descrizione "
              "FROM Assistenza_Ricambi INNER JOIN Assistenza ON Assistenza_Ricambi.Assistenza_ID = Assistenza.Id "
              BV_JOIN_CLIENTE("Assistenza") BV_JOIN_IVA("Assistenza") BV_JOIN_STATO_SERVIZIO BV_JOIN_CATEGORIA_CLIENTI
              "ORDER BY Assistenza.DataConsegnaCliente, Assistenza.Id",
     .filtro = true},
    {.codice = 23, .nome = "GraficoCarico", .parametro = P::Grafico},
    {.codice = 24, .nome = "GraficoScarico", .parametro = P::Grafico},
    {.codice = 25, .nome = "Personale",
     .query = "SELECT " BV_COL_PERSONALE_RECAPITO "Personale.Tel, Personale.Cell, Personale.Email, Personale.CodFisc, "
              "CategoriePersonale.Descrizione AS Categoria, Personale.DataAssunzione "
              "FROM Personale " BV_JOIN_COMUNE_PERSONALE BV_JOIN_CATEGORIA_PERSONALE
              "WHERE (((Personale.Annullato)=False))",
     .filtro = true, .nomi = N::SoloLandscape},
    {.codice = 26, .nome = "EtichettePiccole",
     .query = "SELECT TempoEtichetteStatiche.Codice, TempoEtichetteStatiche.Barre, TempoEtichetteStatiche.Descrizione, "
              "TempoEtichetteStatiche.Prezzo, TempoEtichetteStatiche.Um, prezziar.Taglia, prezziar.Colore "
              "FROM TempoEtichetteStatiche INNER JOIN prezziar ON TempoEtichetteStatiche.Articolo_ID = prezziar.Id "
              "WHERE NomeComputer ='{pc}'",
     .nomi = N::Etichetta, .variante = Variante::EtichettePiccole},
    {.codice = 27, .nome = "AssistenzaRichiestaRiparazione", .query = BV_SCHEDA_ASSISTENZA,
     .idDa = "TableAssistenzaDaConsegnare"},
    {.codice = 28, .nome = "ChiusuraIvaMensile",
     .query = "SELECT ContabilitaChiusuraIvaMensile.Anno, ContabilitaChiusuraIvaMensile.Mese, "
              "ContabilitaChiusuraIvaMensile.DescrizioneMese, "
              "ifnull(Iva.Descrizione, ContabilitaChiusuraIvaMensileRighe.IvaDescrizione) AS IVA_Descrizione, "
              "ContabilitaChiusuraIvaMensileRighe.Carico, ContabilitaChiusuraIvaMensileRighe.Corrispettivi, "
              "ContabilitaChiusuraIvaMensileRighe.TotaleImponibile, ContabilitaChiusuraIvaMensileRighe.TotaleIva "
              "FROM ContabilitaChiusuraIvaMensileRighe INNER JOIN ContabilitaChiusuraIvaMensile ON "
              "ContabilitaChiusuraIvaMensileRighe.ContabilitaChiusuraIvaMensile_ID = ContabilitaChiusuraIvaMensile.Id "
              "LEFT JOIN Iva ON ContabilitaChiusuraIvaMensileRighe.Iva_ID = Iva.ID "
              "ORDER BY ContabilitaChiusuraIvaMensileRighe.Carico, ContabilitaChiusuraIvaMensileRighe.Corrispettivi",
     .filtro = true},
    {.codice = 29, .nome = "ContabilitaSituazioneConto",
     .query = "SELECT " BV_COL_CLASSE_CONTO "TempContabilitaConto.DescrizioneTipologia, "
              "TempContabilitaConto.DataDocumento, TempContabilitaConto.NumeroDocumento, "
              "TempContabilitaConto.SerieFatturazione, TempContabilitaConto.Descrizione, "
              "TempContabilitaConto.TotaleImponibile "
              "FROM TempContabilitaConto " BV_JOIN_CONTO_CLASSI("TempContabilitaConto")
              "where TempContabilitaConto.NomeComputer = '{pc}' order by "
              "TempContabilitaConto.DescrizioneTipologia,TempContabilitaConto.NumeroDocumento"},
    {.codice = 30, .nome = "FattureLista",
     .query = "SELECT fattura.Data AS DataFattura, fattura.Num AS Numero, fattura.SerieFatturazione, fattura.Cliente, "
              "ClientiCategoria.Descrizione as CategoriaClienti, ModPagamento.Descrizione AS ModoPagamento, "
              "fattura.TotImposta, fattura.TotFattura, fattura.TotImponibile, fattura.Note, Bank.Banca, Bank.Iban, "
              "fattura.Depositata, fattura.ImportoMarcaBollo, fattura.IdMarcaBollo, fattura.MarcaBolloVirtuale, "
              "fattura.ScissionePagamenti, fattura.RitenutaAcconto, fattura.RitAccontoAziende"
              " FROM (((fattura LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.id) LEFT JOIN Bank ON "
              "fattura.Banca_ID = Bank.Id) LEFT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id) LEFT JOIN "
              "ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID"
              " WHERE (((fattura.Carico)=False) AND ((fattura.FattNota)=False)) ORDER BY fattura.Data, fattura.Num",
     .filtro = true},
    {.codice = 31, .nome = "CaricoLista",
     .query = BV_CARICHI_LISTA
              "WHERE fattura.Carico=True and fattura.FattNota=false ORDER BY fattura.Data, fattura.NumeroCarico",
     .filtro = true},
    {.codice = 32, .nome = "ContiLista",
     .query = "SELECT TotaliCo.Data, TotaliCo.Numero, " BV_COL_CLIENTE_CATEGORIA
              "TotaliCo.TotImponibile, TotaliCo.TotImposta, TotaliCo.TotFattura, TotaliCo.Fatturato, TotaliCo.Pagato "
              "FROM TotaliCo LEFT JOIN Clienti ON TotaliCo.Cliente_Id = Clienti.Id " BV_JOIN_CATEGORIA_CLIENTI
              "order by TotaliCo.Data, TotaliCo.Numero",
     .filtro = true},
    {.codice = 33, .nome = "NoteCreditoLista",
     .query = "SELECT fattura.Data, fattura.Num AS Numero, fattura.SerieFatturazione, " BV_COL_CLIENTE_CATEGORIA
              BV_COL_PAGAMENTO_BANCA "fattura.TotImponibile, fattura.TotImposta, fattura.TotFattura "
              "FROM fattura " BV_JOIN_BANCA("fattura") BV_JOIN_PAGAMENTO("fattura") BV_JOIN_CLIENTE("fattura")
              BV_JOIN_CATEGORIA_CLIENTI
              "WHERE (((fattura.Carico)=False) AND ((fattura.FattNota)=True)) ORDER BY fattura.Data, fattura.Num",
     .filtro = true},
    {.codice = 34, .nome = "DDTLista",
     .query = "SELECT Ddt.Data, Ddt.Numero, Clienti.NominativoDocumenti AS Cliente, Ddt.DestinazioneMerce, "
              "Ddt.TotImponibile, Ddt.TotImposta, Ddt.TotDDT, Ddt.Fatturato "
              "FROM Ddt LEFT JOIN Clienti ON Ddt.Cliente_ID = Clienti.Id",
     .filtro = true},
    {.codice = 35, .nome = "PreventiviLista",
     .query = "SELECT PreventiTestata.Data, PreventiTestata.Numero, PreventiTestata.Cliente, " BV_COL_PAGAMENTO_BANCA
              "PreventiTestata.TotImponibile, PreventiTestata.TotImposta, PreventiTestata.TotalePreventivo, "
              "PreventiTestata.Fatturato "
              "FROM PreventiTestata " BV_JOIN_BANCA("PreventiTestata") BV_JOIN_PAGAMENTO("PreventiTestata")
              "ORDER BY PreventiTestata.Data, PreventiTestata.Numero",
     .filtro = true},
    {.codice = 36, .nome = "Scarico", .costruisci = scaricoGiorno},
    {.codice = 37, .nome = "ScaricoLista",
     .query = "SELECT DateValue(Movimenti.Data) AS Data, time(Movimenti.Data) AS Ora, Movimenti.Codice, "
              "Movimenti.Descrizione, prezziar.Fornitore, " BV_COL_SCARICO "Movimenti.PrezzoCompleto "
              "FROM Movimenti LEFT JOIN prezziar ON Movimenti.Articolo_Id = prezziar.Id " BV_JOIN_SCARICO
              " ORDER BY Movimenti.Data, prezziar.Fornitore,prezziar.Descrizione",
     .filtro = true},
    {.codice = 38, .nome = "EtichetteClienti",
     .query = "SELECT Clienti.NominativoDocumenti AS Descrizione, " BV_COL_CLIENTE_RECAPITO
              " FROM Clienti WHERE (((Clienti.Annullato)=0))",
     .filtro = true, .nomi = N::Etichetta},
    {.codice = 39, .nome = "ScontriniLista",
     .query = "SELECT RegCassaTestata.Data, RegCassaTestata.Numero, Clienti.NominativoDocumenti AS Cliente, "
              "ModPagamento.Descrizione AS ModPagamento, RegCassaTestata.TotImponibile, RegCassaTestata.TotImposta, "
              "RegCassaTestata.TotFattura, RegCassaTestata.Fiscale, RegCassaTestata.Fatturato "
              "FROM RegCassaTestata LEFT JOIN ModPagamento ON RegCassaTestata.Pagamento_ID = ModPagamento.Id "
              BV_JOIN_CLIENTE("RegCassaTestata") "order by RegCassaTestata.Data, RegCassaTestata.Numero",
     .filtro = true},
    {.codice = 40, .nome = "GraficoScontrini", .parametro = P::Grafico},
    {.codice = 41, .nome = "EtichetteAzienda",
     .query = "SELECT ditta.RagSoc AS Descrizione, ditta.Via, ditta.Numero, ditta.Cap, ditta.Comune, ditta.Provincia "
              "FROM ditta limit 1",
     .nomi = N::Etichetta},
    {.codice = 42, .nome = "ScadenziarioFornitori",
     .query = BV_SCADENZIARIO_FORNITORI("", "not " BV_RATA_PAGATA),
     .filtro = true},
    {.codice = 43, .nome = "PagamentiFornitori",
     .query = BV_SCADENZIARIO_FORNITORI(BV_COL_PAGAMENTO, BV_RATA_PAGATA),
     .filtro = true},
    {.codice = 44, .nome = "AssistenzaConsegnati",
     .query = "SELECT Assistenza.Id AS Scheda, Assistenza.DataConsegnaNegozio, Assistenza.DataConsegnaCliente, "
              BV_COL_CLIENTE_CATEGORIA "Assistenza.Articolo, Assistenza.Guasto, "
              "Assistenza_StatoServizio.Descrizione AS StatoServizio, Iva.Descrizione AS IVA_Descrizione, "
              "Assistenza.ValoreTotale " BV_DA_ASSISTENZA BV_JOIN_STATO_SERVIZIO BV_JOIN_CATEGORIA_CLIENTI
              "WHERE Assistenza.DataConsegnaCliente Is Not Null ORDER BY Assistenza.DataConsegnaCliente",
     .filtro = true},
    {.codice = 45, .nome = "AssistenzaDaConsegnare",
     .query = "SELECT Assistenza.Id AS Scheda, Assistenza.DataConsegnaNegozio, " BV_COL_CLIENTE_CATEGORIA
              "Assistenza.Articolo, Assistenza.Guasto, Iva.Descrizione AS IVA_Descrizione, Assistenza.ValoreTotale "
              BV_DA_ASSISTENZA BV_JOIN_CATEGORIA_CLIENTI
              "WHERE Assistenza.DataConsegnaCliente Is Null ORDER BY Assistenza.DataConsegnaNegozio",
     .filtro = true},
    {.codice = 46, .nome = "AssistenzaDaConsegnareScheda", .query = BV_SCHEDA_ASSISTENZA,
     .idDa = "TableAssistenzaDaConsegnare"},
    {.codice = 47, .nome = "AssistenzaConsegnatiScheda",
     .query = BV_SCHEDA("Assistenza.DataConsegnaCliente, ", "", "") "WHERE Assistenza.ID = {id}",
     .idDa = "TableAssistenzaConsegnato"},
    {.codice = 48, .nome = "EtichetteBarCodePiccole",
     .query = "SELECT tempoetichetteStatiche.Um, tempoetichetteStatiche.Descrizione, tempoetichetteStatiche.Prezzo, "
              "tempoetichetteStatiche.Barre, tempoetichetteStatiche.Codice, tempoetichetteStatiche.Immagine,"
              "prezziar.Taglia, prezziar.Colore,prezziar.marca, prezziar.categoria FROM tempoetichetteStatiche LEFT JOIN "
              "prezziar ON tempoetichetteStatiche.Articolo_ID = prezziar.Id WHERE NomeComputer ='{pc}'",
     .nomi = N::Etichetta, .variante = Variante::EtichettePiccole},
    {.codice = 49, .nome = "PrivacyClienti",
     .query = "SELECT Clienti.Codice, Clienti.NominativoDocumenti AS Cliente, " BV_COL_CLIENTE_RECAPITO
              ", Clienti.CodFiscale, Clienti.Iva, Clienti.DataNascita, "
              "Clienti.LuogoNascita, Clienti.Telefono, Clienti.EMail, Clienti.PrivacyFirmata "
              "FROM Clienti WHERE Id = {id}",
     .idDa = "Table7"},
    {.codice = 50, .nome = "PrivacyFornitori",
     .query = "SELECT " BV_COL_FORNITORE_RECAPITO
              "Fornitor.CodFiscale, Fornitor.Iva, Fornitor.Telefono, Fornitor.Email, "
              "Fornitor.PrivacyFirmata FROM Fornitor WHERE Id = {id}",
     .idDa = "Table9"},
};

#undef BV_COL_CLIENTE_DOCUMENTO
#undef BV_PREVENTIVO
#undef BV_SCADENZIARIO
#undef BV_COL_PAGAMENTO
#undef BV_SCADENZIARIO_CLIENTI
#undef BV_SCADENZIARIO_FORNITORI
#undef BV_DA_ASSISTENZA
#undef BV_SCHEDA
#undef BV_SCHEDA_ASSISTENZA

}  // namespace

// The way to this table from other source files: kTipi sits in an unnamed namespace and cannot be
// named outside this one. The result is a read-only view that copies no rows and that the caller
// must not free. Since the rows run from 1 to 50 without gaps, kind 20 is at index 19 of the view;
// a row inserted, removed or moved would break that relation, while `codice` would still identify
// each row correctly.
std::span<const TipoReport> tipiDa1a50()
{
    // The array converts to a span that takes its length from the array type, so the 50 rows give
    // a size of 50 and there is no separate count to keep in step when rows change. The span holds
    // only a pointer and that size. It stays valid after the return because kTipi is a
    // namespace-scope constant that lives as long as the program; a table local to this function,
    // unless static, would leave the caller with a dangling view.
    return kTipi;
}

}  // namespace tipi
