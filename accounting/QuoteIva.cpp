#include "accounting/QuoteIva.h"

#include "accounting/Corrispettivi.h"
#include "accounting/PeriodoStampa.h"
#include "core/Arithmetic.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"

#include <QSqlQuery>

#include <algorithm>
#include <iterator>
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

// The shares by document, as the books list them; a document's own keep their order.
std::vector<QuotaDocumento> perDocumento(std::vector<QuotaDocumento> quote)
{
    const auto prima = [](const QuotaDocumento& a, const QuotaDocumento& b) { return a.documento < b.documento; };
    if (std::is_sorted(quote.begin(), quote.end(), prima)) return quote;
    struct Blocco {
        qint64 documento;
        size_t inizio, fine;
    };
    std::vector<Blocco> blocchi;
    for (size_t i = 0; i < quote.size(); ++i) {
        if (blocchi.empty() || blocchi.back().documento != quote[i].documento) blocchi.push_back({quote[i].documento, i, i});
        blocchi.back().fine = i + 1;
    }
    std::stable_sort(blocchi.begin(), blocchi.end(), [](const Blocco& a, const Blocco& b) { return a.documento < b.documento; });
    std::vector<QuotaDocumento> ordinate;
    ordinate.reserve(quote.size());
    for (const Blocco& b : blocchi) std::move(quote.begin() + b.inizio, quote.begin() + b.fine, std::back_inserter(ordinate));
    return ordinate;
}

}  // namespace

std::vector<QuotaDocumento> QuoteIvaPeriodo(bv::Connection& c, DocumentiIva documenti, const QVariantList& limiti,
                                            PeriodoIva periodo, const QString& condizione, Ripartizione ripartizione)
{
    const Fonte f = fonte(documenti);
    const QString documentiPeriodo = u"fattura.%1 between ? and ? and fattura.Carico = %2 and fattura.FattNota = %3%4"_s.arg(
        QLatin1String(f.data), QString::number(f.carico), f.nota ? u"1"_s : u"0"_s,
        condizione.isEmpty() ? QString() : u" and ("_s + condizione + u')');
    LetturaRigheIva lettura{documentiPeriodo, QLatin1String(f.righe), limiti, u"r.ContabilitaConti_ID"_s, {},
                            QLatin1String(f.data), f.carico != 0};
    if (documenti == DocumentiIva::FattureVendita) {
        const int opzione = c.scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni limit 1"_s).toInt();
        lettura.segnata = tassataAltroPeriodoSql(opzione, u"r"_s, periodo);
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
    const auto proprie = [&](qint64 documento, const RigheDocumentoIva& d) {
        if (d.segnate.empty()) {
            quote(documento, d.data, RiepilogaIva(d.righe, d.totImponibile, d.totImposta), d.righe, false);
            return;
        }
        std::vector<RigaIva> tutte = d.righe;
        tutte.insert(tutte.end(), d.segnate.begin(), d.segnate.end());
        const RiepilogoIva intero = RiepilogaIva(tutte, d.totImponibile, d.totImposta);
        const RiepilogoIva contato = d.righe.empty() ? RiepilogoIva{} : RiepilogaIva(d.righe);
        if (!d.righe.empty()) quote(documento, d.data, contato, d.righe, false);
        quote(documento, d.data, resto(intero, contato), d.segnate, true);
    };
    // A document holding a received file's summary waits for the summaries, read only when some
    // document holds one.
    std::vector<std::pair<qint64, RigheDocumentoIva>> ricevute;
    RigheIvaDocumenti(c, f.tipo, lettura, [&](qint64 documento, RigheDocumentoIva& d) {
        if (d.ricevuto) ricevute.emplace_back(documento, std::move(d));
        else proprie(documento, d);
    });
    if (!ricevute.empty()) {
        const auto riepiloghi = RiepiloghiIvaRicevuti(c, documentiPeriodo, limiti);
        for (const auto& [documento, d] : ricevute) {
            const auto ricevuto = riepiloghi.find(documento);
            if (ricevuto != riepiloghi.end()) quote(documento, d.data, ricevuto->second, d.righe, false);
            else proprie(documento, d);
        }
    }
    return perDocumento(std::move(out));
}
