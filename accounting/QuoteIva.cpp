#include "accounting/QuoteIva.h"

#include "accounting/PeriodoStampa.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

struct Fonte {
    const TipoDocumento& tipo;
    const char* data;
    int carico;
    bool nota;
    const char* righe;  // which rows count
};

Fonte fonte(DocumentiIva d)
{
    // A purchase invoice's rows unloaded at the counter are sales of the day, not purchases.
    switch (d) {
    case DocumentiIva::FattureAcquisto: return {fatturaAcquisto(), "DataRegistrazione", 1, false, "ifnull(r.Scarico, 0) = 0"};
    case DocumentiIva::NoteAcquisto: return {notaCreditoFornitore(), "DataRegistrazione", 1, true, "1"};
    case DocumentiIva::FattureVendita: return {fatturaVendita(), "Data", 0, false, "1"};
    case DocumentiIva::NoteVendita: break;
    }
    return {notaCreditoVendita(), "Data", 0, true, "1"};
}

}  // namespace

std::vector<QuotaDocumento> QuoteIvaPeriodo(bv::Connection& c, DocumentiIva documenti, const QVariantList& limiti,
                                            const QString& condizione)
{
    const Fonte f = fonte(documenti);
    const QString documentiPeriodo = u"fattura.%1 between ? and ? and fattura.Carico = %2 and fattura.FattNota = %3%4"_s.arg(
        QLatin1String(f.data), QString::number(f.carico), f.nota ? u"1"_s : u"0"_s,
        condizione.isEmpty() ? QString() : u" and ("_s + condizione + u')');
    const auto righe = RigheIvaDocumenti(c, f.tipo, documentiPeriodo + u" and "_s + QLatin1String(f.righe), limiti,
                                         u"ifnull(r.ContabilitaConti_ID, 0)"_s, ivaRigaSql("r"));
    const auto ricevuti = f.carico ? RiepiloghiIvaRicevuti(c, documentiPeriodo, limiti) : std::map<qint64, RiepilogoIva>{};
    // Each document's date and the totals its header states.
    struct Testata {
        QString data;
        std::optional<double> imponibile, imposta;
    };
    std::map<qint64, Testata> testate;
    {
        QSqlQuery q = c.select(u"select fattura.ID, fattura.%1, fattura.TotImponibile, fattura.TotImposta from fattura"
                               " where %2"_s.arg(QLatin1String(f.data), documentiPeriodo),
                               limiti);
        while (q.next())
            testate[q.value(0).toLongLong()] = {q.value(1).toString(), dichiarato(q.value(2)), dichiarato(q.value(3))};
    }
    std::vector<QuotaDocumento> out;
    for (const auto& [documento, righeDocumento] : righe) {
        const Testata& t = testate[documento];
        const auto ricevuto = ricevuti.find(documento);
        const RiepilogoIva riepilogo =
            ricevuto != ricevuti.end() ? ricevuto->second : RiepilogaIva(righeDocumento, t.imponibile, t.imposta);
        for (const QuotaIva& q : RipartisciRiepilogo(riepilogo, righeDocumento)) out.push_back({documento, t.data, q});
    }
    return out;
}
