// The database work of the main window's first activation (update-script check, options,
// password, work-row clean-up, history move, reopening of the data module, layouts, reminders,
// default filters), and its clean-up and history statements against bare SQLite running them.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/Reopening.h"
#include "core/Startup.h"
#include "platform/Connection.h"

#include <QApplication>
#include <QFileInfo>
#include <sqlite3.h>

#include <vector>

namespace {

Tform_DB* g_db = nullptr;
QString g_path;
sqlite3* g_bare = nullptr;

struct BareStatement {
    QByteArray sql;
    std::vector<QByteArray> params;
};
std::vector<BareStatement> g_statements;

LimitiStorico limiti()
{
    return LimitiStorico::perGiorno(QDate::currentDate());
}

// Steps 9 to 22 without the windows, as the start-up runs them.
void attivazione()
{
    bv::Connection& c = g_db->Connessione;
    eseguiScriptAggiornamento(c, cartellaDatabase(g_path) + QStringLiteral("SQLAggio.sql"));
    g_db->TableOpzioni->close();
    g_db->TableOpzioni->open();
    benchmark::DoNotOptimize(preparaPasswordAmministratore(c));
    puliziaEStorico(c, NomeComputerLocale, limiti(),
                    g_db->TableOpzioni->fieldByName(QStringLiteral("Promozioni")).asBoolean());
    if (!g_db->Table12->isActive()) g_db->Table12->open();
    riapriQuery(*g_db);
    if (!g_db->Table12->isEmpty()) RagioneSocialeDitta = g_db->Table12->fieldByName(QStringLiteral("RagSoc")).asString();
    RipristinaLayoutGriglie();
    benchmark::DoNotOptimize(promemoriaDaMostrare(c, QDate::currentDate()));
    g_db->cmdFiltriClick();
}

// Only the clean-up and the history statements, through our routine.
void BM_PuliziaEStorico(benchmark::State& state)
{
    for (auto _ : state) puliziaEStorico(g_db->Connessione, NomeComputerLocale, limiti(), true);
}

void BM_Attivazione(benchmark::State& state)
{
    for (auto _ : state) attivazione();
}

// The same statements with plain calls, in one transaction as ours.
void BM_Bare(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3_exec(g_bare, "BEGIN", nullptr, nullptr, nullptr);
        for (const BareStatement& s : g_statements) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(g_bare, s.sql.constData(), -1, &st, nullptr);
            int i = 1;
            for (const QByteArray& p : s.params) sqlite3_bind_text(st, i++, p.constData(), -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(g_bare, "COMMIT", nullptr, nullptr, nullptr);
    }
}

BENCHMARK(BM_Attivazione)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PuliziaEStorico)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_path = avvio.path;
    Tform_DB& db = *avvio.db;
    g_db = &db;
    form_DB = &db;

    std::vector<ComandoSql> comandi = comandiPulizia(NomeComputerLocale);
    for (ComandoSql& k : comandiStorico(limiti(), true)) comandi.push_back(std::move(k));
    for (const ComandoSql& k : comandi) {
        BareStatement s{k.sql.toUtf8(), {}};
        for (const QVariant& p : k.parametri) s.params.push_back(p.toString().toUtf8());
        g_statements.push_back(std::move(s));
    }
    sqlite3_open_v2(g_path.toUtf8().constData(), &g_bare, SQLITE_OPEN_READWRITE, nullptr);
    // The pragmas the archive connection sets, so both sides keep the same page cache.
    sqlite3_exec(g_bare, "pragma journal_mode=DELETE; pragma synchronous=FULL; pragma busy_timeout=5000;"
                 " pragma cache_size=-16000", nullptr, nullptr, nullptr);

    // The first run brings the flags in line with today; every start after it is the one measured.
    attivazione();

    auto t = bench::runAll(avvio.args);
    bench::print("activation_ms", t["BM_Attivazione"]);
    bench::print("activation_history_ms", t["BM_PuliziaEStorico"]);
    bench::print("activation_bare_ms", t["BM_Bare"]);
    bench::print("activation_ratio", t["BM_PuliziaEStorico"] / t["BM_Bare"]);
    for (bv::Dataset* q : db.queries()) q->close();
    form_DB = nullptr;
    sqlite3_close(g_bare);
    return 0;
}
