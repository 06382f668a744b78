#include "TipiDocumento.h"

namespace {

constexpr const char* righeImportateFattura[] = {"Scarico_ID", "RegCassa_ID", "ContrattoRiga_ID", "Conto_ID", "DDT_ID"};
constexpr const char* righeImportateNota[] = {"DDT_ID"};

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

// The credit note's own list and editor come later; what its totals, instalments and cash book
// need is here already.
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
    .codiceStampa = 0,
    .layoutElenco = "",
    .layoutCollegamenti = "",
    .layoutRighe = "",
    .layoutScadenze = "",
    .helpEditor = 0,
    .colonneRigheSenzaGiacenza = righeImportateNota,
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
};

}  // namespace

const TipoDocumento& fatturaVendita() { return kFattura; }
const TipoDocumento& notaCreditoVendita() { return kNotaCredito; }
