/*
 * Prepares a statement once and reruns it per row of values, turning either failure into
 * bv::DbError.
 */
#include "accounting/Inserimento.h"

#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QSqlError>

Inserimento::Inserimento(bv::Connection& c, const QString& sql) : m_q(c.db()), m_sql(sql)
{
    if (!m_q.prepare(sql)) throw bv::DbError(bv::erroreArchivio(m_q.lastError(), sql));
}

void Inserimento::esegui(const QVariantList& valori)
{
    // Binding is by position: the list must follow the order of the placeholders.
    for (int i = 0; i < valori.size(); ++i) m_q.bindValue(i, bv::toDb(valori[i]));
    if (!m_q.exec()) throw bv::DbError(bv::erroreArchivio(m_q.lastError(), m_sql));
}
