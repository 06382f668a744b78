// The customer list on 50k customers: opening it (query, form, first rows drawn) and a search by
// name through the list, against bare SQLite running the same search.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "core/forms/BaseForm.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "registries/TfrmClienti.h"

#include <QApplication>
#include <QLineEdit>
#include <sqlite3.h>

#include <vector>

namespace {

sqlite3* g_bare = nullptr;
constexpr int kVisible = 40;
// A name search that lists about a tenth of the customers.
const char* kRicerca = "Cliente 01";

void leggiVisibili(bv::Dataset& ds)
{
    for (int r = 0; r < kVisible && r < ds.recordCount(); ++r)
        for (int c = 0; c < ds.fieldCount(); ++c) benchmark::DoNotOptimize(ds.valueAt(r, c));
}

// What the list's first showing costs: the query opened, the list made and its first rows drawn.
void BM_ApriClienti(benchmark::State& state)
{
    for (auto _ : state) {
        form_DB->Table7->close();
        distruggiIstanze();
        form_DB->Table7->open();
        TfrmClienti& lista = istanza(frmClienti);
        lista.resize(1366, 768);
        lista.show();
        QApplication::processEvents();
        lista.DBGrid1->grab();
        lista.hide();
    }
}

void BM_CercaClienti(benchmark::State& state)
{
    TfrmClienti& lista = istanza(frmClienti);
    for (auto _ : state) {
        lista.BitBtn3Click();
        lista.Edit1->setText(QString::fromLatin1(kRicerca));
        lista.FiltraClick();
        leggiVisibili(*form_DB->Table7);
    }
}

// The same search with plain calls: every matching key (for the count and the scroll bar) and the
// visible rows' values.
void BM_CercaBare(benchmark::State& state)
{
    const QByteArray modello = QByteArray(kRicerca) + "%";
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(g_bare,
                           "select * from Clienti where NominativoVisualizzato like ? escape '\\' "
                           "order by NominativoVisualizzato",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, modello.constData(), -1, SQLITE_STATIC);
        std::vector<sqlite3_int64> chiavi;
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            chiavi.push_back(sqlite3_column_int64(st, 0));
            if (chiavi.size() <= size_t(kVisible))
                for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(chiavi.size());
    }
}

BENCHMARK(BM_ApriClienti)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CercaClienti)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CercaBare)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    form_DB = avvio.db.get();
    sqlite3_open_v2(avvio.path.toUtf8().constData(), &g_bare, SQLITE_OPEN_READONLY, nullptr);
    for (const char* q : {"TableCategoriaClienti", "TableNazioni", "Table8", "TableModPaga", "TableProvince",
                          "TableCategorieFornitori"})
        form_DB->query(QLatin1String(q))->open();

    auto t = bench::runAll(avvio.args);
    bench::print("customers_open_ms", t["BM_ApriClienti"]);
    bench::print("customers_search_ms", t["BM_CercaClienti"]);
    bench::print("customers_search_ratio", t["BM_CercaClienti"] / t["BM_CercaBare"]);
    distruggiIstanze();
    for (bv::Dataset* q : form_DB->queries()) q->close();
    form_DB = nullptr;
    sqlite3_close(g_bare);
    return 0;
}
