// The LIFO valuation of the whole stock: 95k articles in use, 500k purchase rows; against the
// same valuation as one statement of bare SQLite, with window functions over the purchase rows.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "reports/Lifo.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Bump when the purchase rows change.
constexpr int kVersioneAcquisti = 1;
constexpr int kRigheAcquisto = 500000;

bv::Connection* g_conn = nullptr;
sqlite3* g_bare = nullptr;

// The valuation in one statement. Each purchase row gets the quantity its newer rows took
// before it (a window over the purchase rows, with one row per article in stock after its
// purchases for what they leave uncovered); a row is taken whole while the stock lasts, in part
// where it runs out, and the rest goes at the supplier price. Prices of a part are rounded as
// the program rounds them.
constexpr auto kAncora = R"(
WITH righe AS (
  SELECT m.Articolo_Id AS Articolo, 0 AS Fornitore, f.DataRegistrazione AS Data, f.NumeroCarico AS Numero,
         m.Id AS Movimento, m.Um
  FROM Movimenti m CROSS JOIN fattura f ON f.ID = m.Fattura_ID
  WHERE m.Um > 0 AND f.Carico = 1
  UNION ALL
  SELECT Id, 1, NULL, NULL, NULL, 0 FROM prezziar WHERE Annullato = 0 AND Giacenza > 0
), cumulate AS (
  SELECT Articolo, Fornitore, Movimento, Um,
         ifnull(sum(Um) OVER (PARTITION BY Articolo ORDER BY Fornitore, Data DESC, Numero DESC, Movimento
                              ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Prima
  FROM righe
), parti AS (
  SELECT c.Articolo, iif(c.Fornitore, p.Giacenza - c.Prima, min(c.Um, p.Giacenza - c.Prima)) AS Quantita,
         NOT c.Fornitore AND c.Um <= p.Giacenza - c.Prima AS Intera,
         c.Fornitore AND (ifnull(p.Fornitore_ValoreUnitario, 0) = 0 OR ifnull(p.PrezzoFornitore, 0) = 0) AS Mancante,
         iif(c.Fornitore, p.Fornitore_ValoreUnitario, m.ValoreUnitario) AS ValoreUnitario,
         iif(c.Fornitore, p.Fornitore_Sconto1, m.Sconto) AS Sconto,
         iif(c.Fornitore, p.Fornitore_Sconto2, m.Sconto2) AS Sconto2,
         iif(c.Fornitore, p.Fornitore_Sconto3, m.Sconto3) AS Sconto3,
         iif(c.Fornitore, p.Fornitore_Sconto4, m.Sconto4) AS Sconto4,
         iif(c.Fornitore, p.Fornitore_AliquotaIva, m.AliquotaIva) AS AliquotaIva,
         iif(c.Fornitore, p.Fornitore_Iva_id, m.Iva_id) AS Iva_id,
         m.PrezzoCompleto, m.TotaleImponibile, ifnull(m.Fattura_ID, 0) AS Fattura_ID
  FROM cumulate c CROSS JOIN prezziar p ON p.Id = c.Articolo LEFT JOIN Movimenti m ON m.Id = c.Movimento
  WHERE p.Annullato = 0 AND p.Giacenza > 0 AND c.Prima < p.Giacenza
), s1 AS (
  SELECT *, ifnull(ValoreUnitario, 0) * Quantita AS Lordo FROM parti
), s2 AS (
  SELECT *, iif(Sconto > 0, Lordo - (Lordo * 0.01) * Sconto, Lordo) AS A1 FROM s1
), s3 AS (
  SELECT *, iif(Sconto2 > 0, A1 - (A1 * 0.01) * Sconto2, A1) AS A2 FROM s2
), s4 AS (
  SELECT *, iif(Sconto3 > 0, A2 - (A2 * 0.01) * Sconto3, A2) AS A3 FROM s3
), s5 AS (
  SELECT *, iif(Sconto4 > 0, A3 - (A3 * 0.01) * Sconto4, A3) AS Netto FROM s4
), s6 AS (
  SELECT *, Netto + iif(AliquotaIva > 0, (Netto * 0.01) * AliquotaIva, 0) AS Ivato FROM s5
)
INSERT INTO TempoLifo (Articolo_ID, Um, ValoreUnitario, Sconto, Sconto2, Sconto3, Sconto4, AliquotaIva, Iva_id,
                       PrezzoCompleto, TotaleImponibile, Fattura_ID, Note, NomeComputer)
SELECT Articolo, Quantita, iif(Mancante, 0, ValoreUnitario), Sconto, Sconto2, Sconto3, Sconto4, AliquotaIva, Iva_id,
       CASE WHEN Intera THEN PrezzoCompleto WHEN Mancante OR Lordo = 0 THEN 0
            ELSE CAST(Ivato * 100 + iif(Ivato > 0, 0.5, -0.5) AS INTEGER) / 100.0 END,
       iif(Intera, TotaleImponibile, iif(Lordo = 0, 0, Netto)), Fattura_ID,
       iif(Mancante, 'Prezzo non calcolabile: Manca l''articolo tra le fatture di carico e manca il valore di Acquisto.',
           NULL),
       'ANCORA'
FROM s6
)";

void esegui(const char* sql)
{
    char* errore = nullptr;
    if (sqlite3_exec(g_bare, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "bench: %s\n", errore);
        sqlite3_free(errore);
        std::exit(1);
    }
}

// The shared large archive has sales rows only: a copy of it gets purchase rows on the invoices
// that are purchases, each for a random article.
QString archivioConAcquisti(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("bench-lifo.mdb"));
    {
        bv::Connection base;
        const QString origine = bench::ensureArchive(dir, base);
        bool aggiornato = false;
        if (QFile::exists(path) && QFileInfo(path).lastModified() >= QFileInfo(origine).lastModified()) {
            bv::Connection c;
            c.open(path);
            try {
                aggiornato = c.scalar(QStringLiteral("select Versione from BenchAcquisti")).toInt() == kVersioneAcquisti;
            } catch (const bv::DbError&) {
            }
        }
        if (aggiornato) return path;
        base.close();
        QFile::remove(path);
        QFile::copy(origine, path);
    }
    std::fprintf(stderr, "bench: adding purchase rows to %s\n", qPrintable(path));
    bv::Connection c;
    c.open(path);
    QSqlQuery fatture(c.db());
    fatture.exec(QStringLiteral("select ID from fattura where Carico = true"));
    std::vector<qint64> carichi;
    while (fatture.next()) carichi.push_back(fatture.value(0).toLongLong());
    fatture.finish();

    std::mt19937 rng(11);
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("insert into Movimenti (Fattura_ID, Articolo_Id, Um, ValoreUnitario, Sconto, AliquotaIva, "
                             "Iva_ID, PrezzoCompleto, TotaleImponibile, Scarico) values (?, ?, ?, ?, ?, 22, 1, ?, ?, 0)"));
    bv::Connection::Transaction tx(c);
    for (int i = 0; i < kRigheAcquisto; ++i) {
        const double um = 1 + rng() % 50, valore = double(rng() % 10000) / 100, sconto = rng() % 3 * 5;
        const double imponibile = um * valore * (1 - sconto / 100);
        q.addBindValue(carichi[rng() % carichi.size()]);
        q.addBindValue(int(1 + rng() % bench::kArticles));
        q.addBindValue(um);
        q.addBindValue(valore);
        q.addBindValue(sconto);
        q.addBindValue(imponibile * 1.22);
        q.addBindValue(imponibile);
        if (!q.exec()) throw bv::DbError(QStringLiteral("bench: purchase row"));
    }
    c.exec(QStringLiteral("create table BenchAcquisti (Versione integer)"));
    c.exec(QStringLiteral("insert into BenchAcquisti values (?)"), {kVersioneAcquisti});
    tx.commit();
    c.exec(QStringLiteral("analyze"));
    return path;
}

void BM_Lifo(benchmark::State& state)
{
    int righe = 0;
    for (auto _ : state) righe = CalcolaLifo(*g_conn, QStringLiteral("BENCH"));
    state.counters["righe"] = righe;
}

// The same work with plain calls: this computer's rows replaced in one transaction.
void BM_LifoAncora(benchmark::State& state)
{
    for (auto _ : state) {
        esegui("BEGIN IMMEDIATE");
        esegui("DELETE FROM TempoLifo WHERE NomeComputer = 'ANCORA'");
        esegui(kAncora);
        esegui("COMMIT");
    }
    state.counters["righe"] = double(sqlite3_changes(g_bare));
}

BENCHMARK(BM_Lifo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LifoAncora)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both wrote the same parts: a count and sums over both computers' rows.
bool stessiRisultati()
{
    QSqlQuery q(g_conn->db());
    q.exec(QStringLiteral("select NomeComputer, count(*), total(Um), total(PrezzoCompleto), total(TotaleImponibile), "
                          "total(ValoreUnitario), total(Fattura_ID), count(Note) from TempoLifo "
                          "where NomeComputer in ('BENCH', 'ANCORA') group by NomeComputer order by NomeComputer"));
    std::vector<std::vector<double>> r;
    while (q.next()) {
        r.emplace_back();
        for (int i = 1; i < 8; ++i) r.back().push_back(q.value(i).toDouble());
    }
    if (r.size() != 2) return false;
    for (size_t i = 0; i < r[0].size(); ++i)
        if (std::fabs(r[0][i] - r[1][i]) > 1e-6 * std::max(1.0, std::fabs(r[0][i]))) {
            std::fprintf(stderr, "bench: the anchor differs in column %zu: %f against %f\n", i + 1, r[1][i], r[0][i]);
            return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto [dir, rest] = bench::arguments(argc, argv);
    bv::Connection conn;
    conn.open(archivioConAcquisti(dir));
    g_conn = &conn;
    sqlite3_open_v2(conn.path().toUtf8().constData(), &g_bare, SQLITE_OPEN_READWRITE, nullptr);
    // The pragmas the archive connection sets, so both sides keep the same page cache.
    esegui("pragma journal_mode=DELETE; pragma synchronous=FULL; pragma busy_timeout=5000; pragma cache_size=-16000");
    auto t = bench::runAll(rest);
    if (!stessiRisultati()) std::fprintf(stderr, "bench: the valuation and its anchor disagree\n");
    bench::print("lifo_ms", t["BM_Lifo"]);
    bench::print("lifo_anchor_ms", t["BM_LifoAncora"]);
    bench::print("lifo_ratio", t["BM_Lifo"] / t["BM_LifoAncora"]);
    sqlite3_close(g_bare);
    return 0;
}
