#include "accounting/Corrispettivi.h"

#include "accounting/PeriodoStampa.h"

using namespace Qt::StringLiterals;

QString sqlCorrispettivi(int opzione)
{
    switch (opzione) {
    case 1:
        return u"select %1, TotaleImponibile, AliquotaIva from Movimenti where Data between ? and ? and Scarico = 1 "
               "and not exists (select 1 from fattdett where fattdett.Scarico_ID = Movimenti.Id)"_s.arg(ivaRigaSql("Movimenti"));
    case 2:
        return u"select %1, RegCassaRighe.TotaleImponibile, RegCassaRighe.AliquotaIva from RegCassaRighe "
               "inner join RegCassaTestata on RegCassaRighe.Testata_ID = RegCassaTestata.ID "
               "where RegCassaTestata.Fiscale = 1 and RegCassaTestata.Data between ? and ? "
               "and not exists (select 1 from fattdett where fattdett.RegCassa_ID = RegCassaTestata.ID)"_s.arg(
                   ivaRigaSql("RegCassaRighe"));
    default:
        return u"select %1, ifnull(Entrata, 0) - ifnull(Uscita, 0), AliquotaIva from finanzia "
               "where Corrispettivi = 1 and Data between ? and ?"_s.arg(ivaRigaSql("finanzia"));
    }
}

bool corrispettiviIvati(int opzione)
{
    return opzione != 1 && opzione != 2;
}
