/*
 * Turns the two dates typed for a print into query bounds and a heading, and builds SQL
 * expressions that other queries embed under their own row table's name.
 */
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
    // A null Sconto fails the > 0 test and takes nothing off. Quantity 3 at 10 with Sconto 20
    // gives 30 - 0.30 * 20 = 24.
    return u"case when ifnull(%1.Um, 0) = 0 or ifnull(%1.ValoreUnitario, 0) = 0 then 0 else %1.Um * %1.ValoreUnitario - "
           "case when %1.Sconto > 0 then (%1.Um * %1.ValoreUnitario * 0.01) * %1.Sconto else 0 end end"_s.arg(
               QLatin1String(righe));
}

QString ivaRigaSql(const char* righe)
{
    return u"coalesce((select Iva.ID from Iva where Iva.ID = %1.Iva_ID), (select Iva.ID from Iva where Iva.Iva = "
           "ifnull(%1.AliquotaIva, 0) and ifnull(Iva.Pa_Natura_Codice, '') = '' order by Iva.Descrizione, Iva.ID limit 1), 0)"_s
        .arg(QLatin1String(righe));
}
