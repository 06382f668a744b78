#include "accounting/Corrispettivi.h"

#include "accounting/PeriodoStampa.h"
#include "core/Arithmetic.h"
#include "documents/RiepilogoIva.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <algorithm>
#include <cmath>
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

// A part of a sale at one rate record and rate: what was collected (VAT included), or the taxable
// amount of rows stored without it.
struct ParteVendita {
    qint64 iva, aliquota;  // rate in hundredths of a percent
    bool pagato;
    SommaDenaro importo;
};

// What an invoice row bills at a rate: what it charges as paid, else its taxable amount.
struct Fatturato {
    SommaDenaro pagato, imponibile;
};

// What stays of a part of a sale once its invoices billed `fatturato` of it, which is lowered by
// what the part takes: never more than the part, nor of the other sign.
double resto(double incassato, double& fatturato)
{
    const double r = incassato - fatturato;
    const double tenuto = incassato >= 0 ? std::clamp(r, 0.0, incassato) : std::clamp(r, incassato, 0.0);
    fatturato -= incassato - tenuto;
    return tenuto;
}

// The invoice rows of a sale's own settlement period that name a sale of the period: the sale,
// the row's rate, what it charges as paid (null when it charges none) and its taxable amount.
// The rows are found by the link's index: the statistics of a column mostly empty would have the
// planner walk every invoice for each sale.
QString sqlFatturato(int opzione, PeriodoIva periodo)
{
    const QString righe = u"%1, ifnull(r.AliquotaIva, 0), %2, %3 from fattdett r indexed by %4 inner join fattura "
                          "on r.NumFatt = fattura.ID"_s;
    const QString pagato = PagatoRigaSql(fatturaVendita()), importo = importoVenditaSql("r");
    if (opzione == 1)
        return u"select "_s + righe.arg(u"v.Id"_s, pagato, importo, u"ix_fattdett_Scarico_ID"_s) +
               u" inner join Movimenti v on r.Scarico_ID = v.Id where v.Scarico = 1 and v.Data between ? and ? and %1 = %2"_s.arg(
                   chiavePeriodo(u"fattura.Data"_s, periodo), chiavePeriodo(u"v.Data"_s, periodo));
    return u"select "_s + righe.arg(u"v.ID"_s, pagato, importo, u"ix_fattdett_RegCassa_ID"_s) +
           u" inner join RegCassaTestata v on r.RegCassa_ID = v.ID where v.Fiscale = 1 and v.Data between ? and ? and %1 = %2"_s.arg(
               chiavePeriodo(u"fattura.Data"_s, periodo), chiavePeriodo(u"v.Data"_s, periodo));
}

}  // namespace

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
        return u"select %1, AliquotaIva, PrezzoCompleto, TotaleImponibile, Id from Movimenti where Data between ? and ? "
               "and Scarico = 1"_s.arg(ivaRigaSql("Movimenti"));
    case 2:
        return u"select %1, RegCassaRighe.AliquotaIva, RegCassaRighe.PrezzoCompleto, RegCassaRighe.TotaleImponibile, "
               "RegCassaTestata.ID from RegCassaRighe inner join RegCassaTestata on RegCassaRighe.Testata_ID = RegCassaTestata.ID "
               "where RegCassaTestata.Fiscale = 1 and RegCassaTestata.Data between ? and ?"_s.arg(ivaRigaSql("RegCassaRighe"));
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
    // What the invoices of each sale's own period bill of it, per rate: few sales are invoiced.
    std::map<qint64, std::map<qint64, Fatturato>> fatturati;
    {
        const QByteArray fatturato = sqlFatturato(opzione, periodo).toUtf8();
        bv::Statement f(c, fatturato.constData());
        f.lega(limiti);
        while (f.passo()) {
            Fatturato& x = fatturati[f.colInt(0)][std::llround(f.colDouble(1) * 100)];
            if (const auto pagato = f.colNumero(2)) x.pagato.aggiungi(*pagato);
            else x.imponibile.aggiungi(f.colDouble(3));
        }
    }
    // Added exactly per rate record and rate; worked back once per rate. A sale some invoice
    // bills is gathered first, then what the invoices left of it is added.
    std::map<qint64, std::map<qint64, Incasso>> incassi;
    std::map<qint64, std::vector<ParteVendita>> fatturate;
    const auto aggiungi = [&](qint64 iva, qint64 aliquota, bool pagato, double importo) {
        Incasso& i = incassi[iva][aliquota];
        (pagato ? i.pagato : i.imponibile).aggiungi(importo);
        (pagato ? i.conPagato : i.senzaPagato) = true;
    };
    while (q.passo()) {
        const qint64 iva = q.colInt(0), aliquota = std::llround(q.colDouble(1) * 100);
        const bool pagato = !q.isNull(2);
        const double importo = q.colDouble(pagato ? 2 : 3);
        const auto fatturata = fatturati.find(q.colInt(4));
        if (fatturata == fatturati.end()) {
            aggiungi(iva, aliquota, pagato, importo);
            continue;
        }
        std::vector<ParteVendita>& parti = fatturate[fatturata->first];
        auto p = std::find_if(parti.begin(), parti.end(), [&](const ParteVendita& x) {
            return x.iva == iva && x.aliquota == aliquota && x.pagato == pagato;
        });
        if (p == parti.end()) p = parti.insert(parti.end(), ParteVendita{iva, aliquota, pagato, {}});
        p->importo.aggiungi(importo);
    }
    for (const auto& [vendita, parti] : fatturate) {
        // What the invoices billed at each rate, VAT included: a row charging no paid amount adds
        // its taxable amount with the VAT on it.
        std::map<qint64, double> daTogliere;
        for (const auto& [aliquota, f] : fatturati[vendita])
            daTogliere[aliquota] = f.pagato.valore() + f.imponibile.valore() * (1 + double(aliquota) / 10000);
        for (const ParteVendita& p : parti) {
            double& fatturato = daTogliere[p.aliquota];
            // A part kept as taxable amount meets what was billed without its VAT.
            const double lordo = p.pagato ? 1 : 1 + double(p.aliquota) / 10000;
            double senzaIva = fatturato / lordo;
            const double tenuto = resto(p.importo.valore(), senzaIva);
            fatturato = senzaIva * lordo;
            // Below the sums' last unit is nothing left (a whole part billed, worked back and forth).
            if (std::abs(tenuto) >= 5e-10) aggiungi(p.iva, p.aliquota, p.pagato, tenuto);
        }
    }
    for (const auto& [iva, perAliquota] : incassi) out[iva] = cifre(perAliquota);
    return out;
}
