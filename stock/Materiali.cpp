/*
 * Finds by one joined query which article names depend on a material.
 */
#include "Materiali.h"

#include "platform/Connection.h"

#include <QSqlQuery>

QStringList ArticoliConMateriale(bv::Connection& c, const QVariant& materialeId)
{
    // Articles sharing a name appear once, and a null name becomes an empty entry, so an unnamed
    // article still counts.
    QSqlQuery q = c.select(QStringLiteral("select distinct ifnull(p.Descrizione, '') from PrezziarMateriali b"
                                          " join prezziar p on p.Id = b.Prezziar_id where b.Materiale_id = ?"
                                          " order by 1"),
                           {materialeId});
    QStringList articoli;
    while (q.next()) articoli << q.value(0).toString();
    return articoli;
}
