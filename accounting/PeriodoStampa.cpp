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
