// Supplier orders on the large archive: one row by barcode into a 1,000-row order, as a scan on
// the order's rows tab does it; and the reorder suggestion for a supplier of 10,000 articles,
// about half of them under their minimum and a thousand already on an order of the supplier.
// Everything this program adds is rolled back at its end, so the shared archive stays as it was.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "documents/DocumentiVendita.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "purchases/OrdiniFornitori.h"

#include <QApplication>

namespace {

constexpr int kArticoliFornitore = 10000;
bv::Connection* g_c = nullptr;
int g_fornitore = 0;
qint64 g_ordine = 0;

qint64 nuovoOrdine()
{
    const qint64 id = CreaDocumentoVendita(*g_c, ordineFornitore(), {});
    g_c->exec(QStringLiteral("update OrdiniTestata set Fornitore_ID = ? where Id = ?"), {g_fornitore, id});
    return id;
}

void prepara()
{
    bv::Connection& c = *g_c;
    c.exec(QStringLiteral("insert into Fornitor (Fornitore, Annullato) values ('Fornitore degli ordini', 0)"));
    g_fornitore = int(c.lastInsertId());
    // The dataset's articles under their minimum lack hundreds of pieces at hundreds of euros each, an
    // order no document holds: a few pieces each, the same articles.
    c.exec(QStringLiteral("update prezziar set Fornitore_ID = ?, QuaMinima = case when Giacenza < QuaMinima then Giacenza + 1 + Id % 5"
                          " else QuaMinima end where Id <= ?"),
           {g_fornitore, kArticoliFornitore});
    // An order of the supplier with 1,000 of its articles: scanned into, and what the reorder leaves out.
    g_ordine = nuovoOrdine();
    QList<ArticoloQuantita> righe;
    for (int a = 1; a <= 1000; ++a) righe.push_back({a * 7, 1});
    AggiungiRigheQuantita(c, ordineFornitore(), g_ordine, righe);
}

void BM_OrderRowAdd(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        int articolo = 1 + (n++ * 7919) % bench::kArticles;
        if (articolo % 20 == 0) ++articolo;  // every twentieth article of the archive is withdrawn
        const qint64 id = AggiungiRigaPerBarre(*g_c, ordineFornitore(), g_ordine,
                                               QStringLiteral("80%1").arg(articolo, 11, 10, QChar(u'0')));
        if (!id) state.SkipWithError("barcode not found");
        state.PauseTiming();
        EliminaRigaDocumento(*g_c, ordineFornitore(), id);
        state.ResumeTiming();
    }
}

void BM_Reorder(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 ordine = nuovoOrdine();
        state.ResumeTiming();
        const EsitoSottoscorta esito = ImportaSottoscorta(*g_c, ordine);
        state.PauseTiming();
        if (esito.righe < 1000) state.SkipWithError("too few articles under their minimum");
        EliminaDocumentoVendita(*g_c, ordineFornitore(), ordine);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OrderRowAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Reorder)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_c = &avvio.db->Connessione;
    std::map<std::string, double> t;
    {
        // Never committed: the supplier, its articles' change and the orders go back at the end.
        bv::Connection::Transaction tx(*g_c);
        prepara();
        t = bench::runAll(avvio.args);
    }
    bench::print("order_row_add_ms", t["BM_OrderRowAdd"]);
    bench::print("reorder_ms", t["BM_Reorder"]);
    return 0;
}
