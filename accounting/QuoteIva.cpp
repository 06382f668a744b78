#include "accounting/QuoteIva.h"

#include "accounting/Corrispettivi.h"
#include "accounting/PeriodoStampa.h"
#include "core/Arithmetic.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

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

// The document's own figures less what its rows not already taxed make, rate by rate.
RiepilogoIva resto(const RiepilogoIva& intero, const RiepilogoIva& parte)
{
    RiepilogoIva r = intero;
    for (const VoceRiepilogoIva& p : parte.voci) {
        auto v = std::find_if(r.voci.begin(), r.voci.end(), [&](const VoceRiepilogoIva& x) {
            return x.aliquota == p.aliquota && x.natura == p.natura;
        });
        if (v == r.voci.end()) v = r.voci.insert(r.voci.end(), VoceRiepilogoIva{p.aliquota, p.natura, 0, 0, 0});
        v->imponibile = ArrotondaDueDecimali(v->imponibile - p.imponibile);
        v->imposta = ArrotondaDueDecimali(v->imposta - p.imposta);
    }
    std::erase_if(r.voci, [](const VoceRiepilogoIva& v) { return v.imponibile == 0 && v.imposta == 0; });
    r.imponibile = ArrotondaDueDecimali(intero.imponibile - parte.imponibile);
    r.imposta = ArrotondaDueDecimali(intero.imposta - parte.imposta);
    return r;
}

// The one rate record each rate of the summary is booked on, in the summary's order; none when a
// rate has rows on two records, or none at all.
std::optional<std::vector<qint64>> codiceIvaPerAliquota(const RiepilogoIva& r, const std::vector<RigaIva>& righe)
{
    std::vector<qint64> codici;
    for (const VoceRiepilogoIva& v : r.voci) {
        std::optional<qint64> codice;
        for (const RigaIva& riga : righe) {
            if (riga.aliquota != v.aliquota || (v.aliquota == 0 && riga.natura != v.natura)) continue;
            if (codice && *codice != riga.codiceIva) return std::nullopt;
            codice = riga.codiceIva;
        }
        if (!codice) return std::nullopt;
        codici.push_back(*codice);
    }
    return codici;
}

}  // namespace

std::vector<QuotaDocumento> QuoteIvaPeriodo(bv::Connection& c, DocumentiIva documenti, const QVariantList& limiti,
                                            const QString& condizione, Ripartizione ripartizione)
{
    const Fonte f = fonte(documenti);
    const QString documentiPeriodo = u"fattura.%1 between ? and ? and fattura.Carico = %2 and fattura.FattNota = %3%4"_s.arg(
        QLatin1String(f.data), QString::number(f.carico), f.nota ? u"1"_s : u"0"_s,
        condizione.isEmpty() ? QString() : u" and ("_s + condizione + u')');
    LetturaRigheIva lettura{documentiPeriodo + u" and "_s + QLatin1String(f.righe), limiti,
                            u"ifnull(r.ContabilitaConti_ID, 0)"_s, {}, {}};
    if (documenti == DocumentiIva::FattureVendita) {
        const int opzione = c.scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni limit 1"_s).toInt();
        const TassateAltroPeriodo tassate = tassateAltroPeriodo(opzione, u"r"_s);
        if (!tassate.join.isEmpty()) {
            lettura.join = tassate.join;
            lettura.segnata = tassate.condizione;
            lettura.parametri = limiti + limiti;
        }
    }
    const auto righe = RigheIvaDocumenti(c, f.tipo, lettura);
    const auto ricevuti = f.carico ? RiepiloghiIvaRicevuti(c, documentiPeriodo, limiti) : std::map<qint64, RiepilogoIva>{};
    // Each document's date and the totals its header states.
    struct Testata {
        QString data;
        std::optional<double> imponibile, imposta;
    };
    std::map<qint64, Testata> testate;
    {
        const QByteArray sql = u"select fattura.ID, fattura.%1, fattura.TotImponibile, fattura.TotImposta from fattura"
                               " where %2"_s.arg(QLatin1String(f.data), documentiPeriodo)
                                   .toUtf8();
        bv::Statement q(c, sql.constData());
        q.testo(1, bv::toDb(limiti.value(0)).toString());
        q.testo(2, bv::toDb(limiti.value(1)).toString());
        while (q.passo()) testate.emplace_hint(testate.end(), q.colInt(0), Testata{q.colTesto(1), q.colNumero(2), q.colNumero(3)});
    }
    std::vector<QuotaDocumento> out;
    const auto quote = [&](qint64 documento, const QString& data, const RiepilogoIva& r, const std::vector<RigaIva>& righe,
                           bool giaTassata) {
        if (ripartizione == Ripartizione::PerCodiceIva) {
            if (const auto codici = codiceIvaPerAliquota(r, righe)) {
                for (size_t i = 0; i < r.voci.size(); ++i)
                    out.push_back({documento, data, {0, (*codici)[i], r.voci[i].imponibile, r.voci[i].imposta}, giaTassata});
                return;
            }
        }
        for (const QuotaIva& q : RipartisciRiepilogo(r, righe)) out.push_back({documento, data, q, giaTassata});
    };
    for (const auto& [documento, d] : righe) {
        const Testata& t = testate[documento];
        const auto ricevuto = ricevuti.find(documento);
        if (ricevuto != ricevuti.end()) {
            quote(documento, t.data, ricevuto->second, d.righe, false);
            continue;
        }
        if (d.segnate.empty()) {
            quote(documento, t.data, RiepilogaIva(d.righe, t.imponibile, t.imposta), d.righe, false);
            continue;
        }
        std::vector<RigaIva> tutte = d.righe;
        tutte.insert(tutte.end(), d.segnate.begin(), d.segnate.end());
        const RiepilogoIva intero = RiepilogaIva(tutte, t.imponibile, t.imposta);
        const RiepilogoIva contato = d.righe.empty() ? RiepilogoIva{} : RiepilogaIva(d.righe);
        if (!d.righe.empty()) quote(documento, t.data, contato, d.righe, false);
        quote(documento, t.data, resto(intero, contato), d.segnate, true);
    }
    return out;
}
