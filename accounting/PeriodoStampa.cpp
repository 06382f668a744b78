#include "accounting/PeriodoStampa.h"

#include "core/DateText.h"
#include "platform/Connection.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

PeriodoStampa PeriodoStampa::daTesti(const QString& da, const QString& a)
{
    return {bv::dateFromShortText(da), bv::dateFromShortText(a), da, a};
}

QVariantList PeriodoStampa::limiti() const
{
    return {bv::dateText(da), bv::dateTimeText(QDateTime(a, QTime(23, 59, 59)))};
}

QString PeriodoStampa::descrizione() const
{
    return u"Dal "_s + testoDa + u" al "_s + testoA;
}

QString importoVenditaSql(const char* righe)
{
    return u"case when ifnull(%1.Um, 0) = 0 or ifnull(%1.ValoreUnitario, 0) = 0 then 0 else %1.Um * %1.ValoreUnitario - "
           "case when %1.Sconto > 0 then (%1.Um * %1.ValoreUnitario * 0.01) * %1.Sconto else 0 end end"_s.arg(
               QLatin1String(righe));
}
