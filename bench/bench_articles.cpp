// The article list on the large archive: opened with its first rows on screen, a description
// search through its search box against the same bare SQLite query, and one barcode lookup as
// the documents make it.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "articles/ArticoliRoutines.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/RicercaArticolo.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"

#include <QApplication>
#include <QLineEdit>
#include <sqlite3.h>

#include <vector>

namespace {

sqlite3* g_bare = nullptr;
constexpr int kVisible = 50;

// The rows a maximised list shows, every column read as the grid does.
void primeRighe()
{
    QAbstractItemModel* m = Form2->DBGrid1->model();
    for (int r = 0; r < kVisible && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
}

void BM_Open(benchmark::State& state)
{
    bv::Dataset* a = form_DB->Table1;
    for (auto _ : state) {
        a->close();
        a->setFilter({});
        FiltroBaseArticoli.clear();
        Form2->BitBtn3Click();
        a->open();
        primeRighe();
    }
}

void BM_Search(benchmark::State& state)
{
    Form2->BitBtn3Click();
    for (auto _ : state) {
        Form2->Edit2->setText(QStringLiteral("vite"));
        Form2->BitBtn2Click();
        primeRighe();
    }
}

// The same search as a bare program runs it: every matching key, the visible rows' values.
void BM_SearchBare(benchmark::State& state)
{
    const char* sql = "select * from prezziar where annullato = 0 and Descrizione like ? escape '\\' order by Descrizione";
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(g_bare, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "vite%", -1, SQLITE_STATIC);
        std::vector<sqlite3_int64> keys;
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            keys.push_back(sqlite3_column_int64(st, 0));
            if (keys.size() <= size_t(kVisible))
                for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(keys.size());
    }
}

void BM_Barcode(benchmark::State& state)
{
    int n = 1;
    for (auto _ : state) {
        const QString codice = QStringLiteral("80%1").arg(n, 11, 10, QChar('0'));
        benchmark::DoNotOptimize(ArticoliPerBarre(form_DB->Connessione, codice));
        n = n % bench::kArticles + 7919;
    }
}

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchBare)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Barcode)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    form_DB = avvio.db.get();  // the forms reach the module through its global pointer
    riapriQuery(*avvio.db);
    avvio.db->cmdFiltriClick();
    istanza(Form2);
    sqlite3_open_v2(avvio.path.toUtf8().constData(), &g_bare, SQLITE_OPEN_READONLY, nullptr);
    auto t = bench::runAll(avvio.args);
    bench::print("articles_open_ms", t["BM_Open"]);
    bench::print("articles_search_ratio", t["BM_Search"] / t["BM_SearchBare"]);
    bench::print("articles_barcode_ms", t["BM_Barcode"]);
    distruggiIstanze();
    form_DB = nullptr;
    sqlite3_close(g_bare);
    return 0;
}
