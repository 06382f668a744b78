// "Cambia tutti gli articoli": every article of the list re-priced at the standard VAT rate, as the
// options form runs it (the list read again included), against one bare UPDATE of the same rows.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/Repricing.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

Tform_DB* g_db = nullptr;
sqlite3* g_bare = nullptr;

const char* const kColonne = "AliquotaIva, Iva_Id, PrezzoCompleto, Fornitore_AliquotaIva, Fornitore_Iva_id, PrezzoFornitore";

void esegui(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(g_bare, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bench: %s\n", err ? err : "errore");
        sqlite3_free(err);
        std::exit(1);
    }
}

void BM_Reprice(benchmark::State& state)
{
    for (auto _ : state) CambiaAliquotaArticoli(*g_db->Table1, 3, 22.0);
}

// The same rows and columns with SQLite's own rounding, in one transaction.
void BM_RepriceBare(benchmark::State& state)
{
    const char* sql =
        "update prezziar set AliquotaIva = ?1, Iva_Id = ?2, "
        "PrezzoCompleto = round(Prezzo * (1 - ifnull(Sconto, 0) / 100.0) * (1 + ?1 / 100.0), 2), "
        "Fornitore_AliquotaIva = ?1, Fornitore_Iva_id = ?2, "
        "PrezzoFornitore = round(Fornitore_ValoreUnitario * (1 - ifnull(Fornitore_Sconto1, 0) / 100.0) * "
        "(1 - ifnull(Fornitore_Sconto2, 0) / 100.0) * (1 - ifnull(Fornitore_Sconto3, 0) / 100.0) * "
        "(1 - ifnull(Fornitore_Sconto4, 0) / 100.0) * (1 + ?1 / 100.0), 2) "
        "where annullato = 0";
    for (auto _ : state) {
        esegui("begin");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(g_bare, sql, -1, &st, nullptr);
        sqlite3_bind_double(st, 1, 22.0);
        sqlite3_bind_int(st, 2, 3);
        if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(g_bare));
        sqlite3_finalize(st);
        esegui("commit");
    }
}

BENCHMARK(BM_Reprice)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RepriceBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    Tform_DB& db = *avvio.db;
    g_db = &db;
    riapriQuery(db);
    db.cmdFiltriClick();  // the article list as the program shows it: withdrawn articles hidden
    sqlite3_open_v2(avvio.path.toUtf8().constData(), &g_bare, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(g_bare, 5000);
    esegui("pragma synchronous = full");

    // The archive is shared by every benchmark: its prices are put back at the end.
    const QByteArray copia = QByteArray("create temp table PrezziPrima as select Id, ") + kColonne + " from prezziar";
    esegui(copia.constData());

    auto t = bench::runAll(avvio.args);
    bench::print("reprice_ms", t["BM_Reprice"]);
    bench::print("reprice_ratio", t["BM_Reprice"] / t["BM_RepriceBare"]);

    esegui("update prezziar set AliquotaIva = p.AliquotaIva, Iva_Id = p.Iva_Id, PrezzoCompleto = p.PrezzoCompleto, "
           "Fornitore_AliquotaIva = p.Fornitore_AliquotaIva, Fornitore_Iva_id = p.Fornitore_Iva_id, "
           "PrezzoFornitore = p.PrezzoFornitore from PrezziPrima as p where p.Id = prezziar.Id");
    sqlite3_close(g_bare);
    return 0;
}
