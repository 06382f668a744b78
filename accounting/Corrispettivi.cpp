#include "accounting/Corrispettivi.h"

#include "accounting/PeriodoStampa.h"

using namespace Qt::StringLiterals;

QString nonFatturatoSql(int opzione)
{
    // The rows are found by the link's index: the statistics of a column mostly empty would
    // have the planner walk every invoice of the period for each unloading.
    switch (opzione) {
    case 1:
        return u"not exists (select 1 from fattdett indexed by ix_fattdett_Scarico_ID inner join fattura "
               "on fattdett.NumFatt = fattura.ID where fattdett.Scarico_ID = Movimenti.Id and fattura.Data between ? and ?)"_s;
    case 2:
        return u"not exists (select 1 from fattdett indexed by ix_fattdett_RegCassa_ID inner join fattura "
               "on fattdett.NumFatt = fattura.ID where fattdett.RegCassa_ID = RegCassaTestata.ID and fattura.Data between ? and ?)"_s;
    default: return u"1"_s;
    }
}

QString tassataAltroPeriodoSql(int opzione, const QString& righe)
{
    // Looked up only for the rows that name a sale of the takings: most name none.
    switch (opzione) {
    case 1:
        return u"iif(ifnull(%1.Scarico_ID, 0) = 0, 0, ifnull((select not (t.Data between ? and ?) from Movimenti t "
               "where t.Id = %1.Scarico_ID and t.Scarico = 1), 0))"_s.arg(righe);
    case 2:
        return u"iif(ifnull(%1.RegCassa_ID, 0) = 0, 0, ifnull((select not (t.Data between ? and ?) from RegCassaTestata t "
               "where t.ID = %1.RegCassa_ID and t.Fiscale = 1), 0))"_s.arg(righe);
    default: return {};
    }
}

QString sqlCorrispettivi(int opzione)
{
    switch (opzione) {
    case 1:
        return u"select %1, TotaleImponibile, AliquotaIva from Movimenti where Data between ? and ? and Scarico = 1 "
               "and %2"_s.arg(ivaRigaSql("Movimenti"), nonFatturatoSql(opzione));
    case 2:
        return u"select %1, RegCassaRighe.TotaleImponibile, RegCassaRighe.AliquotaIva from RegCassaRighe "
               "inner join RegCassaTestata on RegCassaRighe.Testata_ID = RegCassaTestata.ID "
               "where RegCassaTestata.Fiscale = 1 and RegCassaTestata.Data between ? and ? and %2"_s.arg(
                   ivaRigaSql("RegCassaRighe"), nonFatturatoSql(opzione));
    default:
        return u"select %1, ifnull(Entrata, 0) - ifnull(Uscita, 0), AliquotaIva from finanzia "
               "where Corrispettivi = 1 and Data between ? and ?"_s.arg(ivaRigaSql("finanzia"));
    }
}

QVariantList parametriCorrispettivi(int opzione, const QVariantList& limiti)
{
    return opzione == 1 || opzione == 2 ? limiti + limiti : limiti;
}

bool corrispettiviIvati(int opzione)
{
    return opzione != 1 && opzione != 2;
}
