#include "accounting/Inserimento.h"

#include "platform/Connection.h"

#include <QSqlError>

Inserimento::Inserimento(bv::Connection& c, const QString& sql) : m_q(c.db()), m_sql(sql)
{
    if (!m_q.prepare(sql)) throw bv::DbError(m_q.lastError().text() + QStringLiteral("\n") + sql);
}

void Inserimento::esegui(const QVariantList& valori)
{
    for (int i = 0; i < valori.size(); ++i) m_q.bindValue(i, bv::toDb(valori[i]));
    if (!m_q.exec()) throw bv::DbError(m_q.lastError().text() + QStringLiteral("\n") + m_sql);
}
