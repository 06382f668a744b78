// The FatturaPA file of a 1,000-line invoice on the large archive: read, checked, written,
// validated against the schema and put in place; then exported with its mark into a folder of
// 30,000 earlier files, with the part of it that holds the archive's write lock.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/Arithmetic.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/FatturaPAEmessa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Times the path of one sales invoice from archive to disk: leggi fills a Documento, verifica
// checks it, scrivi turns it into XML and a last call writes the file. main builds the firm,
// customer and invoice in one open transaction, and both benchmarks read them through that same
// connection, so they see rows not yet committed. The globals hand them the connection, invoice id
// and target paths, so main must set these before runAll; g_bloccoMs travels the other way.
bv::Connection* g_db = nullptr;
qint64 g_fattura = 0;
QString g_file, g_filePieno;
double g_bloccoMs = 0;

void BM_FatturaPAExport(benchmark::State& state)
{
    for (auto _ : state) {
        fatturapa::Documento doc;
        QByteArray xml;
        // The calls run in this order and stop at the first that reports a refusal, so scrivi gets
        // only a document that leggi filled and verifica accepted.
        if (fatturapa::leggi(*g_db, fatturaVendita(), g_fattura, doc) || fatturapa::verifica(doc) ||
            fatturapa::scrivi(doc, xml))
            state.SkipWithError("document refused");
        if (!ScriviFileFatturaPA(xml, g_file).isEmpty()) state.SkipWithError("file refused");
    }
}

BENCHMARK(BM_FatturaPAExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Other workstations wait for the archive from the transaction's start to its commit.
void BM_FatturaPAExportCartellaPiena(benchmark::State& state)
{
    QElapsedTimer blocco;
    double totale = 0;
    for (auto _ : state) {
        fatturapa::Documento doc;
        QByteArray xml;
        if (fatturapa::leggi(*g_db, fatturaVendita(), g_fattura, doc) || fatturapa::verifica(doc) ||
            fatturapa::scrivi(doc, xml))
            state.SkipWithError("document refused");
        // The export names its steps: the clock starts at "temporaneo" and the time is added at
        // "registrato", so work outside that stretch is not counted. Nanoseconds over 1e6 are
        // milliseconds: 2,500,000 ns adds 2.5.
        const QString errore = ScriviEMarcaFatturaPA(*g_db, fatturaVendita(), g_fattura, xml, g_filePieno, [&](const char* passo) {
            if (std::strcmp(passo, "temporaneo") == 0) blocco.start();
            if (std::strcmp(passo, "registrato") == 0) totale += double(blocco.nsecsElapsed()) / 1e6;
        });
        if (!errore.isEmpty()) state.SkipWithError(qPrintable(errore));
    }
    // The mean over this call's iterations. The library may call the function several times with
    // more iterations each time; every call overwrites the value, so main prints the last one.
    g_bloccoMs = state.iterations() ? totale / double(state.iterations()) : 0;
}

BENCHMARK(BM_FatturaPAExportCartellaPiena)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bv::Connection conn;  // closed before the application ends
    g_db = &conn;
    bench::Start avvio = bench::start(argc, argv, conn);
    QTemporaryDir cartella;
    g_file = cartella.filePath(QStringLiteral("IT01234567897_00001.xml"));
    // An office's folder after years: 30,000 files sent before.
    QTemporaryDir piena;
    g_filePieno = piena.filePath(QStringLiteral("IT01234567897_00001.xml"));
    // Numbers are in base 36, five places padded with zeros: 36 gives 00010 and 30001 gives 00n5d.
    // Counting starts at 2 because 00001 is the name the export itself writes.
    for (int i = 2; i <= 30001; ++i) {
        QFile f(piena.filePath(QStringLiteral("IT01234567897_%1.xml").arg(i, 5, 36, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly) || f.write("<xml/>") != 6) return 1;
    }
    // The archive is shared by every benchmark: what is added here is rolled back at the end.
    bv::Connection::Transaction tx(conn);
    conn.exec(QStringLiteral(
        "update ditta set RagSoc = 'Bench S.r.l.', PIva = '01234567897', IdPaese = 'IT', Via = 'Via Roma', Cap = '20100',"
        " Comune = 'Milano', RegimeFiscale = 'RF01'"));
    conn.exec(QStringLiteral("insert into Iva (Descrizione, Iva) values ('bench 22', 22)"));
    // Taken before the next insert, which would replace it; the invoice rows below need it.
    const qint64 iva = conn.lastInsertId();
    conn.exec(QStringLiteral("insert into Clienti (Cliente, Codice, Via, Cap, Citta, IdPaese, Iva) values"
                               " ('Cliente Bench', 'ABC1234', 'Via Verdi', '00100', 'Roma', 'IT', '09876543217')"));
    const qint64 cliente = conn.lastInsertId();
    conn.exec(QStringLiteral("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, DatiTrasmissione_ProgressivoInvio,"
                               " DatiTrasmissione_FormatoTrasmissione) values (0, 0, 1, '2024-03-15 00:00:00', ?, '1', 'FPR12')"),
                {cliente});
    g_fattura = conn.lastInsertId();
    for (int i = 1; i <= 1000; ++i) {
        // Varied but repeatable values: row 3 gets Um 4, price 4.5 and discount 10, row 4 gets Um
        // 5, price 6 and no discount.
        const double um = 1 + i % 7, prezzo = 1.5 * i, sconto = i % 3 == 0 ? 10 : 0;
        conn.exec(QStringLiteral("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Codice, Descrizione, Um, ValoreUnitario,"
                                   " Sconto, TotaleImponibile, AliquotaIva, Iva_ID) values (?, ?, 'A', ?, ?, ?, ?, ?, ?, 22, ?)"),
                    {g_fattura, i, QStringLiteral("ART%1").arg(i), QStringLiteral("Articolo di prova numero %1").arg(i), um,
                     prezzo, sconto, ArrotondaDueDecimali(CalcolaImponibileRiga(0, sconto, 0, 0, 0, prezzo, um)), iva});
    }
    // Runs after the last row is in and before a benchmark reads the document.
    AggiornaTotaliDocumento(conn, fatturaVendita(), g_fattura);

    auto t = bench::runAll(avvio.args);
    bench::print("fatturapa_export_ms", t["BM_FatturaPAExport"]);
    bench::print("fatturapa_export_30000_files_ms", t["BM_FatturaPAExportCartellaPiena"]);
    // Filled in by the full-folder benchmark, so it can be read only after runAll.
    bench::print("fatturapa_export_30000_files_lock_ms", g_bloccoMs);
    return 0;
}
