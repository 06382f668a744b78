#include "RiepilogoIva.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QSqlQuery>
#include <QHash>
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

// One row from the columns of colonneRiga (its amount, its rate, its stored amount, what was paid
// for it); its nature and its rate record are the caller's.
RigaIva rigaDa(double imponibile, double aliquota, double totaleRiga, std::optional<double> pagato)
{
    RigaIva r;
    r.imponibile = imponibile;
    r.aliquota = aliquota;
    if (r.aliquota > 0) r.imposta = (r.imponibile * 0.01) * r.aliquota;
    r.totaleRiga = ArrotondaDueDecimali(totaleRiga);
    r.pagato = pagato;
    return r;
}

// The row's amount as every total counts it (CalcolaImponibileRiga): quantity × price less its
// discounts, each only when above 0, in cascade; 0 without quantity or price. Worked out by the
// statement with the same operations in the same order, so each row costs one value to read; a
// discount not above 0 leaves the amount as it is without working it out again.
QString imponibileRigaSql(const TipoDocumento& tipo)
{
    const bool quattroSconti = tipo.totali.variante == VarianteTotali::Acquisto;
    QString a = u"(r.ValoreUnitario * r.Um)"_s;
    for (const char* sconto : {"Sconto", "Sconto2", "Sconto3", "Sconto4"}) {
        if (!quattroSconti && qstrcmp(sconto, "Sconto") != 0) break;
        a = u"iif(ifnull(r.%1, 0) > 0, %2 - (%2 * 0.01) * r.%1, %2)"_s.arg(QLatin1String(sconto), a);
    }
    return u"iif(ifnull(r.ValoreUnitario, 0) = 0 or ifnull(r.Um, 0) = 0, 0.0, %1)"_s.arg(a);
}

// The columns rigaDa reads, over the rows table aliased `r`: the amount, the rate, the row's
// stored amount and what was paid for it.
QString colonneRiga(const TipoDocumento& tipo)
{
    return u"%1, ifnull(r.AliquotaIva, 0), r.TotaleImponibile, %2"_s.arg(imponibileRigaSql(tipo), PagatoRigaSql(tipo));
}
// A row of text alone (no quantity, price, rate or amount) counts nothing.
constexpr auto kNonTesto =
    "not (r.Um is null and r.ValoreUnitario is null and ifnull(r.Iva_ID, 0) = 0 and ifnull(r.AliquotaIva, 0) = 0"
    " and ifnull(r.TotaleImponibile, 0) = 0)";

// The rate table, read once and joined to the rows here: a row's rate record is the one it names,
// else (a row that names none, or one since deleted) the plain record of its rate: no nature, the
// first by description; 0 when no record has the rate. At rate 0 its nature is its named record's.
class AliquoteIva {
public:
    explicit AliquoteIva(bv::Connection& c)
    {
        QSqlQuery q = c.select(u"select ID, Iva, ifnull(Pa_Natura_Codice, '') from Iva order by Descrizione, ID"_s);
        while (q.next()) {
            const QString natura = q.value(2).toString();
            m_nature.insert(q.value(0).toLongLong(), natura);
            if (natura.isEmpty()) m_semplici.try_emplace(q.value(1).toDouble(), q.value(0).toLongLong());
        }
    }
    void completa(RigaIva& r, std::optional<qint64> iva) const
    {
        const auto nominata = iva ? m_nature.constFind(*iva) : m_nature.cend();
        if (nominata != m_nature.cend()) {
            r.codiceIva = nominata.key();
            if (r.aliquota == 0) r.natura = *nominata;
            return;
        }
        const auto semplice = m_semplici.find(r.aliquota);
        r.codiceIva = semplice == m_semplici.end() ? 0 : semplice->second;
    }

private:
    QHash<qint64, QString> m_nature;
    std::map<double, qint64> m_semplici;
};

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
        SommaDenaro imponibile;
        SommaDenaro lordo;    // what was paid, and the other rows' taxable and VAT
        qint64 righe = 0;     // the rows' own amounts, in cents
        bool pagato = false;  // some row carries what was paid
    };
    std::map<Chiave, Gruppo> gruppi;
    for (const RigaIva& r : righe) {
        Gruppo& g = gruppi[chiave(r.aliquota, r.natura)];
        g.imponibile.aggiungi(r.imponibile);
        g.righe += centesimi(r.totaleRiga);
        g.lordo.aggiungi(r.pagato.value_or(r.imponibile + r.imposta));
        g.pagato = g.pagato || r.pagato.has_value();
    }
    // Per rate: the taxable amount is its rows added and rounded, the VAT that amount times the rate.
    // A rate paid at the till charges what was paid: its taxable amount is worked back from the
    // whole paid at the rate, its VAT the rest.
    RiepilogoIva out;
    std::vector<double> esatti, imposte;  // in cents, unrounded: who takes a cent when a header is met
    std::vector<qint64> imponibili, centesimiImposta;
    std::vector<bool> tutti, tassati, pagate;
    qint64 somma = 0;
    for (const auto& [k, g] : gruppi) {
        const qint64 aliquota = k.first;  // hundredths of a percent
        const bool pagata = g.pagato && aliquota > 0;
        out.voci.push_back({double(aliquota) / 100, k.second, 0, 0, 0});
        imponibili.push_back(pagata ? ParteCentesimi(g.lordo.centesimi(), 10000, 10000 + aliquota) : g.imponibile.centesimi());
        esatti.push_back(pagata ? g.lordo.valore() * 1e6 / double(10000 + aliquota) : g.imponibile.valore() * 100);
        tutti.push_back(true);
        tassati.push_back(aliquota > 0 && !pagata);
        pagate.push_back(pagata);
        somma += imponibili.back();
    }
    // A header stated otherwise is a document stored before the rates were worked out one by one:
    // it keeps its figures, the cents bent over the rates as its summary was printed and sent.
    if (totImponibile) distribuisci(imponibili, esatti, centesimi(*totImponibile) - somma, tutti);
    somma = 0;
    size_t i = 0;
    for (const auto& [k, g] : gruppi) {
        const qint64 aliquota = k.first;
        imposte.push_back(double(imponibili[i]) * double(aliquota) / 10000);
        centesimiImposta.push_back(pagate[i]      ? g.lordo.centesimi() - imponibili[i]
                                   : aliquota > 0 ? ParteCentesimi(imponibili[i], aliquota, 10000)
                                                  : 0);
        somma += centesimiImposta.back();
        ++i;
    }
    if (totImposta) distribuisci(centesimiImposta, imposte, centesimi(*totImposta) - somma, tassati);
    qint64 imponibile = 0, imposta = 0;
    i = 0;
    for (const auto& [k, g] : gruppi) {
        VoceRiepilogoIva& v = out.voci[i];
        v.imponibile = double(imponibili[i]) / 100;
        v.imposta = double(centesimiImposta[i]) / 100;
        v.arrotondamento = double(imponibili[i] - g.righe) / 100;
        imponibile += imponibili[i];
        imposta += centesimiImposta[i];
        ++i;
    }
    out.imponibile = double(imponibile) / 100;
    out.imposta = double(imposta) / 100;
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
    QSqlQuery q = c.select(u"select ifnull(r.Iva_ID, 0), ifnull(iva.Pa_Natura_Codice, ''), %1 from %2 r"
                           " left join Iva iva on iva.ID = r.Iva_ID where r.%3 = ? and %4 order by r.rowid"_s.arg(
                               colonneRiga(tipo), QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata),
                               QLatin1String(kNonTesto)),
                           {documentoId});
    std::vector<RigaIva> righe;
    while (q.next()) {
        righe.push_back(rigaDa(q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                               q.value(5).isNull() ? std::nullopt : std::optional<double>(q.value(5).toDouble())));
        righe.back().codiceIva = q.value(0).toLongLong();
        if (righe.back().aliquota == 0) righe.back().natura = q.value(1).toString();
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
    const AliquoteIva aliquote(c);
    // No order asked of the statement: sorting every row of the period would cost more than the
    // reading; each document's rows are put back in their order here. A statement of the archive's
    // own: the generic query layer's cost per value would exceed the reading's.
    const bool segna = !lettura.segnata.isEmpty();
    const QByteArray sql =
        u"select fattura.ID, r.rowid, %1, r.Iva_ID, %2%3 from %4 r inner join fattura on r.%5 = fattura.ID%6 where (%7) and %8"_s
            .arg(lettura.conto, colonneRiga(tipo), segna ? u", "_s + lettura.segnata : QString(),
                 QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata), lettura.join, lettura.condizione,
                 QLatin1String(kNonTesto))
            .toUtf8();
    bv::Statement st(c, sql.constData());
    for (int i = 0; i < lettura.parametri.size(); ++i) {
        const QVariant v = bv::toDb(lettura.parametri[i]);
        if (v.isNull()) st.nullo(i + 1);
        else if (v.typeId() == QMetaType::Double) st.numero(i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) st.intero(i + 1, v.toLongLong());
        else st.testo(i + 1, v.toString());
    }
    struct Letta {
        qint64 rowid;
        bool segnata;
        RigaIva riga;
    };
    std::map<qint64, std::vector<Letta>> lette;
    std::vector<Letta>* documento = nullptr;
    qint64 ultimo = 0;
    while (st.passo()) {
        // A document's rows come together: its entry is looked up when the document changes.
        const qint64 id = st.colInt(0);
        if (!documento || id != ultimo) {
            documento = &lette[id];
            ultimo = id;
        }
        Letta l{st.colInt(1), segna && st.colInt(8) != 0, rigaDa(st.colDouble(4), st.colDouble(5), st.colDouble(6), st.colNumero(7))};
        l.riga.conto = st.colInt(2);
        aliquote.completa(l.riga, st.isNull(3) ? std::nullopt : std::optional<qint64>(st.colInt(3)));
        documento->push_back(std::move(l));
    }
    std::map<qint64, RigheDocumentoIva> documenti;
    for (auto& [id, righe] : lette) {
        std::sort(righe.begin(), righe.end(), [](const Letta& a, const Letta& b) { return a.rowid < b.rowid; });
        RigheDocumentoIva& d = documenti.emplace_hint(documenti.end(), id, RigheDocumentoIva{})->second;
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
