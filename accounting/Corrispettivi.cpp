#include "accounting/Corrispettivi.h"

#include "accounting/PeriodoStampa.h"
#include "core/Arithmetic.h"
#include "documents/RiepilogoIva.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <cmath>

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

QString sqlCorrispettivi(int opzione, PeriodoIva periodo)
{
    switch (opzione) {
    case 1:
        return u"select %1, AliquotaIva, PrezzoCompleto, TotaleImponibile from Movimenti where Data between ? and ? "
               "and Scarico = 1 and %2"_s.arg(ivaRigaSql("Movimenti"), nonFatturatoSql(opzione, periodo));
    case 2:
        return u"select %1, RegCassaRighe.AliquotaIva, RegCassaRighe.PrezzoCompleto, RegCassaRighe.TotaleImponibile "
               "from RegCassaRighe inner join RegCassaTestata on RegCassaRighe.Testata_ID = RegCassaTestata.ID "
               "where RegCassaTestata.Fiscale = 1 and RegCassaTestata.Data between ? and ? and %2"_s.arg(
                   ivaRigaSql("RegCassaRighe"), nonFatturatoSql(opzione, periodo));
    default:
        return u"select %1, AliquotaIva, ifnull(Entrata, 0) - ifnull(Uscita, 0) from finanzia "
               "where Corrispettivi = 1 and Data between ? and ?"_s.arg(ivaRigaSql("finanzia"));
    }
}

std::map<qint64, CorrispettivoAliquota> CorrispettiviPerAliquota(bv::Connection& c, int opzione, PeriodoIva periodo,
                                                                 const QVariantList& limiti)
{
    const QByteArray sql = sqlCorrispettivi(opzione, periodo).toUtf8();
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
    // Added exactly per rate record and rate; worked back once per rate.
    std::map<qint64, std::map<qint64, Incasso>> incassi;
    while (q.passo()) {
        Incasso& i = incassi[q.colInt(0)][std::llround(q.colDouble(1) * 100)];
        if (q.isNull(2)) {
            i.imponibile.aggiungi(q.colDouble(3));
            i.senzaPagato = true;
        } else {
            i.pagato.aggiungi(q.colDouble(2));
            i.conPagato = true;
        }
    }
    for (const auto& [iva, perAliquota] : incassi) out[iva] = cifre(perAliquota);
    return out;
}
