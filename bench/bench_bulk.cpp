// The article list's bulk changes (VAT rate, sale unit value) on every article, and the import of
// a 100k-line file of new articles, each against the bare SQLite work on the same rows.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "articles/CambioValoreUnitario.h"
#include "articles/ImportaArticoli.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/Repricing.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

Tform_DB* g_db = nullptr;
sqlite3* g_bare = nullptr;
QStringList g_righe;
constexpr int kRighe = 100000;

void esegui(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(g_bare, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bench: %s\n", err ? err : "errore");
        sqlite3_free(err);
        std::exit(1);
    }
}

void eseguiLegato(const char* sql, double a, double b)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_bare, sql, -1, &st, nullptr);
    sqlite3_bind_double(st, 1, a);
    sqlite3_bind_double(st, 2, b);
    if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(g_bare));
    sqlite3_finalize(st);
}

void BM_VatChange(benchmark::State& state)
{
    for (auto _ : state) CambiaAliquotaArticoli(*g_db->Table1, 3, 22.0);
}

void BM_VatChangeBare(benchmark::State& state)
{
    for (auto _ : state) {
        esegui("begin");
        eseguiLegato("update prezziar set AliquotaIva = ?1, Iva_Id = ?2, "
                     "PrezzoCompleto = round(Prezzo * (1 - ifnull(Sconto, 0) / 100.0) * (1 + ?1 / 100.0), 2), "
                     "Fornitore_AliquotaIva = ?1, Fornitore_Iva_id = ?2, "
                     "PrezzoFornitore = round(Fornitore_ValoreUnitario * (1 - ifnull(Fornitore_Sconto1, 0) / 100.0) * "
                     "(1 - ifnull(Fornitore_Sconto2, 0) / 100.0) * (1 - ifnull(Fornitore_Sconto3, 0) / 100.0) * "
                     "(1 - ifnull(Fornitore_Sconto4, 0) / 100.0) * (1 + ?1 / 100.0), 2)",
                     22.0, 3);
        esegui("commit");
    }
}

// Up and down in turn, so the prices stay where they were.
void BM_ValueChange(benchmark::State& state)
{
    bool su = true;
    for (auto _ : state) {
        CambiaValoreUnitario(*g_db->Table1, LatoValore::Vendita, {su, true, 10});
        su = !su;
    }
}

void BM_ValueChangeBare(benchmark::State& state)
{
    double segno = 1;
    for (auto _ : state) {
        esegui("begin");
        eseguiLegato("update prezziar set Prezzo = round(Prezzo + ?1 * Prezzo * 0.01 * ?2, 2), "
                     "PrezzoCompleto = round(round(Prezzo + ?1 * Prezzo * 0.01 * ?2, 2) * "
                     "(1 - ifnull(Sconto, 0) / 100.0) * (1 + ifnull(AliquotaIva, 0) / 100.0), 2), "
                     "Fornitore_ValoreUnitario = iif(PercentualeRicarico > 0, round(round(Prezzo + ?1 * Prezzo * "
                     "0.01 * ?2, 2) / (1 + PercentualeRicarico / 100.0), 2), Fornitore_ValoreUnitario), "
                     "PrezzoFornitore = iif(PercentualeRicarico > 0, round(round(round(Prezzo + ?1 * Prezzo * 0.01 * "
                     "?2, 2) / (1 + PercentualeRicarico / 100.0), 2) * (1 - ifnull(Fornitore_Sconto1, 0) / 100.0) * "
                     "(1 - ifnull(Fornitore_Sconto2, 0) / 100.0) * (1 - ifnull(Fornitore_Sconto3, 0) / 100.0) * "
                     "(1 - ifnull(Fornitore_Sconto4, 0) / 100.0) * (1 + ifnull(Fornitore_AliquotaIva, 0) / 100.0), 2), "
                     "PrezzoFornitore) where Prezzo is not null",
                     segno, 10);
        esegui("commit");
        segno = -segno;
    }
}

void togliImportati()
{
    esegui("delete from prezziar where Codice >= 'IMP' and Codice < 'IMQ'");
}

void BM_Import(benchmark::State& state)
{
    ImpostazioniImport imp;
    imp.layout = QStringLiteral("Codice|Descrizione|Prezzo|AliquotaIva|Barre|Quantita|");
    imp.separatore = u';';
    for (auto _ : state) {
        ImportaArticoli(g_db->Connessione, imp, g_righe);
        state.PauseTiming();
        togliImportati();
        state.ResumeTiming();
    }
}

// The same rows with the values already worked out, one prepared insert in one transaction.
void BM_ImportBare(benchmark::State& state)
{
    for (auto _ : state) {
        esegui("begin");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(g_bare,
                           "insert into prezziar (annullato, Codice, Descrizione, Prezzo, AliquotaIva, Iva_Id, "
                           "PrezzoCompleto, Barre, Giacenza, DataInserimento) values (0, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        for (int i = 0; i < kRighe; ++i) {
            const QByteArray codice = QStringLiteral("IMP%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
            const QByteArray descrizione = QStringLiteral("Articolo importato %1").arg(i).toUtf8();
            const QByteArray barre = QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0')).toUtf8();
            const double prezzo = (i % 10000) / 100.0 + 1;
            sqlite3_bind_text(st, 1, codice.constData(), int(codice.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, descrizione.constData(), int(descrizione.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, prezzo);
            sqlite3_bind_double(st, 4, 22);
            sqlite3_bind_int(st, 5, 3);
            sqlite3_bind_double(st, 6, prezzo * 1.22);
            sqlite3_bind_text(st, 7, barre.constData(), int(barre.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 8, 5);
            sqlite3_bind_text(st, 9, "2026-01-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        esegui("commit");
        state.PauseTiming();
        togliImportati();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_VatChange)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_VatChangeBare)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ValueChange)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ValueChangeBare)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportBare)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));  // as the program reads numbers
    bench::ModuleStart avvio(argc, argv);
    Tform_DB& db = *avvio.db;
    g_db = &db;
    riapriQuery(db);
    db.Table1->setFilter(QString());  // every article
    sqlite3_open_v2(avvio.path.toUtf8().constData(), &g_bare, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(g_bare, 5000);
    esegui("pragma synchronous = full");
    registraFunzioniPrezzi(g_bare);

    // The archive is shared by every benchmark: what these change is put back at the end.
    esegui("create temp table PrezziPrima as select Id, Prezzo, PrezzoCompleto, AliquotaIva, Iva_Id, "
           "Fornitore_ValoreUnitario, PrezzoFornitore, Fornitore_AliquotaIva, Fornitore_Iva_id from prezziar");
    esegui("create temp table DittaPrima as select Id, PrezziarCampoUnico from ditta");
    esegui("update ditta set PrezziarCampoUnico = 'Codice'");  // every line looked up by its code
    togliImportati();
    for (int i = 0; i < kRighe; ++i)
        g_righe << QStringLiteral("IMP%1;Articolo importato %2;%3,%4;22;80%5;5")
                       .arg(i, 6, 10, QLatin1Char('0'))
                       .arg(i)
                       .arg(i % 10000 / 100 + 1)
                       .arg(i % 100, 2, 10, QLatin1Char('0'))
                       .arg(i, 11, 10, QLatin1Char('0'));

    auto t = bench::runAll(avvio.args);
    bench::print("vatchange_ms", t["BM_VatChange"]);
    bench::print("vatchange_ratio", t["BM_VatChange"] / t["BM_VatChangeBare"]);
    bench::print("valuechange_ms", t["BM_ValueChange"]);
    bench::print("valuechange_ratio", t["BM_ValueChange"] / t["BM_ValueChangeBare"]);
    bench::print("import_ms", t["BM_Import"]);
    bench::print("import_ratio", t["BM_Import"] / t["BM_ImportBare"]);

    esegui("update prezziar set Prezzo = p.Prezzo, PrezzoCompleto = p.PrezzoCompleto, AliquotaIva = p.AliquotaIva, "
           "Iva_Id = p.Iva_Id, Fornitore_ValoreUnitario = p.Fornitore_ValoreUnitario, "
           "PrezzoFornitore = p.PrezzoFornitore, Fornitore_AliquotaIva = p.Fornitore_AliquotaIva, "
           "Fornitore_Iva_id = p.Fornitore_Iva_id from PrezziPrima as p where p.Id = prezziar.Id");
    esegui("update ditta set PrezziarCampoUnico = d.PrezziarCampoUnico from DittaPrima as d where d.Id = ditta.Id");
    sqlite3_close(g_bare);
    return 0;
}
