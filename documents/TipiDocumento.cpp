#include "TipiDocumento.h"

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
    .personalizzazioni = "fatturaNotaCredito",
};

}  // namespace

const TipoDocumento& fatturaVendita() { return kFattura; }
const TipoDocumento& notaCreditoVendita() { return kNotaCredito; }
