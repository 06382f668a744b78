/*
 * Holds the constant settings that let one engine handle sales, purchase and counter documents,
 * each kind being a single TipoDocumento object handed out by reference. A kind spells out only
 * where it differs from the defaults in TipiDocumento.h, so a default changed there silently
 * changes each kind that doesn't name that setting. The kinds also depend on one another: an
 * importing kind lists the link tables of its sources, and several source kinds name the same
 * table and columns to find the invoice that took them. Stock follows the same chain, since goods
 * moved by a source must not move again when its rows are imported. Designated initializers must
 * keep the order in which the header declares the fields, or the code doesn't compile.
 */
#include "TipiDocumento.h"

#include "DocumentiVendita.h"
#include "Totali.h"

namespace {

// A fattdett row with a value in one of these columns moved no stock of its own, so deleting it
// must give none back. Say transport document 12 lowered an article by 5: the invoice row copied
// from it has DDT_ID = 12, and taking 5 back on its deletion would leave the stock 5 too high.
// Quotes and customer orders are sources of an invoice too but are left out on purpose: their
// kinds use VersoGiacenza::Nessuno, so the invoice row is the one that moves the goods.
constexpr const char* righeImportateFattura[] = {"Scarico_ID", "RegCassa_ID", "ContrattoRiga_ID", "Conto_ID", "DDT_ID"};

// Each entry is read by position: link table, its invoice column, its source column, source table,
// source key, flag. All six are plain strings, so two swapped names still compile. Deleting
// invoice 7 looks in FatturaDDTRighe for Fattura_ID = 7; if that row has DDT_ID = 12, the Ddt
// header with Id = 12 gets Fatturato back to false. The link table and source column must match
// tabellaFatturato and colonnaFatturato of the source kind, as in kDdt, kBuono, kPreventivo and
// kOrdine. Contracts have no entry because their rows hold the invoice's key themselves.
constexpr CollegamentoOrigine originiFattura[] = {
    {"FatturaContiRighe", "Fattura_ID", "Conto_ID", "TotaliCo", "ID", "Fatturato"},
    {"FatturaDDTRighe", "Fattura_ID", "DDT_ID", "Ddt", "Id", "Fatturato"},
    {"FatturaPreventiviRighe", "Fattura_ID", "Preventivo_Id", "PreventiTestata", "ID", "Fatturato"},
    {"FatturaOrdiniClientiRighe", "Fattura_ID", "Ordine_ID", "OrdiniClientiTestata", "ID", "Fatturato"},
    {"FatturaRegCassaRighe", "Fattura_ID", "RegCassaTestata_Id", "RegCassaTestata", "ID", "Fatturato"},
};

// Invoices and credit notes share `fattura` and the numbering by series; the kinds below own
// their header tables and have no instalments or cash book.
const TipoDocumento kFattura{
    .nome = "FatturaVendita",
    .testata = {.numeraPerSerie = true, .origini = originiFattura},
    .righe = {.tabella = "fattdett", .colonnaTestata = "NumFatt", .chiave = "IDX",
              .soloRigheN = true, .senzaGiacenza = righeImportateFattura, .colonnaScarico = "Scarico_ID",
              .colonnaContratto = "ContrattoRiga_ID", .colonnaScontrino = "RegCassa_ID", .colonnaPagata = "RigaPagata",
              .contoVendita = "ContabilitaContoFattureVendita_ID",
              .contoVenditaOpzione = "conto_ID_Predefinito_su_FattureVendita_Merce", .colonnaScaffale = "Scaffale",
              .contoRigaLibera = "conto_ID_Predefinito_su_FattureVendita_Merce",
              .contoSpeseTrasporto = "conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto",
              .contoSpeseIncasso = "conto_ID_Predefinito_su_FattureVendita_SpeseIncasso"},
    .scadenze = {.tipo = "F", .tipoPrimaNota = "1", .colonnaPrimaNota = "Uscita", .colonnaPagamento = "Entrata",
                 .testoPrimaNota = "Emessa fattura n° ", .testoRata = "° Rata Fattura ",
                 .testoPagamento = "Pagamento Fattura "},
    .editor = {.titolo = "Modifica righe Fattura", .help = 19940, .ultimoPrezzoCliente = true},
    .stampe = {.codice = 8, .layoutElenco = "frmGrigliaFatture_Griglia", .layoutCollegamenti = "Form7_DBGrid1",
               .layoutRighe = "Form7_DBGrid2", .layoutScadenze = "Form7_DBGrid3", .helpEditor = 4100},
};

// A credit note takes back the stock of every article row on deletion, whatever document the row
// came from: its copied rows moved the stock themselves.
const TipoDocumento kNotaCredito{
    .nome = "NotaCreditoVendita",
    .testata = {.nota = true, .numeraPerSerie = true, .chiavePersonalizzazioni = "fatturaNotaCredito"},
    .righe = {.tabella = "NotaCreditoRighe", .colonnaTestata = "NotaCredito_ID", .chiave = "IDX",
              .versoGiacenza = VersoGiacenza::Entrata, .colonnaScontrino = "RegCassa_ID", .colonnaPagata = "RigaPagata",
              .contoVendita = "ContabilitaContoNoteCreditoVendita_ID",
              .contoVenditaOpzione = "conto_ID_Predefinito_su_NoteCreditoVendita_Merce",
              .contoRigaLibera = "conto_ID_Predefinito_su_NoteCreditoVendita_Merce",
              .contoSpeseTrasporto = "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto",
              .contoSpeseIncasso = "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso",
              .domandaElimina = "Sei sicuro di voler eliminare il record ?"},
    .scadenze = {.tipo = "N", .tipoPrimaNota = "2", .colonnaPrimaNota = "Entrata", .colonnaPagamento = "Uscita",
                 .testoPrimaNota = "Emessa Nota di Credito n° ", .testoRata = "° Rata Nota di credito ",
                 .testoPagamento = "Pagamento Nota di credito ", .pagamentoAllaData = true},
    .editor = {.titolo = "Modifica Nota di Credito", .help = 2850, .quantitaVuotaRicalcolo = 1, .dopoScelta = true},
    .stampe = {.codice = 4, .layoutElenco = "frmGrigliaNoteCredito_Griglia", .layoutRighe = "frmNotaCreditoDBGrid1",
               .layoutScadenze = "frmNotaCreditoDBGrid3", .helpEditor = 5100},
};

// Gives CalcolaTotaliDdt the signature that TipoTotali::dopoRighe expects. Because kDdt sets that
// pointer, this runs after a change of rows in place of AggiornaTotaliDocumento. It passes the
// kind on, so the calculation can read table and column names from it.
void totaliDdt(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId) { CalcolaTotaliDdt(c, tipo, documentoId); }
// CalcolaTotaliBuono takes no kind, so the parameter is left unnamed and dropped; it has to stay
// in the list for the function to fit dopoRighe.
void totaliBuono(bv::Connection& c, const TipoDocumento&, qint64 documentoId) { CalcolaTotaliBuono(c, documentoId); }

// Rows lower the stock through the default VersoGiacenza::Uscita, which is why an invoice that
// imports them lists DDT_ID among the rows that move nothing. The scadenze group is left at its
// empty defaults, meaning no instalments or cash-book entries. The link column naming the invoice
// is also a default, Fattura_ID, and agrees with the FatturaDDTRighe entry of originiFattura;
// change one and the other must follow. The two editor checks look at the text shown in the fields
// rather than at null values.
const TipoDocumento kDdt{
    .nome = "DdtVendita",
    .testata = {.tabella = "Ddt", .propria = true, .colonnaNumero = "Numero", .numeraPerSerie = true,
                .nomeDocumento = "il DDT", .chiavePersonalizzazioni = "Ddt", .valoriNuovo = ValoriNuovo::Ora,
                .tabellaFatturato = "FatturaDDTRighe", .colonnaFatturato = "DDT_ID"},
    .righe = {.tabella = "DDTRighe", .colonnaTestata = "DDT_ID", .chiave = "Id", .soloRigheN = true,
              .repartoVendita = false, .provvigioneAgente = false},
    .totali = {.colonna = "TotDDT", .dopoRighe = totaliDdt},
    .editor = {.titolo = "Modifica DDT righe", .help = 19930, .campi = CampiRiga::Note,
               .controlli = ControlliRiga::QuantitaVuota | ControlliRiga::DescrizioneVuota,
               .messaggioDescrizione = "Attenzione manca la Descrizione"},
    .stampe = {.codice = 19, .layoutElenco = "frmGrigliaDDT_Griglia", .layoutRighe = "frmDDT_Griglia",
               .helpEditor = 3100},
};

// Header and rows live in TotaliCo and Conti, and numbering ignores the series because
// numeraPerSerie stays false. campi is 1 | 2 = 3, so the editor shows the long description and the
// department but not notes, account or commission. An emptied quantity counts as 1 while amounts
// are recalculated, so a price of 5,00 gives a total based on 5,00 rather than 0; storing the row
// still goes through the QuantitaNulla check. As with kDdt, stock goes down here and not again on
// the invoice that imports the voucher.
const TipoDocumento kBuono{
    .nome = "Buono",
    .testata = {.tabella = "TotaliCo", .propria = true, .colonnaNumero = "Numero", .nomeDocumento = "il Buono",
                .chiavePersonalizzazioni = "TotaliCo", .tabellaFatturato = "FatturaContiRighe",
                .colonnaFatturato = "Conto_ID"},
    .righe = {.tabella = "Conti", .colonnaTestata = "Testata_ID", .chiave = "IDX", .soloRigheN = true,
              .colonnaScaffale = "Scaffale", .provvigioneAgente = false},
    .totali = {.dopoRighe = totaliBuono},
    .editor = {.titolo = "Modifica righe Buono", .help = 19920,
               .campi = CampiRiga::DescrizioneMemo | CampiRiga::Reparto,
               .controlli = ControlliRiga::QuantitaNulla | ControlliRiga::PrezzoNullo | ControlliRiga::AliquotaNulla,
               .quantitaVuotaRicalcolo = 1},
    .stampe = {.codice = 7, .layoutElenco = "frmGrigliaConti_Griglia", .layoutRighe = "frmConto_Griglia",
               .helpEditor = 6100},
};

// A contract is invoiced deadline by deadline: its rows carry the invoice's key themselves.
const TipoDocumento kContratto{
    .nome = "Contratto",
    .testata = {.tabella = "ContrattiTestata", .propria = true, .colonnaNumero = "Numero",
                .nomeDocumento = "il Contratto", .chiavePersonalizzazioni = "ContrattiTestata",
                .valoriNuovo = ValoriNuovo::ModPagamento, .tabellaFatturato = "ContrattiRighe",
                .colonnaFatturato = "Testata_ID"},
    .righe = {.tabella = "ContrattiRighe", .colonnaTestata = "Testata_ID", .chiave = "IDX",
              .ordine = "DataScadenza,NumeroRiga", .soloRigheN = true,
              .speseTrasportoPercentuale = false},
    .totali = {.variante = VarianteTotali::Contratto, .colonna = "TotaleContratto",
               .colonnaImponibile = "TotaleImponibile"},
    .editor = {.titolo = "Contratti Righe", .help = 21200},
    .stampe = {.codice = 68, .layoutElenco = "frmGrigliaContratti", .layoutRighe = "frmContrattiDettaglio",
               .helpEditor = 21100},
};

// Quotes and customer orders move no stock; their rows keep no commission or account, and their
// totals take each row's VAT from the header of their own.
const TipoDocumento kOrdine{
    .nome = "OrdineCliente",
    .testata = {.tabella = "OrdiniClientiTestata", .propria = true, .colonnaNumero = "Numero",
                .nomeDocumento = "l'ordine", .chiavePersonalizzazioni = "OrdiniClientiTestata",
                .valoriNuovo = ValoriNuovo::NumeroInterno | ValoriNuovo::Banca | ValoriNuovo::ModPagamento,
                .tabellaFatturato = "FatturaOrdiniClientiRighe", .colonnaFatturato = "Ordine_ID"},
    .righe = {.tabella = "OrdiniClientiRighe", .colonnaTestata = "Ordine_ID", .chiave = "Id",
              .versoGiacenza = VersoGiacenza::Nessuno, .provvigioneAgente = false,
              .codiceRigaLibera = "00000"},
    .totali = {.variante = VarianteTotali::Testata, .colonna = "TotaleOrdine"},
    .editor = {.titolo = "Modifica Ordine", .help = 14500, .campi = CampiRiga::Reparto, .controlli = 0,
               .etichettaTotale = "Prezzo Finale", .prezzoDaValoriPositivi = true},
    .stampe = {.codice = 89, .layoutElenco = "frmGrigliaOrdiniClienti", .helpEditor = 13500},
};

// VersoGiacenza::Nessuno makes muoveGiacenza() false, so adding or deleting rows leaves the stock
// alone and the goods move only once a later document takes the rows. RitenutaAcconto among the
// new-header values goes with VarianteTotali::Testata, which applies withholding tax only where
// the header keeps it; kOrdine shares the variant without that bit. With fuocoSuControllo off, a
// refused check doesn't put the focus on the field concerned. The spelling Preventivo_Id has to
// agree with the entry in originiFattura.
const TipoDocumento kPreventivo{
    .nome = "Preventivo",
    .testata = {.tabella = "PreventiTestata", .propria = true, .colonnaNumero = "Numero",
                .nomeDocumento = "il preventivo", .chiavePersonalizzazioni = "PreventiviTestata",
                .valoriNuovo = ValoriNuovo::Banca | ValoriNuovo::ModPagamento | ValoriNuovo::RitenutaAcconto,
                .tabellaFatturato = "FatturaPreventiviRighe", .colonnaFatturato = "Preventivo_Id"},
    .righe = {.tabella = "PreventiRighe", .colonnaTestata = "Prev_ID", .chiave = "Id",
              .versoGiacenza = VersoGiacenza::Nessuno, .colonnaScaffale = "Scaffale", .provvigioneAgente = false,
              .codiceRigaLibera = "00000"},
    .totali = {.variante = VarianteTotali::Testata, .colonna = "TotalePreventivo"},
    .editor = {.titolo = "Modifica Righe Preventivi", .help = 19960,
               .campi = CampiRiga::DescrizioneMemo | CampiRiga::Reparto,
               .controlli = ControlliRiga::QuantitaNulla | ControlliRiga::PrezzoNullo | ControlliRiga::AliquotaNulla,
               .fuocoSuControllo = false, .quantitaVuotaRicalcolo = 1},
    .stampe = {.codice = 5, .layoutElenco = "frmGrigliaPreventivi_Griglia", .helpEditor = 2100},
};

// Ten pieces received on a supplier transport document raise the stock by 10 at once. The purchase
// invoice row that imports them has DDTFornitori_ID set, so neither storing nor deleting it may
// move those 10 again. Rows coming from a supplier order aren't listed: kOrdineFornitore moves no
// stock, so the invoice has to raise it.
constexpr const char* righeDaDdtFornitore[] = {"DDTFornitori_ID"};

// The column holding the invoice's key is FatturaCarico_ID in the first link table and Fattura_ID
// in the second, so it can't be assumed from one entry to the next. kDdtFornitore overrides
// colonnaFatturaLegame for the same reason, to find its invoice from the other side of the link.
constexpr CollegamentoOrigine originiFatturaAcquisto[] = {
    {"FatturaCaricoDDTRighe", "FatturaCarico_ID", "DDTFornitori_ID", "DdtFornitori", "Id", "Fatturato"},
    {"FatturaCaricoOrdiniRighe", "Fattura_ID", "Ordine_Id", "OrdiniTestata", "Id", "Fatturato"},
};
// Here Fattura_ID holds the key of a supplier credit note, whose header sits in `fattura` as well.
// Deleting note 5 follows the links with Fattura_ID = 5 to their Reso_Id and sets Fatturato back
// to false on those ResiTestata headers.
constexpr CollegamentoOrigine originiNotaFornitore[] = {
    {"NotaCreditoFornitoriResiRighe", "Fattura_ID", "Reso_Id", "ResiTestata", "Id", "Fatturato"},
};

// Purchase documents: numbered by their registration, dated on it in the cash book, their rows
// priced from the supplier's side of the article.
// Goods received raise the stock; rows brought in from a supplier transport document were moved
// by that document.
const TipoDocumento kFatturaAcquisto{
    .nome = "FatturaAcquisto",
    .testata = {.carico = true, .colonnaNumero = "ProgressivoCarico", .nomeDocumento = "la fattura",
                .chiavePersonalizzazioni = "fatturaCarico", .origini = originiFatturaAcquisto},
    .righe = {.tabella = "Movimenti", .colonnaTestata = "Fattura_ID", .chiave = "Id",
              .versoGiacenza = VersoGiacenza::Entrata, .senzaGiacenza = righeDaDdtFornitore, .colonnaDataArticolo = "DataRegistrazione",
              .colonnaTotale = "PrezzoCompleto", .prezziFornitore = true,
              .contoArticolo = "ContabilitaContoFattureAcquisto_ID", .codicePerFornitore = true,
              .dataInserimentoArticolo = true, .numeraSempre = true, .provvigioneAgente = false,
              .contoRigaLibera = "conto_ID_Predefinito_su_FattureAcquisto_Merce",
              .contoSpeseTrasporto = "conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto",
              .contoSpeseIncasso = "conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso",
              .speseTrasportoPercentuale = false, .codiceRigaLibera = "Codice Art",
              .descrizioneRigaLibera = "Descrizione Articolo"},
    .totali = {.variante = VarianteTotali::Acquisto},
    .scadenze = {.tipo = "C", .tipoPrimaNota = "3", .colonnaPrimaNota = "Entrata", .colonnaPagamento = "Uscita",
                 .testoPrimaNota = "Ricevuta fattura di acquisto n° ", .testoRata = "° Rata Fattura di acquisto",
                 .testoPagamento = "Pagamento Fattura di acquisto", .pagamentoAllaData = true,
                 .colonnaControparte = "Fornitore_ID", .colonnaNumeroTesti = "NumeroCarico",
                 .primaNotaAllaRegistrazione = true, .pagamentoAllaRegistrazione = true, .rateDelFile = true},
    .editor = {.titolo = "Modifica righe fatture in Carico", .help = 19910,
               .controlli = ControlliRiga::QuantitaNulla | ControlliRiga::AliquotaNulla,
               .prezzoDaValoriPositivi = true, .sconti = 4, .imponibileNelCalcolo = true, .imponibileDalPrezzo = true,
               .prezzoNulloScontoPieno = false},
    .stampe = {.layoutElenco = "frmGrigliaCarico_Griglia", .layoutCollegamenti = "frmCarico_DBGrid2",
               .layoutRighe = "frmCarico_DBGrid1", .layoutScadenze = "frmCarico_DBGrid3", .helpEditor = 10100},
};

// Goods sent back lower the stock; rows of a return were moved by the return.
const TipoDocumento kNotaCreditoFornitore{
    .nome = "NotaCreditoFornitore",
    .testata = {.carico = true, .nota = true, .colonnaNumero = "ProgressivoCarico",
                .nomeDocumento = "la nota di credito", .chiavePersonalizzazioni = "fatturaNotaCreditoFornitore",
                .origini = originiNotaFornitore},
    .righe = {.tabella = "NotaCreditoCaricoRighe", .colonnaTestata = "NotaCredito_ID", .chiave = "IDX",
              .colonnaScaffale = "Scaffale", .colonnaReparto = "Reparto",
              .colonnaDataArticolo = "DataRegistrazione", .prezziFornitore = true,
              .contoArticolo = "ContabilitaContoNoteCreditoAcquisto_ID", .numeraSempre = true,
              .provvigioneAgente = false,
              .contoRigaLibera = "conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce",
              .contoSpeseTrasporto = "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto",
              .contoSpeseIncasso = "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso",
              .speseTrasportoPercentuale = false,
              .domandaElimina = "Sei sicuro di voler eliminare il record ?"},
    .totali = {.variante = VarianteTotali::Acquisto},
    .scadenze = {.tipo = "B", .tipoPrimaNota = "4", .colonnaPrimaNota = "Uscita", .colonnaPagamento = "Entrata",
                 .testoPrimaNota = "Ricevuta Nota di credito n° ", .testoRata = "° Rata Nota di credito Fornitore ",
                 .testoPagamento = "Nota di credito da Fornitore ", .pagamentoAllaData = true,
                 .colonnaControparte = "Fornitore_ID", .colonnaNumeroTesti = "NumeroCarico",
                 .primaNotaAllaRegistrazione = true, .rateDelFile = true},
    .editor = {.titolo = "Modifica Righe Nota di Credito Fornitore", .help = 2890,
               .controlli = ControlliRiga::QuantitaNulla | ControlliRiga::AliquotaNulla, .quantitaVuotaRicalcolo = 1, .sconti = 4,
               .imponibileNelCalcolo = true, .prezzoNulloScontoPieno = false},
    .stampe = {.layoutElenco = "frmGrigliaNoteCreditoFornitori", .layoutCollegamenti = "frmNotaCreditoFornitore_DBGrid2",
               .layoutRighe = "frmNotaCreditoFornitore_DBGrid1", .layoutScadenze = "frmNotaCreditoFornitore_DBGrid3",
               .helpEditor = 2880},
};

// Goods that leave at the counter without a document: each row is priced for the counter customer
// of the options and lowers the stock at once; the list's totals are the form's, over the rows it
// shows. A free row starts at the standard rate without a price, which its editor asks for.
constexpr ValoreFisso valoriScarico[] = {{"Scarico", 1}, {"Fatturato", 0}, {"Personale_ID", 0}};

// Both testata.tabella and righe.colonnaTestata are nullptr, so a routine must test them before
// building a query on a header. Movimenti also holds the purchase invoice rows of
// kFatturaAcquisto; the fixed value Scarico = 1 marks the counter ones. With totaleDaUnPezzo the
// piece is rounded before it is multiplied: at 0,406 a piece with VAT, 3 pieces give 0,41 x 3 =
// 1,23, while rounding the whole quantity would give 1,22. A discount of 100 % is refused by the
// unit-price button, since no unit price can be worked back from a total that the discount makes
// zero.
const TipoDocumento kScaricoBanco{
    .nome = "ScaricoBanco",
    .testata = {.tabella = nullptr},
    .righe = {.tabella = "Movimenti", .colonnaTestata = nullptr, .chiave = "Id", .ordine = "Data",
              .soloRigheN = true,
              .contoVenditaOpzione = "conto_ID_Predefinito_su_Corrispettivi", .colonnaBarre = "Barre",
              .senzaTestata = {.valori = valoriScarico, .clienteOpzione = "Scarico_Cliente_id", .nomeComputer = true,
                               .personalizzazioni = "Movimenti"},
              .colonnaTotale = "PrezzoCompleto", .provvigioneAgente = false, .prezziRigaLibera = false,
              .codiceRigaLibera = "codice", .descrizioneRigaLibera = "Descrizione",
              .domandaElimina = "Sei sicuro di voler eliminare l' Articolo Scaricato ?"},
    .editor = {.titolo = "Scarico", .help = 19980, .controlli = ControlliRiga::QuantitaNulla,
               .prezzoDaValoriPositivi = true, .imponibileNelCalcolo = true,
               .rifiutaScontoPieno = true, .totaleDaUnPezzo = true},
    .stampe = {.codice = 36, .layoutElenco = "frmScarico_Griglia", .helpEditor = 19980},
};

// A supplier order asks for goods: its rows are priced from the supplier's side of the article with
// the four discounts, move no stock, keep no account or row number; its totals are the rows'.
const TipoDocumento kOrdineFornitore{
    .nome = "OrdineFornitore",
    .testata = {.tabella = "OrdiniTestata", .propria = true, .colonnaNumero = "Numero",
                .nomeDocumento = "l'ordine", .chiavePersonalizzazioni = "OrdiniTestata"},
    .righe = {.tabella = "OrdiniRighe", .colonnaTestata = "Ordine_ID", .chiave = "Id", .ordine = "Descrizione",
              .colonnaNumeroRiga = nullptr, .versoGiacenza = VersoGiacenza::Nessuno, .colonnaReparto = "Reparto",
              .repartoDaOgniAggiunta = true, .prezziFornitore = true, .provvigioneAgente = false, .speseTrasportoPercentuale = false,
              .codiceRigaLibera = "00000"},
    .totali = {.variante = VarianteTotali::Acquisto, .colonna = "TotaleOrdine"},
    .editor = {.titolo = "Modifica Righe Ordini", .help = 19950, .campi = CampiRiga::Reparto,
               .controlli = ControlliRiga::AliquotaNulla,
               .etichettaTotale = "Prezzo Finale", .prezzoDaValoriPositivi = true, .sconti = 4},
    .stampe = {.codice = 16, .layoutElenco = "frmGrigliaOrdini_Griglia", .layoutRighe = "frmOrdini_Griglia",
               .helpEditor = 13000},
};

// Goods received from a supplier raise the stock at once; the rows carry no prices (the invoice
// that imports the document prices them), so the document has no totals.
const TipoDocumento kDdtFornitore{
    .nome = "DdtFornitore",
    .testata = {.tabella = "DdtFornitori", .propria = true, .colonnaNumero = "Progressivo", .nomeDocumento = "il DDT",
                .chiavePersonalizzazioni = "DdtFornitori",
                .valoriNuovo = ValoriNuovo::Ora | ValoriNuovo::NumeroFornitore | ValoriNuovo::DataRegistrazione,
                .tabellaFatturato = "FatturaCaricoDDTRighe", .colonnaFatturato = "DDTFornitori_ID",
                .colonnaFatturaLegame = "FatturaCarico_ID", .numeroFattura = "NumeroCarico"},
    .righe = {.tabella = "DDTRigheFornitori", .colonnaTestata = "DDTFornitori_ID", .chiave = "ID", .ordine = "Descrizione",
              .colonnaNumeroRiga = nullptr, .versoGiacenza = VersoGiacenza::Entrata, .soloRigheN = true,
              .colonnaDataArticolo = "DataRegistrazione", .codicePerFornitore = true, .dataInserimentoArticolo = true,
              .provvigioneAgente = false, .prezziRigaLibera = false, .senzaPrezzi = true},
    .editor = {.titolo = "Modifica DDT Righe Fornitori", .help = 2400, .campi = CampiRiga::Note,
               .controlli = ControlliRiga::QuantitaVuota | ControlliRiga::DescrizioneVuota,
               .messaggioDescrizione = "Attenzione manca la Descrizione"},
    .stampe = {.layoutElenco = "frmGrigliaDDTFornitori", .layoutRighe = "frmDDTFornitori_dbgrid1", .helpEditor = 2300},
};

// Goods sent back to a supplier lower the stock at once, priced from the supplier's side with the
// four discounts; the header keeps the totals and the quantity.
const TipoDocumento kResoFornitore{
    .nome = "ResoFornitore",
    .testata = {.tabella = "ResiTestata", .propria = true, .colonnaNumero = "Numero", .nomeDocumento = "il reso",
                .chiavePersonalizzazioni = "ResiTestata", .valoriNuovo = ValoriNuovo::Ora,
                .tabellaFatturato = "NotaCreditoFornitoriResiRighe", .colonnaFatturato = "Reso_Id",
                .numeroFattura = "NumeroCarico"},
    .righe = {.tabella = "ResiRighe", .colonnaTestata = "Reso_ID", .chiave = "Id", .ordine = "Descrizione",
              .colonnaNumeroRiga = nullptr, .soloRigheN = true, .prezziFornitore = true, .provvigioneAgente = false},
    .totali = {.variante = VarianteTotali::Acquisto, .colonna = "TotReso", .colonnaQuantita = "Quantita"},
    .editor = {.titolo = "Reso", .help = 24100, .campi = CampiRiga::Note,
               .controlli = ControlliRiga::QuantitaVuota | ControlliRiga::DescrizioneVuota | ControlliRiga::AliquotaNulla,
               .messaggioDescrizione = "Attenzione manca la Descrizione",
               .sconti = 4, .imponibileNelCalcolo = true},
    .stampe = {.codice = 92, .layoutElenco = "frmGrigliaResi", .layoutRighe = "frmResiDettaglio", .helpEditor = 23900},
};

}  // namespace

// Like the accessors below, it returns the one constant object, never a copy, so a caller may keep
// the reference or compare addresses to recognise a kind. The objects are built from constant
// expressions and are therefore ready before dynamic initialization starts.
const TipoDocumento& scaricoBanco() { return kScaricoBanco; }

// The four discounts apply in cascade, not as a sum: 100,00 with 10, 10, 5 and 0 becomes 90,00,
// then 81,00, then 76,95, whereas adding them up would give 75,00. The rows have no number column,
// so they are sorted by Descrizione and nothing may read NumeroRiga from them.
const TipoDocumento& ordineFornitore() { return kOrdineFornitore; }
// Four kinds share the `fattura` table and are told apart by carico and nota together: sales
// invoice false/false, sales credit note false/true, purchase invoice true/false, supplier credit
// note true/true. A query on that table that leaves out one flag mixes two kinds. The sequence
// runs on ProgressivoCarico, while the instalment and cash-book texts quote NumeroCarico.
const TipoDocumento& fatturaAcquisto() { return kFatturaAcquisto; }
// The cash-book columns are the reverse of a purchase invoice's: the note's own entry goes in
// Uscita and its payment in Entrata. The dates differ too, because pagamentoAllaRegistrazione
// stays false. For a note dated the 1st and registered on the 5th, its own entry is dated the 5th
// and the entry of an instalment paid at once the 1st; a purchase invoice would date both the 5th.
const TipoDocumento& notaCreditoFornitore() { return kNotaCreditoFornitore; }

const TipoDocumento& ddtVendita() { return kDdt; }
const TipoDocumento& buonoVendita() { return kBuono; }
// The table that names the invoice is ContrattiRighe itself, and colonnaFatturato is the same
// Testata_ID that ties a row to its contract. Looking for the invoices of contract 4 therefore
// reads its own deadlines, and different rows may name different invoices. Rows sort by
// DataScadenza first, with NumeroRiga deciding between equal due dates.
const TipoDocumento& contrattoVendita() { return kContratto; }
// Its controlli value of 0 drops the checks chosen per kind, but the quantity and unit-price check
// made on priced rows of every kind still applies. The unit-price button uses the quantity only
// when it is above 0.
const TipoDocumento& ordineCliente() { return kOrdine; }
const TipoDocumento& preventivoVendita() { return kPreventivo; }

// The invoice's own entry goes in Uscita and a payment in Entrata, so an invoice of 100,00 paid in
// full has 100,00 on each side. An immediate instalment is paid on its due date, as
// pagamentoAllaData stays false. The type marks F, N, C and B, and 1 to 4 in the cash book, differ
// among the kinds with instalments and must stay distinct.
const TipoDocumento& fatturaVendita() { return kFattura; }
// With soloRigheN left false, rows marked "n" count as article rows as well as "N" when a deletion
// or an edit moves stock, unlike on the invoice. A row of 3 pieces raises the stock by 3, and
// deleting it lowers it by 3.
const TipoDocumento& notaCreditoVendita() { return kNotaCredito; }

// The rule that checks quantity and price on every priced row doesn't reach these rows, so
// QuantitaVuota and DescrizioneVuota are the checks that count here. The new-header bits add up to
// 1 + 32 + 64 = 97; ValoriNuovo already uses seven bits of a quint8, which leaves room for one
// more flag.
const TipoDocumento& ddtFornitore() { return kDdtFornitore; }
// Stock goes down through the default direction, Uscita, and a deleted row puts it back. The
// quantity kept in the header is text with its unit, such as "2,5 PZ", so it can't be summed as a
// number. The invoice link keeps the default Fattura_ID, matching originiNotaFornitore, but the
// number quoted is NumeroCarico because a supplier credit note is what takes the return.
const TipoDocumento& resoFornitore() { return kResoFornitore; }
