// Supplier transport documents and returns on the large archive: one row by barcode into a
// 1,000-row document of each kind, as a scan on its rows tab does it (the row, the stock move of
// the article and its materials, the return's totals). Everything this program adds is rolled
// back at its end, so the shared archive stays as it was.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "documents/DocumentiVendita.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"

#include <QApplication>

namespace {

bv::Connection* g_c = nullptr;
qint64 g_ddt = 0;
qint64 g_reso = 0;

qint64 documento(const TipoDocumento& tipo)
{
    const qint64 id = CreaDocumentoVendita(*g_c, tipo, {});
    QList<int> articoli;
    for (int a = 1; a <= 1000; ++a) articoli << a * 7;
    AggiungiRigheArticoli(*g_c, tipo, id, articoli);
    return id;
}

void rigaPerBarre(benchmark::State& state, const TipoDocumento& tipo, qint64 documentoId)
{
    int n = 0;
    for (auto _ : state) {
        int articolo = 1 + (n++ * 7919) % bench::kArticles;
        if (articolo % 20 == 0) ++articolo;  // every twentieth article of the archive is withdrawn
        const qint64 id =
            AggiungiRigaPerBarre(*g_c, tipo, documentoId, QStringLiteral("80%1").arg(articolo, 11, 10, QChar(u'0')));
        if (!id) state.SkipWithError("barcode not found");
        state.PauseTiming();
        EliminaRigaDocumento(*g_c, tipo, id);
        state.ResumeTiming();
    }
}

void BM_SupplierDdtRowAdd(benchmark::State& state) { rigaPerBarre(state, ddtFornitore(), g_ddt); }
void BM_ReturnRowAdd(benchmark::State& state) { rigaPerBarre(state, resoFornitore(), g_reso); }

BENCHMARK(BM_SupplierDdtRowAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReturnRowAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_c = &avvio.db->Connessione;
    std::map<std::string, double> t;
    {
        // Never committed: the documents and their stock moves go back at the end.
        bv::Connection::Transaction tx(*g_c);
        g_ddt = documento(ddtFornitore());
        g_reso = documento(resoFornitore());
        t = bench::runAll(avvio.args);
    }
    bench::print("supplier_ddt_row_add_ms", t["BM_SupplierDdtRowAdd"]);
    bench::print("return_row_add_ms", t["BM_ReturnRowAdd"]);
    return 0;
}
