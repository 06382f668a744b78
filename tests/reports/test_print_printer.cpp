// Prints on a real print queue: a private CUPS server whose printers write their jobs to files,
// the program and its runner pointed at it, the runner started by the dispatcher as in use.
#include "PrintFixture.h"

#include "reports/PrintDispatcher.h"

#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "platform/Launcher.h"

#include "support/CupsServer.h"
#include "support/ScriptedDialogs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace stampa_test;

namespace {

QString testoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class StampaSuStampante : public ::testing::Test, public ConDataModule, public CartellaProgramma {
protected:
    // One server for the suite: the print library reads CUPS_SERVER once per process.
    static void SetUpTestSuite()
    {
        if (CupsServer::program().isEmpty()) return;
        server = new CupsServer;
        if (server->running()) qputenv("CUPS_SERVER", server->address().toLatin1());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        qunsetenv("CUPS_SERVER");
    }

    StampaSuStampante() : ConDataModule(bv::computerName()), CartellaProgramma(archivio.path())
    {
        stampanti.reset();  // the real service, which sees the private server
        registratore = &bv::launcher();
        bv::setLauncher(nullptr);
        qputenv("BRENVOLT_NO_VIEWER", "1");
        // Each test its own printers, on the suite's server.
        static int n = 0;
        ++n;
        ufficio = QStringLiteral("Ufficio%1").arg(n);
        magazzino = QStringLiteral("Magazzino%1").arg(n);
    }
    ~StampaSuStampante() override
    {
        qunsetenv("BRENVOLT_NO_VIEWER");
        bv::setLauncher(registratore);
    }

    void SetUp() override
    {
        if (!server) GTEST_SKIP() << "cupsd is not installed (scripts/setup.sh installs cups-daemon)";
        ASSERT_TRUE(server->running()) << qPrintable(server->error());
        ASSERT_TRUE(server->addPrinter(ufficio, true)) << qPrintable(server->error());
        ASSERT_TRUE(server->addPrinter(magazzino, false)) << qPrintable(server->error());
    }

    void opzioneStampanteDefault(bool attiva) { c().exec("update opzioni set StampanteDefault = ?", {attiva ? 1 : 0}); }

    std::shared_ptr<ScriptedDialogs::ShownProgress> stampa(int codice) { return stampaEAttendi(dialoghi, codice); }
    // The number of pages the runner laid out, from its window.
    static int pagine(const ScriptedDialogs::ShownProgress& finestra)
    {
        const QRegularExpression pagina(QStringLiteral("^Pagina \\d+ di (\\d+)$"));
        for (const QString& t : finestra.texts)
            if (const auto m = pagina.match(t); m.hasMatch()) return m.captured(1).toInt();
        return 0;
    }
    QStringList pdfScritti() const { return QDir(cartella.filePath(QStringLiteral("stampe"))).entryList(QDir::Files); }

    static inline CupsServer* server = nullptr;
    bv::Launcher* registratore;
    ScriptedDialogs dialoghi;
    QString ufficio, magazzino;
};

// "Utilizza nelle stampe direttamente la Stampante di Default": the invoice goes to the default
// queue with no dialog, as the pages the runner laid out, and no PDF is left behind.
TEST_F(StampaSuStampante, OptionOnPrintsTheDocumentOnTheDefaultPrinterWithoutAsking)
{
    opzioneStampanteDefault(true);
    const auto finestra = stampa(8);
    const int n = pagine(*finestra);
    ASSERT_GE(n, 1) << qPrintable(finestra->texts.join('|'));
    ASSERT_EQ(server->completedJobs(ufficio, 1), 1);
    EXPECT_EQ(server->pagesPrinted(ufficio), n);
    const QString testo = testoPdf(server->output(ufficio));
    for (const char* atteso : {"Fattura", "ROSSI MARIO", "VITE 4MM", "Riepilogo IVA"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << qPrintable(testo);
    EXPECT_EQ(server->completedJobs(magazzino, 0, 0), 0);
    EXPECT_TRUE(pdfScritti().isEmpty()) << qPrintable(pdfScritti().join(' '));
    EXPECT_TRUE(dialoghi.messages().empty());
}

// Option off: the print dialog offers the default printer; the printer and pages chosen there
// are the ones printed.
TEST_F(StampaSuStampante, OptionOffPrintsWhatThePrintDialogChose)
{
    opzioneStampanteDefault(false);
    clienti(150);
    dialoghi.expectPrinter([this](QPrinter& p) {
        EXPECT_EQ(p.printerName(), ufficio);
        p.setPrinterName(magazzino);
        p.setPrintRange(QPrinter::PageRange);
        p.setPageRanges(QPageRanges::fromString(QStringLiteral("2")));
        return true;
    });
    const auto finestra = stampa(1);
    EXPECT_TRUE(dialoghi.done());
    const int n = pagine(*finestra);
    ASSERT_GE(n, 3) << qPrintable(finestra->texts.join('|'));
    ASSERT_EQ(server->completedJobs(magazzino, 1), 1);
    EXPECT_EQ(server->pagesPrinted(magazzino), 1);
    const QString testo = testoPdf(server->output(magazzino));
    EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 2 di %1").arg(n))) << qPrintable(testo);
    EXPECT_FALSE(testo.contains(QStringLiteral("Pagina 1 di")));
    EXPECT_EQ(server->completedJobs(ufficio, 0, 0), 0);
    EXPECT_TRUE(pdfScritti().isEmpty());
}

// "Annulla" while the pages go to the printer: the printer gets none of them.
TEST_F(StampaSuStampante, CancelWhilePrintingSendsNoJob)
{
    opzioneStampanteDefault(true);
    clienti(3000);
    dialoghi.cancelProgressAt(QStringLiteral("Pagina 1 di"));
    const auto finestra = stampa(1);
    ASSERT_TRUE(finestra->texts.join('|').contains(QStringLiteral("Pagina 1 di"))) << qPrintable(finestra->texts.join('|'));
    EXPECT_EQ(server->completedJobs(ufficio, 1, 3000), 0);
    EXPECT_EQ(server->pagesPrinted(ufficio), 0);
    EXPECT_TRUE(dialoghi.messages().empty());
}

// Closing the dialog gives the print up: the runner is never started.
TEST_F(StampaSuStampante, CancelledDialogPrintsNothing)
{
    opzioneStampanteDefault(false);
    dialoghi.expectPrinter([](QPrinter&) { return false; });
    CodiceStampa = 1;
    EXPECT_FALSE(db().Button2Click());
    EXPECT_TRUE(dialoghi.progresses().empty());
    EXPECT_EQ(server->completedJobs(ufficio, 1, 2000), 0);
    EXPECT_TRUE(pdfScritti().isEmpty());
}

// An export writes its file whatever the printers: no dialog, no job.
TEST_F(StampaSuStampante, ExportWritesItsFileAndPrintsNothing)
{
    opzioneStampanteDefault(false);
    c().exec("update opzioni set TipoEsportazione = 1");
    EsportaStampa = true;
    FileEsportazioneStampa = cartella.filePath(QStringLiteral("fattura.pdf"));
    CodiceStampa = 8;
    EXPECT_TRUE(db().Button2Click());
    EXPECT_TRUE(testoPdf(FileEsportazioneStampa).contains(QStringLiteral("VITE 4MM")));
    EXPECT_EQ(server->completedJobs(ufficio, 1, 2000), 0);
    EXPECT_TRUE(dialoghi.messages().empty());
}

}  // namespace
