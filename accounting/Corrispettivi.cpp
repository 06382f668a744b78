#include "accounting/Corrispettivi.h"

#include "accounting/PeriodoStampa.h"

using namespace Qt::StringLiterals;

QString nonFatturatoSql(int opzione)
{
    switch (opzione) {
    case 1:
        return u"not exists (select 1 from fattdett inner join fattura on fattdett.NumFatt = fattura.ID "
               "where fattdett.Scarico_ID = Movimenti.Id and fattura.Data between ? and ?)"_s;
    case 2:
        return u"not exists (select 1 from fattdett inner join fattura on fattdett.NumFatt = fattura.ID "
               "where fattdett.RegCassa_ID = RegCassaTestata.ID and fattura.Data between ? and ?)"_s;
    default: return u"1"_s;
    }
}

TassateAltroPeriodo tassateAltroPeriodo(int opzione, const QString& righe)
{
    const QString fuori = u"tassata.Data is not null and not (tassata.Data between ? and ?)"_s;
    switch (opzione) {
    case 1:
        return {u" left join Movimenti tassata on tassata.Id = %1.Scarico_ID and tassata.Scarico = 1"_s.arg(righe), fuori};
    case 2:
        return {u" left join RegCassaTestata tassata on tassata.ID = %1.RegCassa_ID and tassata.Fiscale = 1"_s.arg(righe),
                fuori};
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
