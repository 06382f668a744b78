// The VAT settlement of one quarter and the purchase VAT register of one quarter, on an archive of
// one year's documents: 1M document rows (sales, purchases, credit notes, counter unloadings).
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

namespace {

// Bump when the generated documents change.
constexpr int kVersione = 1;
constexpr int kDocumenti = 100000;      // every fourth a purchase, every tenth a credit note
constexpr int kRighePerDocumento = 9;   // 900k document rows
constexpr int kScarichi = 100000;       // counter unloadings of the year

bv::Connection* g_conn = nullptr;
qint64 g_periodo = 0;

// One year of documents, written with recursive selects: rows of four rates and three accounts,
// some discounted, dated over the year.
void genera(bv::Connection& c)
{
    schema::create(c);
    c.execScript(QStringLiteral(
        "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, 'Iva 22', 22, null), (2, 'Iva 10', 10, null),"
        " (3, 'Iva 4', 4, null), (4, 'Non soggetta', 0, 'N2.2');"
        "insert into ContabilitaConti (Id, Descrizione) values (1, 'Merci'), (2, 'Servizi'), (3, 'Trasporti');"
        "update opzioni set TipologiaContabilitaCorrispettivi_Id = 1;"));
    c.exec(QStringLiteral(
               "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
               "insert into fattura (ID, Carico, FattNota, Num, Data, DataRegistrazione, ProgressivoCarico, NumeroCarico, "
               "Cliente, Fornitore) select i, i % 4 = 0, i % 10 = 5, i, date('2025-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', "
               "date('2025-01-01', '+' || ((i + 3) % 365) || ' days') || ' 00:00:00', i, 'F' || i, 'Cliente ' || (i % 500), "
               "'Fornitore ' || (i % 200) from n"),
           {kDocumenti});
    const QString righe = QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?) "
        "insert into %1 (%2, ContabilitaConti_ID, Iva_ID, AliquotaIva, Um, ValoreUnitario, Sconto, TotaleImponibile, TipoRiga%3) "
        "select d, 1 + i % 3, 1 + i % 4, case i % 4 when 0 then 22 when 1 then 10 when 2 then 4 else 0 end, "
        "1 + i % 5, 0.37 * (1 + i % 1000), case when i % 3 = 0 then 10 else 0 end, "
        "(1 + i % 5) * 0.37 * (1 + i % 1000), 'N'%4 from (select i, 1 + i / %5 as d from n) "
        "where (d % 4 = 0) = %6 and (d % 10 = 5) = %7");
    const int totale = kDocumenti * kRighePerDocumento;
    const struct {
        const char* tabella;
        const char* link;
        bool carico, nota;
    } tipi[] = {{"fattdett", "NumFatt", false, false},
                {"NotaCreditoRighe", "NotaCredito_ID", false, true},
                {"Movimenti", "Fattura_ID", true, false},
                {"NotaCreditoCaricoRighe", "NotaCredito_ID", true, true}};
    for (const auto& t : tipi)
        c.exec(righe.arg(QLatin1String(t.tabella), QLatin1String(t.link),
                         QLatin1String(qstrcmp(t.tabella, "Movimenti") == 0 ? ", Scarico" : ""),
                         QLatin1String(qstrcmp(t.tabella, "Movimenti") == 0 ? ", 0" : ""))
                   .arg(kRighePerDocumento)
                   .arg(t.carico ? 1 : 0)
                   .arg(t.nota ? 1 : 0),
               {totale - 1});
    c.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                          "insert into Movimenti (Fattura_ID, Scarico, Data, Iva_ID, AliquotaIva, TotaleImponibile, Um) "
                          "select 0, 1, date('2025-01-01', '+' || (i % 365) || ' days') || ' 10:00:00', 1 + i % 3, "
                          "case i % 3 when 0 then 22 when 1 then 10 else 4 end, 1.5 * (1 + i % 40), 1 from n"),
           {kScarichi});
}

QString archivio(const QString& dir, bv::Connection& c)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("bench-iva.mdb"));
    if (QFile::exists(path)) {
        c.open(path);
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
    const QString tmp = path + QStringLiteral(".new");
    QFile::remove(tmp);
    c.open(tmp, bv::Connection::OpenMode::Create);
    genera(c);
    c.exec(QStringLiteral("create table BenchGeneratore (Versione integer)"));
    c.exec(QStringLiteral("insert into BenchGeneratore values (?)"), {kVersione});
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

void BM_VatRegister(benchmark::State& state)
{
    const PeriodoStampa periodo = PeriodoStampa::daTesti(QStringLiteral("01/04/2025"), QStringLiteral("30/06/2025"));
    for (auto _ : state)
        if (!CompilaRegistroIva(*g_conn, Registro::Acquisti, periodo, QStringLiteral("BENCH")).isEmpty())
            state.SkipWithError("rows without an account");
}

BENCHMARK(BM_VatSettlement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_VatRegister)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Arguments a = bench::arguments(argc, argv);
    bv::Connection c;
    archivio(a.dir, c);
    g_conn = &c;
    c.exec(QStringLiteral("delete from ContabilitaChiusuraIvaTrimestre where Anno = 2025 and Trimestre = 2"));
    c.exec(QStringLiteral("insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2025, 2)"));
    g_periodo = c.lastInsertId();

    auto t = bench::runAll(a.args);
    bench::print("vat_settlement_ms", t["BM_VatSettlement"]);
    bench::print("vat_register_ms", t["BM_VatRegister"]);
    std::printf("BENCH vat_rows %lld\n", c.scalar(QStringLiteral("select count(*) from fattdett")).toLongLong() +
                                             c.scalar(QStringLiteral("select count(*) from Movimenti")).toLongLong() +
                                             c.scalar(QStringLiteral("select count(*) from NotaCreditoRighe")).toLongLong() +
                                             c.scalar(QStringLiteral("select count(*) from NotaCreditoCaricoRighe")).toLongLong());
    return 0;
}
