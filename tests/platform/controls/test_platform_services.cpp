/*
 * Checks the platform services at two levels: the real ones, run against temporary folders, shell
 * scripts and live Qt widgets, and a scripted dialog service that answers in the user's place. The
 * program folder, the help file, the computer name and the current dialog service are state shared
 * by the whole process, so tests that change them put them back before they end. A real box blocks
 * its caller, so its test queues an action first and lets it run inside the box's own event loop.
 * With scripted dialogs the expected calls are queued first, in the order they will come, and then
 * the code under test runs.
 */
#include "platform/ComputerName.h"
#include "platform/DialogService.h"
#include "platform/controls/BoxMessaggio.h"
#include "platform/controls/DialoghiQt.h"
#include "platform/controls/Help.h"
#include "platform/HelpBook.h"
#include "platform/Launcher.h"
#include "platform/SingleInstance.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "BrenvoltPaths.h"

using namespace bv;
using namespace Qt::StringLiterals;

namespace {

// A program folder of its own, restored afterwards.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a folder that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        setProgramFolder(m_dir.path());
    }
    // Runs even when the body stopped at a fatal assertion, so the folder set for one test does
    // not reach the next.
    void TearDown() override { setProgramFolder({}); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes a shell script of the given body into the program folder and returns its path. It
    // returns a value, so it can use only EXPECT: the fatal assertions need a void function.
    QString script(const QString& name, const QByteArray& body) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        // Adds the owner's execute bit to the rights the file was created with; without it the
        // system refuses to run the script.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return f.fileName();
    }
    // A file that is missing or cannot be opened reads as an empty string, so the caller's
    // comparison fails and shows what was expected.
    QString readFile(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Each test gets its own fixture object and so its own folder, removed with its contents when
    // the object goes, after TearDown.
    QTemporaryDir m_dir;
};

// Runs `act` on the first modal widget that shows up while `show` runs.
template <class Show>
auto whileModal(std::function<void(QWidget*)> act, Show show)
{
    // Queued before `show` is called, because `show` blocks: the timer fires once the dialog's
    // nested event loop runs, when the dialog is already the active modal widget. `act` has to
    // close that widget, or `show` does not return.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no modal widget";
            return;
        }
        act(w);
    });
    // Hands back what `show` returned, which is the answer that `act` brought about.
    return show();
}

}  // namespace

// ---- computer name ---------------------------------------------------------------------------

TEST(ComputerName, NormalizesHostNames)
{
    // The name is cut at the first dot, put in capitals and held to 15 characters:
    // "postazione-amministrazione.lan" loses ".lan", then keeps "postazione-" (11) and "ammi" (4).
    // When nothing stands before the dot, as in ".local", the result is "SenzaNome", as for an
    // empty name.
    const struct {
        const char* host;
        const char* expected;
    } cases[] = {
        {"", "SenzaNome"},
        {"cassa-1", "CASSA-1"},
        {"magazzinocentrale01", "MAGAZZINOCENTRA"},  // 19 characters cut to 15
        {"ufficio.example.lan", "UFFICIO"},
        {"postazione-amministrazione.lan", "POSTAZIONE-AMMI"},
        {".local", "SenzaNome"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeComputerName(QString::fromUtf8(c.host)), QString::fromUtf8(c.expected)) << c.host;
}

// The override goes through the same normalization as a looked-up name: "pc-cassa.lan" comes back
// as "PC-CASSA".
TEST(ComputerName, OverrideStandsForTheLookupAndCanBeCleared)
{
    setComputerNameForTesting(QStringLiteral("pc-cassa.lan"));
    EXPECT_EQ(computerName(), "PC-CASSA");
    setComputerNameForTesting(QString());
    EXPECT_EQ(computerName(), "SenzaNome");
    // Only nullopt removes the override. The null string set just before still counts as one,
    // standing for a machine without a name. Leaving it set would carry over into later tests.
    setComputerNameForTesting(std::nullopt);
    EXPECT_EQ(computerName(), normalizeComputerName(QSysInfo::machineHostName()));
}

// ---- program resolution ----------------------------------------------------------------------

using ResolveProgram = ProgramFolder;

// A name asked for with ".exe" is tried as written and also without the extension, so
// "Ostreva.exe" finds the script "Ostreva". An empty result means not found, and an empty name
// gives the same.
TEST_F(ResolveProgram, FindsExeNamesWithOrWithoutTheExtension)
{
    script("Vorlen.exe", "exit 0\n");
    script("Ostreva", "exit 0\n");
    EXPECT_EQ(resolveProgram("Vorlen.exe"), path("Vorlen.exe"));
    EXPECT_EQ(resolveProgram("Ostreva.exe"), path("Ostreva"));
    EXPECT_EQ(resolveProgram("Quindal.exe"), "");
    EXPECT_EQ(resolveProgram(""), "");
}

// The file made here has no execute bit and is still found: resolving looks at whether a file
// exists, not at whether it can run. That second question comes up at launch.
TEST_F(ResolveProgram, TakesAbsolutePathsAsTheyAre)
{
    QTemporaryDir other;
    const QString abs = QDir(other.path()).filePath("Etichette");
    QFile f(abs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(resolveProgram(abs), abs);
    EXPECT_EQ(resolveProgram(abs + ".exe"), abs);
    EXPECT_EQ(resolveProgram(QDir(other.path()).filePath("Manca.exe")), "");
    // The same file name under the program folder: "Etichette" exists only in the other folder, so
    // an absolute path that misses stays a miss.
    EXPECT_EQ(resolveProgram(QDir(m_dir.path()).filePath("Etichette")), "");  // not looked up elsewhere
}

// ---- the real launcher -----------------------------------------------------------------------

using RealLauncher = ProgramFolder;

// The script lasts half a second and the timer is due after 50 ms, so the timer can fire before
// the return only if startAndWait handles events while it waits. The exit code 7 comes from the
// script itself.
TEST_F(RealLauncher, WaitsForTheExitCodeWhileEventsKeepFlowing)
{
    script("Lento", "sleep 0.5\nexit 7\n");
    bool timerFired = false;
    QTimer::singleShot(50, [&] { timerFired = true; });
    ProcessLauncher l;
    EXPECT_EQ(l.startAndWait("Lento.exe", {}, true), 7);
    EXPECT_TRUE(timerFired);
}

// The script writes its working folder and then each argument on a line of its own. Had a shell
// read the arguments on the way, "due parole" would split in two, "*" would become file names and
// the `$(…)` and backquoted parts would be run.
TEST_F(RealLauncher, PassesArgumentsVerbatimAndRunsInTheProgramFolder)
{
    script("Eco", "pwd > out.txt\nprintf '%s\\n' \"$@\" >> out.txt\n");
    ProcessLauncher l;
    ASSERT_EQ(l.startAndWait("Eco.exe", {"1", "due parole", "$(rm -rf x); `id`", "*"}, false), 0);
    // canonicalPath resolves symbolic links, so the comparison holds even where the temporary
    // folder is reached through one.
    EXPECT_EQ(readFile("out.txt"),
              QDir(m_dir.path()).canonicalPath() + "\n1\ndue parole\n$(rm -rf x); `id`\n*\n");
}

// The file "fatto" appears only after the script's 0.3 seconds, so its absence right after start()
// shows that the call came back while the script was still running.
TEST_F(RealLauncher, StartDoesNotWait)
{
    script("Firma", "sleep 0.3\ntouch fatto\n");
    ProcessLauncher l;
    ASSERT_TRUE(l.start("Firma.exe", {}, true));
    EXPECT_FALSE(QFile::exists(path("fatto")));
    // Waits at most 100 × 50 ms, five seconds, and stops as soon as the file is there. It also
    // keeps the program folder in place until the script has written to it.
    for (int i = 0; i < 100 && !QFile::exists(path("fatto")); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(path("fatto")));
}

// Each expected text is only a part of the message. start() reports failure by false and
// startAndWait() by -1, and both tell the user first. A bare name is said to be missing from the
// program folder, an absolute path to be a file that does not exist.
TEST_F(RealLauncher, MissingProgramIsReportedAndNotStarted)
{
    ScriptedDialogs d;
    d.expectMessage("Impossibile avviare il programma «Quellor.exe»: non si trova nella cartella del programma.");
    d.expectMessage("«Quellor.exe»");
    d.expectMessage("«/nessuna/cartella/Malvost.exe»: il file non esiste");
    ProcessLauncher l;
    EXPECT_FALSE(l.start("Quellor.exe", {}, true));
    EXPECT_EQ(l.startAndWait("Quellor.exe", {}, false), -1);
    EXPECT_FALSE(l.start("/nessuna/cartella/Malvost.exe", {}, false));
    ASSERT_EQ(d.messages().size(), 3u);
    EXPECT_EQ(d.messages()[0].caption, "Messaggio di errore");
    EXPECT_EQ(d.messages()[0].icon, MsgIcon::Error);
}

// The file is there, so the failure comes from running it and not from finding it. With no execute
// bit for anybody, even the superuser cannot run it.
TEST_F(RealLauncher, ProgramThatCannotRunIsReported)
{
    QFile f(path("NonEseguibile"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ScriptedDialogs d;
    d.expectMessage("Impossibile avviare il programma «NonEseguibile.exe»");
    EXPECT_EQ(ProcessLauncher().startAndWait("NonEseguibile.exe", {}, true), -1);
}

// The message carries the full path, so the user can see which file was looked for.
TEST_F(RealLauncher, OpeningAMissingFileIsReported)
{
    ScriptedDialogs d;
    d.expectMessage("Impossibile aprire «" + path("manca.pdf") + "»: il file non esiste.");
    EXPECT_FALSE(ProcessLauncher().openDocument(path("manca.pdf")));
}

// ---- help ------------------------------------------------------------------------------------

using HelpFile = ProgramFolder;

// A number without a page of its own goes to the nearest one that has a page: 1290 is 10 from 1300
// and 140 from 1150, so it takes the former; 1200 is 50 from 1150 and 100 from 1300; 1225 is 75
// from both and takes the lower.
TEST(HelpBookTest, EveryContextFindsItsPageOrTheNearest)
{
    HelpBook book;
    ASSERT_TRUE(book.open(QStringLiteral(BV_HELP_BOOK)));
    EXPECT_EQ(book.contentsPage().fileName(), "indice.html");
    ASSERT_FALSE(book.contexts().isEmpty());
    struct Caso {
        int contesto;
        const char* pagina;
    } casi[] = {
        {100, "indice.html"},      {1150, "articoli.html"},  {4100, "vendite.html"},
        {16000, "primi-passi.html"},
        // Between 1150 (articles) and 1300 (customers and suppliers): the nearer, the lower on a tie.
        {1290, "clienti-fornitori.html"}, {1200, "articoli.html"}, {1225, "articoli.html"},
        {50, "indice.html"},       // below every number: the lowest
        {99999, "acquisti.html"},  // above every number: the highest (24100)
    };
    for (const Caso& c : casi) EXPECT_EQ(book.page(c.contesto).fileName(), c.pagina) << c.contesto;
    // Every page a number leads to is in the book.
    for (auto it = book.contexts().begin(); it != book.contexts().end(); ++it)
        EXPECT_TRUE(QFile::exists(QStringLiteral(":") + book.page(it.key()).path())) << it.key();
}

// One window serves successive requests: `browser` and `precedente` are fetched once and stay
// valid while showHelp changes the page, until closeHelp. Each request adds to the history, which
// is what turns the back button on after the second.
TEST_F(HelpFile, OpensThePageOfTheContextInTheHelpWindow)
{
    ScriptedDialogs d;
    setHelpFile(QStringLiteral(BV_HELP_BOOK));
    showHelp(1150);
    ASSERT_NE(helpWindow(), nullptr);
    auto* browser = helpWindow()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fileName(), "articoli.html");
    EXPECT_TRUE(browser->toPlainText().contains("Articoli"));
    auto* precedente = helpWindow()->findChild<QPushButton*>("btnPrecedente");
    EXPECT_FALSE(precedente->isEnabled());  // nothing to go back to yet
    showHelp(7100);  // the same window, another page
    EXPECT_EQ(browser->source().fileName(), "contabilita.html");
    EXPECT_TRUE(precedente->isEnabled());
    QTest::mouseClick(precedente, Qt::LeftButton);
    EXPECT_EQ(browser->source().fileName(), "articoli.html");
    QTest::mouseClick(helpWindow()->findChild<QPushButton*>("btnSommario"), Qt::LeftButton);
    EXPECT_EQ(browser->source().fileName(), "indice.html");
    closeHelp();
    EXPECT_EQ(helpWindow(), nullptr);
    // The help file is a setting of the whole process; cleared here, the next test starts with
    // none.
    setHelpFile({});
}

// The form is shown with its modality set, not run with exec(), so the test goes on in line while
// the form is the active modal widget. That has to be so before showHelp is called, since the help
// window takes its owner from it.
TEST_F(HelpFile, F1InAModalFormGivesAHelpWindowThatTakesClicks)
{
    ScriptedDialogs d;
    setHelpFile(QStringLiteral(BV_HELP_BOOK));
    QDialog form;
    setHelpContext(&form, 1150);
    auto* campo = new QLineEdit(&form);
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(QApplication::activeModalWidget(), &form);
    campo->setFocus();
    // The number was set on the form and is asked of the field inside it: a widget without its own
    // number answers with that of the widget around it.
    showHelp(helpContextOf(campo));
    QWidget* guida = helpWindow();
    ASSERT_NE(guida, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guida));
    auto* browser = guida->findChild<QTextBrowser*>();
    EXPECT_EQ(browser->source().fileName(), "articoli.html");
    // A modal form blocks every window but those it owns: the help window must be one of them, which
    // also keeps it above the form.
    ASSERT_NE(guida->windowHandle(), nullptr);
    EXPECT_EQ(guida->windowHandle()->transientParent(), form.windowHandle());
    QTest::mouseClick(guida->findChild<QPushButton*>("btnSommario"), Qt::LeftButton);
    EXPECT_EQ(browser->source().fileName(), "indice.html");
    EXPECT_TRUE(form.isVisible());
    // Asked again once the form has closed, the window is the program's own again, not the form's.
    form.close();
    // The window made for the form is used again, not rebuilt, so its owner has to be changed: the
    // pointer stays the same and the parent becomes null.
    showHelp(1150);
    EXPECT_EQ(helpWindow(), guida);
    EXPECT_EQ(guida->parentWidget(), nullptr);
    // Qt hides a widget when its parent changes, so the window must be shown again after the
    // change.
    EXPECT_TRUE(guida->isVisible());
    closeHelp();
    setHelpFile({});
}

// The file exists but its content is no book, so the message differs from the one for a missing
// file, and no window is left behind.
TEST_F(HelpFile, AFileThatIsNoBookGivesAMessage)
{
    QFile f(path("Brenvolt.chm"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a book");
    f.close();
    ScriptedDialogs d;
    d.expectMessage("«" + path("Brenvolt.chm") + "» non è una guida leggibile");
    setHelpFile(f.fileName());
    showHelp(100);
    EXPECT_EQ(helpWindow(), nullptr);
    setHelpFile({});
}

// Two cases told apart by their messages, in this order: no help file set at all, and a path set
// whose file is not there.
TEST_F(HelpFile, MissingOrUnsetFileGivesAMessageAndOpensNothing)
{
    ScriptedDialogs d;
    d.expectMessage("nessun file della guida");
    d.expectMessage("«" + path("Brenvolt.chm") + "» non esiste");
    setHelpFile({});
    showHelp(100);
    setHelpFile(path("Brenvolt.chm"));
    showHelp(100);
    setHelpFile({});
    EXPECT_EQ(helpWindow(), nullptr);
}

// ---- dialogs ---------------------------------------------------------------------------------

TEST(DialogFilter, ConvertsOldStyleFilters)
{
    // The old form is a row of label|patterns pairs. "File di testo|*.txt;*.csv" becomes "File di
    // testo (*.txt *.csv)", but a label that already ends with its patterns in parentheses is kept
    // as it is, and its pattern half dropped: "(*.bmp)" wins over "*.BMP". Blanks around a label
    // and a closing bar are dropped too. Text without a bar passes through unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"JPEG Images (*.jpg)|*.jpg| Bitmap Images (*.bmp)|*.BMP", "JPEG Images (*.jpg);;Bitmap Images (*.bmp)"},
        {"File di testo|*.txt;*.csv|Tutti i file|*.*", "File di testo (*.txt *.csv);;Tutti i file (*.*)"},
        {"Immagini (jpg)|*.jpg;*.jpeg", "Immagini (jpg) (*.jpg *.jpeg)"},  // parentheses that are not the patterns
        {"Fatture (*.xml;*.p7m)|*.xml;*.p7m|", "Fatture (*.xml;*.p7m)"},
        {"Immagini (*.png *.jpg);;Tutti (*)", "Immagini (*.png *.jpg);;Tutti (*)"},  // Qt's own, unchanged
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toQtFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Only the last part of the path counts: the dot in the folder "v1.2" is no extension, so "logo"
// still gets one. The default may come with or without its dot. An empty name stays empty, so it
// does not turn into a file called ".JPG".
TEST(DialogFilter, DefaultExtensionOnlyWhenTheNameHasNone)
{
    EXPECT_EQ(withDefaultExt("/tmp/logo", "JPG"), "/tmp/logo.JPG");
    EXPECT_EQ(withDefaultExt("/tmp/logo", ".xml"), "/tmp/logo.xml");
    EXPECT_EQ(withDefaultExt("/tmp/logo.png", "JPG"), "/tmp/logo.png");
    EXPECT_EQ(withDefaultExt("/tmp/v1.2/logo", "JPG"), "/tmp/v1.2/logo.JPG");
    EXPECT_EQ(withDefaultExt("", "JPG"), "");
    EXPECT_EQ(withDefaultExt("/tmp/logo", ""), "/tmp/logo");
}

// Every box's buttons in Italian, each answering its own value; Return presses the default one (the
// first of OK, Sì, No, …), Escape and the close box the box's escape button as the platform's boxes did.
TEST(QtDialogs, MessageButtonsAreItalianAndMapBack)
{
    // Escape answers Annulla where there is one, No for Sì/No, Interrompi for the three retry
    // buttons, and OK when it stands alone. A set of 0 still gives an OK button, so no box is left
    // without a way out.
    const struct {
        int buttons;
        const char* press;  // a button's text; "Invio", "Esc" or "chiudi" (the close box)
        int expected;
        const char* texts;  // every button, sorted
    } cases[] = {
        {mbYes | mbNo | mbCancel, "Sì", mbYes, "Annulla,No,Sì"},
        {mbYes | mbNo | mbCancel, "No", mbNo, "Annulla,No,Sì"},
        {mbYes | mbNo | mbCancel, "Esc", mbCancel, "Annulla,No,Sì"},
        {mbYes | mbNo, "Invio", mbYes, "No,Sì"},
        {mbYes | mbNo, "Esc", mbNo, "No,Sì"},
        {mbOK | mbCancel, "chiudi", mbCancel, "Annulla,OK"},
        {mbOK, "Esc", mbOK, "OK"},
        {mbOK, "Invio", mbOK, "OK"},
        {0, "chiudi", mbOK, "OK"},
        {mbAbort | mbRetry | mbIgnore, "Riprova", mbRetry, "Ignora,Interrompi,Riprova"},
        {mbAbort | mbRetry | mbIgnore, "Ignora", mbIgnore, "Ignora,Interrompi,Riprova"},
        {mbAbort | mbRetry | mbIgnore, "Esc", mbAbort, "Ignora,Interrompi,Riprova"},
        {mbRetry | mbCancel, "Invio", mbRetry, "Annulla,Riprova"},
    };
    QtDialogService qt;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " " + c.press);
        QStringList texts;
        const QString press = QString::fromUtf8(c.press);
        const int got = whileModal(
            [&](QWidget* w) {
                auto* box = qobject_cast<BoxMessaggio*>(w);
                ASSERT_NE(box, nullptr);
                // Read inside the action, while the box is still open.
                for (QAbstractButton* b : box->pulsanti()) texts << b->text();
                if (press == u"Invio"_s || press == u"Esc"_s) {
                    // The key goes to the widget with the focus, as a real key press would, and to
                    // the box itself when nothing has it.
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                                    press == u"Invio"_s ? Qt::Key_Return : Qt::Key_Escape);
                } else if (press == u"chiudi"_s) {
                    box->close();
                } else {
                    for (QAbstractButton* b : box->pulsanti())
                        if (b->text() == press) {
                            QTest::mouseClick(b, Qt::LeftButton);
                            // Leaves at once after the click, since going on would reach the
                            // failure below, meant for a text that no button has.
                            return;
                        }
                    ADD_FAILURE() << "no button " << c.press;
                }
                // If the key or the close left the box open, it is ended here, so the case fails
                // on its answer and does not hang the run.
                if (box->isVisible()) box->done(QDialog::Rejected);
            },
            [&] { return qt.message("Testo", "Titolo", MsgIcon::Question, c.buttons); });
        EXPECT_EQ(got, c.expected);
        // The order of buttons in a box is a matter of layout, so the texts are compared sorted.
        texts.sort();
        EXPECT_EQ(texts.join(u',').toStdString(), c.texts);
    }
}

// The typed name "logo" has no extension, so the answer is "logo.JPG" in the starting folder,
// while the dialog shows the two filters already in Qt's form.
TEST(QtDialogs, SaveAppliesTheDefaultExtensionAndTheConvertedFilter)
{
    QTemporaryDir dir;
    QtDialogService qt;
    QStringList filters;
    const QString got = whileModal(
        [&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            filters = d->nameFilters();
            // "fileNameEdit" is the object name inside Qt's own file dialog, so this works only
            // while the service shows that one and not the desktop's.
            d->findChild<QLineEdit*>("fileNameEdit")->setText("logo");
            // accept() is protected in QFileDialog and public in QDialog, hence the cast; the call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(d)->accept();
        },
        [&] {
            return qt.saveFile("Salva Immagine con nome..", dir.path(),
                               "JPEG Images (*.jpg)|*.jpg| Bitmap Images (*.bmp)|*.BMP", "JPG");
        });
    EXPECT_EQ(got, QDir(dir.path()).filePath("logo.JPG"));
    EXPECT_EQ(filters, QStringList({"JPEG Images (*.jpg)", "Bitmap Images (*.bmp)"}));
}

// The text is short, so the title decides the width. It is measured in the box's own font made
// bold, and the box must exceed it by at least 100 pixels.
TEST(QtDialogs, AMessageBoxIsWideEnoughForItsTitle)
{
    QtDialogService qt;
    for (const QString titolo : {QStringLiteral("Messaggio di errore"),
                                 QStringLiteral("Attenzione: numero di fattura già utilizzato")}) {
        int larghezza = 0, titoloLargo = 0;
        whileModal(
            [&](QWidget* w) {
                auto* box = qobject_cast<BoxMessaggio*>(w);
                ASSERT_NE(box, nullptr);
                QFont grassetto = box->font();
                grassetto.setBold(true);
                titoloLargo = QFontMetrics(grassetto).horizontalAdvance(titolo);
                // Delivers the layout requests still in the queue, so the width read next is the
                // settled one.
                QApplication::sendPostedEvents();
                larghezza = box->width();
                box->pulsante(mbOK)->click();
            },
            [&] { return qt.message("Errore", titolo, MsgIcon::Error, mbOK); });
        EXPECT_GE(larghezza, titoloLargo + 100) << titolo.toStdString();
    }
}

// Every message is shown whole: its text wraps within the box, which is tall enough for every line,
// whatever the title widened it to; and the text is shown as written, never read as markup.
TEST(QtDialogs, AMessageIsShownWhole)
{
    // The cases pair short and long titles with short and long texts: a title that widens the box
    // changes where the text wraps, and so the height it needs. The last text holds tags and an
    // ampersand, which must reach the user as typed.
    QtDialogService qt;
    const struct {
        const char* titolo;
        QString testo;
    } casi[] = {
        {"Messaggio di errore", QStringLiteral("Attenzione manca la ragione sociale o il cognome del Cliente ")},
        {"Attenzione: numero di fattura già utilizzato", QStringLiteral("Numero già usato.")},
        {"Archivio occupato", QStringLiteral("L'archivio \"/home/negozio/Documenti/Brenvolt/archivio.mdb\" è occupato: "
                                             "un'altra postazione vi sta scrivendo e non lo ha ancora liberato.\n"
                                             "Riprovare ora ad aprirlo?")},
        {"Brenvolt", QStringLiteral("Righe senza aliquota:\n") + QStringLiteral("riga senza aliquota Iva; ").repeated(30)},
        {"Attenzione: il documento è stato esportato e il file inviato al Sistema di Interscambio riporta questi dati",
         QStringLiteral("Modificare comunque le righe del documento esportato? ").repeated(4)},
        {"Messaggio di avviso", QStringLiteral("Il cliente <b>Rossi & Figli</b> non ha la partita Iva.")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.titolo);
        whileModal(
            [&](QWidget* w) {
                auto* box = qobject_cast<BoxMessaggio*>(w);
                ASSERT_NE(box, nullptr);
                QApplication::sendPostedEvents();
                QLabel* etichetta = box->testo();
                EXPECT_EQ(etichetta->text(), c.testo);
                EXPECT_EQ(etichetta->textFormat(), Qt::PlainText);
                // heightForWidth gives the height the wrapped text needs at the label's present
                // width; a smaller label would cut off its last lines.
                EXPECT_GE(etichetta->height(), etichetta->heightForWidth(etichetta->width()));
                // The visible region is clipped by the widgets around the label, so it equals the
                // full rectangle only when nothing is cut off.
                EXPECT_EQ(etichetta->visibleRegion().boundingRect(), etichetta->rect());
                // The label may sit inside other widgets, so its corner is brought into the box's
                // coordinates before the two are compared.
                const QRect dentro(etichetta->mapTo(box, QPoint(0, 0)), etichetta->size());
                EXPECT_TRUE(box->contentsRect().contains(dentro));
                box->pulsante(mbOK)->click();
            },
            [&] { return qt.message(c.testo, QString::fromUtf8(c.titolo), MsgIcon::Error, mbOK); });
    }
}

// Two event loops, one inside the other: the first timer runs in the outer form's loop and opens
// the inner form, whose loop then runs the second timer. That one closes the inner form with 5,
// showModal returns there, and only then is the outer form closed with 3.
TEST(QtDialogs, ModalFormOverAModalOneBelongsToIt)
{
    QtDialogService qt;
    QDialog outer, inner;
    QWindow* innerOwner = nullptr;
    int innerResult = -1;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            // Read while the inner form is open, the time when the link between the two windows
            // matters. A form with no native window yet gives null, which fails the comparison
            // below and does not crash.
            innerOwner = inner.windowHandle() ? inner.windowHandle()->transientParent() : nullptr;
            inner.done(5);
        });
        innerResult = qt.showModal(inner);
        outer.done(3);
    });
    EXPECT_EQ(qt.showModal(outer), 3);
    EXPECT_EQ(innerResult, 5);
    EXPECT_EQ(innerOwner, outer.windowHandle());
    EXPECT_EQ(inner.parent(), nullptr);  // ownership is the creator's
}

// domanda() turns the button into a bool, true for Sì and false for No, and takes its caption from
// the second argument, with "Messaggio di avviso" when there is none.
TEST(ProgramBoxes, CaptionsIconsAndAnswers)
{
    ScriptedDialogs d;
    d.expectMessage("Salvato");
    d.expectMessage("Errore di scrittura");
    d.expectMessage("Eliminare?", mbYes);
    d.expectMessage("Eliminare?", mbNo);
    messaggioAvviso("Salvato");
    messaggioErrore("Errore di scrittura");
    EXPECT_TRUE(domanda("Eliminare?"));
    EXPECT_FALSE(domanda("Eliminare?", "Conferma"));
    const auto& m = d.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].caption, "Messaggio di avviso");
    EXPECT_EQ(m[0].icon, MsgIcon::Information);
    EXPECT_EQ(m[0].buttons, mbOK);
    EXPECT_EQ(m[1].caption, "Messaggio di errore");
    EXPECT_EQ(m[1].icon, MsgIcon::Error);
    EXPECT_EQ(m[2].caption, "Messaggio di avviso");
    EXPECT_EQ(m[2].buttons, mbYes | mbNo);
    EXPECT_EQ(m[3].caption, "Conferma");
}

// ---- the scripted dialog service -------------------------------------------------------------

TEST(ScriptedDialogsSelf, UnscriptedCallsFailAndGetTheCancelAnswer)
{
    // The starting values differ from the expected answers, so a match can only come from the
    // call. They are declared outside because each scripted service lives and dies inside the
    // block whose failure is caught.
    int answer = 0;
    std::optional<QString> typed = QString("x");
    QString file = "x";
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            answer = d.message("Sei sicuro?", "Messaggio di avviso", MsgIcon::Question, mbYes | mbNo);
        },
        "unscripted message: \"Sei sicuro?\"");
    // The answer is cancel even though the box offered only Sì and No, so the calling code takes
    // its way out and does not act on a yes.
    EXPECT_EQ(answer, mbCancel);
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            typed = d.input("Password", "Inserire la password", "");
        },
        "unscripted input");
    // nullopt means the input was cancelled, which is different from an empty text that was
    // confirmed.
    EXPECT_EQ(typed, std::nullopt);
    // The macro accepts exactly one failure. The call out of turn fails but leaves the expected
    // message in the queue; the message that follows uses it up, so the check for leftovers at the
    // end adds no second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expectMessage("Ok?");
            file = d.openFile("Carica immagine..", "", "");
            d.message("Ok?", "", MsgIcon::None, mbOK);
        },
        "openFile (Carica immagine..) while message was expected next");
    EXPECT_EQ(file, "");
}

TEST(ScriptedDialogsSelf, WrongScriptsFail)
{
    // The failure comes when `d` is destroyed with its script unfinished, which is why it is
    // created and ends inside the braces.
    EXPECT_NONFATAL_FAILURE({ ScriptedDialogs d; d.expectFolder("/tmp"); }, "expected folder never came");
    // The message uses up the expectation even though its text does not match, and gets OK. The
    // inner comparison has to hold, since a second failure would break the outer check.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expectMessage("Salvare?", mbYes);
            EXPECT_EQ(d.message("Salvato.", "", MsgIcon::Information, mbOK), mbOK);
        },
        "containing \"Salvare?\" was expected");
    // The script answers Sì to a box that has only OK: this is reported, and the caller gets OK, a
    // button that the box does have.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expectMessage("Salvato", mbYes);
            EXPECT_EQ(d.message("Salvato.", "", MsgIcon::Information, mbOK), mbOK);
        },
        "is not a button");
}

// The block's end is part of the test: creating the scripted service puts it in the place of the
// current one, and destroying it puts the earlier one back.
TEST(ScriptedDialogsSelf, PlaysTheScriptInOrderAndRestoresThePreviousService)
{
    DialogService* before = &dialogs();
    {
        ScriptedDialogs d;
        EXPECT_EQ(&dialogs(), &d);
        d.expectInput(QString("segreto"));
        d.expectSaveFile("/tmp/a.xml");
        d.expectColor(QColor(Qt::red));
        // The callback plays the user of the form: it runs while the form is visible, and the
        // number it returns becomes both showModal's answer and the form's result. The form is
        // hidden afterwards.
        d.expectModal([](QDialog& f) {
            EXPECT_TRUE(f.isVisible());
            return 4;
        });
        EXPECT_EQ(dialogs().input("Password", "?", "", true), QString("segreto"));
        EXPECT_EQ(dialogs().saveFile("Salva", "", ""), "/tmp/a.xml");
        EXPECT_EQ(dialogs().color(Qt::white), QColor(Qt::red));
        QDialog form;
        EXPECT_EQ(dialogs().showModal(form), 4);
        EXPECT_EQ(form.result(), 4);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(d.done());
    }
    EXPECT_EQ(&dialogs(), before);
}

// ---- single instance -------------------------------------------------------------------------

TEST(SingleInstanceLock, SecondCopyRefusedWhileTheFirstLives)
{
    // A fresh name for each run, so neither a lock left by an earlier run nor a test running at
    // the same time can interfere.
    const QString name = "BrenvoltTest-" + QUuid::createUuid().toString(QUuid::Id128);
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.acquired());
        // The refused copy is destroyed at once and does not take the first one's lock with it. A
        // different name is a different lock, so the copy below is accepted.
        EXPECT_FALSE(SingleInstance(name).acquired());
        EXPECT_TRUE(SingleInstance(name + "-altro").acquired());
    }
    // The first copy went out of scope with the block and released the lock.
    EXPECT_TRUE(SingleInstance(name).acquired());
}

// A lock file that cannot be written (the folder refuses it) is no running copy: it is told apart.
TEST(SingleInstanceLock, ALockThatCannotBeWrittenIsNotACopyRunning)
{
    const QString name = "BrenvoltTest-" + QUuid::createUuid().toString(QUuid::Id128);
    const QString path = SingleInstance::lockFilePath(name);
    const QString folder = QFileInfo(path).absolutePath();
    // In the lock file's place a folder, which no user may replace with a file.
    ASSERT_TRUE(QDir().mkpath(path));
    {
        // Here acquired() and heldByAnother() are both false: the caller can tell a folder problem
        // from a second copy and name the folder to the user.
        SingleInstance refused(name);
        EXPECT_FALSE(refused.acquired());
        EXPECT_FALSE(refused.heldByAnother());
        EXPECT_EQ(refused.lockFolder(), folder);
    }
    // With the obstacle gone the same name can be locked, and a second copy now gets the other
    // kind of refusal, with heldByAnother() true.
    ASSERT_TRUE(QDir(path).removeRecursively());
    SingleInstance first(name);
    ASSERT_TRUE(first.acquired());
    SingleInstance second(name);
    EXPECT_FALSE(second.acquired());
    EXPECT_TRUE(second.heldByAnother());
}

// The shell prints its own process number and ends, and waitForFinished returns after that, so the
// number belongs to a process that no longer runs.
TEST(SingleInstanceLock, LockOfADeadProcessIsTakenOver)
{
    const QString name = "BrenvoltTest-" + QUuid::createUuid().toString(QUuid::Id128);
    QProcess sh;
    sh.start("sh", {"-c", "echo $$"});
    ASSERT_TRUE(sh.waitForFinished());
    const QByteArray deadPid = sh.readAllStandardOutput().trimmed();
    QFile lock(SingleInstance::lockFilePath(name));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Process number, program name and host name, a line each. The host must be this machine's,
    // because a process number can be checked only on the machine that gave it.
    lock.write(deadPid + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    SingleInstance next(name);
    EXPECT_TRUE(next.acquired());
}
