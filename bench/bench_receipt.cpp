// The till on the large archive (100k articles): one barcode scanned into an open receipt of a
// busy day (lookup, pricing, row, stock and the receipt's totals, the rows and header shown again).
#include "BenchArchive.h"
#include "BenchReport.h"
#include "accounting/Corrispettivi.h"

#include "core/DataModule.h"
#include "documents/RigheDocumento.h"
#include "platform/Dataset.h"
#include "till/Scontrini.h"
#include "till/TfrmGrigliaRegCassa.h"
#include "till/TfrmRegCassa.h"

#include <QApplication>
#include <QLineEdit>

namespace {

constexpr int kRigheScontrino = 40;

Tform_DB* g_db = nullptr;

bv::Connection& conn() { return g_db->Connessione; }

// A receipt of today already holding a long list of rows, made afresh for each run.
qint64 scontrinoAperto()
{
    const qint64 id = NuovoScontrino(conn(), true);
    QList<int> articoli;
    for (int i = 0; i < kRigheScontrino; ++i) articoli << 1 + (i * 31) % bench::kArticles;
    AggiungiRigheArticoli(conn(), scontrinoCassa(), id, articoli);
    return id;
}

// A scan typed into the till's barcode field; the row is taken away again outside the timing.
void BM_ReceiptScan(benchmark::State& state)
{
    const qint64 id = scontrinoAperto();
    g_db->TableCassaTestata->requery();
    g_db->TableCassaTestata->locate(QStringLiteral("Id"), id);
    istanza(frmGrigliaRegCassa).btnRequeryClick();
    TfrmRegCassa& form = istanza(frmRegCassa);
    bv::Dataset* righe = g_db->TableCassaRighe;
    const int prima = righe->recordCount();
    int n = 0;
    for (auto _ : state) {
        int articolo = 1 + (n++ * 7919) % bench::kArticles;
        if (articolo % 20 == 0) ++articolo;  // every twentieth article of the archive is withdrawn
        form.Edit2->setText(QStringLiteral("80%1").arg(articolo, 11, 10, QChar(u'0')));
        form.Edit2KeyPress();
        state.PauseTiming();
        if (righe->recordCount() != prima + 1) state.SkipWithError("the row was not added");
        EliminaRigaDocumento(conn(), scontrinoCassa(), righe->fieldByName(QStringLiteral("Id")).asLargeInt());
        righe->requery();
        state.ResumeTiming();
    }
    EliminaScontrino(conn(), id);
}

BENCHMARK(BM_ReceiptScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    bench::ModuleStart avvio(argc, argv);
    g_db = avvio.db.get();
    form_DB = g_db;  // the forms reach the data module through its global pointer
    for (bv::Dataset* q : {g_db->TableOpzioni, g_db->Table1, g_db->Table7, g_db->TableIva, g_db->TableModPaga,
                           g_db->TableCassaTestata})
        q->open();

    auto t = bench::runAll(avvio.args);
    bench::print("receipt_scan_ms", t["BM_ReceiptScan"]);
    distruggiIstanze();
    return 0;
}
