// What the main program does with a report runner that fails: the reason reaches the user, and
// an export that did not produce its file stops its caller.
#include "PrintFixture.h"

#include "reports/PrintDispatcher.h"

#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace stampa_test;

namespace {

class RunnerFailure : public ::testing::Test, public ConDataModule {
protected:
    RunnerFailure() : ConDataModule(QStringLiteral("PC1")) {}
    ~RunnerFailure() override { EsportaStampa = false; }

    ScriptedDialogs dialoghi;
    QTemporaryDir cartella;
};

TEST_F(RunnerFailure, ExportFailureIsShownAndStopsTheExport)
{
    struct Caso {
        int codice;
        const char* errori;
        const char* messaggio;
    };
    for (const Caso& caso : {Caso{4, "La query del report non è valida: no such table", "no such table"},
                             Caso{-1, "Il programma «Vorlen.exe» si è interrotto in modo anomalo.", "interrotto"},
                             Caso{3, "", "codice 3"}}) {
        SCOPED_TRACE(caso.codice);
        launcher.setExitCode(caso.codice);
        launcher.setErrors(QString::fromUtf8(caso.errori));
        EsportaStampa = true;
        FileEsportazioneStampa = cartella.filePath(QStringLiteral("fattura.pdf"));
        CodiceStampa = 8;
        dialoghi.expectMessage(QString::fromUtf8(caso.messaggio));
        EXPECT_FALSE(db().Button2Click());
    }
}

// The runner says it succeeded, yet the file is not there: the caller must not go on.
TEST_F(RunnerFailure, ExportWithoutItsFileStops)
{
    EsportaStampa = true;
    FileEsportazioneStampa = cartella.filePath(QStringLiteral("mancante.pdf"));
    CodiceStampa = 1;
    dialoghi.expectMessage(FileEsportazioneStampa);
    EXPECT_FALSE(db().Button2Click());

    launcher.onStartAndWait([this](const RecordingLauncher::Call&) {
        QFile f(FileEsportazioneStampa);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
        return 0;
    });
    EXPECT_TRUE(db().Button2Click());
}

TEST_F(RunnerFailure, PrintFailureIsShownWhenTheRunnerEnds)
{
    launcher.setExitCode(4);
    launcher.setErrors(QStringLiteral("La query del report non è valida: no such column"));
    CodiceStampa = 1;
    dialoghi.expectMessage(QStringLiteral("no such column"));
    EXPECT_TRUE(db().Button2Click());

    // Written but not shown: the message names the file, as a notice.
    launcher.setExitCode(kStampaSenzaVisualizzatore);
    launcher.setErrors(QStringLiteral("Nessun programma può aprire il PDF: il report è stato scritto in /x/stampe/Clienti.pdf"));
    dialoghi.expectMessage(QStringLiteral("/x/stampe/Clienti.pdf"));
    EXPECT_TRUE(db().Button2Click());

    launcher.setExitCode(0);
    launcher.setErrors(QString());
    EXPECT_TRUE(db().Button2Click());  // nothing to say
}

// While the runner works on a print, the requesting window's buttons are off and another request
// leaves the row the runner reads alone.
TEST_F(RunnerFailure, APrintThatRunsBlocksItsWindowAndASecondRequestStartsNothing)
{
    QWidget finestra;
    auto* stampa = new QPushButton(QStringLiteral("Stampa"), &finestra);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    launcher.holdWatched(true);
    CodiceStampa = 1;
    EXPECT_TRUE(db().Button2Click());
    EXPECT_FALSE(stampa->isEnabled());
    const QVariantMap prima = richiesta();

    CodiceStampa = 2;
    dialoghi.expectMessage(QStringLiteral("È in corso un'altra stampa"));
    EXPECT_FALSE(db().Button2Click());
    EXPECT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(richiesta(), prima);

    launcher.endHeld();
    EXPECT_TRUE(stampa->isEnabled());
    EXPECT_TRUE(db().Button2Click());
    EXPECT_EQ(launcher.calls().size(), 2u);
    EXPECT_NE(richiesta(), prima);
    launcher.endHeld();
}

}  // namespace
