// Report kinds 51 to 101.
#include "reports/ReportKindsTable.h"

#include "core/RataPagata.h"

namespace tipi {

namespace {

using V = Verifica;
using N = Nomi;
using P = Parametro;

// Agents' commissions on the rows of sales invoices (kind 60) or credit notes (61).
#define BV_PROVVIGIONI(righe, legame, nota)                                                                   \
    "SELECT Fornitor.Fornitore AS Agente, fattura.Data, fattura.Num, fattura.Cliente, "                       \
    "ModPagamento.Descrizione AS ModPagamento, " righe ".Codice, " righe ".Descrizione, " righe ".Um, "       \
    righe ".TotaleImponibile, " righe ".PercentualeProvvigione, "                                            \
    "round(" righe ".TotaleImponibile * " righe ".PercentualeProvvigione / 100, 2) AS Provvigione "           \
    "FROM " righe " INNER JOIN fattura ON " righe "." legame " = fattura.ID "                                 \
    "INNER JOIN Fornitor ON fattura.Agente_id = Fornitor.Id " BV_JOIN_PAGAMENTO("fattura")                    \
    "WHERE fattura.Carico=False AND fattura.FattNota=" nota " AND " righe ".PercentualeProvvigione>0 "         \
    "order by Fornitor.Fornitore, fattura.Data, fattura.Num"

// The rows of sales invoices.
#define BV_RIGHE_FATTURE                                                                                      \
    "fattdett.Codice, fattdett.Descrizione, fattdett.Um, fattdett.TotaleImponibile, fattdett.ValoreTotale "   \
    "FROM fattdett INNER JOIN fattura ON fattdett.NumFatt = fattura.ID"

// Customers' (kind 62) or suppliers' (63) documents with their instalments, each told paid or not
// (RataPagata, which the runner adds up and does not print).
#define BV_COL_SITUAZIONE                                                                                     \
    "fattura.FattNota, fattura.TotFattura, FatturaScadenze.DataScadenza, " BV_COL_PAGAMENTO_BANCA             \
    "FatturaScadenze.DataPagamento, FatturaScadenze.Importo, " BV_RATA_PAGATA " AS RataPagata FROM fattura "
// A LEFT JOIN, so a document with no instalments still gives one row, its instalment columns null;
// an inner join would drop it from the customers' and suppliers' situation. A document with
// several instalments gives one row for each and repeats its own columns: a TotFattura of 300 in
// three instalments of 100 comes out as three rows, each with 300, so adding TotFattura over the
// rows gives 900 while adding Importo gives 300. It must stand after fattura in the FROM clause.
// The space at its end parts it from the literal glued on next.
#define BV_JOIN_SCADENZE "LEFT JOIN FatturaScadenze ON FatturaScadenze.Fattura_ID = fattura.ID "
// Payment and bank are joined on the instalment's row, not on the document's, so each instalment
// shows its own terms even where the invoice carries others; kind 64, which has no instalments,
// joins the payment on fattura instead. It has to come after BV_JOIN_SCADENZE, since its
// conditions read FatturaScadenze: kind 62 puts the customer joins between the two, kind 63 puts
// them side by side. Don't add BV_JOIN_PAGAMENTO("fattura") to the same query: ModPagamento would
// then be joined twice under one name and its columns would become ambiguous.
#define BV_JOIN_SCADENZE_PAGAMENTO BV_JOIN_BANCA("FatturaScadenze") BV_JOIN_PAGAMENTO("FatturaScadenze")

// A customer's documents by the customer (kinds 62 and 64), under its card's name: a sent document's
// own name (kept as the file stated it) would part a renamed customer in two, and merge two of one
// name. The document's name only when its card is gone.
#define BV_COL_CLIENTE_DELLA_SCHEDA "ifnull(Clienti.NominativoDocumenti, fattura.Cliente) AS Cliente, fattura.Cliente_ID, "
// Sorts by the same ifnull expression that prints as Cliente, so the order follows the name on the
// page; change one and the other must follow. The ID comes second to keep customers of one name
// apart: if cards 4 and 9 share a name and their documents alternate, 4 on day 1, 9 on day 2, 4 on
// day 3, the rows come out 4, 4, 9 and not interleaved by date. The query must join Clienti. There
// is no comma or space at the end: kinds 62 and 64 add ", fattura.Data" themselves, which puts
// each customer's documents in date order.
#define BV_ORDINE_CLIENTE_DELLA_SCHEDA "ifnull(Clienti.NominativoDocumenti, fattura.Cliente), fattura.Cliente_ID"

// The contracts with their customer, payment and bank (kinds 69 and 70).
#define BV_CONTRATTI_LISTA(colonne, da)                                                                       \
    "SELECT ContrattiTestata.Data, ContrattiTestata.Numero, " BV_COL_CLIENTE_CATEGORIA BV_COL_PAGAMENTO_BANCA \
    colonne "FROM " da BV_JOIN_CLIENTE("ContrattiTestata") BV_JOIN_CATEGORIA_CLIENTI                          \
    "ORDER BY ContrattiTestata.Data, ContrattiTestata.Numero"

// Materials in stock (kinds 95 and 96).
#define BV_MATERIALI                                                                                          \
    "SELECT Materiali.Codice, Materiali.Descrizione, Materiali.GiacenzaIniziale, Materiali.ValoreUnitario, "  \
    "Materiali.Costo, Materiali.Giacenza, Materiali.TipoColli, Materiali.Lotto, Materiali.QuantitaMinima "    \
    "FROM Materiali "
// A material beside an article's rows (kinds 97 and 98): named apart from the article's own columns.
#define BV_COL_MATERIALE                                                                                      \
    "Materiali.Codice AS CodiceMateriali, Materiali.Descrizione AS Materiale, "                               \
    "Materiali.GiacenzaIniziale AS MaterialeGiacenzaIniziale, Materiali.ValoreUnitario AS MaterialeValoreUnitario, " \
    "Materiali.Costo AS MaterialeCosto, Materiali.Giacenza AS MaterialeGiacenza, "
// The history columns of a document row (kinds 66 and 98).
#define BV_COL_STORIA(t)                                                                                      \
    t ".TipologiaOperazione, " t ".DocumentoData, " t ".DocumentoNumero, " t ".DocumentoSerie, "              \
    t ".DocumentoDataRegistrazione, " t ".DocumentoNumeroRegistrazione, " t ".Um, " t ".ValoreUnitario, "     \
    t ".Sconto, " t ".Sconto2, " t ".Sconto3, " t ".Sconto4, " t ".AliquotaIva, " t ".ValoreTotale, "         \
    t ".TipoRiga, " t ".Articolo_Id "

// Active customers' documents not yet invoiced (kinds 99 and 100).
#define BV_DA_FATTURARE(documento)                                                                            \
    "INNER JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "                              \
    "WHERE (((Clienti.Annullato)=False) AND ((" documento ".Fatturato)=False)) "

// Staff costs and deadlines (kinds 72 to 75).
#define BV_PERSONALE_COSTI                                                                                    \
    "SELECT Personale.Personale, CategoriePersonale.Descrizione AS Categoria, PersonaleCosti.Data, "          \
    "PersonaleCosti.TipologiaCosto, PersonaleCosti.Note, PersonaleCosti.Importo "                             \
    "FROM PersonaleCosti INNER JOIN Personale ON PersonaleCosti.Personale_ID = Personale.Id "                 \
    BV_JOIN_CATEGORIA_PERSONALE
// Shared by kind 74, one person's deadlines, and kind 75, everybody's, so a column added or
// renamed here changes both. It ends at "Personale.Id" with no space, and whoever uses it must
// begin the next literal with one, as " WHERE" and " Order by" do; without it the text would run
// on as "Personale.IdWHERE" and the SQL would break. The inner join leaves out a deadline whose
// Personale_ID matches no person. DataAvviso and Validato are only printed: neither filters, so
// validated deadlines are listed with the others.
#define BV_PERSONALE_SCADENZE                                                                                 \
    "SELECT Personale.Personale, PersonaleScadenze.DataScadenza, PersonaleScadenze.DataAvviso, "              \
    "PersonaleScadenze.Descrizione, PersonaleScadenze.Tipologia, PersonaleScadenze.Validato, "                \
    "PersonaleScadenze.Note "                                                                                 \
    "FROM PersonaleScadenze INNER JOIN Personale ON PersonaleScadenze.Personale_ID = Personale.Id"
// Unlike the two macros above, this is a whole statement with its own ORDER BY, so a WHERE can't
// simply be added after it. Kinds 76, 77 and 78 run it unchanged and differ only in code and name:
// a column needed by one of them reaches all three. Only the year runs backwards, since "desc"
// binds to Anno alone: all the rows of 2024 come before those of 2023, while the months inside
// each year go forwards, then the people by name. The inner join leaves out pay rows whose person
// is gone.
#define BV_PERSONALE_STIPENDI                                                                                 \
    "SELECT PersonaleStipendi.Anno, PersonaleStipendi.Mese, Personale.Personale, PersonaleStipendi.Giorni, "  \
    "PersonaleStipendi.Accrediti_Descrizione, PersonaleStipendi.Addebiti_Descrizione, PersonaleStipendi.Base, " \
    "PersonaleStipendi.Trasferta, PersonaleStipendi.Accrediti, PersonaleStipendi.Addebiti, "                  \
    "PersonaleStipendi.TotaleParziale, PersonaleStipendi.ImportoBonifico "                                    \
    "FROM PersonaleStipendi INNER JOIN Personale ON PersonaleStipendi.Personale_ID = Personale.Id "           \
    "order by Anno desc, Mese, Personale"

// One row for each code from 51 to 101, in order and without gaps. The code is the key, not the
// name: 72 and 73 share a name, as do 74 and 75. A row has a fixed query or a costruisci function;
// 94 has neither, only its parameter. Each query with {id} also sets idDa and leaves filtro out;
// {pc} limits work tables to one computer's rows. Members left out take their defaults, and those
// given must keep the order of TipoReport's declaration. Adjacent literals join with nothing
// between them, so each piece needs its own space.
constexpr TipoReport kTipi[] = {
    {.codice = 51, .nome = "PrivacyPersonale",
     .query = "SELECT " BV_COL_PERSONALE_RECAPITO "Personale.CodFisc, Personale.DataNascita, Personale.Tel, "
              "Personale.Email, Personale.PrivacyFirmata "
              "FROM Personale " BV_JOIN_COMUNE_PERSONALE "WHERE Personale.Id = {id}",
     .idDa = "TablePersonale"},
    {.codice = 52, .nome = "Lifo",
     .query = "SELECT prezziar.Categoria, prezziar.Marca, prezziar.Codice, prezziar.Descrizione, prezziar.Barre, "
              "prezziar.Taglia, prezziar.Colore, prezziar.Modello, prezziar.Reparto, fattura.Data AS DataFattura, "
              "fattura.NumeroCarico, Iva.Descrizione AS IVA_Descrizione, TempoLifo.Um, TempoLifo.ValoreUnitario, "
              "TempoLifo.Sconto, TempoLifo.Sconto2, TempoLifo.Sconto3, TempoLifo.Sconto4, TempoLifo.AliquotaIva, "
              "TempoLifo.TotaleImponibile, TempoLifo.PrezzoCompleto, TempoLifo.Note "
              "FROM TempoLifo INNER JOIN prezziar ON TempoLifo.Articolo_ID = prezziar.Id "
              "LEFT JOIN fattura ON TempoLifo.Fattura_ID = fattura.ID "
              "LEFT JOIN Iva ON TempoLifo.Iva_id = Iva.ID "
              "WHERE NomeComputer ='{pc}'",
     .filtro = true},
    {.codice = 53, .nome = "ArticoliFattureXReparto",
     .query = "SELECT fattdett.Reparto, fattura.Data, fattura.Num, " BV_RIGHE_FATTURE,
     .filtro = true},
    {.codice = 54, .nome = "ScaricoScheda",
     .query = "SELECT Movimenti.Data, Movimenti.Codice, Movimenti.Descrizione, prezziar.Barre, prezziar.Taglia, "
              "prezziar.Colore, " BV_COL_SCARICO "Movimenti.ValoreUnitario, Movimenti.Sconto, Movimenti.AliquotaIva, "
              "Movimenti.PrezzoCompleto, Movimenti.Note "
              "FROM prezziar INNER JOIN Movimenti ON prezziar.Id = Movimenti.Articolo_Id " BV_JOIN_SCARICO
              " and Movimenti.Id = {id}",
     .idDa = "TableMovimentiScarico", .verifica = V::Vuota},
    {.codice = 55, .nome = "NotaCreditoFornitoreLista",
     .query = BV_CARICHI_LISTA
              "WHERE (((fattura.Carico)=True) AND ((fattura.FattNota)=True)) ORDER BY fattura.Data, fattura.NumeroCarico",
     .filtro = true},
    {.codice = 56, .nome = "ContabilitaRegistroAcquisti", .costruisci = registroAcquisti},
    {.codice = 57, .nome = "ContabilitaRegistroVendite", .costruisci = registroVendite},
    {.codice = 58, .nome = "ChiusuraIva",
     .query = "SELECT ContabilitaChiusuraIvaTrimestre.Anno, ContabilitaChiusuraIvaTrimestre.Trimestre, "
              "ContabilitaTrimestri.Descrizione AS DescrizioneTrimestre, "
              "ifnull(Iva.Descrizione, ContabilitaChiusuraIvaTrimestreRighe.IvaDescrizione) AS IVA_Descrizione, "
              "ContabilitaChiusuraIvaTrimestreRighe.Carico, ContabilitaChiusuraIvaTrimestreRighe.Corrispettivi, "
              "ContabilitaChiusuraIvaTrimestreRighe.TotaleImponibile, ContabilitaChiusuraIvaTrimestreRighe.TotaleIva "
              "FROM ContabilitaChiusuraIvaTrimestreRighe INNER JOIN ContabilitaChiusuraIvaTrimestre ON "
              "ContabilitaChiusuraIvaTrimestreRighe.ContabilitaChiusuraIvaTrimestre_ID = ContabilitaChiusuraIvaTrimestre.Id "
              "LEFT JOIN ContabilitaTrimestri ON ContabilitaChiusuraIvaTrimestre.Trimestre = ContabilitaTrimestri.Numero "
              "LEFT JOIN Iva ON ContabilitaChiusuraIvaTrimestreRighe.Iva_ID = Iva.ID "
              "ORDER BY Carico,Corrispettivi",
     .filtro = true},
    {.codice = 59, .nome = "Bilancio",
     .query = "SELECT " BV_COL_CLASSE_CONTO "TempBilancio.DescrizioneData, TempBilancio.TotaleImponibile "
              "FROM TempBilancio " BV_JOIN_CONTO_CLASSI("TempBilancio") "where TempBilancio.NomeComputer = '{pc}'",
     .filtro = true},
    {.codice = 60, .nome = "Provvigioni_fatt",
     .query = BV_PROVVIGIONI("fattdett", "NumFatt", "false"),
     .filtro = true},
    {.codice = 61, .nome = "Provvigioni_note",
     .query = BV_PROVVIGIONI("NotaCreditoRighe", "NotaCredito_ID", "true") " ",
     .filtro = true},
    {.codice = 62, .nome = "SituazioneClienti",
     .query = "SELECT " BV_COL_CLIENTE_DELLA_SCHEDA "ClientiCategoria.Descrizione AS CategoriaClienti, fattura.Data, "
              "fattura.Num, fattura.SerieFatturazione, " BV_COL_SITUAZIONE BV_JOIN_SCADENZE BV_JOIN_CLIENTE("fattura")
              BV_JOIN_CATEGORIA_CLIENTI BV_JOIN_SCADENZE_PAGAMENTO
              "Where Fattura.Carico=false ORDER BY " BV_ORDINE_CLIENTE_DELLA_SCHEDA ", fattura.Data",
     .filtro = true},
    {.codice = 63, .nome = "SituazioneFornitori",
     .query = "SELECT fattura.Fornitore, FornitorCategoria.Descrizione AS CategoriaFornitori, fattura.DataRegistrazione, "
              "fattura.NumeroCarico, " BV_COL_SITUAZIONE BV_JOIN_FORNITORE("fattura") BV_JOIN_CATEGORIA_FORNITORI
              BV_JOIN_SCADENZE BV_JOIN_SCADENZE_PAGAMENTO
              "Where Fattura.Carico=true ORDER BY fattura.Fornitore, fattura.DataRegistrazione",
     .filtro = true},
    {.codice = 64, .nome = "ElencoFornitureClienti",
     .query = "SELECT " BV_COL_CLIENTE_DELLA_SCHEDA "ClientiCategoria.Descrizione AS CategoriaClienti, fattura.Data, "
              "fattura.Num, ModPagamento.Descrizione AS ModPagamento, " BV_RIGHE_FATTURE " " BV_JOIN_PAGAMENTO("fattura")
              BV_JOIN_CLIENTE("fattura") BV_JOIN_CATEGORIA_CLIENTI
              "WHERE fattura.FattNota=False AND fattura.Carico=False ORDER BY " BV_ORDINE_CLIENTE_DELLA_SCHEDA
              ", fattura.Data",
     .filtro = true},
    {.codice = 65, .nome = "Profitti",
     .query = "SELECT prezziar.Reparto, tempProfitti.TipologiaOperazione, prezziar.Fornitore, prezziar.Codice, "
              "prezziar.Descrizione, prezziar.Scaffale, prezziar.Modello, prezziar.Marca, prezziar.Categoria, "
              "tempProfitti.TotaleQuantita, tempProfitti.TotaleImponibile, tempProfitti.TotaleIva, "
              "tempProfitti.TotaleFinale, tempProfitti.Articolo_Id "
              "FROM tempProfitti INNER JOIN prezziar ON tempProfitti.Articolo_Id = prezziar.Id "
              "Where NomeComputer = '{pc}' order by prezziar.Reparto, prezziar.Codice",
     .filtro = true},
    {.codice = 66, .nome = "StoriaArticoli",
     .query = "SELECT prezziar.Codice, prezziar.Descrizione, prezziar.Barre, prezziar.Fornitore, prezziar.Reparto, "
              BV_COL_STORIA("tempStoriaArticoli")
              "FROM tempStoriaArticoli INNER JOIN prezziar ON tempStoriaArticoli.Articolo_Id = prezziar.Id "
              "Where tempStoriaArticoli.NomeComputer = '{pc}' order by cast(tempStoriaArticoli.TipoRiga as integer),"
              "tempStoriaArticoli.DocumentoDataRegistrazione desc, tempStoriaArticoli.DocumentoNumeroRegistrazione",
     .filtro = true},
    {.codice = 67, .nome = "FattureAcquistoXReparto",
     .query = "SELECT Movimenti.Reparto, fattura.DataRegistrazione, fattura.NumeroCarico, fattura.Fornitore, "
              "Movimenti.Codice, Movimenti.Descrizione, Movimenti.Um, Movimenti.TotaleImponibile, Movimenti.PrezzoCompleto "
              "FROM Movimenti INNER JOIN fattura ON Movimenti.Fattura_ID = fattura.ID",
     .filtro = true},
    {.codice = 68, .nome = "Contratti",
     .query = "SELECT ContrattiTestata.Numero, ContrattiTestata.Data, " BV_COL_CLIENTE_INDIRIZZO
              "Fornitor.Fornitore AS Agente, " BV_COL_PAGAMENTO_BANCA "Bank.Iban, ContrattiTestata.TestoContratto, "
              "ContrattiRighe.NumeroRiga, ContrattiRighe.DataScadenza, ContrattiRighe.Descrizione, ContrattiRighe.Um, "
              "ContrattiRighe.ValoreUnitario, ContrattiRighe.Sconto, Iva.Descrizione AS IVA_Descrizione, ContrattiRighe.TotaleImponibile, "
              "ContrattiRighe.ValoreTotale, ContrattiTestata.TotaleImponibile AS TotImponibile, "
              "ContrattiTestata.TotaleImposta AS TotImposta, ContrattiTestata.ImportoMarcaBollo, ContrattiTestata.TotaleContratto, "
              "ContrattiRighe.AliquotaIva, ContrattiTestata.Id AS IdDocumento "
              "FROM ContrattiRighe INNER JOIN ContrattiTestata ON ContrattiRighe.Testata_ID = ContrattiTestata.Id "
              BV_JOIN_CLIENTE("ContrattiTestata") "LEFT JOIN Fornitor ON ContrattiTestata.Agente_id = Fornitor.Id "
              BV_JOIN_PAGAMENTO("ContrattiTestata") BV_JOIN_BANCA("ContrattiTestata") BV_JOIN_IVA("ContrattiRighe")
              "WHERE ContrattiTestata.ID = {id} Order by ContrattiRighe.NumeroRiga,ContrattiRighe.DataScadenza, "
              "ContrattiRighe.IDX",
     .idDa = "TableContrattiTestata", .verifica = V::IdNullo},
    {.codice = 69, .nome = "ContrattiLista",
     .query = BV_CONTRATTI_LISTA("ContrattiTestata.NumeroScadenze, ContrattiTestata.Chiuso, "
                                 "ContrattiTestata.TotaleContratto, ContrattiTestata.TotaleResiduo ",
                                 "ContrattiTestata " BV_JOIN_PAGAMENTO("ContrattiTestata")
                                     BV_JOIN_BANCA("ContrattiTestata")),
     .filtro = true},
    {.codice = 70, .nome = "ContrattiListaCompleta",
     .query = BV_CONTRATTI_LISTA("ContrattiRighe.DataScadenza, ContrattiRighe.Descrizione, ContrattiRighe.Fatturato, "
                                 "ContrattiRighe.ValoreTotale ",
                                 "ContrattiRighe INNER JOIN (ContrattiTestata " BV_JOIN_PAGAMENTO("ContrattiTestata")
                                 "LEFT JOIN Bank ON ContrattiTestata.Banca_ID = Bank.Id) "
                                 "ON ContrattiRighe.Testata_ID = ContrattiTestata.Id "),
     .filtro = true},
    {.codice = 71, .nome = "ScadenziarioContratti",
     .query = "SELECT ContrattiTestata.Cliente, ContrattiTestata.Numero, ContrattiRighe.DataScadenza, "
              "ContrattiRighe.Descrizione, ModPagamento.Descrizione AS ModPagamento, ContrattiRighe.Fatturato, "
              "ContrattiRighe.Chiuso, ContrattiRighe.ValoreTotale "
              "FROM ContrattiRighe INNER JOIN ContrattiTestata ON ContrattiRighe.Testata_ID = ContrattiTestata.Id "
              BV_JOIN_PAGAMENTO("ContrattiTestata")
              "ORDER BY ContrattiTestata.Cliente, ContrattiRighe.DataScadenza, ContrattiRighe.Descrizione",
     .filtro = true},
    {.codice = 72, .nome = "PersonaleCosti", .query = BV_PERSONALE_COSTI "WHERE Personale.ID = {id} Order by Data",
     .idDa = "TablePersonale", .nomi = N::SoloLandscape},
    {.codice = 73, .nome = "PersonaleCosti", .query = BV_PERSONALE_COSTI "Order by Personale,Data", .filtro = true,
     .nomi = N::SoloLandscape},
    {.codice = 74, .nome = "PersonaleScadenze",
     .query = BV_PERSONALE_SCADENZE " WHERE Personale.ID = {id} Order by DataScadenza", .idDa = "TablePersonale",
     .nomi = N::SoloLandscape},
    {.codice = 75, .nome = "PersonaleScadenze", .query = BV_PERSONALE_SCADENZE " Order by Personale,DataScadenza",
     .filtro = true, .nomi = N::SoloLandscape},
    {.codice = 76, .nome = "PersonaleStipendi", .query = BV_PERSONALE_STIPENDI, .filtro = true, .nomi = N::SoloLandscape},
    {.codice = 77, .nome = "PersonaleStipendiMese", .query = BV_PERSONALE_STIPENDI, .filtro = true,
     .nomi = N::SoloLandscape},
    {.codice = 78, .nome = "PersonaleStipendiDescrizioni", .query = BV_PERSONALE_STIPENDI, .filtro = true,
     .nomi = N::SoloLandscape},
    // The rows carry their computer too: the join takes this computer's rows only, not every
    // workstation's rows of the same account.
    {.codice = 79, .nome = "StoriaContabilita",
     .query = "SELECT " BV_COL_CLASSE_CONTO "tempStoriaContabilitaRighe.TipologiaOperazione, "
              "tempStoriaContabilitaRighe.TipoRiga, tempStoriaContabilitaRighe.DocumentoData, "
              "tempStoriaContabilitaRighe.DocumentoNumero, tempStoriaContabilitaRighe.DocumentoSerie, "
              "tempStoriaContabilitaRighe.DocumentoDataRegistrazione, "
              "tempStoriaContabilitaRighe.DocumentoNumeroRegistrazione, tempStoriaContabilitaRighe.Imponibile, "
              "tempStoriaContabilitaRighe.ValoreTotale "
              "FROM ((ContabilitaConti INNER JOIN (tempStoriaContabilitaTestata INNER JOIN tempStoriaContabilitaRighe ON "
              "tempStoriaContabilitaTestata.ContabilitaConti_ID = tempStoriaContabilitaRighe.ContabilitaConti_ID AND "
              "tempStoriaContabilitaTestata.NomeComputer = tempStoriaContabilitaRighe.NomeComputer) ON "
              "ContabilitaConti.Id = tempStoriaContabilitaTestata.ContabilitaConti_ID) "
              "INNER JOIN ContabilitaRaggruppamenti ON ContabilitaConti.Raggruppamento_ID = ContabilitaRaggruppamenti.Id) "
              "INNER JOIN ContabilitaClassi ON ContabilitaRaggruppamenti.Classe_ID = ContabilitaClassi.Id "
              "Where tempStoriaContabilitaTestata.NomeComputer = '{pc}' order by ContabilitaConti.Descrizione,"
              "tempStoriaContabilitaRighe.TipoRiga, tempStoriaContabilitaRighe.DocumentoDataRegistrazione desc, "
              "tempStoriaContabilitaRighe.DocumentoNumeroRegistrazione",
     .filtro = true},
    {.codice = 80, .nome = "Calendario",
     .query = "SELECT Calendario.Data, Calendario.DataAvviso, Calendario.Personale, Calendario.Cliente, "
              "Calendario.TipologiaCalendario, Calendario.Note, Calendario.Conclusa "
              "FROM Calendario ORDER BY Calendario.Data, Calendario.Personale",
     .filtro = true},
    // The work tables of kinds 81, 82 and 88 hold every workstation's rows: each prints its own.
    {.codice = 81, .nome = "FatturazioneAnalitica",
     .query = "SELECT TempFatturazioneAnalitica.DescrizioneTipologia, TempFatturazioneAnalitica.DescrizioneTipoRiga, "
              "TempFatturazioneAnalitica.Codice, TempFatturazioneAnalitica.Descrizione, TempFatturazioneAnalitica.Um, "
              "TempFatturazioneAnalitica.Imponibile, TempFatturazioneAnalitica.Imposta, TempFatturazioneAnalitica.Totale "
              "FROM TempFatturazioneAnalitica WHERE TempFatturazioneAnalitica.NomeComputer = '{pc}' "
              "ORDER BY TempFatturazioneAnalitica.DescrizioneTipologia, TempFatturazioneAnalitica.DescrizioneTipoRiga, "
              "TempFatturazioneAnalitica.Descrizione",
     .filtro = true},
    {.codice = 82, .nome = "AnalisiQuantita",
     .query = "SELECT TempAnalisiQuantita.Codice, TempAnalisiQuantita.Descrizione, TempAnalisiQuantita.Um "
              "FROM TempAnalisiQuantita WHERE TempAnalisiQuantita.NomeComputer = '{pc}' "
              "ORDER BY TempAnalisiQuantita.Descrizione",
     .filtro = true},
    {.codice = 83, .nome = "Scontrino",
     .query = "SELECT RegCassaTestata.Numero, RegCassaTestata.Data, Clienti.NominativoDocumenti AS Cliente, "
              "RegCassaRighe.NumeroRiga, RegCassaRighe.Codice, RegCassaRighe.Descrizione, RegCassaRighe.Um, "
              "RegCassaRighe.AliquotaIva, RegCassaRighe.PrezzoCompleto, RegCassaTestata.TotFattura, "
              "RegCassaTestata.SoldiDati, RegCassaTestata.Resto "
              "FROM RegCassaRighe INNER JOIN RegCassaTestata ON RegCassaRighe.Testata_ID = RegCassaTestata.Id "
              BV_JOIN_CLIENTE("RegCassaTestata")
              "WHERE RegCassaTestata.ID = {id} order by RegCassaRighe.NumeroRiga, RegCassaRighe.Id",
     .idDa = "TableCassaTestata"},
    {.codice = 84, .nome = "PrimaNotaSituazioneClienti", .costruisci = situazioneClienti},
    {.codice = 85, .nome = "PrimaNotaSituazioneFornitori", .costruisci = situazioneFornitori},
    {.codice = 86, .nome = "PrimaNotaMese", .parametro = P::SaldoCampo, .costruisci = primaNotaMese},
    {.codice = 87, .nome = "PrimaNotaBanca", .parametro = P::SaldoCampo, .costruisci = primaNotaBanca},
    {.codice = 88, .nome = "Invenduto",
     .query = "SELECT TempAnalisiQuantita.Codice, TempAnalisiQuantita.Descrizione, TempAnalisiQuantita.Um as Giacenza, "
              "prezziar.Prezzo, prezziar.Fornitore, prezziar.Reparto, prezziar.Categoria, prezziar.Marca "
              "FROM TempAnalisiQuantita INNER JOIN prezziar ON TempAnalisiQuantita.Articolo_ID = prezziar.Id "
              "WHERE TempAnalisiQuantita.NomeComputer = '{pc}' ORDER BY TempAnalisiQuantita.Descrizione",
     .filtro = true},
    {.codice = 89, .nome = "OrdiniClienti",
     .query = "SELECT OrdiniClientiTestata.Numero, OrdiniClientiTestata.Data, " BV_COL_CLIENTE_INDIRIZZO
              BV_COL_PAGAMENTO_BANCA "OrdiniClientiRighe.NumeroRiga, "
              "OrdiniClientiRighe.Codice, OrdiniClientiRighe.Descrizione, prezziar.Taglia, prezziar.Colore, "
              "OrdiniClientiRighe.Um, OrdiniClientiRighe.ValoreUnitario, OrdiniClientiRighe.Sconto, "
              "OrdiniClientiRighe.AliquotaIva, Iva.Descrizione AS IVA_Descrizione, OrdiniClientiRighe.TotaleImponibile, OrdiniClientiRighe.ValoreTotale, "
              "OrdiniClientiTestata.TotImponibile, OrdiniClientiTestata.TotImposta, OrdiniClientiTestata.ImportoMarcaBollo, "
              "OrdiniClientiTestata.TotaleOrdine, OrdiniClientiTestata.Id AS IdDocumento "
              "FROM OrdiniClientiRighe INNER JOIN OrdiniClientiTestata ON "
              "OrdiniClientiRighe.Ordine_ID = OrdiniClientiTestata.Id "
              BV_JOIN_CLIENTE("OrdiniClientiTestata") BV_JOIN_ARTICOLO("OrdiniClientiRighe")
              BV_JOIN_IVA("OrdiniClientiRighe") BV_JOIN_BANCA("OrdiniClientiTestata")
              BV_JOIN_PAGAMENTO("OrdiniClientiTestata")
              "Where OrdiniClientiTestata.Id ={id} ORDER BY OrdiniClientiRighe.NumeroRiga, OrdiniClientiRighe.Id",
     .idDa = "TableOrdiniClientiTestata"},
    {.codice = 90, .nome = "OrdiniClientiLista",
     .query = "SELECT OrdiniClientiTestata.Data, OrdiniClientiTestata.Numero, " BV_COL_CLIENTE_CATEGORIA
              BV_COL_PAGAMENTO_BANCA "OrdiniClientiTestata.TotImponibile, OrdiniClientiTestata.TotImposta, "
              "OrdiniClientiTestata.TotaleOrdine, OrdiniClientiTestata.Fatturato "
              "FROM OrdiniClientiTestata " BV_JOIN_CLIENTE("OrdiniClientiTestata") BV_JOIN_CATEGORIA_CLIENTI
              BV_JOIN_BANCA("OrdiniClientiTestata") BV_JOIN_PAGAMENTO("OrdiniClientiTestata")
              "ORDER BY OrdiniClientiTestata.Data",
     .filtro = true},
    {.codice = 91, .nome = "Scarico", .costruisci = scaricoGiornoAttivi},
    {.codice = 92, .nome = "Reso",
     .query = "SELECT ResiTestata.Numero, ResiTestata.Data, ResiTestata.Ora, ResiTestata.Causale, Fornitor.Fornitore, "
              "Fornitor.Via AS ForVia, Fornitor.Numero AS ForNumero, Fornitor.Cap AS ForCap, Fornitor.Comune AS ForComune, "
              BV_COL_TRASPORTO
              "ResiRighe.Codice, ResiRighe.Descrizione, "
              "prezziar.Barre, ResiRighe.Um, ResiRighe.ValoreUnitario, ResiRighe.Sconto, ResiRighe.AliquotaIva, "
              "ResiRighe.TotaleImponibile, ResiRighe.ValoreTotale, ResiTestata.TotImponibile, ResiTestata.TotImposta, "
              "ResiTestata.TotReso, ResiTestata.Id AS IdDocumento "
              "FROM ResiRighe INNER JOIN ResiTestata ON ResiRighe.Reso_ID = ResiTestata.Id "
              BV_JOIN_ARTICOLO("ResiRighe") BV_JOIN_FORNITORE("ResiTestata") BV_JOIN_TRASPORTO("ResiTestata")
              "WHERE ResiTestata.ID = {id}",
     .idDa = "TableResiTestata", .verifica = V::IdNullo},
    {.codice = 93, .nome = "ResiLista",
     .query = "SELECT ResiTestata.Data, ResiTestata.Numero, Fornitor.Fornitore, ResiTestata.Causale, "
              "ResiTestata.Quantita, ResiTestata.TotImponibile, ResiTestata.TotImposta, ResiTestata.TotReso, "
              "ResiTestata.Fatturato "
              "FROM ResiTestata " BV_JOIN_FORNITORE("ResiTestata") "ORDER BY ResiTestata.Data, Fornitor.Fornitore",
     .filtro = true},
    {.codice = 94, .nome = "GraficoFattureVendita", .parametro = P::Grafico},
    {.codice = 95, .nome = "Materiali",
     .query = BV_MATERIALI "order by Materiali.Descrizione",
     .filtro = true},
    {.codice = 96, .nome = "MaterialiSottoscorta",
     .query = BV_MATERIALI "where Materiali.Giacenza<Materiali.QuantitaMinima order by Materiali.Descrizione",
     .filtro = true},
    {.codice = 97, .nome = "MaterialiArticoli",
     .query = "SELECT prezziar.Descrizione AS Articolo, prezziar.Codice, prezziar.Giacenza, "
              "PrezziarCategorie.Descrizione AS Categoria, "
              BV_COL_MATERIALE "Materiali.TipoColli AS MaterialeTipoColli, Materiali.Lotto AS MaterialeLotto, "
              "Materiali.QuantitaMinima AS MaterialeQuantitaMinima, "
              "PrezziarMateriali.Quantita AS QuantitaMateriale_Per_Articolo "
              "FROM PrezziarMateriali INNER JOIN prezziar ON PrezziarMateriali.Prezziar_id = prezziar.Id "
              "INNER JOIN Materiali ON PrezziarMateriali.Materiale_id = Materiali.Id "
              "LEFT JOIN PrezziarCategorie ON prezziar.Categoria_id = PrezziarCategorie.Id "
              "WHERE (((prezziar.Annullato)=False)) ORDER BY prezziar.Descrizione",
     .filtro = true},
    {.codice = 98, .nome = "StoriaMateriali",
     .query = "SELECT prezziar.Codice, prezziar.Descrizione, prezziar.Fornitore, prezziar.Reparto, "
              BV_COL_STORIA("tempStoriaMateriali") ", tempStoriaMateriali.MaterialeUM, " BV_COL_MATERIALE
              "Materiali.Lotto AS MaterialeLotto, Materiali.TipoColli AS MaterialeTipoColli "
              "FROM tempStoriaMateriali INNER JOIN prezziar ON tempStoriaMateriali.Articolo_Id = prezziar.Id "
              "INNER JOIN Materiali ON tempStoriaMateriali.Materiale_Id = Materiali.Id "
              "Where tempStoriaMateriali.NomeComputer = '{pc}' order by cast(tempStoriaMateriali.TipoRiga as integer),"
              "tempStoriaMateriali.DocumentoDataRegistrazione desc, tempStoriaMateriali.DocumentoNumeroRegistrazione",
     .filtro = true},
    {.codice = 99, .nome = "BuoniDaFatturare",
     .query = "SELECT " BV_COL_CLIENTE_CATEGORIA
              "TotaliCo.Data, TotaliCo.Numero, TotaliCo.TotImponibile, TotaliCo.TotImposta, TotaliCo.TotFattura "
              "FROM TotaliCo INNER JOIN Clienti ON TotaliCo.Cliente_Id = Clienti.Id " BV_DA_FATTURARE("TotaliCo")
              "order by Clienti.NominativoDocumenti, TotaliCo.Data",
     .filtro = true},
    {.codice = 100, .nome = "DdtDaFatturare",
     .query = "SELECT " BV_COL_CLIENTE_CATEGORIA "Ddt.Data, Ddt.Numero, Ddt.TotImponibile, Ddt.TotImposta, Ddt.TotDDT "
              "FROM Ddt INNER JOIN Clienti ON Ddt.Cliente_ID = Clienti.Id " BV_DA_FATTURARE("Ddt")
              "ORDER BY Clienti.NominativoDocumenti, Ddt.Data",
     .filtro = true},
    // This computer's notice to this computer's chosen customers, never another workstation's.
    {.codice = 101, .nome = "Avvisi",
     .query = "SELECT Clienti.NominativoDocumenti AS Cliente, " BV_COL_CLIENTE_RECAPITO ", TempAvvisi.Testo "
              "FROM TempAvvisiClienti INNER JOIN Clienti ON TempAvvisiClienti.Cliente_ID = Clienti.Id "
              "INNER JOIN TempAvvisi ON TempAvvisiClienti.NomeComputer = TempAvvisi.NomeComputer "
              "WHERE TempAvvisiClienti.NomeComputer = '{pc}' "
              "ORDER BY Clienti.NominativoDocumenti"},
};

#undef BV_PROVVIGIONI
#undef BV_RIGHE_FATTURE
#undef BV_COL_SITUAZIONE
#undef BV_JOIN_SCADENZE
#undef BV_JOIN_SCADENZE_PAGAMENTO
#undef BV_CONTRATTI_LISTA
#undef BV_MATERIALI
#undef BV_COL_MATERIALE
#undef BV_COL_STORIA
#undef BV_DA_FATTURARE
#undef BV_PERSONALE_COSTI
#undef BV_PERSONALE_SCADENZE
#undef BV_PERSONALE_STIPENDI

}  // namespace

// The way into the table from other source files, since kTipi sits in an unnamed namespace and
// can't be named outside this one. The span is a view, not a copy: it stays valid for the whole
// run because the array has static storage, and its elements are const, so a caller can't alter a
// kind. It holds 101 - 51 + 1 = 51 rows. The name states the range, so a row with a code outside
// it would make the name untrue.
std::span<const TipoReport> tipiDa51a101()
{
    // The array turns into a span by itself and brings its length along, so a row added to or
    // taken from the table needs no count changed here. With the rows in code order, kind k stands
    // at index k - 51, as kind 60 at index 9; leaving out or moving a row would shift that, while
    // a search by codice would still find the right one.
    return kTipi;
}

}  // namespace tipi
