// A supplier's signed electronic invoice of 1,000 lines on the large archive: the envelope
// opened and checked, the XML read, supplier, articles, stock, rows and instalments written.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "einvoice/FatturaPARicevuta.h"
#include "einvoice/ImportazioneFatturaPA.h"
#include "einvoice/XmlFatturaPA.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Times the import of one signed invoice file. main writes the XML that fattura builds, has the
// openssl program sign it with a key made on the spot, and leaves the envelope's path in g_file.
// Each iteration then opens a transaction, lets prepara set up firm, options and supplier, and
// imports the file; the transaction is never committed, so the next iteration starts from the same
// archive. The codes in prepara and in the XML must agree.
bv::Connection* g_db = nullptr;
QString g_file;

// The firm the file is addressed to, the options of an importing installation and a known
// supplier whose lines become articles: nothing to ask.
void prepara(bv::Connection& conn)
{
    // The same code as CodiceDestinatario in the XML that fattura builds; change both together.
    conn.exec(QStringLiteral("update ditta set CodiceSdi = 'BENCH01'"));
    conn.exec(QStringLiteral("update opzioni set AggiornaAutomaticamenteInformazioniDaXml = 1, AggiornaSoltanto_Articoli_Xml = 0,"
                             " AggiornaPrezzi_FatturaAcquisto = 1, PercentualeRicarico_Articoli_Xml = 30"));
    // The Iva number equals the IdCodice of the XML's CedentePrestatore, which ties the file to
    // this supplier.
    conn.exec(QStringLiteral("insert into Fornitor (Fornitore, Iva, ImportaArticoliFatture) values ('Fornitore Bench S.p.A.',"
                             " '07777777777', 1)"));
}

void BM_FatturaPAImport(benchmark::State& state)
{
    for (auto _ : state) {
        // Each run on the archive as it was: the import's own transactions join this one.
        bv::Connection::Transaction tx(*g_db);
        // Inside the timed loop, because the rollback at the end of each iteration takes these
        // rows away again. The reported time therefore includes these few statements and the
        // rollback.
        prepara(*g_db);
        // The file is read again on every pass, so opening the envelope and parsing the XML are
        // part of the measure.
        const EsitoImportazioneFatturaPA esito =
            ImportaFatturaPA(*g_db, CaricaXml(LeggiFileFatturaPA(g_file)), QStringLiteral("BENCH"));
        if (esito.documenti.size() != 1) state.SkipWithError("document not written");
    }
}

BENCHMARK(BM_FatturaPAImport)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Builds the invoice text: a fixed head and tail around 1,000 generated lines, the same bytes on
// every run.
QByteArray fattura()
{
    QByteArray righe;
    for (int i = 1; i <= 1000; ++i) {
        // Half the lines name articles of the archive by code and barcode, half are new.
        const int n = i % 2 ? i * 37 % 100000 + 1 : 200000 + i;
        righe += QStringLiteral(
                     "<DettaglioLinee><NumeroLinea>%1</NumeroLinea>"
                     "<CodiceArticolo><CodiceTipo>EAN13</CodiceTipo><CodiceValore>80%2</CodiceValore></CodiceArticolo>"
                     "<CodiceArticolo><CodiceTipo>FORN</CodiceTipo><CodiceValore>ART%3</CodiceValore></CodiceArticolo>"
                     "<Descrizione>Articolo di prova numero %1</Descrizione><Quantita>2.00</Quantita>"
                     "<PrezzoUnitario>5.00</PrezzoUnitario><ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10.00</Percentuale>"
                     "</ScontoMaggiorazione><PrezzoTotale>9.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>")
                     .arg(i)
                     .arg(n, 11, 10, QChar(u'0'))
                     .arg(n, 6, 10, QChar(u'0'))
                     .toUtf8();
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<p:FatturaElettronica versione=\"FPR12\" xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
           "<FatturaElettronicaHeader><DatiTrasmissione><CodiceDestinatario>BENCH01</CodiceDestinatario></DatiTrasmissione>"
           "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>07777777777</IdCodice></IdFiscaleIVA>"
           "<Anagrafica><Denominazione>Fornitore Bench S.p.A.</Denominazione></Anagrafica></DatiAnagrafici>"
           "<Sede><Indirizzo>Via Bench</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Provincia>MI</Provincia>"
           "<Nazione>IT</Nazione></Sede></CedentePrestatore></FatturaElettronicaHeader>"
           "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento>"
           "<Data>2026-03-10</Data><Numero>BENCH/1</Numero></DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi>" +
           righe +
           "</DatiBeniServizi><DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento>"
           "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2026-04-30</DataScadenzaPagamento>"
           "<ImportoPagamento>10980.00</ImportoPagamento></DettaglioPagamento></DatiPagamento></FatturaElettronicaBody>"
           "</p:FatturaElettronica>";
}

// Runs the openssl program found on the path and waits up to 60 seconds. A program that does not
// start, runs out of time or ends with a code other than 0 gives false.
bool openssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bv::Connection conn;  // closed before the application ends
    g_db = &conn;
    bench::Start avvio = bench::start(argc, argv, conn);
    // Holds the XML, key, certificate and envelope, and removes them all when main returns.
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("fattura.xml")), chiave = dir.filePath(QStringLiteral("k.pem")),
                  cert = dir.filePath(QStringLiteral("c.pem"));
    g_file = dir.filePath(QStringLiteral("fattura.xml.p7m"));
    QFile f(xml);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(fattura());
    // Closing flushes what is still buffered; openssl reads this file by its path just below.
    f.close();
    // The first command makes a self-signed certificate and its key, with -nodes so that no
    // passphrase is asked. The second needs both files, and runs only if the first succeeded:
    // -nodetach puts the XML inside the envelope, -binary keeps its bytes unchanged, and DER is
    // the binary form of the output.
    if (!openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                  QStringLiteral("-nodes"), QStringLiteral("-keyout"), chiave, QStringLiteral("-out"), cert,
                  QStringLiteral("-subj"), QStringLiteral("/CN=Bench"), QStringLiteral("-days"), QStringLiteral("2")}) ||
        !openssl({QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-binary"), QStringLiteral("-nodetach"),
                  QStringLiteral("-in"), xml, QStringLiteral("-signer"), cert, QStringLiteral("-inkey"), chiave,
                  QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-out"), g_file}))
        return 1;
    auto t = bench::runAll(avvio.args);
    bench::print("fatturapa_import_ms", t["BM_FatturaPAImport"]);
    return 0;
}
