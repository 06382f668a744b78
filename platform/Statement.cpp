#include "Statement.h"

#include "ArchivioOccupato.h"
#include "Connection.h"
#include "GuastoArchivio.h"

#include <sqlite3.h>

namespace bv {

Statement::Statement(Connection& c, const char* sql) : m_h(c.handle())
{
    if (!m_h) throw DbError(QStringLiteral("L'archivio non è aperto."));
    if (sqlite3_prepare_v2(m_h, sql, -1, &m_st, nullptr) != SQLITE_OK) errore();
}

Statement::~Statement() { sqlite3_finalize(m_st); }

void Statement::testo(int i, const std::optional<QString>& v)
{
    if (!v) return nullo(i);
    const QByteArray u = v->toUtf8();
    sqlite3_bind_text(m_st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void Statement::numero(int i, std::optional<double> v)
{
    v ? void(sqlite3_bind_double(m_st, i, *v)) : nullo(i);
}

void Statement::intero(int i, std::optional<qint64> v)
{
    v ? void(sqlite3_bind_int64(m_st, i, *v)) : nullo(i);
}

void Statement::nullo(int i) { sqlite3_bind_null(m_st, i); }

void Statement::lega(const QVariantList& valori)
{
    for (int i = 0; i < valori.size(); ++i) {
        const QVariant v = toDb(valori[i]);
        if (v.isNull()) nullo(i + 1);
        else if (v.typeId() == QMetaType::Double) numero(i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            intero(i + 1, v.toLongLong());
        else testo(i + 1, v.toString());
    }
}

void Statement::valore(int i, const sqlite3_value* v) { sqlite3_bind_value(m_st, i, v); }

bool Statement::passo()
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) errore();
    return false;
}

void Statement::esegui()
{
    while (passo()) {
    }
    sqlite3_reset(m_st);
}

void Statement::reset()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

bool Statement::isNull(int col) const { return sqlite3_column_type(m_st, col) == SQLITE_NULL; }
qint64 Statement::colInt(int col) const { return sqlite3_column_int64(m_st, col); }
double Statement::colDouble(int col) const { return sqlite3_column_double(m_st, col); }

std::optional<double> Statement::colNumero(int col) const
{
    if (isNull(col)) return std::nullopt;
    return sqlite3_column_double(m_st, col);
}

QString Statement::colTesto(int col) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, col));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_st, col)) : QString();
}

sqlite3_value* Statement::colValore(int col) const { return sqlite3_column_value(m_st, col); }

void Statement::errore() const
{
    if ((sqlite3_errcode(m_h) & 0xff) == SQLITE_BUSY) throw ArchivioOccupato();
    throw DbError(erroreArchivio(m_h));
}

}  // namespace bv
