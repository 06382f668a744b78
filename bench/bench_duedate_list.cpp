// The schedule on the large archive (200k instalments of the invoices): the customers' due-date
// list loaded and shown as the main window's button does, filters reset, against the same list
// read with plain SQLite calls.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "accounting/Scadenziario.h"
#include "accounting/forms/TfrmScadenziario.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"

#include <QApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRate = 200000;
constexpr int kVisibili = 50;  // the rows the list's grid shows
// Kinds in turn: four of every six on the customer side; every third instalment paid.
const char* const kTipi[] = {"F", "F", "N", "C", "F", "B"};

Tform_DB* g_db = nullptr;
sqlite3* g_nudo = nullptr;  // a second, plain connection on the same file

bv::Connection& conn() { return g_db->Connessione; }

int clientiNonPagate()
{
    int n = 0;
    for (int i = 1; i <= kRate; ++i) {
        const QString tipo = QLatin1String(kTipi[i % 6]);
        if (i % 3 != 0 && tipo != QLatin1String("C") && tipo != QLatin1String("B")) ++n;
    }
    return n;
}

// Added once to the shared archive, which keeps them: no other benchmark reads this table.
void riempiRate()
{
    if (conn().scalar(QStringLiteral("select count(*) from FatturaScadenze")).toInt() == kRate) return;
    bv::Connection::Transaction tx(conn());
    conn().exec(QStringLiteral("delete from FatturaScadenze"));
    const QDate inizio(QDate::currentDate().year() - 1, 1, 1);
    QSqlQuery q(conn().db());
    q.prepare(QStringLiteral("insert into FatturaScadenze (Id, Fattura_ID, Tipo, Numero, Operazione, DataScadenza, Importo,"
                             " ModPagamento_Id, Banca_ID, Cliente_id, Fornitore_id, Pagato, DataPagamento)"
                             " values (?, ?, ?, ?, ?, ?, 100, 1, 0, ?, ?, ?, ?)"));
    for (int i = 1; i <= kRate; ++i) {
        const QString tipo = QLatin1String(kTipi[i % 6]);
        const bool fornitore = tipo == QLatin1String("C") || tipo == QLatin1String("B");
        const bool pagata = i % 3 == 0;
        const QString scadenza = bv::dateText(inizio.addDays(i % 700));
        q.addBindValue(i);
        q.addBindValue(1 + (i / 4) % bench::kInvoices);
        q.addBindValue(tipo);
        q.addBindValue(1 + i % 4);
        q.addBindValue(QStringLiteral("%1 Rata Fattura N° %2").arg(1 + i % 4).arg(i / 4));
        q.addBindValue(scadenza);
        q.addBindValue(fornitore ? 0 : 1 + i % bench::kCustomers);
        q.addBindValue(fornitore ? 1 + i % bench::kSuppliers : 0);
        q.addBindValue(pagata ? 1 : 0);
        q.addBindValue(pagata ? QVariant(scadenza) : QVariant());
        if (!q.exec()) throw bv::DbError(q.lastError().text());
    }
    tx.commit();
}

void BM_DuedateListOpen(benchmark::State& state)
{
    TfrmScadenziario& lista = istanza(frmScadenziario);
    bv::Dataset* q = g_db->TableCercaFattureScadenze;
    for (auto _ : state) {
        lista.imposta(ElencoRate::ScadenzeClienti);
        q->first();
        for (int r = 0; r < kVisibili; ++r)
            for (int c = 0; c < q->fieldCount(); ++c) benchmark::DoNotOptimize(q->valueAt(r, c));
        benchmark::DoNotOptimize(q->recordCount());
    }
    if (q->recordCount() != clientiNonPagate()) state.SkipWithError("the list does not show every unpaid instalment");
}

void leggiRiga(sqlite3_stmt* st)
{
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
        case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
        default: break;
        }
    }
}

// What a bare program does to show the same list: the list's own query asked for every row's key in
// its order (for the count and the scroll bar), then for the visible rows.
void BM_DuedateListBare(benchmark::State& state)
{
    const QString lista = SqlElencoRate(ElencoRate::ScadenzeClienti);
    const QByteArray chiavi = (u"select Id from ("_s + lista + u")"_s).toUtf8();
    const QByteArray visibili = (lista + u" limit %1"_s.arg(kVisibili)).toUtf8();
    std::vector<sqlite3_int64> righe;
    for (auto _ : state) {
        righe.clear();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(g_nudo, chiavi.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) righe.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(g_nudo, visibili.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) leggiRiga(st);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(righe.size());
    }
    if (int(righe.size()) != clientiNonPagate()) state.SkipWithError("the bare list does not find every unpaid instalment");
}

BENCHMARK(BM_DuedateListOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DuedateListBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_db = avvio.db.get();
    form_DB = g_db;  // the list reaches the data module through its global pointer
    riempiRate();
    // The same page cache as the program's connection.
    sqlite3_open_v2(avvio.path.toUtf8().constData(), &g_nudo, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(g_nudo, "pragma cache_size=-16000", nullptr, nullptr, nullptr);
    for (bv::Dataset* q : {g_db->TableOpzioni, g_db->TableModPaga, g_db->Table5, g_db->Table7, g_db->Table9}) q->open();

    auto t = bench::runAll(avvio.args);
    bench::print("duedate_list_open_ms", t["BM_DuedateListOpen"]);
    bench::print("duedate_list_open_ratio", t["BM_DuedateListOpen"] / t["BM_DuedateListBare"]);
    sqlite3_close(g_nudo);
    distruggiIstanze();
    return 0;
}
