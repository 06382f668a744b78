// Purchase documents on the large archive: the purchase invoice list's query opened under its
// grid, "Aggiungi" (registration number, defaults, instalments) and the totals of a 1,000-row
// purchase invoice.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "documents/Scadenze.h"
#include "documents/Totali.h"
#include "platform/Dataset.h"
#include "purchases/TfrmGrigliaCarico.h"

#include <QApplication>

namespace {

Tform_DB* g_db = nullptr;
qint64 g_grande = 0;

bv::Connection& conn() { return g_db->Connessione; }

void BM_PurchaseListOpen(benchmark::State& state)
{
    istanza(frmGrigliaCarico);
    bv::Dataset* t = g_db->TableMovimentiCaricoTestata;
    for (auto _ : state) {
        t->close();
        t->open();
        t->first();
        benchmark::DoNotOptimize(t->recordCount());
    }
}

void BM_PurchaseNew(benchmark::State& state)
{
    for (auto _ : state) {
        const qint64 id = CreaDocumento(conn(), fatturaAcquisto(), {});
        state.PauseTiming();
        EliminaDocumento(conn(), fatturaAcquisto(), id);
        state.ResumeTiming();
    }
}

void BM_PurchaseTotals(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AggiornaTotaliDocumento(conn(), fatturaAcquisto(), g_grande, VarianteTotali::Acquisto));
}

BENCHMARK(BM_PurchaseListOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PurchaseNew)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PurchaseTotals)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_db = avvio.db.get();
    form_DB = g_db;  // the list form reaches the data module through its global pointer
    for (bv::Dataset* q : {g_db->TableMovimentiCaricoTestata, g_db->Table9, g_db->Table5, g_db->TableModPaga, g_db->TableOpzioni})
        q->open();
    g_grande = CreaDocumento(conn(), fatturaAcquisto(), {});
    {
        bv::Connection::Transaction tx(conn());
        for (int i = 1; i <= 1000; ++i)
            conn().exec(QStringLiteral("insert into Movimenti (Fattura_ID, NumeroRiga, TipoRiga, Um, ValoreUnitario, Sconto,"
                                       " Sconto2, AliquotaIva) values (?, ?, 'A', ?, ?, ?, ?, 22)"),
                        {g_grande, i, 1 + i % 7, 1.5 * i, i % 3 == 0 ? 10 : 0, i % 5 == 0 ? 5 : 0});
        tx.commit();
    }

    auto t = bench::runAll(avvio.args);
    bench::print("purchase_list_open_ms", t["BM_PurchaseListOpen"]);
    bench::print("purchase_new_ms", t["BM_PurchaseNew"]);
    bench::print("purchase_totals_ms", t["BM_PurchaseTotals"]);

    // The archive is shared by every benchmark: it is left as it was.
    EliminaDocumento(conn(), fatturaAcquisto(), g_grande);
    distruggiIstanze();
    return 0;
}
