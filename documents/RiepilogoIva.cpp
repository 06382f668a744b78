#include "RiepilogoIva.h"

#include "Contratti.h"
#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QSqlQuery>
#include <QHash>
#include <QSqlRecord>
#include <QVarLengthArray>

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
// The groups are read through `centesimiGruppo(i)` (its cents, to move), `esatto(i)` (its exact
// value in cents) and `ammesso(i)` (whether it may take a cent).
template <class Centesimi, class Esatto, class Ammesso>
void distribuisci(qsizetype gruppi, Centesimi centesimiGruppo, Esatto esatto, Ammesso ammesso, qint64 resto)
{
    QVarLengthArray<qsizetype, 8> ordine;
    for (qsizetype i = 0; i < gruppi; ++i)
        if (ammesso(i)) ordine.push_back(i);
    if (resto == 0 || std::llabs(resto) > qint64(ordine.size())) return;
    const int verso = resto > 0 ? 1 : -1;
    std::stable_sort(ordine.begin(), ordine.end(), [&](qsizetype a, qsizetype b) {
        return verso * (esatto(a) - double(centesimiGruppo(a))) > verso * (esatto(b) - double(centesimiGruppo(b)));
    });
    for (qsizetype k = 0; k < ordine.size() && resto != 0; ++k, resto -= verso) centesimiGruppo(ordine[k]) += verso;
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

// The columns a row is read from, over the rows table aliased `r`: quantity, price, rate, stored
// amount, rate record, its discounts (four for the kinds that have them), and what was paid for it
// (PagatoRigaSql) for the kinds whose rows come from till receipts. The amount is worked out here
// rather than by the statement: its expression would read its columns again for every row.
struct ColonneRiga {
    explicit ColonneRiga(const TipoDocumento& tipo)
        : quattroSconti(tipo.totali.variante == VarianteTotali::Acquisto),
          scontrino(tipo.righe.colonnaScontrino || tipo.righe.colonnaPagata)
    {
        sql = u"r.Um, r.ValoreUnitario, r.AliquotaIva, r.TotaleImponibile, r.Iva_ID, r.Sconto"_s;
        if (quattroSconti) sql += u", r.Sconto2, r.Sconto3, r.Sconto4"_s;
        if (scontrino) sql += u", "_s + PagatoRigaSql(tipo);
        numero = 6 + (quattroSconti ? 3 : 0) + (scontrino ? 1 : 0);
    }
    static constexpr int kIva = 4;  // the rate record's column, from the first
    QString sql;
    int numero;
    bool quattroSconti, scontrino;

    // The row read from the columns from `da`, as every total counts it (CalcolaImponibileRiga);
    // none for a row of text alone (no quantity, price, rate or amount). Its nature and rate
    // record are the caller's.
    std::optional<RigaIva> leggi(const bv::Statement& st, int da) const
    {
        const double um = st.colDouble(da), valore = st.colDouble(da + 1);
        const double aliquota = st.colDouble(da + 2), totale = st.colDouble(da + 3);
        if (um == 0 && valore == 0 && aliquota == 0 && totale == 0 && st.colInt(da + kIva) == 0 && st.isNull(da) &&
            st.isNull(da + 1))
            return std::nullopt;
        RigaIva r;
        if (valore != 0 && um != 0) {
            const double s1 = st.colDouble(da + 5);
            r.imponibile = quattroSconti ? CalcolaImponibileRiga(0, s1, st.colDouble(da + 6), st.colDouble(da + 7),
                                                                 st.colDouble(da + 8), valore, um)
                                         : CalcolaImponibileRiga(0, s1, 0, 0, 0, valore, um);
        }
        if (scontrino) r.pagato = st.colNumero(da + numero - 1);
        r.aliquota = aliquota;
        if (r.aliquota > 0) r.imposta = (r.imponibile * 0.01) * r.aliquota;
        r.totaleRiga = ArrotondaDueDecimali(totale);
        return r;
    }
};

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
    // `iva`: the record the row names, 0 for none.
    void completa(RigaIva& r, qint64 iva) const
    {
        const auto nominata = iva != 0 ? m_nature.constFind(iva) : m_nature.cend();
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
    QStringList pagata;
    for (const char* colonna : {tipo.righe.colonnaScontrino, tipo.righe.colonnaPagata})
        if (colonna) pagata << u"ifnull(r.%1, 0) <> 0"_s.arg(QLatin1String(colonna));
    if (pagata.isEmpty()) return u"null"_s;
    return u"iif((%1) and ifnull(r.Um, 0) <> 0 and ifnull(r.ValoreUnitario, 0) <> 0, r.%2, null)"_s.arg(
        pagata.join(u" or "_s), QLatin1String(tipo.righe.colonnaTotale));
}

RigaIva RigaPagata(double aliquota, double pagato)
{
    RigaIva r;
    r.aliquota = aliquota;
    if (aliquota > 0) r.pagato = pagato;
    else r.imponibile = pagato;
    return r;
}

std::optional<double> dichiarato(const QVariant& totale)
{
    return totale.isNull() || !totale.isValid() ? std::nullopt : std::optional<double>(totale.toDouble());
}

RiepilogoIva RiepilogaIva(const std::vector<RigaIva>& righe, std::optional<double> totImponibile,
                          std::optional<double> totImposta)
{
    struct Gruppo {
        Chiave chiave;
        SommaDenaro imponibile;
        SommaDenaro lordo;    // what was paid, and the other rows' taxable and VAT
        qint64 righe = 0;     // the rows' own amounts, in cents
        bool pagato = false;  // some row carries what was paid
        // Worked out: in cents, and unrounded (who takes a cent when a header is met).
        bool pagata = false;
        qint64 imponibileCent = 0, impostaCent = 0;
        double esatto = 0, impostaEsatta = 0;
    };
    // Few rates to a document: kept in their order, on the stack.
    QVarLengthArray<Gruppo, 4> gruppi;
    const bool conPagato = std::any_of(righe.begin(), righe.end(), [](const RigaIva& r) { return r.pagato.has_value(); });
    for (const RigaIva& r : righe) {
        Chiave k = chiave(r.aliquota, r.natura);
        auto it = std::lower_bound(gruppi.begin(), gruppi.end(), k, [](const Gruppo& g, const Chiave& c) { return g.chiave < c; });
        if (it == gruppi.end() || it->chiave != k) it = gruppi.insert(it, Gruppo{std::move(k)});
        Gruppo& g = *it;
        g.imponibile.aggiungi(r.imponibile);
        g.righe += centesimi(r.totaleRiga);
        if (conPagato) g.lordo.aggiungi(r.pagato.value_or(r.imponibile + r.imposta));
        g.pagato = g.pagato || r.pagato.has_value();
    }
    // Per rate: the taxable amount is its rows added and rounded, the VAT that amount times the rate.
    // A rate paid at the till charges what was paid: its taxable amount is worked back from the
    // whole paid at the rate, its VAT the rest.
    qint64 somma = 0;
    for (Gruppo& g : gruppi) {
        const qint64 aliquota = g.chiave.first;  // hundredths of a percent
        g.pagata = g.pagato && aliquota > 0;
        g.imponibileCent = g.pagata ? ParteCentesimi(g.lordo.centesimi(), 10000, 10000 + aliquota) : g.imponibile.centesimi();
        g.esatto = g.pagata ? g.lordo.valore() * 1e6 / double(10000 + aliquota) : g.imponibile.valore() * 100;
        somma += g.imponibileCent;
    }
    // A header stated otherwise is a document stored before the rates were worked out one by one:
    // it keeps its figures, the cents bent over the rates as its summary was printed and sent.
    if (totImponibile)
        distribuisci(
            gruppi.size(), [&](qsizetype i) -> qint64& { return gruppi[i].imponibileCent; },
            [&](qsizetype i) { return gruppi[i].esatto; }, [](qsizetype) { return true; }, centesimi(*totImponibile) - somma);
    somma = 0;
    for (Gruppo& g : gruppi) {
        const qint64 aliquota = g.chiave.first;
        g.impostaEsatta = double(g.imponibileCent) * double(aliquota) / 10000;
        g.impostaCent = g.pagata      ? g.lordo.centesimi() - g.imponibileCent
                        : aliquota > 0 ? ParteCentesimi(g.imponibileCent, aliquota, 10000)
                                       : 0;
        somma += g.impostaCent;
    }
    if (totImposta)
        distribuisci(
            gruppi.size(), [&](qsizetype i) -> qint64& { return gruppi[i].impostaCent; },
            [&](qsizetype i) { return gruppi[i].impostaEsatta; },
            [&](qsizetype i) { return gruppi[i].chiave.first > 0 && !gruppi[i].pagata; }, centesimi(*totImposta) - somma);
    RiepilogoIva out;
    out.voci.reserve(size_t(gruppi.size()));
    qint64 imponibile = 0, imposta = 0;
    for (const Gruppo& g : gruppi) {
        out.voci.push_back({double(g.chiave.first) / 100, g.chiave.second, double(g.imponibileCent) / 100,
                            double(g.impostaCent) / 100, double(g.imponibileCent - g.righe) / 100});
        imponibile += g.imponibileCent;
        imposta += g.impostaCent;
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
    const ColonneRiga colonne(tipo);
    const QByteArray sql = u"select ifnull(iva.Pa_Natura_Codice, ''), %1 from %2 r left join Iva iva on iva.ID = r.Iva_ID"
                           " where r.%3 = ? order by r.rowid"_s.arg(colonne.sql, QLatin1String(tipo.righe.tabella),
                                                                    QLatin1String(tipo.righe.colonnaTestata))
                               .toUtf8();
    bv::Statement st(c, sql.constData());
    st.intero(1, documentoId);
    std::vector<RigaIva> righe;
    while (st.passo()) {
        std::optional<RigaIva> r = colonne.leggi(st, 1);
        if (!r) continue;
        r->codiceIva = st.colInt(1 + ColonneRiga::kIva);
        if (r->aliquota == 0) r->natura = st.colTesto(0);
        righe.push_back(std::move(*r));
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
    if (tipo.totali.variante == VarianteTotali::Contratto) return RiepilogoIvaContratto(c, documentoId);
    const QSqlRecord testata = c.firstRow(u"select TotImponibile, TotImposta from %1 where ID = ?"_s.arg(
                                              QLatin1String(tipo.testata.tabella)),
                                          {documentoId});
    return RiepilogaIva(RigheIvaDocumento(c, tipo, documentoId), dichiarato(testata.value(0)), dichiarato(testata.value(1)));
}

void RigheIvaDocumenti(bv::Connection& c, const TipoDocumento& tipo, const LetturaRigheIva& lettura,
                       const std::function<void(qint64, RigheDocumentoIva&)>& documentoLetto)
{
    const AliquoteIva aliquote(c);
    // Documents first, then each one's rows: the rows of a document come together, written as
    // they usually are, in their order. A statement of the archive's own: the generic query
    // layer's cost per value would exceed the reading's.
    const bool segna = !lettura.segnata.isEmpty();
    const ColonneRiga colonne(tipo);
    const QByteArray sql =
        u"with d as materialized (select ID, %1, TotImponibile, TotImposta, %9 from fattura where %2)"
        " select d.ID, d.%1, d.TotImponibile, d.TotImposta, d.Ricevuto, r.rowid, %3, %4%5 from d cross join %6 r"
        " on r.%7 = d.ID where %8"_s
            .arg(lettura.data, lettura.documenti, lettura.conto, colonne.sql, segna ? u", "_s + lettura.segnata : QString(),
                 QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata),
                 lettura.righe.isEmpty() ? u"1"_s : lettura.righe,
                 lettura.ricevuti ? u"exists (select 1 from FatturaRiepilogoIva s where s.Fattura_ID = fattura.ID) as Ricevuto"_s
                                  : u"0 as Ricevuto"_s)
            .toUtf8();
    bv::Statement st(c, sql.constData());
    st.lega(lettura.parametri);
    constexpr int kRiga = 7;
    // One document at a time, handed over once its rows are read; its buffers serve the next.
    RigheDocumentoIva documento;
    qint64 id = 0;
    bool aperto = false;
    // Each row's place among its document's, should the statement give them out of their order.
    std::vector<std::pair<qint64, bool>> ordine;  // rowid, marked
    const auto chiudi = [&] {
        if (!aperto) return;
        const auto prima = [](const auto& a, const auto& b) { return a.first < b.first; };
        if (!std::is_sorted(ordine.begin(), ordine.end(), prima)) {
            std::vector<std::pair<std::pair<qint64, bool>, RigaIva>> tutte;
            size_t r = 0, m = 0;
            for (const auto& o : ordine) tutte.push_back({o, std::move(o.second ? documento.segnate[m++] : documento.righe[r++])});
            std::sort(tutte.begin(), tutte.end(), [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
            documento.righe.clear();
            documento.segnate.clear();
            for (auto& [o, riga] : tutte) (o.second ? documento.segnate : documento.righe).push_back(std::move(riga));
        }
        documentoLetto(id, documento);
        documento.righe.clear();
        documento.segnate.clear();
        ordine.clear();
    };
    while (st.passo()) {
        std::optional<RigaIva> riga = colonne.leggi(st, kRiga);
        if (!riga) continue;
        if (!aperto || st.colInt(0) != id) {
            chiudi();
            aperto = true;
            id = st.colInt(0);
            documento.data = st.colTesto(1);
            documento.totImponibile = st.colNumero(2);
            documento.totImposta = st.colNumero(3);
            documento.ricevuto = st.colInt(4) != 0;
        }
        riga->conto = st.colInt(6);
        aliquote.completa(*riga, st.colInt(kRiga + ColonneRiga::kIva));
        riga->marca = segna ? st.colInt(kRiga + colonne.numero) : 0;
        const bool segnata = riga->marca != 0;
        ordine.emplace_back(st.colInt(5), segnata);
        (segnata ? documento.segnate : documento.righe).push_back(std::move(*riga));
    }
    chiudi();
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
