#include "core/Repricing.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/GuastoArchivio.h"

#include <sqlite3.h>

namespace {

void fnCalcolaTotaleRiga(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto d = [argv](int i) { return sqlite3_value_double(argv[i]); };  // null reads as 0
    const auto arrotonda = static_cast<quint8>(sqlite3_value_int(argv[0]));
    sqlite3_result_double(ctx, CalcolaTotaleRiga(arrotonda, d(1), d(2), d(3), d(4), d(5), d(6), d(7)));
}

void fnCalcolaImponibileRiga(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto d = [argv](int i) { return sqlite3_value_double(argv[i]); };
    const auto arrotonda = static_cast<quint8>(sqlite3_value_int(argv[0]));
    sqlite3_result_double(ctx, CalcolaImponibileRiga(arrotonda, d(1), d(2), d(3), d(4), d(5), d(6)));
}

void fnArrotondaDueDecimali(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, ArrotondaDueDecimali(sqlite3_value_double(argv[0])));
}

void fnArrotondaIntero(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int64(ctx, ArrotondaIntero(sqlite3_value_double(argv[0])));
}

void fnScorporaIva(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, ScorporaIva(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])));
}

void fnAggiungiIva(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, AggiungiIva(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])));
}

void registra(sqlite3* handle, const char* nome, int argomenti, void (*fn)(sqlite3_context*, int, sqlite3_value**))
{
    if (sqlite3_create_function(handle, nome, argomenti, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn, nullptr,
                                nullptr) != SQLITE_OK)
        throw bv::DbError(bv::erroreArchivio(handle));
}

}  // namespace

void registraFunzioniPrezzi(sqlite3* handle)
{
    registraCalcolaTotaleRiga(handle);
    registra(handle, "CalcolaImponibileRiga", 7, fnCalcolaImponibileRiga);
    registra(handle, "ArrotondaDueDecimali", 1, fnArrotondaDueDecimali);
    registra(handle, "ArrotondaIntero", 1, fnArrotondaIntero);
    registra(handle, "ScorporaIva", 2, fnScorporaIva);
    registra(handle, "AggiungiIva", 2, fnAggiungiIva);
}

void registraCalcolaTotaleRiga(sqlite3* handle)
{
    if (!handle) throw bv::DbError(QStringLiteral("L'archivio non è aperto."));
    if (sqlite3_create_function(handle, "CalcolaTotaleRiga", 8, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                fnCalcolaTotaleRiga, nullptr, nullptr) != SQLITE_OK)
        throw bv::DbError(bv::erroreArchivio(handle));
}

int CambiaAliquotaArticoli(bv::Connection& c, const QVariant& ivaId, const QVariant& aliquotaIva,
                           const QString& selezione, const QVariantList& parametri)
{
    registraCalcolaTotaleRiga(c.handle());
    QString sql = QStringLiteral(
        "update prezziar set AliquotaIva = ?, Iva_Id = ?, "
        "PrezzoCompleto = CalcolaTotaleRiga(1, Sconto, 0, 0, 0, ?, Prezzo, 1), "
        "Fornitore_AliquotaIva = ?, Fornitore_Iva_id = ?, "
        "Fornitore_IvaDaVendita = iif(Fornitore_IvaDaVendita = ifnull(Fornitore_Iva_id, 0), ?, Fornitore_IvaDaVendita), "
        "PrezzoFornitore = CalcolaTotaleRiga(1, Fornitore_Sconto1, Fornitore_Sconto2, Fornitore_Sconto3, "
        "Fornitore_Sconto4, ?, Fornitore_ValoreUnitario, 1)");
    if (!selezione.isEmpty()) sql += QStringLiteral(" where Id in (") + selezione + QLatin1Char(')');
    // The rate as stored (null stays null) goes into the columns; the arithmetic reads a null as 0.
    // A purchase rate the program gave from the sale stays the program's: it goes on following.
    const double aliquota = aliquotaIva.toDouble();
    QVariantList p{aliquotaIva, ivaId, aliquota, aliquotaIva, ivaId, ivaId.toLongLong(), aliquota};
    p += parametri;
    bv::Connection::Transaction tx(c);
    const int n = c.exec(sql, p);
    tx.commit();
    return n;
}

QString SelezioneArticoli(const bv::Dataset& articoli, QVariantList& parametri)
{
    const QString chiave = articoli.keyField().isEmpty() ? QStringLiteral("Id") : articoli.keyField();
    QString sql = articoli.sql().trimmed();
    while (sql.endsWith(QLatin1Char(';'))) sql.chop(1);
    QString selezione = QStringLiteral("select %1 from (%2) as _q").arg(chiave, sql);
    parametri = articoli.sqlParams();
    if (!articoli.filter().trimmed().isEmpty()) {
        selezione += QStringLiteral(" where (") + articoli.filter() + QLatin1Char(')');
        parametri += articoli.filterParams();
    }
    return selezione;
}

int CambiaAliquotaArticoli(bv::Dataset& articoli, const QVariant& ivaId, const QVariant& aliquotaIva)
{
    QVariantList parametri;
    const QString selezione = SelezioneArticoli(articoli, parametri);
    const int n = CambiaAliquotaArticoli(articoli.connection(), ivaId, aliquotaIva, selezione, parametri);
    if (articoli.isActive()) articoli.requery();
    return n;
}
