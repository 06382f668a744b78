#include "Ricambi.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

double TotaleRicambi(bv::Connection& c, qint64 assistenzaId)
{
    const bool consegnato =
        !c.scalar(u"select DataConsegnaCliente from Assistenza where Id = ?"_s, {assistenzaId}).isNull();
    QSqlQuery q = c.select(u"select ifnull(Um, 0), ifnull(ValoreUnitario, 0), ifnull(AliquotaIva, 0), ifnull(Sconto, 0)"
                           " from Assistenza_Ricambi where Assistenza_ID = ?"_s,
                           {assistenzaId});
    double somma = 0;
    while (q.next())
        somma += CalcolaTotaleRiga(consegnato ? 1 : 0, q.value(3).toDouble(), 0, 0, 0, q.value(2).toDouble(),
                                   q.value(1).toDouble(), q.value(0).toDouble());
    return somma;
}

void AggiornaTotaleRicambi(bv::Connection& c, const TipoDocumento&, qint64 assistenzaId)
{
    c.exec(u"update Assistenza set TotaleRicambi = ? where Id = ?"_s, {TotaleRicambi(c, assistenzaId), assistenzaId});
}
