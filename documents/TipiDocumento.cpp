#include "TipiDocumento.h"

#include "DocumentiVendita.h"
#include "Totali.h"

namespace {

constexpr const char* righeImportateFattura[] = {"Scarico_ID", "RegCassa_ID", "ContrattoRiga_ID", "Conto_ID", "DDT_ID"};

constexpr CollegamentoOrigine originiFattura[] = {
    {"FatturaContiRighe", "Fattura_ID", "Conto_ID", "TotaliCo", "ID", "Fatturato"},
    {"FatturaDDTRighe", "Fattura_ID", "DDT_ID", "Ddt", "Id", "Fatturato"},
    {"FatturaPreventiviRighe", "Fattura_ID", "Preventivo_Id", "PreventiTestata", "ID", "Fatturato"},
    {"FatturaOrdiniClientiRighe", "Fattura_ID", "Ordine_ID", "OrdiniClientiTestata", "ID", "Fatturato"},
    {"FatturaRegCassaRighe", "Fattura_ID", "RegCassaTestata_Id", "RegCassaTestata", "ID", "Fatturato"},
};

const TipoDocumento kFattura{
    .nome = "FatturaVendita",
    .tabellaTestata = "fattura",
    .carico = false,
    .nota = false,
    .tabellaRighe = "fattdett",
    .colonnaTestataRighe = "NumFatt",
    .chiaveRiga = "IDX",
    .versoGiacenza = 1,
    .numeraPerSerie = true,
    .totali = VarianteTotali::Completa,
    .tipoScadenza = "F",
    .tipoPrimaNota = "1",
    .colonnaPrimaNota = "Uscita",
    .colonnaPagamento = "Entrata",
    .testoPrimaNota = "Emessa fattura n° ",
    .testoRata = "° Rata Fattura ",
    .testoPagamento = "Pagamento Fattura ",
    .pagamentoAllaData = false,
    .codiceStampa = 8,
    .layoutElenco = "frmGrigliaFatture_Griglia",
    .layoutCollegamenti = "Form7_DBGrid1",
    .layoutRighe = "Form7_DBGrid2",
    .layoutScadenze = "Form7_DBGrid3",
    .helpEditor = 4100,
    .colonneRigheSenzaGiacenza = righeImportateFattura,
    .colonnaScarico = "Scarico_ID",
    .origini = originiFattura,
    .tipoRigaArticolo = 1,
    .colonnaScaffale = "Scaffale",
    .contoRigaLibera = "conto_ID_Predefinito_su_FattureVendita_Merce",
    .contoSpeseTrasporto = "conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto",
    .contoSpeseIncasso = "conto_ID_Predefinito_su_FattureVendita_SpeseIncasso",
    .totaleRigaLibera = 1.22,
    .colonnaContratto = "ContrattoRiga_ID",
    .soloRigheN = true,
    .domandaEliminaRiga = "Sei sicuro di voler eliminare la riga?",
    .titoloEditorRighe = "Modifica righe Fattura",
    .helpEditorRighe = 19940,
    .quantitaVuotaRicalcolo = 0,
    .ultimoPrezzoCliente = true,
    .totaliDopoSalvataggioFallito = true,
};

// A credit note takes back the stock of every article row on deletion, whatever document the row
// came from: its copied rows moved the stock themselves.
const TipoDocumento kNotaCredito{
    .nome = "NotaCreditoVendita",
    .tabellaTestata = "fattura",
    .carico = false,
    .nota = true,
    .tabellaRighe = "NotaCreditoRighe",
    .colonnaTestataRighe = "NotaCredito_ID",
    .chiaveRiga = "IDX",
    .versoGiacenza = 0,
    .numeraPerSerie = true,
    .totali = VarianteTotali::Completa,
    .tipoScadenza = "N",
    .tipoPrimaNota = "2",
    .colonnaPrimaNota = "Entrata",
    .colonnaPagamento = "Uscita",
    .testoPrimaNota = "Emessa Nota di Credito n° ",
    .testoRata = "° Rata Nota di credito ",
    .testoPagamento = "Pagamento Nota di credito ",
    .pagamentoAllaData = true,
    .codiceStampa = 4,
    .layoutElenco = "frmGrigliaNoteCredito_Griglia",
    .layoutCollegamenti = "",
    .layoutRighe = "frmNotaCreditoDBGrid1",
    .layoutScadenze = "frmNotaCreditoDBGrid3",
    .helpEditor = 5100,
    .colonneRigheSenzaGiacenza = {},
    .colonnaScarico = nullptr,
    .origini = {},
    .tipoRigaArticolo = 2,
    .colonnaScaffale = nullptr,
    .contoRigaLibera = "conto_ID_Predefinito_su_NoteCreditoVendita_Merce",
    .contoSpeseTrasporto = "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto",
    .contoSpeseIncasso = "conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso",
    .totaleRigaLibera = 1,
    .colonnaContratto = nullptr,
    .soloRigheN = false,
    .domandaEliminaRiga = "Sei sicuro di voler eliminare il record ?",
    .titoloEditorRighe = "Modifica Nota di Credito",
    .helpEditorRighe = 2850,
    .quantitaVuotaRicalcolo = 1,
    .ultimoPrezzoCliente = false,
    .totaliDopoSalvataggioFallito = false,
    .editorRigheDopoScelta = true,
    .chiavePersonalizzazioni = "fatturaNotaCredito",
};

// The other sales documents: own header tables, no instalments or cash book of their own.
constexpr TipoDocumento altroDocumento(const char* nome, const char* testata, const char* righe, const char* colonnaRighe,
                                       const char* chiaveRiga, const char* totale, const char* nomeDoc,
                                       const char* personalizzazioni, quint8 valori, bool giacenza, int stampa,
                                       const char* layout, int help, const char* fatturato, const char* colonnaFatturato,
                                       const char* ordine = "NumeroRiga")
{
    return TipoDocumento{
        .nome = nome, .tabellaTestata = testata, .carico = false, .nota = false, .tabellaRighe = righe,
        .colonnaTestataRighe = colonnaRighe, .chiaveRiga = chiaveRiga, .versoGiacenza = 1,
        .numeraPerSerie = false, .totali = VarianteTotali::Completa, .tipoScadenza = "", .tipoPrimaNota = "",
        .colonnaPrimaNota = "", .colonnaPagamento = "", .testoPrimaNota = "", .testoRata = "", .testoPagamento = "",
        .pagamentoAllaData = false, .codiceStampa = stampa, .layoutElenco = layout, .layoutCollegamenti = "",
        .layoutRighe = "", .layoutScadenze = "", .helpEditor = help, .colonneRigheSenzaGiacenza = {},
        .colonnaScarico = nullptr, .origini = {}, .provvigioneAgente = false, .testataPropria = true, .colonnaNumero = "Numero",
        .colonnaTotale = totale, .nomeDocumento = nomeDoc, .chiavePersonalizzazioni = personalizzazioni,
        .valoriNuovo = valori, .muoveGiacenza = giacenza, .tabellaFatturato = fatturato,
        .colonnaFatturato = colonnaFatturato, .ordineRighe = ordine};
}

void totaliDdt(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId) { CalcolaTotaliDdt(c, tipo, documentoId); }

TipoDocumento kDdt = [] {
    TipoDocumento t = altroDocumento("DdtVendita", "Ddt", "DDTRighe", "DDT_ID", "Id", "TotDDT", "il DDT", "Ddt",
                                     ValoriNuovo::Ora, true, 19, "frmGrigliaDDT_Griglia", 3100, "FatturaDDTRighe", "DDT_ID");
    t.numeraPerSerie = true;
    t.layoutRighe = "frmDDT_Griglia";
    t.tipoRigaArticolo = 8;
    t.totaleRigaLibera = 1.22;
    t.soloRigheN = true;
    t.titoloEditorRighe = "Modifica DDT righe";
    t.helpEditorRighe = 19930;
    t.campiEditorRighe = CampiRiga::Note;
    t.controlliRighe = ControlliRiga::QuantitaVuota | ControlliRiga::DescrizioneVuota;
    t.messaggioDescrizione = "Attenzione manca la Descrizione";
    t.totaliRighe = totaliDdt;
    return t;
}();
const TipoDocumento kBuono = [] {
    TipoDocumento t = altroDocumento("Buono", "TotaliCo", "Conti", "Testata_ID", "IDX", "TotFattura", "il Buono",
                                     "TotaliCo", 0, true, 7, "frmGrigliaConti_Griglia", 6100, "FatturaContiRighe",
                                     "Conto_ID");
    t.layoutRighe = "frmConto_Griglia";
    t.tipoRigaArticolo = 4;
    t.colonnaScaffale = "Scaffale";
    t.totaleRigaLibera = 1.22;
    t.soloRigheN = true;
    t.titoloEditorRighe = "Modifica righe Buono";
    t.helpEditorRighe = 19920;
    t.quantitaVuotaRicalcolo = 1;
    t.provvigioneAgente = false;
    t.totaliRighe = [](bv::Connection& c, const TipoDocumento&, qint64 id) { CalcolaTotaliBuono(c, id); };
    t.campiEditorRighe = CampiRiga::DescrizioneMemo | CampiRiga::Reparto;
    t.controlliRighe = ControlliRiga::QuantitaNulla | ControlliRiga::PrezzoNullo | ControlliRiga::AliquotaNulla;
    return t;
}();
// A contract is invoiced deadline by deadline: its rows carry the invoice's key themselves.
TipoDocumento kContratto = [] {
    TipoDocumento t = altroDocumento("Contratto", "ContrattiTestata", "ContrattiRighe", "Testata_ID", "IDX",
                                     "TotaleContratto", "il Contratto", "ContrattiTestata", ValoriNuovo::ModPagamento,
                                     true, 68, "frmGrigliaContratti", 21100, "ContrattiRighe", "Testata_ID",
                                     "DataScadenza,NumeroRiga");
    t.provvigioneAgente = true;
    t.totali = VarianteTotali::Contratto;
    t.layoutRighe = "frmContrattiDettaglio";
    t.tipoRigaArticolo = 6;
    t.totaleRigaLibera = 1.22;
    t.soloRigheN = true;
    t.titoloEditorRighe = "Contratti Righe";
    t.helpEditorRighe = 21200;
    t.totaliDopoSalvataggioFallito = true;
    t.colonnaImponibile = "TotaleImponibile";
    t.speseTrasportoPercentuale = false;
    return t;
}();
// Quotes and customer orders move no stock; their rows keep no commission or account.
void preventivoOrdine(TipoDocumento& t, int tipoRiga)
{
    t.tipoRigaArticolo = tipoRiga;
    t.totali = VarianteTotali::Testata;
    t.contoRigaLibera = t.contoSpeseTrasporto = t.contoSpeseIncasso = nullptr;
    t.provvigioneAgente = false;
    t.totaleRigaLibera = 1.22;
    t.codiceRigaLibera = "00000";
}
TipoDocumento kOrdine = [] {
    TipoDocumento t = altroDocumento("OrdineCliente", "OrdiniClientiTestata", "OrdiniClientiRighe", "Ordine_ID",
                                     "Id", "TotaleOrdine", "l'ordine", "OrdiniClientiTestata",
                                     ValoriNuovo::NumeroInterno | ValoriNuovo::Banca | ValoriNuovo::ModPagamento,
                                     false, 89, "frmGrigliaOrdiniClienti", 13500, "FatturaOrdiniClientiRighe",
                                     "Ordine_ID");
    preventivoOrdine(t, 9);
    t.titoloEditorRighe = "Modifica Ordine";
    t.helpEditorRighe = 14500;
    t.campiEditorRighe = CampiRiga::Reparto;
    t.controlliRighe = 0;
    t.etichettaTotaleRiga = "Prezzo Finale";
    t.prezzoDaValoriPositivi = true;
    return t;
}();
TipoDocumento kPreventivo = [] {
    TipoDocumento t = altroDocumento("Preventivo", "PreventiTestata", "PreventiRighe", "Prev_ID", "Id",
                                     "TotalePreventivo", "il preventivo", "PreventiviTestata",
                                     ValoriNuovo::Banca | ValoriNuovo::ModPagamento | ValoriNuovo::RitenutaAcconto,
                                     false, 5, "frmGrigliaPreventivi_Griglia", 2100, "FatturaPreventiviRighe",
                                     "Preventivo_Id");
    preventivoOrdine(t, 3);
    t.colonnaScaffale = "Scaffale";
    t.titoloEditorRighe = "Modifica Righe Preventivi";
    t.helpEditorRighe = 19960;
    t.quantitaVuotaRicalcolo = 1;
    t.campiEditorRighe = CampiRiga::DescrizioneMemo | CampiRiga::Reparto;
    t.controlliRighe = ControlliRiga::QuantitaNulla | ControlliRiga::PrezzoNullo | ControlliRiga::AliquotaNulla;
    t.fuocoSuControlloRiga = false;
    return t;
}();

constexpr const char* righeDaDdtFornitore[] = {"DDTFornitori_ID"};

constexpr CollegamentoOrigine originiFatturaAcquisto[] = {
    {"FatturaCaricoDDTRighe", "FatturaCarico_ID", "DDTFornitori_ID", "DdtFornitori", "Id", "Fatturato"},
    {"FatturaCaricoOrdiniRighe", "Fattura_ID", "Ordine_Id", "OrdiniTestata", "Id", "Fatturato"},
};
constexpr CollegamentoOrigine originiNotaFornitore[] = {
    {"NotaCreditoFornitoriResiRighe", "Fattura_ID", "Reso_Id", "ResiTestata", "Id", "Fatturato"},
};

// Goods received raise the stock; rows brought in from a supplier transport document were moved
// by that document.
const TipoDocumento kFatturaAcquisto{
    .nome = "FatturaAcquisto",
    .tabellaTestata = "fattura",
    .carico = true,
    .nota = false,
    .tabellaRighe = "Movimenti",
    .colonnaTestataRighe = "Fattura_ID",
    .chiaveRiga = "Id",
    .versoGiacenza = 0,
    .numeraPerSerie = false,
    .totali = VarianteTotali::Acquisto,
    .tipoScadenza = "C",
    .tipoPrimaNota = "3",
    .colonnaPrimaNota = "Entrata",
    .colonnaPagamento = "Uscita",
    .testoPrimaNota = "Ricevuta fattura di acquisto n° ",
    .testoRata = "° Rata Fattura di acquisto",
    .testoPagamento = "Pagamento Fattura di acquisto",
    .pagamentoAllaData = true,
    .codiceStampa = 0,
    .layoutElenco = "frmGrigliaCarico_Griglia",
    .layoutCollegamenti = "frmCarico_DBGrid2",
    .layoutRighe = "frmCarico_DBGrid1",
    .layoutScadenze = "frmCarico_DBGrid3",
    .helpEditor = 10100,
    .colonneRigheSenzaGiacenza = righeDaDdtFornitore,
    .colonnaScarico = nullptr,
    .origini = originiFatturaAcquisto,
    .contoRigaLibera = "conto_ID_Predefinito_su_FattureAcquisto_Merce",
    .contoSpeseTrasporto = "conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto",
    .contoSpeseIncasso = "conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso",
    .totaleRigaLibera = 1.22,
    .codiceRigaLibera = "Codice Art",
    .soloRigheN = false,
    .domandaEliminaRiga = "Sei sicuro di voler eliminare la riga?",
    .titoloEditorRighe = "Modifica righe fatture in Carico",
    .helpEditorRighe = 19910,
    .provvigioneAgente = false,
    .colonnaNumero = "ProgressivoCarico",
    .nomeDocumento = "la fattura",
    .chiavePersonalizzazioni = "fatturaCarico",
    .colonnaControparte = "Fornitore_ID",
    .colonnaNumeroTesti = "NumeroCarico",
    .primaNotaAllaRegistrazione = true,
    .pagamentoAllaRegistrazione = true,
    .prezziFornitore = true,
    .contoArticolo = "ContabilitaContoFattureAcquisto_ID",
    .colonnaTotaleRiga = "PrezzoCompleto",
    .dataRigaArticolo = "DataRegistrazione",
    .numeraRigheSempre = true,
    .speseTrasportoPercentuale = false,
    .dataInserimentoArticolo = true,
    .codicePerFornitore = true,
    .descrizioneRigaLibera = "Descrizione Articolo",
};

// Goods sent back lower the stock; rows of a return were moved by the return.
const TipoDocumento kNotaCreditoFornitore{
    .nome = "NotaCreditoFornitore",
    .tabellaTestata = "fattura",
    .carico = true,
    .nota = true,
    .tabellaRighe = "NotaCreditoCaricoRighe",
    .colonnaTestataRighe = "NotaCredito_ID",
    .chiaveRiga = "IDX",
    .versoGiacenza = 1,
    .numeraPerSerie = false,
    .totali = VarianteTotali::Acquisto,
    .tipoScadenza = "B",
    .tipoPrimaNota = "4",
    .colonnaPrimaNota = "Uscita",
    .colonnaPagamento = "Entrata",
    .testoPrimaNota = "Ricevuta Nota di credito n° ",
    .testoRata = "° Rata Nota di credito Fornitore ",
    .testoPagamento = "Nota di credito da Fornitore ",
    .pagamentoAllaData = true,
    .codiceStampa = 0,
    .layoutElenco = "frmGrigliaNoteCreditoFornitori",
    .layoutCollegamenti = "frmNotaCreditoFornitore_DBGrid2",
    .layoutRighe = "frmNotaCreditoFornitore_DBGrid1",
    .layoutScadenze = "frmNotaCreditoFornitore_DBGrid3",
    .helpEditor = 2880,
    .colonneRigheSenzaGiacenza = {},
    .colonnaScarico = nullptr,
    .origini = originiNotaFornitore,
    .colonnaScaffale = "Scaffale",
    .contoRigaLibera = "conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce",
    .contoSpeseTrasporto = "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto",
    .contoSpeseIncasso = "conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso",
    .totaleRigaLibera = 1.22,
    .soloRigheN = false,
    .domandaEliminaRiga = "Sei sicuro di voler eliminare il record ?",
    .titoloEditorRighe = "Modifica Righe Nota di Credito Fornitore",
    .helpEditorRighe = 2890,
    .quantitaVuotaRicalcolo = 1,
    .provvigioneAgente = false,
    .colonnaNumero = "ProgressivoCarico",
    .nomeDocumento = "la nota di credito",
    .chiavePersonalizzazioni = "fatturaNotaCreditoFornitore",
    .colonnaControparte = "Fornitore_ID",
    .colonnaNumeroTesti = "NumeroCarico",
    .primaNotaAllaRegistrazione = true,
    .pagamentoAllaRegistrazione = false,
    .prezziFornitore = true,
    .contoArticolo = "ContabilitaContoNoteCreditoAcquisto_ID",
    .colonnaRepartoRiga = "Reparto",
    .dataRigaArticolo = "DataRegistrazione",
    .numeraRigheSempre = true,
    .speseTrasportoPercentuale = false,
};

}  // namespace

const TipoDocumento& fatturaAcquisto() { return kFatturaAcquisto; }
const TipoDocumento& notaCreditoFornitore() { return kNotaCreditoFornitore; }

const TipoDocumento& ddtVendita() { return kDdt; }
const TipoDocumento& buonoVendita() { return kBuono; }
const TipoDocumento& contrattoVendita() { return kContratto; }
const TipoDocumento& ordineCliente() { return kOrdine; }
const TipoDocumento& preventivoVendita() { return kPreventivo; }

const TipoDocumento& fatturaVendita() { return kFattura; }
const TipoDocumento& notaCreditoVendita() { return kNotaCredito; }
