// The cash book on the large archive with 500k entries over the last thousand days (a third of
// them this year): the main window's "Prima Nota" opening the list of this year's entries with
// its totals, and the list narrowed to the till entries.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "accounting/forms/TForm5.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

constexpr int kVoci = 500000;

Tform_DB* g_db = nullptr;

bv::Connection& conn() { return g_db->Connessione; }

// Added once to the shared archive: entries of every kind, manual and of documents, dated back
// from today and in history before this year, as the start-up leaves them.
void riempiPrimaNota()
{
    if (conn().scalar(QStringLiteral("select count(*) from finanzia")).toInt() >= kVoci) return;
    bv::Connection::Transaction tx(conn());
    conn().exec(QStringLiteral("delete from finanzia"));
    QSqlQuery q(conn().db());
    q.prepare(QStringLiteral("insert into finanzia (Data, Operazione, Entrata, Uscita, Tipo, Tipologia_ID, Cliente_id,"
                             " Fornitore_id, ModPagamento_Id, Banca_ID, Fattura_ID, Storico) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate oggi = QDate::currentDate();
    const QDate inizioAnno(oggi.year(), 1, 1);
    for (int i = 0; i < kVoci; ++i) {
        const QDate d = oggi.addDays(-(i % 1000));
        const bool documento = i % 3 == 0;
        q.addBindValue(bv::dateText(d));
        q.addBindValue(QStringLiteral("Movimento %1").arg(i));
        q.addBindValue(i % 2 ? QVariant(10.0 + i % 97) : QVariant(0.0));
        q.addBindValue(i % 2 ? QVariant(0.0) : QVariant(5.5 + i % 89));
        q.addBindValue(documento ? QStringLiteral("F") : QStringLiteral("A"));
        q.addBindValue(documento ? 0 : 1 + i % 3);
        q.addBindValue(1 + i % bench::kCustomers);
        q.addBindValue(i % 5 == 0 ? 1 + i % bench::kSuppliers : 0);
        q.addBindValue(1 + i % 3);
        q.addBindValue(i % 4);
        q.addBindValue(documento ? 1 + i % bench::kInvoices : 0);
        q.addBindValue(d < inizioAnno ? 1 : 0);
        if (!q.exec()) qFatal("insert into finanzia failed");
    }
    tx.commit();
    conn().exec(QStringLiteral("analyze"));
}

void BM_CashbookListOpen(benchmark::State& state)
{
    for (auto _ : state) {
        apriPrimaNota();
        benchmark::DoNotOptimize(g_db->TableCercaPrimaNota->fieldByName(QStringLiteral("Operazione")).asString());
    }
    if (g_db->TableCercaPrimaNota->recordCount() < kVoci / 4) state.SkipWithError("the list does not show this year's entries");
}

BENCHMARK(BM_CashbookListOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CashbookFilterTill(benchmark::State& state)
{
    apriPrimaNota();
    TForm5& lista = *Form5;
    for (auto _ : state) {
        lista.flagCassa->click();
        state.PauseTiming();
        lista.FlagTutti->setChecked(true);
        g_db->TableCercaPrimaNota->setFilter({});
        state.ResumeTiming();
    }
}

BENCHMARK(BM_CashbookFilterTill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    g_db = avvio.db.get();
    form_DB = g_db;
    riempiPrimaNota();
    for (bv::Dataset* q : {g_db->TableOpzioni, g_db->Table5, g_db->TablePersonalizzazioni}) q->open();

    auto t = bench::runAll(avvio.args);
    bench::print("cashbook_list_open_ms", t["BM_CashbookListOpen"]);
    bench::print("cashbook_filter_till_ms", t["BM_CashbookFilterTill"]);
    distruggiIstanze();
    return 0;
}
