#include "accounting/Corrispettivi.h"

#include "accounting/PeriodoStampa.h"
#include "core/Arithmetic.h"
#include "documents/RiepilogoIva.h"
#include "documents/RigheFatturate.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The settlement period of a stored date (text "YYYY-MM-DD …"), as SQL: "2024-11" for a month,
// "20244" for a quarter.
QString chiavePeriodo(const QString& data, PeriodoIva periodo)
{
    return periodo == PeriodoIva::Mese ? u"substr(%1, 1, 7)"_s.arg(data)
                                       : u"(substr(%1, 1, 4) || ((cast(substr(%1, 6, 2) as integer) + 2) / 3))"_s.arg(data);
}

// What a rate record's takings add at one rate: what was collected for the rows that state it,
// the taxable amount of those stored without it.
struct Incasso {
    SommaDenaro pagato, imponibile;
    bool conPagato = false, senzaPagato = false;
};

// The rate record's figures from what its rows collected, per rate (in hundredths of a percent).
CorrispettivoAliquota cifre(const std::map<qint64, Incasso>& perAliquota)
{
    std::vector<RigaIva> righe;
    for (const auto& [centesimi, i] : perAliquota) {
        const double aliquota = double(centesimi) / 100;
        if (i.conPagato) righe.push_back(RigaPagata(aliquota, i.pagato.valore()));
        if (i.senzaPagato) {
            RigaIva r;
            r.aliquota = aliquota;
            r.imponibile = i.imponibile.valore();
            if (aliquota > 0) r.imposta = (r.imponibile * 0.01) * aliquota;
            righe.push_back(r);
        }
    }
    const RiepilogoIva r = RiepilogaIva(righe);
    return {r.imponibile, r.imposta};
}

// Below the sums' last unit is nothing (a whole row billed, worked back and forth).
constexpr double kNulla = 5e-10;

double lordo(qint64 aliquota) { return 1 + double(aliquota) / 10000; }

// A row of a sale: what it collected (VAT included), or its taxable amount when stored without it.
struct RigaVendita {
    qint64 id = 0, iva = 0, aliquota = 0;  // rate in hundredths of a percent
    qint64 articolo = 0;
    QString natura;  // of a 0 % row: an exempt sale is not a non-subject one
    bool pagato = false;
    double importo = 0, quantita = 0;
    // Its unit price to four decimals as stored, and as an invoice taking it in works it back from
    // what was collected; its discount.
    qint64 prezzo = 0, prezzoDalPagato = 0;
    double sconto = 0;
    double resto = 0, quantitaResto = 0;  // what no invoice row has taken of it
};

// An invoice row that names a sale: the sale's row it bills (0 when it names none: written before
// rows were named), its rate, what it charges as paid (none when it charges none), its own taxable
// amount (quantity × price less its discount), whether it is of the sale's own settlement period,
// its article, at 0 % its nature, its quantity, its invoice, its unit price to four decimals and
// its discount.
struct RigaFatturata {
    qint64 riga = 0, vendita = 0, rigaVendita = 0, aliquota = 0;
    std::optional<double> pagato;
    double imponibile = 0;
    bool stessoPeriodo = false;
    qint64 articolo = 0;
    QString natura;
    double quantita = 0;
    qint64 fattura = 0, prezzo = 0;
    double sconto = 0;
};

qint64 quattroDecimali(double prezzo) { return std::llround(prezzo * 10000); }

// The nature of each rate record, read once.
std::map<qint64, QString> natureIva(bv::Connection& c)
{
    bv::Statement q(c, "select ID, ifnull(Pa_Natura_Codice, '') from Iva");
    std::map<qint64, QString> out;
    while (q.passo()) out[q.colInt(0)] = q.colTesto(1);
    return out;
}

QString natura(const std::map<qint64, QString>& nature, qint64 iva, qint64 aliquota)
{
    const auto n = nature.find(iva);
    return aliquota == 0 && n != nature.end() ? n->second : QString();
}

// What the invoice row bills of the sale's row, in the row's terms: at the row's rate what it
// charges; at another rate the goods it bills, valued at the row's rate.
double fatturato(const RigaVendita& v, const RigaFatturata& f)
{
    if (f.aliquota == v.aliquota && f.pagato) return v.pagato ? *f.pagato : *f.pagato / lordo(v.aliquota);
    return v.pagato ? f.imponibile * lordo(v.aliquota) : f.imponibile;
}

// Takes what is billed off the row, never more than it has left nor of the other sign; returns
// what was taken.
double prendi(RigaVendita& v, double importo)
{
    double preso = v.resto >= 0 ? std::clamp(importo, 0.0, v.resto) : std::clamp(importo, v.resto, 0.0);
    if (std::abs(v.resto - preso) < kNulla) preso = v.resto;
    v.resto -= preso;
    return preso;
}

void aggiungiPresa(TassateCorrispettivi::Presa& p, const RigaVendita& v, double importo)
{
    TassateCorrispettivi::Presa::Parte& parte = p.perAliquota[v.aliquota];
    (v.pagato ? parte.pagato : parte.imponibile) += importo;
}

// Below this a quantity is none.
constexpr double kNessuna = 5e-7;

// What an invoice row bills of a row whose whole quantity it takes: at another rate its goods are
// valued from a unit price of four decimals, so a fraction of a cent off what the row collected is
// the row itself.
double tutta(const RigaVendita& v, double importo, bool quantitaIntera)
{
    return quantitaIntera && std::abs(v.resto - importo) < 0.005 ? v.resto : importo;
}

using Presa = TassateCorrispettivi::Presa;

// How an invoice row finds the sale's rows it bills: the row it names; one written before rows were
// named, its article's rows, else, without an article, the rows at its rate (a 0 % row only those
// of its nature).
enum class Via : quint8 { Legame, Articolo, Aliquota };

// Which invoice rows take: those of the sale's own settlement period alone (what the takings keep),
// or every one.
enum class Quali : quint8 { StessoPeriodo, Tutte };

// Whether the sale's row is the one the invoice row was copied from: the same article, rate (at 0 %
// nature), unit price to four decimals (as the till stored it, or as the invoice worked it back
// from what was collected) and discount.
bool copiata(const RigaVendita& v, const RigaFatturata& f)
{
    return v.articolo == f.articolo && v.aliquota == f.aliquota && v.natura == f.natura &&
           (f.prezzo == v.prezzo || f.prezzo == v.prezzoDalPagato) && std::abs(v.sconto - f.sconto) < 0.005;
}

// An invoice row taking what it bills off the sale's rows: those it was copied from first, then the
// others it may bill; how much it still has to take (a quantity for an article, else what it
// charges, VAT included), what it took and of which rows.
struct Passo {
    const RigaFatturata* f;
    Via via;
    std::vector<RigaVendita*> copiate, altre;
    double resta = 0;
    Presa presa;
    std::vector<qint64> righe;
};

// The whole of what the row bills off the one row of the sale it may bill, whatever rate it gave it:
// never more than the row has left; what it bills beyond is beyond the sale.
void prendiUnica(Passo& p, RigaVendita& v)
{
    const RigaFatturata& f = *p.f;
    const bool quantitaIntera = std::abs(f.quantita) + kNessuna >= std::abs(v.quantitaResto);
    const double importo = tutta(v, fatturato(v, f), quantitaIntera), preso = prendi(v, importo);
    v.quantitaResto = quantitaIntera ? 0 : v.quantitaResto - f.quantita;
    aggiungiPresa(p.presa, v, preso);
    p.presa.intera = f.aliquota == v.aliquota && std::abs(importo - preso) < kNulla;
    p.righe.push_back(v.id);
    p.resta = 0;
}

// Its article's rows, each for the quantity it has left, at the row's own rate, in the row's terms.
void prendiQuantita(Passo& p, const std::vector<RigaVendita*>& righe)
{
    const RigaFatturata& f = *p.f;
    const double segno = f.quantita < 0 ? -1 : 1, quantita = std::abs(f.quantita);
    for (RigaVendita* v : righe) {
        if (p.resta < kNessuna) break;
        const double ha = v->quantitaResto * segno;
        if (ha < kNessuna) continue;
        const double q = std::min(p.resta, ha);
        const double importo = tutta(*v, fatturato(*v, f) * (q / quantita), q + kNessuna >= ha);
        const double preso = prendi(*v, importo);
        v->quantitaResto -= q * segno;
        p.resta -= q;
        aggiungiPresa(p.presa, *v, preso);
        p.presa.intera = p.presa.intera && f.aliquota == v->aliquota && std::abs(importo - preso) < kNulla;
        p.righe.push_back(v->id);
    }
}

// What it charges, VAT included, met by each row at its rate in the row's terms.
void prendiImporto(Passo& p, const std::vector<RigaVendita*>& righe)
{
    for (RigaVendita* v : righe) {
        if (std::abs(p.resta) < kNulla) break;
        const double l = v->pagato ? 1 : lordo(v->aliquota);
        const double preso = prendi(*v, p.resta / l);
        aggiungiPresa(p.presa, *v, preso);
        p.resta -= preso * l;
        if (std::abs(preso) >= kNulla) p.righe.push_back(v->id);
        if (std::abs(v->resto) < kNulla) v->quantitaResto = 0;
    }
}

// One turn of invoice rows: those that name their row take it, then those written before rows were
// named take the rows they were copied from, then what they still bill from their other rows. Of
// rows alike, one of the same quantity comes first, then one no invoice row names, then the
// receipt's order.
void salda(std::vector<RigaVendita>& righe, const std::vector<const RigaFatturata*>& turno, const std::set<qint64>& nominate,
           std::map<qint64, Presa>* prese, std::map<qint64, std::vector<qint64>>* toccate)
{
    std::vector<Passo> passi;
    for (const RigaFatturata* f : turno) {
        Passo p{f, f->rigaVendita != 0 ? Via::Legame : f->articolo != 0 ? Via::Articolo : Via::Aliquota, {}, {}};
        for (RigaVendita& v : righe) {
            if (p.via == Via::Legame ? v.id == f->rigaVendita : copiata(v, *f)) p.copiate.push_back(&v);
            else if (p.via == Via::Articolo ? v.articolo == f->articolo
                     : p.via == Via::Aliquota ? v.aliquota == f->aliquota && (f->aliquota != 0 || v.natura == f->natura)
                                              : false)
                p.altre.push_back(&v);
        }
        const auto ordine = [&](const RigaVendita* a, const RigaVendita* b) {
            const auto chiave = [&](const RigaVendita* v) {
                // A receipt's row taken into an invoice keeps its article: one without bills the
                // quick rows first.
                return std::tuple(p.via == Via::Aliquota && v->articolo != 0, std::abs(v->quantita - f->quantita) >= kNessuna,
                                  nominate.contains(v->id), v->id);
            };
            return chiave(a) < chiave(b);
        };
        std::sort(p.copiate.begin(), p.copiate.end(), ordine);
        std::sort(p.altre.begin(), p.altre.end(), ordine);
        p.resta = p.via == Via::Articolo ? std::abs(f->quantita)
                  : p.via == Via::Aliquota ? f->pagato.value_or(f->imponibile * lordo(f->aliquota))
                                           : 0;
        passi.push_back(std::move(p));
    }
    std::stable_partition(passi.begin(), passi.end(), [](const Passo& p) { return p.via == Via::Legame; });
    for (bool copiate : {true, false})
        for (Passo& p : passi) {
            const std::vector<RigaVendita*>& lista = copiate ? p.copiate : p.altre;
            if (lista.empty()) continue;
            if (p.via != Via::Aliquota && p.copiate.size() + p.altre.size() == 1) prendiUnica(p, *lista.front());
            else if (p.via == Via::Articolo) prendiQuantita(p, lista);
            else prendiImporto(p, lista);
        }
    for (Passo& p : passi) {
        const RigaFatturata& f = *p.f;
        const double addebitato = f.pagato.value_or(f.imponibile);
        if (p.via == Via::Aliquota) p.presa.intera = std::abs(p.resta) < kNulla;
        else if (p.copiate.empty() && p.altre.empty())
            // A row the sale does not hold: what the invoice row bills is beyond the sale.
            p.presa.intera = std::abs(addebitato) < kNulla;
        else if (p.via == Via::Articolo && p.copiate.size() + p.altre.size() > 1 &&
                 (std::abs(f.quantita) < kNessuna ? std::abs(addebitato) >= kNulla : p.resta >= kNessuna))
            p.presa.intera = false;
        if (prese && !f.stessoPeriodo) (*prese)[f.riga] = p.presa;
        if (toccate && p.via != Via::Legame) (*toccate)[f.riga] = std::move(p.righe);
    }
}

// The invoice rows of a sale take what they bill of its rows: those of the sale's own settlement
// period first, together, then those of each later invoice in the order of their dates, each
// taking only what the earlier ones left; so what a period's invoices took never changes with a
// later one. What the rows keep is the takings'; what each row of another period took goes to
// `prese`, and the sale rows each row written before rows were named took anything of go to
// `toccate`.
void ripartisci(std::vector<RigaVendita>& righe, const std::vector<RigaFatturata>& fatturate, Quali quali,
                std::map<qint64, Presa>* prese, std::map<qint64, std::vector<qint64>>* toccate = nullptr)
{
    std::sort(righe.begin(), righe.end(), [](const RigaVendita& a, const RigaVendita& b) { return a.id < b.id; });
    for (RigaVendita& v : righe) {
        v.resto = v.importo;
        v.quantitaResto = v.quantita;
    }
    std::set<qint64> nominate;
    for (const RigaFatturata& f : fatturate)
        if (f.rigaVendita != 0) nominate.insert(f.rigaVendita);
    // In the order the statement gives: the sale's own period first, then by date.
    std::vector<std::vector<const RigaFatturata*>> turni;
    for (const RigaFatturata& f : fatturate) {
        if (quali == Quali::StessoPeriodo && !f.stessoPeriodo) continue;
        const RigaFatturata* ultima = turni.empty() ? nullptr : turni.back().back();
        if (!ultima || ultima->stessoPeriodo != f.stessoPeriodo || (!f.stessoPeriodo && ultima->fattura != f.fattura))
            turni.emplace_back();
        turni.back().push_back(&f);
    }
    for (const auto& turno : turni) salda(righe, turno, nominate, prese, toccate);
}

// The invoice rows that name a sale of the source, as SQL: its key, the sale's, the sale's row it
// bills, its rate, what it charges as paid (null when it charges none), its taxable amount,
// whether it is of the sale's settlement period, its article, its rate record, its quantity, its
// invoice, its unit price and its discount; `dove` selects
// them over the sale `v` and the invoice `fattura`, of the source's sales (`tutte`: any receipt,
// fiscal or not). The rows are found by the link's index: the statistics of a column mostly empty
// would have the planner walk every invoice for each sale.
QString sqlFatturate(int opzione, PeriodoIva periodo, const QString& dove, bool tutte = false)
{
    const bool scarichi = opzione == 1;
    return u"select r.IDX, v.%1, %2, ifnull(r.AliquotaIva, 0), %3, %4, %5 = %6, ifnull(r.Articolo_ID, 0), %12, ifnull(r.Um, 0),"
           " fattura.ID, ifnull(r.ValoreUnitario, 0), ifnull(r.Sconto, 0) from fattdett r indexed by %7 inner join fattura on r.NumFatt = fattura.ID inner join %8 v on r.%9 = v.%1"
           " where %10 and (%11)"
           " order by 7 desc, fattura.Data, fattura.ID, r.IDX"_s.arg(
               scarichi ? u"Id"_s : u"ID"_s, scarichi ? u"r.Scarico_ID"_s : u"ifnull(r.RegCassaRiga_ID, 0)"_s,
               PagatoRigaSql(fatturaVendita()), importoVenditaSql("r"), chiavePeriodo(u"fattura.Data"_s, periodo),
               chiavePeriodo(u"v.Data"_s, periodo), scarichi ? u"ix_fattdett_Scarico_ID"_s : u"ix_fattdett_RegCassa_ID"_s,
               scarichi ? u"Movimenti"_s : u"RegCassaTestata"_s, scarichi ? u"Scarico_ID"_s : u"RegCassa_ID"_s,
               scarichi ? u"v.Scarico = 1"_s : tutte ? u"1"_s : u"v.Fiscale = 1"_s, dove, ivaRigaSql("r"));
}

// The rows the statement gives, by sale.
std::map<qint64, std::vector<RigaFatturata>> leggiFatturate(bv::Connection& c, const QString& sql, const QVariantList& p,
                                                            const std::map<qint64, QString>& nature)
{
    const QByteArray testo = sql.toUtf8();
    bv::Statement f(c, testo.constData());
    f.lega(p);
    std::map<qint64, std::vector<RigaFatturata>> out;
    while (f.passo()) {
        RigaFatturata r{f.colInt(0), f.colInt(1), f.colInt(2), std::llround(f.colDouble(3) * 100), f.colNumero(4),
                        f.colDouble(5), f.colInt(6) != 0, f.colInt(7)};
        r.natura = natura(nature, f.colInt(8), r.aliquota);
        r.quantita = f.colDouble(9);
        r.fattura = f.colInt(10);
        r.prezzo = quattroDecimali(f.colDouble(11));
        r.sconto = f.colDouble(12);
        out[r.vendita].push_back(r);
    }
    return out;
}

// A sale's row as read from a statement whose columns from `iva` are its rate record, rate, what
// was collected and taxable amount, and whose columns from `chiave` are the row's key, article,
// quantity, unit price and discount.
RigaVendita rigaVendita(const bv::Statement& q, int iva, int chiave, const std::map<qint64, QString>& nature)
{
    RigaVendita v;
    v.id = q.colInt(chiave);
    v.articolo = q.colInt(chiave + 1);
    v.quantita = q.colDouble(chiave + 2);
    v.iva = q.colInt(iva);
    v.aliquota = std::llround(q.colDouble(iva + 1) * 100);
    v.pagato = !q.isNull(iva + 2);
    v.importo = q.colDouble(v.pagato ? iva + 2 : iva + 3);
    v.natura = natura(nature, v.iva, v.aliquota);
    v.prezzo = v.prezzoDalPagato = quattroDecimali(q.colDouble(chiave + 3));
    v.sconto = q.colDouble(chiave + 4);
    // As an invoice takes the row in: the price as charged, from what was collected.
    const double netto = v.quantita * (v.sconto > 0 ? 1 - v.sconto / 100 : 1);
    if (v.pagato && v.importo != 0 && netto != 0) v.prezzoDalPagato = quattroDecimali(v.importo / lordo(v.aliquota) / netto);
    return v;
}

// The sales `vendite` selects (SQL over the sale `v` with the parameters `p`), each with its rows
// and every invoice row that names it; of receipts, `tutte` takes those not fiscal too.
struct Vendite {
    std::map<qint64, std::vector<RigaFatturata>> fatturate;
    std::map<qint64, std::vector<RigaVendita>> righe;
};
Vendite leggiVendite(bv::Connection& c, int opzione, PeriodoIva periodo, const QString& vendite, const QVariantList& p,
                     bool tutte = false)
{
    const auto nature = natureIva(c);
    Vendite out;
    out.fatturate = leggiFatturate(c, sqlFatturate(opzione, periodo, vendite, tutte), p, nature);
    const QString righeVendite =
        opzione == 1 ? u"select %1, AliquotaIva, PrezzoCompleto, TotaleImponibile, v.Id, v.Id, 0, ifnull(v.Um, 0), 0, 0"
                       " from Movimenti v where v.Scarico = 1 and "_s.arg(ivaRigaSql("v"))
                     : u"select %1, r.AliquotaIva, r.PrezzoCompleto, r.TotaleImponibile, v.ID, r.Id, ifnull(r.Articolo_ID, 0),"
                       " ifnull(r.Um, 0), ifnull(r.ValoreUnitario, 0), ifnull(r.Sconto, 0) from RegCassaTestata v inner join RegCassaRighe r on r.Testata_ID = v.ID where %2 and "_s
                           .arg(ivaRigaSql("r"), tutte ? u"1"_s : u"v.Fiscale = 1"_s);
    const QByteArray sql = (righeVendite + vendite).toUtf8();
    bv::Statement q(c, sql.constData());
    q.lega(p);
    while (q.passo()) out.righe[q.colInt(4)].push_back(rigaVendita(q, 0, 5, nature));
    return out;
}

// Whether invoice row `fatturata`, naming its receipt alone, billed the receipt's row `riga`: the
// rows the takings match it with, whatever the takings' source.
bool rigaScontrinoPresa(bv::Connection& c, qint64 fatturata, qint64 riga)
{
    const Vendite v = leggiVendite(c, 2, PeriodoIvaDitta(c), u"v.ID = (select RegCassa_ID from fattdett where IDX = ?)"_s,
                                   {fatturata}, true);
    std::map<qint64, std::vector<qint64>> toccate;
    for (const auto& [vendita, suoRighe] : v.fatturate) {
        std::vector<RigaVendita> righe = v.righe.contains(vendita) ? v.righe.at(vendita) : std::vector<RigaVendita>{};
        ripartisci(righe, suoRighe, Quali::Tutte, nullptr, &toccate);
    }
    const auto t = toccate.find(fatturata);
    return t != toccate.end() && std::find(t->second.begin(), t->second.end(), riga) != t->second.end();
}

}  // namespace

void RegistraGuardiaConCorrispettivi() { RegistraGuardiaRigheFatturate(rigaScontrinoPresa); }

PeriodoIva PeriodoIvaDitta(bv::Connection& c)
{
    return c.scalar(u"select ifnull(ChiusuraIvaMensile, 0) from opzioni limit 1"_s).toInt() != 0 ? PeriodoIva::Mese
                                                                                                 : PeriodoIva::Trimestre;
}

QString nonFatturatoSql(int opzione, PeriodoIva periodo)
{
    // The rows are found by the link's index: the statistics of a column mostly empty would
    // have the planner walk every invoice for each unloading.
    switch (opzione) {
    case 1:
        return u"not exists (select 1 from fattdett indexed by ix_fattdett_Scarico_ID inner join fattura "
               "on fattdett.NumFatt = fattura.ID where fattdett.Scarico_ID = Movimenti.Id and %1 = %2)"_s.arg(
                   chiavePeriodo(u"fattura.Data"_s, periodo), chiavePeriodo(u"Movimenti.Data"_s, periodo));
    case 2:
        return u"not exists (select 1 from fattdett indexed by ix_fattdett_RegCassa_ID inner join fattura "
               "on fattdett.NumFatt = fattura.ID where fattdett.RegCassa_ID = RegCassaTestata.ID and %1 = %2)"_s.arg(
                   chiavePeriodo(u"fattura.Data"_s, periodo), chiavePeriodo(u"RegCassaTestata.Data"_s, periodo));
    default: return u"1"_s;
    }
}

QString tassataAltroPeriodoSql(int opzione, const QString& righe, PeriodoIva periodo)
{
    // Looked up only for the rows that name a sale of the takings: most name none.
    const auto altroPeriodo = [&](const char* colonna, const char* tabella, const char* chiave, const char* filtro) {
        return u"iif(ifnull(%1.%2, 0) = 0, 0, ifnull((select %3 <> %4 from %5 t, fattura f where t.%6 = %1.%2 and t.%7 "
               "and f.ID = %1.NumFatt), 0))"_s.arg(righe, QLatin1String(colonna), chiavePeriodo(u"t.Data"_s, periodo),
                                                   chiavePeriodo(u"f.Data"_s, periodo), QLatin1String(tabella),
                                                   QLatin1String(chiave), QLatin1String(filtro));
    };
    switch (opzione) {
    case 1: return altroPeriodo("Scarico_ID", "Movimenti", "Id", "Scarico = 1");
    case 2: return altroPeriodo("RegCassa_ID", "RegCassaTestata", "ID", "Fiscale = 1");
    default: return {};
    }
}

QString sqlCorrispettivi(int opzione)
{
    switch (opzione) {
    case 1:
        return u"select %1, AliquotaIva, PrezzoCompleto, TotaleImponibile, Id, Id, 0, ifnull(Um, 0), 0, 0 from Movimenti where Data between ? and ? "
               "and Scarico = 1"_s.arg(ivaRigaSql("Movimenti"));
    case 2:
        return u"select %1, RegCassaRighe.AliquotaIva, RegCassaRighe.PrezzoCompleto, RegCassaRighe.TotaleImponibile, "
               "RegCassaTestata.ID, RegCassaRighe.Id, ifnull(RegCassaRighe.Articolo_ID, 0), ifnull(RegCassaRighe.Um, 0), "
               "ifnull(RegCassaRighe.ValoreUnitario, 0), ifnull(RegCassaRighe.Sconto, 0) from RegCassaRighe inner join "
               "RegCassaTestata on RegCassaRighe.Testata_ID = RegCassaTestata.ID where RegCassaTestata.Fiscale = 1 and RegCassaTestata.Data between ? and ?"
               // A generic row still without its price (the till's quick entry left or never
               // finished) charged nothing on the receipt, so collected nothing.
               " and not (RegCassaRighe.PrezzoCompleto is null and ifnull(RegCassaRighe.TipoRiga, '') = 'A'"
               " and ifnull(RegCassaRighe.Articolo_ID, 0) = 0)"_s.arg(ivaRigaSql("RegCassaRighe"));
    default:
        return u"select %1, AliquotaIva, ifnull(Entrata, 0) - ifnull(Uscita, 0) from finanzia "
               "where Corrispettivi = 1 and Data between ? and ?"_s.arg(ivaRigaSql("finanzia"));
    }
}

std::map<qint64, CorrispettivoAliquota> CorrispettiviPerAliquota(bv::Connection& c, int opzione, PeriodoIva periodo,
                                                                 const QVariantList& limiti)
{
    const QByteArray sql = sqlCorrispettivi(opzione).toUtf8();
    bv::Statement q(c, sql.constData());
    q.lega(limiti);
    std::map<qint64, CorrispettivoAliquota> out;
    if (opzione != 1 && opzione != 2) {
        // A cash-book entry includes VAT, taken out entry by entry; at rate 0 it is turnover
        // without VAT, its whole amount.
        while (q.passo()) {
            const double aliquota = q.colDouble(1), importo = q.colDouble(2);
            CorrispettivoAliquota& s = out[q.colInt(0)];
            const double imponibile = aliquota > 0 ? ScorporaPrezzoUnitario(1, importo, aliquota, 0, 0, 0, 0) : importo;
            s.imponibile += imponibile;
            if (aliquota > 0) s.imposta += ArrotondaDueDecimali(aliquota * (imponibile * 0.01));
        }
        for (auto& [iva, s] : out) s = {ArrotondaDueDecimali(s.imponibile), ArrotondaDueDecimali(s.imposta)};
        return out;
    }
    // What the invoices of each sale's own period bill of it, beside the rows those of the others
    // name: few sales are invoiced.
    const auto nature = natureIva(c);
    const auto fatturate = leggiFatturate(c, sqlFatturate(opzione, periodo, u"v.Data between ? and ?"_s), limiti, nature);
    // Added exactly per rate record and rate; worked back once per rate. A sale some invoice
    // bills is gathered first, then what the invoices left of its rows is added.
    std::map<qint64, std::map<qint64, Incasso>> incassi;
    const auto aggiungi = [&](const RigaVendita& v, double importo) {
        Incasso& i = incassi[v.iva][v.aliquota];
        (v.pagato ? i.pagato : i.imponibile).aggiungi(importo);
        (v.pagato ? i.conPagato : i.senzaPagato) = true;
    };
    std::map<qint64, std::vector<RigaVendita>> vendite;
    while (q.passo()) {
        const RigaVendita v = rigaVendita(q, 0, 5, nature);
        if (fatturate.contains(q.colInt(4))) vendite[q.colInt(4)].push_back(v);
        else aggiungi(v, v.importo);
    }
    for (auto& [vendita, righe] : vendite) {
        ripartisci(righe, fatturate.at(vendita), Quali::StessoPeriodo, nullptr);
        for (const RigaVendita& v : righe)
            if (std::abs(v.resto) >= kNulla) aggiungi(v, v.resto);
    }
    for (const auto& [iva, perAliquota] : incassi) out[iva] = cifre(perAliquota);
    return out;
}

TassateCorrispettivi::TassateCorrispettivi(bv::Connection& c, int opzione, PeriodoIva periodo, const std::vector<qint64>& righe)
{
    if (righe.empty() || (opzione != 1 && opzione != 2)) return;
    QStringList chiavi;
    for (qint64 r : righe) chiavi << QString::number(r);
    const QVariantList lista{u"["_s + chiavi.join(u',') + u']'};
    // The sales the rows bill, each with every invoice row that names it.
    const QString vendite = u"v.%1 in (select %2 from fattdett where IDX in (select value from json_each(?)))"_s.arg(
        opzione == 1 ? u"Id"_s : u"ID"_s, opzione == 1 ? u"Scarico_ID"_s : u"RegCassa_ID"_s);
    const Vendite v = leggiVendite(c, opzione, periodo, vendite, lista);
    for (const auto& [vendita, suoRighe] : v.fatturate) {
        std::vector<RigaVendita> righeVendita = v.righe.contains(vendita) ? v.righe.at(vendita) : std::vector<RigaVendita>{};
        ripartisci(righeVendita, suoRighe, Quali::Tutte, &m_prese);
    }
}

std::optional<CorrispettivoAliquota> TassateCorrispettivi::dichiarato(const std::vector<qint64>& righe) const
{
    std::map<qint64, Incasso> perAliquota;
    bool intere = true;
    for (qint64 riga : righe) {
        const auto p = m_prese.find(riga);
        if (p == m_prese.end()) {
            intere = false;
            continue;
        }
        intere = intere && p->second.intera;
        for (const auto& [aliquota, parte] : p->second.perAliquota) {
            Incasso& i = perAliquota[aliquota];
            i.pagato.aggiungi(parte.pagato);
            i.imponibile.aggiungi(parte.imponibile);
            i.conPagato = i.conPagato || parte.pagato != 0;
            i.senzaPagato = i.senzaPagato || parte.imponibile != 0;
        }
    }
    if (intere) return std::nullopt;
    return cifre(perAliquota);
}
