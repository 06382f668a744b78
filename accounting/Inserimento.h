#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace bv { class Connection; }

// One statement prepared once and run for many rows (the work tables of the prints), inside the
// caller's transaction. Values go through the data layer's conversion. Throws bv::DbError.
class Inserimento {
public:
    Inserimento(bv::Connection& c, const QString& sql);
    void esegui(const QVariantList& valori);

private:
    QSqlQuery m_q;
    QString m_sql;
};
