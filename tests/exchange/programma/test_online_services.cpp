/*
 * Clicks the buttons of the online services tab and checks which program, document or window each
 * click opens. In most tests a RecordingLauncher created just before the click catches the launch,
 * and its recorded calls are read afterwards; the others leave it out and meet a real script, a
 * missing program or a modal window. The fixture gives each test a fresh archive, data module and
 * form, and sets the globals they share, which it puts back at the end. Where the utility works on
 * the archive, the queries must be closed during the launch and open again after it.
 */
#include "apps/Brenvolt/OnlineServicesWiring.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "exchange/OnlineServices.h"
#include "mainwin/TForm1.h"
#include "platform/Launcher.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QAbstractButton>
#include <QDir>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

class OnlineServicesTest : public ::testing::Test {
protected:
    OnlineServicesTest()
    {
        // The members are already built when this body runs, so the form's constructor has
        // finished before form_DB points at this data module.
        form_DB = &db;
        // The folder starts empty, so a test decides what the program finds there by the files it
        // creates.
        bv::setProgramFolder(programma.path());
        riapriQuery(db);
        collegaTabServiziOnline(form);
    }
    // This body runs before the members are destroyed, so form_DB is cleared while db still
    // exists. The globals outlive the fixture and would otherwise carry over into the next test.
    ~OnlineServicesTest() override
    {
        form_DB = nullptr;
        SospendiRiapertura = false;
        bv::setProgramFolder(QString());
    }

    // An ASSERT in a void helper leaves the helper but not the test that called it, so callers
    // check the number of recorded calls before they read the first one.
    void premi(const char* nome)
    {
        QAbstractButton* b = form.pulsante(QLatin1String(nome));
        ASSERT_NE(b, nullptr) << nome;
        // click() does nothing on a disabled button; without this check the failure would show up
        // later as a launch that never came.
        ASSERT_TRUE(b->isEnabled()) << nome;
        b->click();
    }
    // A sample of the queries the reopening closes.
    bool chiuse() const
    {
        for (const bv::Dataset* q : {db.Table1, db.TableOpzioni, db.TableAssistenzaDaConsegnare, db.TableCalendario})
            if (q->isActive()) return false;
        return true;
    }

    // The order of the fields matters: db is built on the connection of archive, so archive must
    // come first and, destruction being in reverse, goes last.
    TempArchive archive{TempArchive::Content::FullSchema};
    Tform_DB db{archive.conn()};
    QTemporaryDir programma;
    ScriptedDialogs dialogs;
    TForm1 form;
};

TEST_F(OnlineServicesTest, UtilityOperationsOneToFiveWaitWithTheQueriesClosed)
{
    const struct {
        const char* pulsante;
        const char* operazione;
    } casi[] = {
        {"btnServiziOnlineScaricaGiacenza", "1"}, {"btnServiziOnlineScaricaArticoli", "2"},
        {"btnServiziOnlineScaricaUltimiArticoli", "3"}, {"btnServiziOnlineInviaGiacenze", "4"},
        {"btnServiziOnlineInviaArticoli", "5"},
    };
    // Other windows of the program, one of them disabled by its own work.
    QWidget lista;
    // Guards the way back: enabling every window after the wait would also wake this one, so only
    // those disabled for the wait may be enabled again.
    QWidget occupata;
    occupata.setEnabled(false);
    for (const auto& c : casi) {
        RecordingLauncher launcher;
        // Set from inside the launch, so it stays false, and the check below fails, if the
        // callback is not reached.
        bool durante = false;
        launcher.onStartAndWait([&](const RecordingLauncher::Call&) {
            // While the utility works on the archive nothing here holds it, and nothing can be pressed.
            durante = SospendiRiapertura && chiuse() && !form.isEnabled() && !lista.isEnabled();
            return 0;
        });
        premi(c.pulsante);
        ASSERT_EQ(launcher.calls().size(), 1u) << c.pulsante;
        const RecordingLauncher::Call& call = launcher.calls().front();
        EXPECT_EQ(call.kind, RecordingLauncher::Kind::StartAndWait);
        EXPECT_EQ(call.program, QStringLiteral("Ostreva.exe"));
        EXPECT_EQ(call.args, QStringList{QLatin1String(c.operazione)});
        EXPECT_TRUE(call.hidden);
        EXPECT_TRUE(durante) << c.pulsante;
        EXPECT_FALSE(SospendiRiapertura);
        EXPECT_TRUE(form.isEnabled() && lista.isEnabled());
        EXPECT_FALSE(occupata.isEnabled());
        EXPECT_TRUE(db.TableOpzioni->isActive() && db.TableAssistenzaDaConsegnare->isActive()) << c.pulsante;
        EXPECT_EQ(OperazioneServiziOnline, QString::fromLatin1(c.operazione).toInt());
    }
}

TEST_F(OnlineServicesTest, RealUtilityIsAwaitedToItsEnd)
{
    // The tab asks for "Ostreva.exe", yet the file here has no suffix: the real launcher has to
    // find it under the bare name.
    const QString script = programma.filePath(QStringLiteral("Ostreva"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The half second makes a launch that does not wait visible, since fatto.txt would be missing
    // after the click. Its relative path also requires the program folder as working directory,
    // and "$1" writes the operation, here 2.
    f.write("#!/bin/sh\nsleep 0.5\necho \"$1\" > fatto.txt\n");
    // Closed before the click, because the script must be completely written and Linux refuses to
    // execute a file still open for writing.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    QElapsedTimer t;
    t.start();
    premi("btnServiziOnlineScaricaArticoli");
    EXPECT_LT(t.elapsed(), 8000);
    QFile fatto(programma.filePath(QStringLiteral("fatto.txt")));
    ASSERT_TRUE(fatto.open(QIODevice::ReadOnly)) << "the queries came back before the utility ended";
    EXPECT_EQ(fatto.readAll(), QByteArray("2\n"));
    EXPECT_TRUE(db.TableOpzioni->isActive());
}

// With the program folder empty the real launcher fails, and the failure path must undo the same
// suspension and disabling as a normal end.
TEST_F(OnlineServicesTest, MissingUtilityIsReportedAndTheQueriesComeBack)
{
    dialogs.expectMessage(QStringLiteral("Ostreva"));
    premi("btnServiziOnlineInviaGiacenze");
    EXPECT_TRUE(db.TableOpzioni->isActive());
    EXPECT_FALSE(SospendiRiapertura);
    EXPECT_TRUE(form.isEnabled());
}

TEST_F(OnlineServicesTest, ServiceTicketOperationsDoNotWait)
{
    for (const auto& [pulsante, operazione] : {std::pair{"btnServiziOnlineInviaAssistenza", "6"},
                                               std::pair{"btnServiziOnlineInviaAssistenzaAggiornamento", "7"}}) {
        RecordingLauncher launcher;
        // Read again in each round, because the row inserted in the round before is already
        // counted. The new row goes in by SQL, past the open query, so the count of prima + 1
        // needs the click to refresh it.
        const int prima = db.TableAssistenzaDaConsegnare->recordCount();
        // What the utility would add meanwhile shows at once.
        archive.conn().exec(QStringLiteral("insert into Assistenza (Storico) values (0)"));
        premi(pulsante);
        ASSERT_EQ(launcher.calls().size(), 1u);
        EXPECT_EQ(launcher.calls().front().kind, RecordingLauncher::Kind::Start);
        EXPECT_EQ(launcher.calls().front().program, QStringLiteral("Ostreva.exe"));
        EXPECT_EQ(launcher.calls().front().args, QStringList{QLatin1String(operazione)});
        EXPECT_TRUE(launcher.calls().front().hidden);
        EXPECT_EQ(db.TableAssistenzaDaConsegnare->recordCount(), prima + 1);
        EXPECT_TRUE(db.TableOpzioni->isActive());
    }
}

TEST_F(OnlineServicesTest, ShopSynchroniserOfTheOptions)
{
    const struct {
        QVariant id;
        const char* programma;  // nullptr: none
    } casi[] = {
        {1, "BrenvoltOscommerce.exe"}, {2, "BrenvoltPrestashop.exe"}, {3, "BrenvoltMagento.exe"},
        {4, "BrenvoltWoocommerce.exe"}, {0, nullptr}, {5, nullptr}, {QVariant(), nullptr},
    };
    for (const auto& c : casi) {
        // The options query is already open, so it must be requeried before the click can see the
        // new id.
        archive.conn().exec(QStringLiteral("update opzioni set Ecommerce_Id = ?"), {c.id});
        db.TableOpzioni->requery();
        RecordingLauncher launcher;
        premi("btnServiziOnlineOscommerce");
        // premi has already required an enabled button, so for 0, 5 or null the click is accepted
        // and simply starts nothing.
        if (!c.programma) {
            EXPECT_TRUE(launcher.calls().empty()) << c.id.toString().toStdString();
            continue;
        }
        ASSERT_EQ(launcher.calls().size(), 1u);
        EXPECT_EQ(launcher.calls().front().kind, RecordingLauncher::Kind::Start);
        EXPECT_EQ(launcher.calls().front().program, QLatin1String(c.programma));
        EXPECT_TRUE(launcher.calls().front().args.isEmpty());
        EXPECT_TRUE(launcher.calls().front().hidden);
    }
}

TEST_F(OnlineServicesTest, OtherProgramsStartShown)
{
    RecordingLauncher launcher;
    premi("btnFatturaElettronica");
    premi("btnEsportazioni");
    ASSERT_EQ(launcher.calls().size(), 2u);
    EXPECT_EQ(launcher.calls()[0].program, QStringLiteral("Quindal.exe"));
    EXPECT_EQ(launcher.calls()[0].args, QStringList{QStringLiteral("1")});
    EXPECT_EQ(launcher.calls()[1].program, QStringLiteral("Quellor.exe"));
    EXPECT_TRUE(launcher.calls()[1].args.isEmpty());
    for (const auto& call : launcher.calls()) {
        EXPECT_EQ(call.kind, RecordingLauncher::Kind::Start);
        EXPECT_FALSE(call.hidden);
    }
}

TEST_F(OnlineServicesTest, VideoLocalElseTheMakersPage)
{
    ASSERT_EQ(videoTutorial().size(), 27u);
    // An empty file is enough: the choice depends on the video being there, not on its content.
    // BitBtn25 has no such file and so goes to the web page.
    QFile locale(programma.filePath(QStringLiteral("Introduzione.mp4")));
    ASSERT_TRUE(locale.open(QIODevice::WriteOnly));
    locale.close();
    RecordingLauncher launcher;
    premi("BitBtn2");
    premi("BitBtn25");
    ASSERT_EQ(launcher.calls().size(), 2u);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::OpenDocument);
    EXPECT_EQ(launcher.calls()[0].program, programma.filePath(QStringLiteral("Introduzione.mp4")));
    EXPECT_EQ(launcher.calls()[1].kind, RecordingLauncher::Kind::OpenDocument);
    const QUrl pagina(launcher.calls()[1].program);
    EXPECT_TRUE(pagina.isValid() && pagina.scheme().startsWith(QLatin1String("http")));
    EXPECT_TRUE(pagina.path().endsWith(QLatin1String("/FilmatoLocale.php")));
    // Decoded first, so the comparison holds whether the slashes in the address are written
    // plainly or as %2F.
    EXPECT_EQ(QUrlQuery(pagina).queryItemValue(QStringLiteral("Video"), QUrl::FullyDecoded),
              QStringLiteral("/Video/ImportazioneAutomaticaXml.mp4"));
}

// Neither the video in the program folder nor a program that opens the page (xdg-open gives up): the
// click says so, and where the video was looked for.
TEST_F(OnlineServicesTest, VideoNowhereIsSaid)
{
    QTemporaryDir strumenti;
    QFile apri(strumenti.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(apri.open(QIODevice::WriteOnly));
    apri.write("#!/bin/sh\nexit 3\n");
    apri.close();
    apri.setPermissions(apri.permissions() | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // PATH now holds just the folder with the failing xdg-open, so no real one can open a browser.
    // It belongs to the whole process, hence the saved copy put back below.
    qputenv("PATH", strumenti.path().toLocal8Bit());
    dialogs.expectMessage(QStringLiteral("Il filmato «Introduzione.mp4» non è nella cartella del programma (%1)")
                              .arg(QDir::toNativeSeparators(programma.path())));
    QAbstractButton* b = form.pulsante(QStringLiteral("BitBtn2"));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    // The message may come after the click has returned, once the opener has ended, so events are
    // processed until it appears or ten seconds have passed.
    QElapsedTimer attesa;
    attesa.start();
    while (!dialogs.done() && attesa.elapsed() < 10000) QTest::qWait(20);
    qputenv("PATH", path);
    EXPECT_TRUE(dialogs.done());
}

TEST_F(OnlineServicesTest, FtpFormsShownModally)
{
    for (const auto& [pulsante, forma] : {std::pair{"btnServiziOnlineFtpDownload", "frmftpDownload"},
                                          std::pair{"btnServiziOnlineFtpUpload", "frmFtpUpload"}}) {
        // Stays empty if no window opens. The comparison is case-sensitive, and the two object
        // names do differ in case: "frmftpDownload" but "frmFtpUpload".
        QString mostrata;
        dialogs.expectModal([&](QDialog& d) {
            mostrata = d.objectName();
            return 0;
        });
        premi(pulsante);
        EXPECT_EQ(mostrata, QLatin1String(forma));
    }
}

}  // namespace
