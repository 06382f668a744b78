// Row entry on the large archive: one row by barcode into a 1,000-row invoice, with its stock move
// and the totals, as the scan in the invoice editor does it.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "documents/RigheDocumento.h"

#include <QApplication>

namespace {

bv::Connection* g_c = nullptr;
qint64 g_fattura = 0;

void BM_RowAdd(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        // A different article each time, so no page of the archive is favoured.
        int articolo = 1 + (n++ * 7919) % bench::kArticles;
        if (articolo % 20 == 0) ++articolo;  // every twentieth article of the archive is withdrawn
        const QString barre = QStringLiteral("80%1").arg(articolo, 11, 10, QChar(u'0'));
        const qint64 idx = AggiungiRigaPerBarre(*g_c, fatturaVendita(), g_fattura, barre);
        if (!idx) state.SkipWithError("barcode not found");
        state.PauseTiming();
        EliminaRigaDocumento(*g_c, fatturaVendita(), idx);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RowAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_c = &avvio.db->Connessione;
    g_fattura = CreaDocumento(*g_c, fatturaVendita(), {});
    {
        bv::Connection::Transaction tx(*g_c);
        for (int i = 1; i <= 1000; ++i)
            g_c->exec(QStringLiteral("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Um, ValoreUnitario, Sconto, AliquotaIva)"
                                     " values (?, ?, 'A', ?, ?, ?, 22)"),
                      {g_fattura, i, 1 + i % 7, 1.5 * i, i % 3 == 0 ? 10 : 0});
        tx.commit();
    }
    auto t = bench::runAll(avvio.args);
    bench::print("row_add_ms", t["BM_RowAdd"]);
    // The archive is shared by every benchmark: it is left as it was (the deletes gave the stock back).
    EliminaDocumento(*g_c, fatturaVendita(), g_fattura);
    return 0;
}
