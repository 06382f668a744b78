#include "accounting/QuoteIva.h"

#include "accounting/Corrispettivi.h"
#include "accounting/PeriodoStampa.h"
#include "core/Arithmetic.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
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

// Whether the row counts at the summary's rate (and nature, at 0 %).
bool stessaVoce(const RigaIva& r, const VoceRiepilogoIva& v)
{
    return std::llround(r.aliquota * 100) == std::llround(v.aliquota * 100) && (v.aliquota != 0 || r.natura == v.natura);
}

// The shares `altre` that hold something added to `quote`, place by place.
void aggiungi(std::vector<QuotaIva>& quote, const std::vector<QuotaIva>& altre)
{
    for (const QuotaIva& a : altre) {
        if (a.imponibile == 0 && a.imposta == 0) continue;
        auto q = std::find_if(quote.begin(), quote.end(),
                              [&](const QuotaIva& x) { return x.conto == a.conto && x.codiceIva == a.codiceIva; });
        if (q == quote.end()) {
            quote.push_back(a);
            continue;
        }
        q->imponibile = ArrotondaDueDecimali(q->imponibile + a.imponibile);
        q->imposta = ArrotondaDueDecimali(q->imposta + a.imposta);
    }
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
    int opzione = 0;
    if (documenti == DocumentiIva::FattureVendita) {
        opzione = c.scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni limit 1"_s).toInt();
        const QString tassata = tassataAltroPeriodoSql(opzione, u"r"_s, periodo);
        if (!tassata.isEmpty()) lettura.segnata = u"iif(%1, r.IDX, 0)"_s.arg(tassata);
    }
    // The summary's figures where its rows are booked.
    const auto spartisci = [&](const RiepilogoIva& r, const std::vector<RigaIva>& righe) {
        if (ripartizione == Ripartizione::PerCodiceIva) {
            if (const auto codici = codiceIvaPerAliquota(r, righe)) {
                std::vector<QuotaIva> q;
                for (size_t i = 0; i < r.voci.size(); ++i) q.push_back({0, (*codici)[i], r.voci[i].imponibile, r.voci[i].imposta});
                return q;
            }
        }
        return RipartisciRiepilogo(r, righe);
    };
    std::vector<QuotaDocumento> out;
    const auto quote = [&](qint64 documento, const QString& data, const std::vector<QuotaIva>& q, bool giaTassata) {
        for (const QuotaIva& x : q) out.push_back({documento, data, x, giaTassata});
    };
    // What the takings declared of the marked rows, read once for every document that has some.
    std::optional<TassateCorrispettivi> tassate;
    const auto proprie = [&](qint64 documento, const RigheDocumentoIva& d) {
        if (d.segnate.empty()) {
            quote(documento, d.data, spartisci(RiepilogaIva(d.righe, d.totImponibile, d.totImposta), d.righe), false);
            return;
        }
        std::vector<RigaIva> tutte = d.righe;
        tutte.insert(tutte.end(), d.segnate.begin(), d.segnate.end());
        const RiepilogoIva intero = RiepilogaIva(tutte, d.totImponibile, d.totImposta);
        const RiepilogoIva contato = d.righe.empty() ? RiepilogoIva{} : RiepilogaIva(d.righe);
        // The marked rows' share of the document's own figures, rate by rate: what the takings
        // declared is already taxed, what it states beyond that is the invoice's own.
        RiepilogoIva oltre, gia;
        for (const VoceRiepilogoIva& v : resto(intero, contato).voci) {
            std::vector<qint64> righe;
            for (const RigaIva& r : d.segnate)
                if (stessaVoce(r, v)) righe.push_back(r.marca);
            const std::optional<CorrispettivoAliquota> dichiarato = tassate->dichiarato(righe);
            if (!dichiarato) {
                gia.voci.push_back(v);
                continue;
            }
            // Nothing declared (its period's invoices had billed it): the row is the invoice's own.
            if (dichiarato->imponibile != 0 || dichiarato->imposta != 0)
                gia.voci.push_back({v.aliquota, v.natura, dichiarato->imponibile, dichiarato->imposta, 0});
            const double imponibile = std::max(0.0, ArrotondaDueDecimali(v.imponibile - dichiarato->imponibile));
            const double imposta = std::max(0.0, ArrotondaDueDecimali(v.imposta - dichiarato->imposta));
            if (imponibile != 0 || imposta != 0) oltre.voci.push_back({v.aliquota, v.natura, imponibile, imposta, 0});
        }
        std::vector<QuotaIva> dichiarate = d.righe.empty() ? std::vector<QuotaIva>{} : spartisci(contato, d.righe);
        if (!oltre.voci.empty()) aggiungi(dichiarate, spartisci(oltre, d.segnate));
        quote(documento, d.data, dichiarate, false);
        if (!gia.voci.empty()) quote(documento, d.data, spartisci(gia, d.segnate), true);
    };
    // A document holding a received file's summary waits for the summaries, read only when some
    // document holds one; one with marked rows waits for what the takings declared of them.
    std::vector<std::pair<qint64, RigheDocumentoIva>> ricevute, segnate;
    RigheIvaDocumenti(c, f.tipo, lettura, [&](qint64 documento, RigheDocumentoIva& d) {
        if (d.ricevuto) ricevute.emplace_back(documento, std::move(d));
        else if (!d.segnate.empty()) segnate.emplace_back(documento, std::move(d));
        else proprie(documento, d);
    });
    std::vector<qint64> marcate;
    for (const auto* attese : {&segnate, &ricevute})
        for (const auto& [documento, d] : *attese)
            for (const RigaIva& r : d.segnate) marcate.push_back(r.marca);
    if (!marcate.empty()) tassate.emplace(c, opzione, periodo, marcate);
    for (const auto& [documento, d] : segnate) proprie(documento, d);
    if (!ricevute.empty()) {
        const auto riepiloghi = RiepiloghiIvaRicevuti(c, documentiPeriodo, limiti);
        for (const auto& [documento, d] : ricevute) {
            const auto ricevuto = riepiloghi.find(documento);
            if (ricevuto != riepiloghi.end()) quote(documento, d.data, spartisci(ricevuto->second, d.righe), false);
            else proprie(documento, d);
        }
    }
    return perDocumento(std::move(out));
}
