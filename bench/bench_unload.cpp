// Counter unloading on the large archive (100k articles, 1M movement rows of which 500k past
// unloadings): the counter's list of today opened with its totals, and one barcode scanned into it
// (lookup, pricing for the counter customer, row, stock and totals, the list shown again).
#include "BenchArchive.h"
#include "BenchReport.h"
#include "accounting/Corrispettivi.h"

#include "core/DataModule.h"
#include "documents/RigheDocumento.h"
#include "platform/Dataset.h"
#include "stock/Scarico.h"
#include "stock/TfrmScarico.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>

#include <sqlite3.h>

namespace {

constexpr int kRigheOggi = 300;

Tform_DB* g_db = nullptr;

bv::Connection& conn() { return g_db->Connessione; }

// Today's counter of a busy shop, added once a day to the shared archive.
void riempiOggi()
{
    const QDate oggi = QDate::currentDate();
    const QVariantList giorno{bv::dateText(oggi), bv::dateTimeText(QDateTime(oggi, QTime(23, 59, 59)))};
    if (conn().scalar(QStringLiteral("select count(*) from Movimenti where Scarico = 1 and Data >= ? and Data <= ?"), giorno)
            .toInt() >= kRigheOggi)
        return;
    bv::Connection::Transaction tx(conn());
    for (int i = 0; i < kRigheOggi; ++i)
        conn().exec(QStringLiteral("insert into Movimenti (Scarico, Storico, Data, TipoRiga, Articolo_ID, Um, ValoreUnitario,"
                                   " Sconto, AliquotaIva, PrezzoCompleto, NomeComputer) values (1, 0, ?, 'N', ?, 1, 10, 0, 22,"
                                   " 12.2, 'BENCH')"),
                    {bv::dateTimeText(QDateTime(oggi, QTime(8, 0).addSecs(i * 60))), 1 + (i * 31) % bench::kArticles});
    conn().exec(QStringLiteral("update opzioni set Scarico_Cliente_id = 1"));
    tx.commit();
}

void BM_UnloadListOpen(benchmark::State& state)
{
    bv::Dataset* righe = g_db->TableMovimentiScarico;
    for (auto _ : state) {
        MostraScaricoGiorno(*righe);
        righe->first();
        benchmark::DoNotOptimize(CalcolaTotaliScarico(*righe).totale);
    }
    if (righe->recordCount() < kRigheOggi) state.SkipWithError("the list does not show today's rows");
}

BENCHMARK(BM_UnloadListOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A scan typed into the counter's barcode field; the row is taken away again outside the timing.
void BM_UnloadScan(benchmark::State& state)
{
    TfrmScarico& form = istanza(frmScarico);
    bv::Dataset* righe = g_db->TableMovimentiScarico;
    MostraScaricoGiorno(*righe);
    const int prima = righe->recordCount();
    int n = 0;
    for (auto _ : state) {
        int articolo = 1 + (n++ * 7919) % bench::kArticles;
        if (articolo % 20 == 0) ++articolo;  // every twentieth article of the archive is withdrawn
        form.txtCodiceBarre->setText(QStringLiteral("80%1").arg(articolo, 11, 10, QChar(u'0')));
        form.txtCodiceBarreKeyPress();
        state.PauseTiming();
        if (righe->recordCount() != prima + 1) state.SkipWithError("the row was not added");
        EliminaRigaDocumento(conn(), scaricoBanco(), righe->fieldByName(QStringLiteral("Id")).asLargeInt());
        righe->requery();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_UnloadScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare floor of a scan: one row written and committed with plain SQLite calls, as durably as
// the archive commits (rollback journal, synchronous FULL).
void BM_UnloadScanBare(benchmark::State& state)
{
    sqlite3* h = conn().handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "insert into Movimenti (Scarico, Storico, Data, TipoRiga, Articolo_ID, Um) values (1, 0, ?, 'N', 1, 1)",
                       -1, &st, nullptr);
    const QByteArray data = bv::dateTimeText(QDateTime::currentDateTime()).toUtf8();
    for (auto _ : state) {
        sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st, 1, data.constData(), -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(h, "delete from Movimenti where Id = last_insert_rowid()", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_finalize(st);
}

BENCHMARK(BM_UnloadScanBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    bench::ModuleStart avvio(argc, argv);
    g_db = avvio.db.get();
    form_DB = g_db;  // the form reaches the data module through its global pointer
    riempiOggi();
    for (bv::Dataset* q : {g_db->TableOpzioni, g_db->Table1, g_db->Table7, g_db->TableIva})
        q->open();

    auto t = bench::runAll(avvio.args);
    bench::print("unload_list_open_ms", t["BM_UnloadListOpen"]);
    bench::print("unload_scan_ms", t["BM_UnloadScan"]);
    bench::print("unload_scan_bare_ms", t["BM_UnloadScanBare"]);
    bench::print("unload_scan_ratio", t["BM_UnloadScan"] / t["BM_UnloadScanBare"]);
    distruggiIstanze();
    return 0;
}
