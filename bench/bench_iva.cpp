// The VAT settlement of one quarter and the purchase VAT register of one quarter, on an archive of
// one year's documents: 1M document rows (sales, purchases, credit notes, counter unloadings). Each
// beside its bare work: plain SQLite statements that read the same rows grouped by document and rate
// (the register's also write them as its lines).
#include "BenchArchive.h"
#include "BenchReport.h"

#include "accounting/LiquidazioneIva.h"
#include "accounting/RegistriIva.h"
#include "core/Schema.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

namespace {

// Bump when the generated documents change.
constexpr int kVersione = 2;
// The number alone decides a document's kind: 4 is a purchase, 5 a sales credit note, 6 a sale.
// genera() applies this rule once to fattura and again to the rows, so a change must reach both
// places.
constexpr int kDocumenti = 100000;      // every fourth a purchase, every tenth a credit note
// Row i belongs to document 1 + i / 9: rows 0 to 8 go to document 1, and row 9 opens document 2.
constexpr int kRighePerDocumento = 9;   // 900k document rows
constexpr int kScarichi = 100000;       // counter unloadings of the year

// Benchmark functions receive only their state, so main() leaves here what they work on. It points
// to a local of main() and must be set before bench::runAll.
bv::Connection* g_conn = nullptr;
// Id of the quarter's row in ContabilitaChiusuraIvaTrimestre, which main() inserts afresh on each
// run.
qint64 g_periodo = 0;
// A second, raw handle on the same archive file, used for the bare side alone.
sqlite3* g_bare = nullptr;

// The second quarter, as both sides bind it.
constexpr const char* kDa = "2025-04-01 00:00:00";
// Dates are stored as text and compare as text, so the bound needs the last second of the day: an
// unloading of 30 June at 10:00:00 would fall outside a bound that stopped at midnight.
constexpr const char* kA = "2025-06-30 23:59:59";

// The rows of a kind of document of the quarter, grouped by document and rate.
constexpr const char* kAcquisti =
    "select fattura.ID, r.Iva_ID, total(r.Um * r.ValoreUnitario), total(r.TotaleImponibile) from Movimenti r"
    " inner join fattura on r.Fattura_ID = fattura.ID where fattura.DataRegistrazione between ?1 and ?2"
    " and fattura.Carico = 1 and fattura.FattNota = 0 and ifnull(r.Scarico, 0) = 0 group by fattura.ID, r.Iva_ID";
constexpr const char* kNoteAcquisto =
    "select fattura.ID, r.Iva_ID, total(r.Um * r.ValoreUnitario), total(r.TotaleImponibile) from NotaCreditoCaricoRighe r"
    " inner join fattura on r.NotaCredito_ID = fattura.ID where fattura.DataRegistrazione between ?1 and ?2"
    " and fattura.Carico = 1 and fattura.FattNota = 1 group by fattura.ID, r.Iva_ID";
// Sales are chosen by the document's own date, purchases by the date of registration, and genera()
// sets the two three days apart. Documents with ScissionePagamenti set stay out.
constexpr const char* kVendite =
    "select fattura.ID, r.Iva_ID, total(r.Um * r.ValoreUnitario), total(r.TotaleImponibile) from fattdett r"
    " inner join fattura on r.NumFatt = fattura.ID where fattura.Data between ?1 and ?2"
    " and fattura.Carico = 0 and fattura.FattNota = 0 and fattura.ScissionePagamenti = 0 group by fattura.ID, r.Iva_ID";
constexpr const char* kNoteVendita =
    "select fattura.ID, r.Iva_ID, total(r.Um * r.ValoreUnitario), total(r.TotaleImponibile) from NotaCreditoRighe r"
    " inner join fattura on r.NotaCredito_ID = fattura.ID where fattura.Data between ?1 and ?2"
    " and fattura.Carico = 0 and fattura.FattNota = 1 and fattura.ScissionePagamenti = 0 group by fattura.ID, r.Iva_ID";
// Unloadings have no document, so they group by rate alone; the constant first and last columns
// give the four-column shape that leggi() reads.
constexpr const char* kScarichiGiorno =
    "select 0, Iva_ID, total(TotaleImponibile), 0 from Movimenti where Data between ?1 and ?2 and Scarico = 1 group by Iva_ID";

// Runs each statement over the quarter and reads every value it gives.
double leggi(std::initializer_list<const char*> statements)
{
    // Ids and amounts are added together only to force every column to be read. The sum has no
    // meaning of its own: a row of 4, 1, 2.5 and 2.5 adds 10.
    double somma = 0;
    for (const char* sql : statements) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(g_bare, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(g_bare));
            std::exit(1);
        }
        // SQLITE_STATIC makes SQLite keep the pointer without copying, which is right here because
        // the bounds are literals that live as long as the program.
        sqlite3_bind_text(st, 1, kDa, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, kA, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            somma += double(sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1)) + sqlite3_column_double(st, 2) +
                     sqlite3_column_double(st, 3);
        // A statement left open would make the sqlite3_close at the end of main() refuse to close
        // the handle.
        sqlite3_finalize(st);
    }
    return somma;
}

// One year of documents, written with recursive selects: rows of four rates and three accounts,
// some discounted, dated over the year.
void genera(bv::Connection& c)
{
    schema::create(c);
    // The generated rows refer to these ids by arithmetic, 1 + i % 4 for the rate and 1 + i % 3
    // for the account, so the ids must stay consecutive from 1.
    c.execScript(QStringLiteral(
        "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, 'Iva 22', 22, null), (2, 'Iva 10', 10, null),"
        " (3, 'Iva 4', 4, null), (4, 'Non soggetta', 0, 'N2.2');"
        "insert into ContabilitaConti (Id, Descrizione) values (1, 'Merci'), (2, 'Servizi'), (3, 'Trasporti');"
        "insert into opzioni (TipologiaContabilitaCorrispettivi_Id) values (1);"));
    // Day 0 is 1 January, so the second quarter holds the documents whose i % 365 is 90 to 180.
    // Document 100 is dated 11 April and registered on 14 April; the registration day wraps within
    // the year, so document 363 is registered on 2 January.
    c.exec(QStringLiteral(
               "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
               "insert into fattura (ID, Carico, FattNota, Num, Data, DataRegistrazione, ProgressivoCarico, NumeroCarico, "
               "Cliente, Fornitore) select i, i % 4 = 0, i % 10 = 5, i, date('2025-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', "
               "date('2025-01-01', '+' || ((i + 3) % 365) || ' days') || ' 00:00:00', i, 'F' || i, 'Cliente ' || (i % 500), "
               "'Fornitore ' || (i % 200) from n"),
           {kDocumenti});
    // A template for the four row tables. QString::arg takes a percent sign followed directly by a
    // digit as a placeholder, so the SQL remainders must keep their space, as in "i % 4". SQLite
    // gives 0 or 1 for a comparison, which lets the last line match the document's kind against
    // the two flags.
    const QString righe = QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?) "
        "insert into %1 (%2, ContabilitaConti_ID, Iva_ID, AliquotaIva, Um, ValoreUnitario, Sconto, TotaleImponibile, TipoRiga%3) "
        "select d, 1 + i % 3, 1 + i % 4, case i % 4 when 0 then 22 when 1 then 10 when 2 then 4 else 0 end, "
        "1 + i % 5, 0.37 * (1 + i % 1000), case when i % 3 = 0 then 10 else 0 end, "
        "(1 + i % 5) * 0.37 * (1 + i % 1000), 'N'%4 from (select i, 1 + i / %5 as d from n) "
        "where (d % 4 = 0) = %6 and (d % 10 = 5) = %7");
    // The series starts at 0 and its bound is the last value it gives, hence totale - 1 below: 0
    // to 899999.
    const int totale = kDocumenti * kRighePerDocumento;
    // Each pair of flags must agree with what fattura holds for the same document, or the joins on
    // Carico and FattNota would find no rows.
    const struct {
        const char* tabella;
        const char* link;
        bool carico, nota;
    } tipi[] = {{"fattdett", "NumFatt", false, false},
                {"NotaCreditoRighe", "NotaCredito_ID", false, true},
                {"Movimenti", "Fattura_ID", true, false},
                {"NotaCreditoCaricoRighe", "NotaCredito_ID", true, true}};
    // Each pass walks all 900k numbers and keeps those of its own kind, so a number lands in
    // exactly one table. Movimenti also holds the unloadings, so its purchase rows carry an
    // explicit Scarico of 0.
    for (const auto& t : tipi)
        c.exec(righe.arg(QLatin1String(t.tabella), QLatin1String(t.link),
                         QLatin1String(qstrcmp(t.tabella, "Movimenti") == 0 ? ", Scarico" : ""),
                         QLatin1String(qstrcmp(t.tabella, "Movimenti") == 0 ? ", 0" : ""))
                   .arg(kRighePerDocumento)
                   .arg(t.carico ? 1 : 0)
                   .arg(t.nota ? 1 : 0),
               {totale - 1});
    // Fattura_ID 0 matches no document, since their ids start at 1, so the joins of the purchase
    // statements pass over these rows. Only the first three rates occur, with AliquotaIva kept in
    // step with Iva_ID.
    c.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                          "insert into Movimenti (Fattura_ID, Scarico, Data, Iva_ID, AliquotaIva, TotaleImponibile, Um) "
                          "select 0, 1, date('2025-01-01', '+' || (i % 365) || ' days') || ' 10:00:00', 1 + i % 3, "
                          "case i % 3 when 0 then 22 when 1 then 10 else 4 end, 1.5 * (1 + i % 40), 1 from n"),
           {kScarichi});
}

// Leaves c open on the archive whichever way it returns. An existing file is reused only if both
// the generator's version and the schema's are current; otherwise it is deleted and built again.
QString archivio(const QString& dir, bv::Connection& c)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("bench-iva.mdb"));
    if (QFile::exists(path)) {
        c.open(path);
        // A file without the BenchGeneratore table throws here; ok then stays false and the file
        // is rebuilt.
        bool ok = false;
        try {
            ok = c.scalar(QStringLiteral("select Versione from BenchGeneratore")).toInt() == kVersione &&
                 schema::version(c) == schema::currentVersion;
        } catch (const bv::DbError&) {
        }
        if (ok) return path;
        c.close();
        QFile::remove(path);
    }
    std::fprintf(stderr, "bench: generating %s\n", qPrintable(path));
    // Built under another name and renamed at the end, so an interrupted run leaves no half-filled
    // file under the final name. A leftover from such a run is removed first.
    const QString tmp = path + QStringLiteral(".new");
    QFile::remove(tmp);
    c.open(tmp, bv::Connection::OpenMode::Create);
    genera(c);
    c.exec(QStringLiteral("create table BenchGeneratore (Versione integer)"));
    c.exec(QStringLiteral("insert into BenchGeneratore values (?)"), {kVersione});
    // Stores the table statistics in the file, where the query planner of either connection can
    // use them.
    c.exec(QStringLiteral("analyze"));
    c.close();
    QFile::rename(tmp, path);
    c.open(path);
    return path;
}

void BM_VatSettlement(benchmark::State& state)
{
    for (auto _ : state)
        if (!CalcolaLiquidazioneIva(*g_conn, LiquidazioneTrimestrale, g_periodo)) state.SkipWithError("not computed");
}

// The period is the same quarter as kDa to kA, given as day/month/year texts and built outside the
// timed loop. A result that isn't empty counts as a failure, as every generated document row has
// an account.
void BM_VatRegister(benchmark::State& state)
{
    const PeriodoStampa periodo = PeriodoStampa::daTesti(QStringLiteral("01/04/2025"), QStringLiteral("30/06/2025"));
    for (auto _ : state)
        if (!CompilaRegistroIva(*g_conn, Registro::Acquisti, periodo, QStringLiteral("BENCH")).isEmpty())
            state.SkipWithError("rows without an account");
}

void BM_VatSettlementBare(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(leggi({kAcquisti, kNoteAcquisto, kVendite, kNoteVendita, kScarichiGiorno}));
}

// Runs one or more statements separated by semicolons on the bare handle, and ends the program at
// the first error. The message is allocated by SQLite and must go back through sqlite3_free.
void esegui(const char* sql)
{
    char* errore = nullptr;
    if (sqlite3_exec(g_bare, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "bench: %s\n", errore);
        sqlite3_free(errore);
        std::exit(1);
    }
}

// The register's bare work: the same rows read grouped by document, account and rate, written as
// its lines in one transaction.
void BM_VatRegisterBare(benchmark::State& state)
{
    for (auto _ : state) {
        esegui("begin immediate");
        // Clears the previous pass's lines so that each pass writes the same number. The name BARE
        // keeps them apart from those written under BENCH.
        esegui("delete from TempContabilitaRegistroAcquisti where NomeComputer = 'BARE'");
        for (const char* righe : {"Movimenti", "NotaCreditoCaricoRighe"}) {
            const bool nota = qstrcmp(righe, "Movimenti") != 0;
            // Amounts are summed over the group first and rounded to cents after. The unloadings
            // need no filter here, because the inner join already drops them.
            const QByteArray sql = QStringLiteral(
                "insert into TempContabilitaRegistroAcquisti (NomeComputer, Fattura_ID, ContabilitaConti_ID, Iva_ID,"
                " TempTrimestreNumero, TotaleImponibile, TotaleImposta, Totale) select 'BARE', fattura.ID,"
                " r.ContabilitaConti_ID, r.Iva_ID, 2, round(total(r.Um * r.ValoreUnitario), 2),"
                " round(total(r.Um * r.ValoreUnitario * r.AliquotaIva / 100), 2),"
                " round(total(r.Um * r.ValoreUnitario * (1 + r.AliquotaIva / 100)), 2) from %1 r inner join fattura"
                " on r.%2 = fattura.ID where fattura.DataRegistrazione between '%3' and '%4' and fattura.Carico = 1"
                " and fattura.FattNota = %5 group by fattura.ID, r.ContabilitaConti_ID, r.Iva_ID")
                                        .arg(QLatin1String(righe), QLatin1String(nota ? "NotaCredito_ID" : "Fattura_ID"),
                                             QLatin1String(kDa), QLatin1String(kA), QLatin1String(nota ? "1" : "0"))
                                        .toUtf8();
            esegui(sql.constData());
        }
        // With synchronous=FULL the cost of reaching the disk is paid at the commit, once for both
        // inserts.
        esegui("commit");
    }
}

BENCHMARK(BM_VatSettlement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_VatSettlementBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_VatRegister)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_VatRegisterBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Arguments a = bench::arguments(argc, argv);
    bv::Connection c;
    archivio(a.dir, c);
    g_conn = &c;
    // The archive is kept between runs, so the row of an earlier run must go before a new one is
    // added.
    c.exec(QStringLiteral("delete from ContabilitaChiusuraIvaTrimestre where Anno = 2025 and Trimestre = 2"));
    c.exec(QStringLiteral("insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2025, 2)"));
    // Must follow the insert directly, as another insert on this connection would replace the id.
    g_periodo = c.lastInsertId();
    // Opened only after archivio() has put the finished file in place: without the create flag
    // SQLite opens existing files only.
    sqlite3_open_v2(c.path().toUtf8().constData(), &g_bare, SQLITE_OPEN_READWRITE, nullptr);
    // The pragmas the archive connection sets, so both sides read and write alike.
    esegui("pragma journal_mode=DELETE; pragma synchronous=FULL; pragma busy_timeout=5000; pragma cache_size=-16000");

    auto t = bench::runAll(a.args);
    bench::print("vat_settlement_ms", t["BM_VatSettlement"]);
    bench::print("vat_settlement_bare_ms", t["BM_VatSettlementBare"]);
    // Program time over bare time: 300 ms against 200 ms gives 1.5, and lower is better.
    bench::print("vat_settlement_ratio", t["BM_VatSettlement"] / t["BM_VatSettlementBare"]);
    bench::print("vat_register_ms", t["BM_VatRegister"]);
    bench::print("vat_register_bare_ms", t["BM_VatRegisterBare"]);
    bench::print("vat_register_ratio", t["BM_VatRegister"] / t["BM_VatRegisterBare"]);
    sqlite3_close(g_bare);
    // Counts the rows of the whole year, not of the quarter: 900,000 document rows and 100,000
    // unloadings.
    std::printf("BENCH vat_rows %lld\n", c.scalar(QStringLiteral("select count(*) from fattdett")).toLongLong() +
                                             c.scalar(QStringLiteral("select count(*) from Movimenti")).toLongLong() +
                                             c.scalar(QStringLiteral("select count(*) from NotaCreditoRighe")).toLongLong() +
                                             c.scalar(QStringLiteral("select count(*) from NotaCreditoCaricoRighe")).toLongLong());
    return 0;
}
