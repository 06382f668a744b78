#include "RiepilogoIva.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdlib>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

qint64 centesimi(double v) { return std::llround(ArrotondaDueDecimali(v) * 100); }

using Chiave = std::pair<qint64, QString>;  // rate in hundredths, nature
Chiave chiave(double aliquota, const QString& natura) { return {centesimi(aliquota), aliquota == 0 ? natura : QString()}; }

// Moves `resto` cents over the groups, one at most each, to those whose exact value lies nearest to
// the next cent in that direction. A header its rows no longer make (more cents apart than there are
// groups) leaves the groups as the rows make them: shifting each by a cent would reach neither, and
// the electronic invoice refuses such a header.
void distribuisci(std::vector<qint64>& centesimiGruppo, const std::vector<double>& esatti, qint64 resto,
                  const std::vector<bool>& ammessi)
{
    std::vector<size_t> ordine;
    for (size_t i = 0; i < esatti.size(); ++i)
        if (ammessi[i]) ordine.push_back(i);
    if (std::llabs(resto) > qint64(ordine.size())) return;
    const int verso = resto > 0 ? 1 : -1;
    std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) {
        return verso * (esatti[a] - double(centesimiGruppo[a])) > verso * (esatti[b] - double(centesimiGruppo[b]));
    });
    for (size_t k = 0; k < ordine.size() && resto != 0; ++k, resto -= verso) centesimiGruppo[ordine[k]] += verso;
}

// `totale` cents shared in proportion to the weights (largest remainders); all of it to the first
// when the weights add up to nothing.
std::vector<qint64> inProporzione(qint64 totale, const std::vector<double>& pesi)
{
    std::vector<qint64> quote(pesi.size(), 0);
    if (pesi.empty()) return quote;
    double somma = 0;
    for (double p : pesi) somma += p;
    if (std::abs(somma) < 1e-9) {
        quote.front() = totale;
        return quote;
    }
    std::vector<double> resti(pesi.size());
    qint64 assegnati = 0;
    for (size_t i = 0; i < pesi.size(); ++i) {
        const double esatta = double(totale) * pesi[i] / somma;
        quote[i] = qint64(std::floor(esatta));
        resti[i] = esatta - double(quote[i]);
        assegnati += quote[i];
    }
    std::vector<size_t> ordine(pesi.size());
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) { return resti[a] > resti[b]; });
    for (size_t k = 0; assegnati < totale; k = (k + 1) % ordine.size(), ++assegnati) ++quote[ordine[k]];
    return quote;
}

// The row's amount as every total counts it: quantity × price less its discounts, each only when
// above 0, in cascade; the VAT only when the rate is above 0.
RigaIva rigaDa(const QSqlQuery& q, int primaColonna)
{
    const auto v = [&](int i) { return q.value(primaColonna + i).toDouble(); };
    RigaIva r;
    r.aliquota = v(6);
    if (r.aliquota == 0) r.natura = q.value(primaColonna + 7).toString();
    r.imponibile = CalcolaImponibileRiga(0, v(2), v(3), v(4), v(5), v(1), v(0));
    if (r.aliquota > 0) r.imposta = (r.imponibile * 0.01) * r.aliquota;
    r.totaleRiga = ArrotondaDueDecimali(v(8));
    const QVariant pagato = q.value(primaColonna + 9);
    if (!pagato.isNull()) r.pagato = pagato.toDouble();
    return r;
}

// The columns rigaDa reads, over the rows table aliased `r` joined to its rate record `iva` (the
// nature is the record's own). A row of text alone (no quantity, price, rate or amount) is left
// out by `kNonTesto`.
QString colonneRiga(const TipoDocumento& tipo)
{
    const bool quattroSconti = tipo.totali.variante == VarianteTotali::Acquisto;
    return u"r.Um, r.ValoreUnitario, r.Sconto, %1, ifnull(r.AliquotaIva, 0), ifnull(iva.Pa_Natura_Codice, ''),"
           " r.TotaleImponibile, %2"_s.arg(quattroSconti ? u"r.Sconto2, r.Sconto3, r.Sconto4"_s : u"0, 0, 0"_s,
                                           PagatoRigaSql(tipo));
}
constexpr auto kNonTesto =
    "not (r.Um is null and r.ValoreUnitario is null and ifnull(r.Iva_ID, 0) = 0 and ifnull(r.AliquotaIva, 0) = 0"
    " and ifnull(r.TotaleImponibile, 0) = 0)";

// The rate records, joined once: the row's own (`iva`), and the plain record of its rate
// (`semplice`: no nature, the first by description) for a row that names none or one since deleted.
constexpr auto kAliquoteRiga =
    " left join Iva iva on iva.ID = r.Iva_ID"
    " left join (select Iva, ID from (select Iva, ID, row_number() over (partition by Iva order by Descrizione, ID) as n"
    " from Iva where ifnull(Pa_Natura_Codice, '') = '') where n = 1) semplice"
    " on iva.ID is null and semplice.Iva = ifnull(r.AliquotaIva, 0)";

}  // namespace

QString PagatoRigaSql(const TipoDocumento& tipo)
{
    if (!tipo.righe.colonnaScontrino) return u"null"_s;
    return u"iif(ifnull(r.%1, 0) <> 0 and ifnull(r.Um, 0) <> 0 and ifnull(r.ValoreUnitario, 0) <> 0, r.%2, null)"_s.arg(
        QLatin1String(tipo.righe.colonnaScontrino), QLatin1String(tipo.righe.colonnaTotale));
}

std::optional<double> dichiarato(const QVariant& totale)
{
    return totale.isNull() || !totale.isValid() ? std::nullopt : std::optional<double>(totale.toDouble());
}

RiepilogoIva RiepilogaIva(const std::vector<RigaIva>& righe, std::optional<double> totImponibile,
                          std::optional<double> totImposta)
{
    struct Gruppo {
        double imponibile = 0, imposta = 0;  // unrounded
        qint64 righe = 0;                    // the rows' own amounts, in cents
        double lordo = 0;    // what was paid, and the other rows' taxable and VAT
        bool pagato = false;  // some row carries what was paid
    };
    std::map<Chiave, Gruppo> gruppi;
    double imponibile = 0;
    for (const RigaIva& r : righe) {
        Gruppo& g = gruppi[chiave(r.aliquota, r.natura)];
        g.imponibile += r.imponibile;
        g.imposta += r.imposta;
        g.righe += centesimi(r.totaleRiga);
        g.lordo += r.pagato.value_or(r.imponibile + r.imposta);
        g.pagato = g.pagato || r.pagato.has_value();
        imponibile += r.imponibile;
    }
    const auto pagata = [](const Chiave& k, const Gruppo& g) { return g.pagato && k.first > 0; };
    // The VAT the document works out, in the rows' order: that of the rates not paid.
    double imposta = 0;
    for (const RigaIva& r : righe) {
        const Chiave k = chiave(r.aliquota, r.natura);
        if (!pagata(k, gruppi[k])) imposta += r.imposta;
    }
    RiepilogoIva out;
    out.imponibile = ArrotondaDueDecimali(totImponibile.value_or(imponibile));
    std::vector<double> esatti, imposte;
    std::vector<qint64> imponibili, centesimiImposta;
    std::vector<bool> tutti, tassati;
    qint64 somma = 0;
    for (const auto& [k, g] : gruppi) {
        out.voci.push_back({double(k.first) / 100, k.second, 0, 0, 0});
        esatti.push_back(g.imponibile * 100);
        imponibili.push_back(centesimi(g.imponibile));
        tutti.push_back(true);
        somma += imponibili.back();
    }
    distribuisci(imponibili, esatti, centesimi(out.imponibile) - somma, tutti);
    somma = 0;
    qint64 impostaPagata = 0;
    size_t i = 0;
    for (const auto& [k, g] : gruppi) {
        const double aliquota = out.voci[i].aliquota;
        imposte.push_back(double(imponibili[i]) * aliquota / 100);  // in cents
        if (pagata(k, g)) {
            centesimiImposta.push_back(centesimi(g.lordo) - imponibili[i]);
            impostaPagata += centesimiImposta.back();
        } else {
            centesimiImposta.push_back(aliquota > 0 ? centesimi(double(imponibili[i]) / 100 * aliquota / 100) : 0);
        }
        tassati.push_back(aliquota > 0 && !pagata(k, g));
        somma += centesimiImposta.back();
        ++i;
    }
    out.imposta = totImposta ? ArrotondaDueDecimali(*totImposta) : double(impostaPagata + centesimi(imposta)) / 100;
    distribuisci(centesimiImposta, imposte, centesimi(out.imposta) - somma, tassati);
    i = 0;
    for (const auto& [k, g] : gruppi) {
        VoceRiepilogoIva& v = out.voci[i];
        v.imponibile = double(imponibili[i]) / 100;
        v.imposta = double(centesimiImposta[i]) / 100;
        v.arrotondamento = double(imponibili[i] - g.righe) / 100;
        ++i;
    }
    return out;
}

std::vector<QuotaIva> RipartisciRiepilogo(const RiepilogoIva& riepilogo, const std::vector<RigaIva>& righe)
{
    // The places in the order the rows first name them, and each rate's rows per place.
    std::vector<std::pair<qint64, qint64>> posti;
    std::map<Chiave, std::map<size_t, std::pair<double, double>>> perAliquota;
    for (const RigaIva& r : righe) {
        const std::pair<qint64, qint64> posto{r.conto, r.codiceIva};
        auto it = std::find(posti.begin(), posti.end(), posto);
        if (it == posti.end()) it = posti.insert(posti.end(), posto);
        auto& pesi = perAliquota[chiave(r.aliquota, r.natura)][size_t(it - posti.begin())];
        pesi.first += r.imponibile;
        pesi.second += r.imposta;
    }
    std::vector<QuotaIva> quote;
    for (const auto& [conto, iva] : posti) quote.push_back({conto, iva, 0, 0});
    std::vector<qint64> imponibili(quote.size(), 0), imposte(quote.size(), 0);
    for (const VoceRiepilogoIva& v : riepilogo.voci) {
        const auto trovata = perAliquota.find(chiave(v.aliquota, v.natura));
        std::vector<size_t> dove;
        std::vector<double> pesiImponibile, pesiImposta;
        if (trovata != perAliquota.end())
            for (const auto& [posto, pesi] : trovata->second) {
                dove.push_back(posto);
                pesiImponibile.push_back(pesi.first);
                pesiImposta.push_back(pesi.second);
            }
        if (dove.empty()) {
            if (quote.empty()) {
                quote.push_back({0, 0, 0, 0});
                imponibili.push_back(0);
                imposte.push_back(0);
            }
            dove = {0};
            pesiImponibile = pesiImposta = {1};
        }
        // A VAT of weights that add up to nothing (rate 0) follows the taxable amount.
        double pesoImposta = 0;
        for (double p : pesiImposta) pesoImposta += std::abs(p);
        const std::vector<qint64> a = inProporzione(centesimi(v.imponibile), pesiImponibile);
        const std::vector<qint64> b = inProporzione(centesimi(v.imposta), pesoImposta > 1e-9 ? pesiImposta : pesiImponibile);
        for (size_t k = 0; k < dove.size(); ++k) {
            imponibili[dove[k]] += a[k];
            imposte[dove[k]] += b[k];
        }
    }
    for (size_t k = 0; k < quote.size(); ++k) {
        quote[k].imponibile = double(imponibili[k]) / 100;
        quote[k].imposta = double(imposte[k]) / 100;
    }
    return quote;
}

std::vector<RigaIva> RigheIvaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    QSqlQuery q = c.select(u"select ifnull(r.Iva_ID, 0), %1 from %2 r left join Iva iva on iva.ID = r.Iva_ID"
                           " where r.%3 = ? and %4 order by r.rowid"_s.arg(
                               colonneRiga(tipo), QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata),
                               QLatin1String(kNonTesto)),
                           {documentoId});
    std::vector<RigaIva> righe;
    while (q.next()) {
        righe.push_back(rigaDa(q, 1));
        righe.back().codiceIva = q.value(0).toLongLong();
    }
    return righe;
}

RiepilogoIva RiepilogoIvaRicevuto(bv::Connection& c, qint64 documentoId)
{
    auto m = RiepiloghiIvaRicevuti(c, u"fattura.ID = ?"_s, {documentoId});
    return m.empty() ? RiepilogoIva{} : m.begin()->second;
}

RiepilogoIva RiepilogoIvaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId)
{
    if (tipo.testata.carico && !tipo.testata.propria) {
        RiepilogoIva ricevuto = RiepilogoIvaRicevuto(c, documentoId);
        if (!ricevuto.voci.empty()) return ricevuto;
    }
    const QSqlRecord testata = c.firstRow(u"select TotImponibile, TotImposta from %1 where ID = ?"_s.arg(
                                              QLatin1String(tipo.testata.tabella)),
                                          {documentoId});
    return RiepilogaIva(RigheIvaDocumento(c, tipo, documentoId), dichiarato(testata.value(0)), dichiarato(testata.value(1)));
}

std::map<qint64, RigheDocumentoIva> RigheIvaDocumenti(bv::Connection& c, const TipoDocumento& tipo,
                                                       const LetturaRigheIva& lettura)
{
    // No order asked of the statement: sorting every row of the period would cost more than the
    // reading; each document's rows are put back in their order here.
    QSqlQuery q = c.select(u"select fattura.ID, r.rowid, %1, coalesce(iva.ID, semplice.ID, 0), %2, %3 from %4 r"
                           " inner join fattura on r.%5 = fattura.ID%6%7 where (%8) and %9"_s.arg(
                               lettura.conto, lettura.segnata.isEmpty() ? u"0"_s : lettura.segnata, colonneRiga(tipo),
                               QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata),
                               QLatin1String(kAliquoteRiga), lettura.join, lettura.condizione, QLatin1String(kNonTesto)),
                           lettura.parametri);
    struct Letta {
        qint64 rowid;
        bool segnata;
        RigaIva riga;
    };
    std::map<qint64, std::vector<Letta>> lette;
    while (q.next()) {
        Letta l{q.value(1).toLongLong(), q.value(4).toBool(), rigaDa(q, 5)};
        l.riga.conto = q.value(2).toLongLong();
        l.riga.codiceIva = q.value(3).toLongLong();
        lette[q.value(0).toLongLong()].push_back(std::move(l));
    }
    std::map<qint64, RigheDocumentoIva> documenti;
    for (auto& [documento, righe] : lette) {
        std::sort(righe.begin(), righe.end(), [](const Letta& a, const Letta& b) { return a.rowid < b.rowid; });
        RigheDocumentoIva& d = documenti[documento];
        for (Letta& l : righe) (l.segnata ? d.segnate : d.righe).push_back(std::move(l.riga));
    }
    return documenti;
}

std::map<qint64, RiepilogoIva> RiepiloghiIvaRicevuti(bv::Connection& c, const QString& condizione,
                                                     const QVariantList& parametri)
{
    QSqlQuery q = c.select(u"select s.Fattura_ID, s.AliquotaIva, ifnull(s.Natura, ''), s.Imponibile, s.Imposta"
                           " from FatturaRiepilogoIva s inner join fattura on s.Fattura_ID = fattura.ID where (%1)"
                           " order by s.Fattura_ID, s.AliquotaIva, s.Natura, s.ID"_s.arg(condizione),
                           parametri);
    std::map<qint64, RiepilogoIva> riepiloghi;
    while (q.next()) {
        RiepilogoIva& r = riepiloghi[q.value(0).toLongLong()];
        VoceRiepilogoIva v{q.value(1).toDouble(), q.value(2).toString(), q.value(3).toDouble(), q.value(4).toDouble(), 0};
        r.imponibile = ArrotondaDueDecimali(r.imponibile + v.imponibile);
        r.imposta = ArrotondaDueDecimali(r.imposta + v.imposta);
        r.voci.push_back(std::move(v));
    }
    return riepiloghi;
}

void ScriviRiepilogoIvaRicevuto(bv::Connection& c, qint64 documentoId, const std::vector<VoceRiepilogoIva>& voci)
{
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from FatturaRiepilogoIva where Fattura_ID = ?"_s, {documentoId});
    for (const VoceRiepilogoIva& v : voci)
        c.exec(u"insert into FatturaRiepilogoIva (Fattura_ID, AliquotaIva, Natura, Imponibile, Imposta) values (?, ?, ?, ?, ?)"_s,
               {documentoId, v.aliquota, v.aliquota == 0 ? v.natura : QString(), ArrotondaDueDecimali(v.imponibile),
                ArrotondaDueDecimali(v.imposta)});
    tx.commit();
}
