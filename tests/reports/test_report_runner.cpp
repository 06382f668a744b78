// The report runner as it runs beside the program: a copy of the built Vorlen in a temporary
// program folder whose percorso.txt names the test archive.
#include "PrintFixture.h"

#include "reports/PrintDispatcher.h"
#include "reports/StatisticsTab.h"

#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "platform/Launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace stampa_test;

namespace {

// Built with the program: build/bin/Vorlen beside build/tests/.
QString vorlenCompilato()
{
    // The variable takes precedence when set. Otherwise the path is resolved from the test
    // executable's folder, so the working directory doesn't matter.
    const QString dichiarato = qEnvironmentVariable("BRENVOLT_VORLEN");
    return dichiarato.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Vorlen"))
                                : dichiarato;
}

// Lets the tests search a PDF as plain text: the final "-" sends pdftotext's result to standard
// output. If the tool can't start, the text is empty and the checks for expected words fail.
QString testoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A test fills in the request variables and calls Button2Click, which stores the request in the
// archive. The fixture's launcher only records the start, so esegui() then runs the copied program
// as a separate process, which finds the same archive through percorso.txt.
class ReportRunner : public ::testing::Test, public ConDataModule {
protected:
    ReportRunner() : ConDataModule(bv::computerName())
    {
        c().exec("update ditta set RagSoc = 'Ferramenta Prova Srl'");
        inserisci(c(), "Clienti", {{"NominativoDocumenti", "BIANCHI SRL"}, {"Annullato", 0}});
        inserisci(c(), "Clienti", {{"NominativoDocumenti", "VERDI CESSATO"}, {"Annullato", 1}});
        vorlen = cartella.filePath(QStringLiteral("Vorlen"));
        // ASSERT macros can't be used in a constructor, so a failed copy is reported here and the
        // set-up carries on.
        EXPECT_TRUE(QFile::copy(vorlenCompilato(), vorlen)) << qPrintable(vorlenCompilato());
        QFile::setPermissions(vorlen, QFile::permissions(vorlen) | QFile::ExeOwner);
        QFile percorso(cartella.filePath(QStringLiteral("percorso.txt")));
        percorso.open(QIODevice::WriteOnly);
        percorso.write(archivio.path().toUtf8());
        // Closing flushes the path to disk before another process has to read it.
        percorso.close();
        bv::setProgramFolder(cartella.path());
    }
    // The program folder is a process-wide setting and the temporary folder disappears with the
    // fixture, so it must not stay set for later tests.
    ~ReportRunner() override { bv::setProgramFolder(QString()); }

    // Runs the runner as the program would, without a viewer; its exit code.
    int esegui()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set only in the child's environment, so the test process itself is unchanged.
        env.insert(QStringLiteral("BRENVOLT_NO_VIEWER"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(cartella.path());
        p.start(vorlen, {});
        EXPECT_TRUE(p.waitForFinished(60000));
        errori = QString::fromLocal8Bit(p.readAllStandardError());
        // An exit code means nothing after a crash, so -1 stands for it and can't be mistaken for
        // success.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString stampa(const char* nome) { return cartella.filePath(QStringLiteral("stampe/%1.pdf").arg(nome)); }

    QTemporaryDir cartella;
    QString vorlen;
    QString errori;
};

TEST_F(ReportRunner, CustomerListBecomesAPdf)
{
    CodiceStampa = 1;
    db().Button2Click();
    // Exactly one start was requested, but nothing has run yet; the PDF appears only after
    // esegui().
    ASSERT_EQ(launcher.calls().size(), 1u);
    ASSERT_EQ(esegui(), 0) << qPrintable(errori);
    const QString testo = testoPdf(stampa("Clienti"));
    EXPECT_TRUE(testo.contains("Ferramenta Prova Srl")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("Clienti"));
    EXPECT_TRUE(testo.contains("ROSSI MARIO"));
    EXPECT_TRUE(testo.contains("BIANCHI SRL"));
    // This customer was inserted with Annullato = 1, so the list has to leave it out.
    EXPECT_FALSE(testo.contains("VERDI CESSATO"));
}

// A chart request: the chart is drawn and its articles summed below it.
TEST_F(ReportRunner, ChartRequestIsDrawn)
{
    const RichiestaGrafico g = costruisciGrafico(TipoStatistica::FattVendita, SceltaStorico::Tutti,
                                                 QStringLiteral("01/03/2024"), QStringLiteral("__/__/____"),
                                                 {QStringLiteral("VITE 4MM")});
    // The chart's query, heading and code must all be in place before Button2Click, because the
    // runner sees only the stored request.
    QueryStampa = g.query;
    ParametroStampa = g.parametro;
    CodiceStampa = g.codice;
    db().Button2Click();
    ASSERT_EQ(esegui(), 0) << qPrintable(errori);
    const QString testo = testoPdf(stampa("GraficoFattureVendita"));
    EXPECT_TRUE(testo.contains("Dalla Data :01/03/2024")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("VITE 4MM"));
    EXPECT_TRUE(testo.contains("24,40"));
}

// An export is awaited: when the dispatcher returns, the file is there.
TEST_F(ReportRunner, ExportIsWrittenBeforeTheDispatcherReturns)
{
    bv::Launcher* registratore = &bv::launcher();
    // With the real launcher Button2Click starts the runner itself, so esegui() is not called. The
    // recording one is put back afterwards.
    bv::setLauncher(nullptr);  // the real one
    c().exec("update opzioni set TipoEsportazione = 1");
    EsportaStampa = true;
    // The space in the name checks that the path reaches the runner in one piece.
    FileEsportazioneStampa = cartella.filePath(QStringLiteral("fattura 1.pdf"));
    // Here the runner inherits this process's environment, so the variable is set globally and
    // removed right after the call.
    qputenv("BRENVOLT_NO_VIEWER", "1");
    CodiceStampa = 8;
    db().Button2Click();
    qunsetenv("BRENVOLT_NO_VIEWER");
    bv::setLauncher(registratore);
    const QString testo = testoPdf(FileEsportazioneStampa);
    EXPECT_TRUE(testo.contains("VITE 4MM")) << qPrintable(testo);
    EXPECT_TRUE(testo.contains("ROSSI MARIO"));
}

// A spreadsheet format gets CSV: ";" between fields, decimal comma, what the print would show.
TEST_F(ReportRunner, SpreadsheetExportIsCsv)
{
    // The options refer to a format by its Numero, so this row must carry the 7 set in
    // TipoEsportazione below.
    inserisci(c(), "TipoEsportazioniCrystalReport", {{"Numero", 7}, {"Descrizione", "Foglio"}, {"Estensione", "xls"}});
    c().exec("update opzioni set TipoEsportazione = 7");
    // The description holds both a quote and the field separator, the two characters that CSV has
    // to escape.
    c().exec("update fattdett set Descrizione = 'VITE \"4;MM\"'");
    EsportaStampa = true;
    FileEsportazioneStampa = cartella.filePath(QStringLiteral("fattura.xls"));
    CodiceStampa = 8;
    db().Button2Click();
    ASSERT_EQ(esegui(), 0) << qPrintable(errori);
    QFile f(FileEsportazioneStampa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Row 0 holds the column names and row 1 the first record.
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(righe.size(), 2);
    EXPECT_TRUE(righe[0].split(QLatin1Char(';')).contains(QStringLiteral("TotFattura")));
    // The field is wrapped in quotes and its inner quotes are doubled, so VITE "4;MM" is written
    // as "VITE ""4;MM""" and its semicolon doesn't split it.
    EXPECT_TRUE(righe[1].contains(QStringLiteral("\"VITE \"\"4;MM\"\"\"")));
    // The separators on both sides show that the amount is a complete, unquoted field.
    EXPECT_TRUE(righe[1].contains(QStringLiteral(";24,40;")));
    EXPECT_TRUE(righe[1].contains(QStringLiteral(";05/03/2024;")));
    EXPECT_FALSE(QFile::exists(stampa("Fatture")));
}

TEST_F(ReportRunner, FailsWithoutARequestOrOnABadQuery)
{
    // Button2Click has not been called yet, so the runner finds no request to serve.
    EXPECT_NE(esegui(), 0);
    EXPECT_TRUE(errori.contains("Nessuna richiesta di stampa")) << qPrintable(errori);

    // The query is stored without being run, so the missing table comes to light only in the
    // runner, whose error output must name it.
    QueryStampa = QStringLiteral("select Nulla from TabellaCheNonEsiste");
    CodiceStampa = 13;
    db().Button2Click();
    EXPECT_NE(esegui(), 0);
    EXPECT_TRUE(errori.contains("TabellaCheNonEsiste")) << qPrintable(errori);
    EXPECT_FALSE(QFile::exists(stampa("GraficoConti")));
}

}  // namespace
