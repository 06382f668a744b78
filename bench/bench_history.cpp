// The article history, the profit and the unsold-articles analyses on the large archive (100k
// articles, 1M sales rows, 1M movement rows) over the year 2025: the history of 100 articles, the
// profit of every article, the articles no sale of the year names.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "platform/Connection.h"
#include "stock/Analisi.h"
#include "stock/Storia.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

namespace {

// Bump when the rows given dates and amounts change.
constexpr int kVersioneAnalisi = 1;
const QDate kDa(2025, 1, 1), kA(2025, 12, 31);
const QString kComputer = QStringLiteral("BENCH");

bv::Connection* g_conn = nullptr;

// The generated sales and purchase rows carry neither dates nor amounts of their own: they take
// their document's date and a price, once, so that the analyses read what a real archive holds.
void datiRighe(bv::Connection& c)
{
    bool pronto = false;
    try {
        pronto = c.scalar(QStringLiteral("select Versione from BenchAnalisi")).toInt() == kVersioneAnalisi;
    } catch (const bv::DbError&) {
    }
    if (pronto) return;
    std::fprintf(stderr, "bench: giving the document rows dates and amounts\n");
    bv::Connection::Transaction tx(c);
    c.exec(QStringLiteral("update fattdett set Data = (select Data from fattura where ID = fattdett.NumFatt), Um = 1,"
                          " ValoreUnitario = 10, Sconto = 0, ValoreTotale = 12.2, TotaleImponibile = 10"));
    c.exec(QStringLiteral("update Movimenti set Data = (select Data from fattura where ID = Movimenti.Fattura_ID), Um = 2,"
                          " ValoreUnitario = 5, Sconto = 0, TotaleImponibile = 10, PrezzoCompleto = 12.2 where Scarico = 0"));
    c.exec(QStringLiteral("update Movimenti set ValoreUnitario = 10, Sconto = 0, PrezzoCompleto = 12.2 where Scarico = 1"));
    c.exec(QStringLiteral("update opzioni set TipologiaContabilitaCorrispettivi_Id = 1"));
    c.exec(QStringLiteral("drop table if exists BenchAnalisi"));
    c.exec(QStringLiteral("create table BenchAnalisi (Versione integer)"));
    c.exec(QStringLiteral("insert into BenchAnalisi values (?)"), {kVersioneAnalisi});
    tx.commit();
    c.exec(QStringLiteral("analyze"));
}

// 100 articles in use, spread over the archive.
void elencoCento(bv::Connection& c)
{
    bv::Connection::Transaction tx(c);
    SvuotaElenco(c, Storia::Articoli, kComputer);
    for (int i = 0, id = 7; i < 100; id += 997) {
        if (id % 20 == 0) continue;  // every twentieth article is withdrawn
        AggiungiArticoloElenco(c, kComputer, id);
        ++i;
    }
    tx.commit();
}

void BM_History100(benchmark::State& state)
{
    QList<qint64> elenco;
    QSqlQuery q = g_conn->select(QStringLiteral("select Id from TempoEtichette where NomeComputer = ?"), {kComputer});
    while (q.next()) elenco << q.value(0).toLongLong();
    int righe = 0;
    for (auto _ : state) righe = CalcolaStoria(*g_conn, Storia::Articoli, kComputer, elenco, kDa, kA);
    if (righe == 0) state.SkipWithError("the history found nothing");
}

void BM_Profit(benchmark::State& state)
{
    int righe = 0;
    for (auto _ : state) righe = CalcolaProfitti(*g_conn, kComputer, kDa, kA);
    if (righe == 0) state.SkipWithError("the profit analysis found nothing");
}

void BM_Unsold(benchmark::State& state)
{
    int righe = 0;
    for (auto _ : state) righe = CalcolaInvenduto(*g_conn, kComputer, kDa, kA);
    if (righe == 0) state.SkipWithError("every article was sold");
}

BENCHMARK(BM_History100)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Profit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Unsold)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bv::Connection conn;
    bench::Start s = bench::start(argc, argv, conn);
    g_conn = &conn;
    datiRighe(conn);
    elencoCento(conn);
    auto t = bench::runAll(s.args);
    bench::print("history_100_ms", t["BM_History100"]);
    bench::print("profit_ms", t["BM_Profit"]);
    bench::print("unsold_ms", t["BM_Unsold"]);
    return 0;
}
