/*
 * Runs the FTP code at two levels: tables of input for the functions that parse a listing line or
 * cut a server name down, and a fixture that drives the upload and download windows against a
 * server on 127.0.0.1. A window test writes the connection data into the opzioni table, calls
 * FormActivate so that the window picks it up, connects with SpeedButton1Click and transfers with
 * SpeedButton2Click. Replies to message boxes are queued in dialogs before the click that raises
 * them. The last test times a window whose server has gone quiet.
 */
#include "core/DataModule.h"
#include "core/Ftp.h"
#include "exchange/TfrmFtpUpload.h"
#include "exchange/TfrmftpDownload.h"
#include "platform/Launcher.h"
#include "shopsync/LineaMuta.h"
#include "support/FtpServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Rows with a null nome must be refused: the total line in either case, the "." entry, a blank
// line, a server reply and a DOS style listing. The others cover a size beyond 32 bits, a trailing
// carriage return, a link cut at its arrow and a link count stuck to the permissions.
TEST(FtpListing, UnixLongListingLines)
{
    const struct {
        const char* riga;
        const char* nome;  // nullptr: no row
        qint64 dimensione;
        const char* data;
        bool cartella;
    } casi[] = {
        {"total 12", nullptr, 0, nullptr, false},
        {"TOTAL 12", nullptr, 0, nullptr, false},
        {"drwxr-xr-x   2 root root     4096 Jan  1 12:00 .", nullptr, 0, nullptr, false},
        {"drwxr-xr-x   5 root root     4096 Jan  1 12:00 ..", "..", 4096, "Jan 1 12:00", true},
        {"drwxrwxr-x 3 mario staff 96 Dec 14 09:30 Fatture 2024", "Fatture 2024", 96, "Dec 14 09:30", true},
        {"-rw-r--r--   1 mario staff 5000000000 Mar  3  2021 nota spese.txt\r", "nota spese.txt", 5000000000LL,
         "Mar 3 2021", false},
        {"lrwxrwxrwx 1 root root 7 Feb  2 10:00 ultimo -> archivio/ultimo.zip", "ultimo", 7, "Feb 2 10:00", false},
        {"-rw-r--r--1 a b 1 Jan 1 2020 attaccato.txt", "attaccato.txt", 1, "Jan 1 2020", false},
        {"", nullptr, 0, nullptr, false},
        {"226 Transfer complete", nullptr, 0, nullptr, false},
        {"12-14-24  09:30AM       <DIR>          cartella", nullptr, 0, nullptr, false},
    };
    for (const auto& c : casi) {
        const std::optional<VoceElencoFtp> v = AnalizzaRigaElencoFtp(QString::fromUtf8(c.riga));
        // An assertion, because a row wrongly taken would otherwise build a QString from a null
        // nome and compare fields that mean nothing.
        ASSERT_EQ(v.has_value(), c.nome != nullptr) << c.riga;
        if (!v) continue;
        EXPECT_EQ(v->nome, QString::fromUtf8(c.nome)) << c.riga;
        EXPECT_EQ(v->dimensione, c.dimensione) << c.riga;
        // Runs of blanks in the date collapse to one, so "Mar  3  2021" reads "Mar 3 2021", while
        // blanks inside the file name are kept.
        EXPECT_EQ(v->data(), QString::fromUtf8(c.data)) << c.riga;
        EXPECT_EQ(v->cartella(), c.cartella) << c.riga;
    }
}

// What follows the last slash or backslash is the name, so "../../etc/passwd" gives "passwd". When
// that part is empty, "." or "..", the result is empty, which callers have to treat as no file
// name.
TEST(FtpListing, ServerNamesBecomePlainFileNames)
{
    const struct {
        const char* server;
        const char* locale;
    } casi[] = {
        {"listino.csv", "listino.csv"}, {"nome con spazi.txt", "nome con spazi.txt"}, {"../x", "x"},
        {"../../etc/passwd", "passwd"},  {"a/b/c.txt", "c.txt"},                        {"..\\x", "x"},
        {"/assoluto", "assoluto"},       {"..", ""},                                    {".", ""},
        {"cartella/", ""},               {"", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(NomeFileLocale(QString::fromUtf8(c.server)), QString::fromUtf8(c.locale)) << c.server;
}

// Gives each test its own database, server, program folder and pair of windows. The form_DB
// pointer and the program folder are global, so the constructor sets them and the destructor puts
// them back for the next test.
class FtpFormsTest : public ::testing::Test {
protected:
    FtpFormsTest()
    {
        // Members are built before this body runs, so the constructors of both windows have
        // already finished when form_DB starts pointing at db.
        form_DB = &db;
        bv::setProgramFolder(programma.path());
        QDir(programma.path()).mkdir(QStringLiteral("download"));
    }
    ~FtpFormsTest() override
    {
        // This body runs before the members are destroyed, so the windows are torn down with
        // form_DB already null.
        form_DB = nullptr;
        bv::setProgramFolder(QString());
    }

    // Stores the connection data that FormActivate later shows. The placeholders are filled by
    // position: port, user, password, folder, upload file, download file. Call it before
    // FormActivate; a window that is already active needs another FormActivate to see the change.
    void opzioni(const QString& cartella, const QString& fileUpload, const QString& fileDownload,
                 const QString& password = FtpServer::password())
    {
        archive.conn().exec(QStringLiteral("update opzioni set ftpHost = '127.0.0.1', ftpPorta = ?, ftpUsername = ?, "
                                           "ftpPassword = ?, ftpDirectory = ?, ftpFileUpload = ?, ftpFileDownload = ?"),
                            {server.port(), FtpServer::user(), password, cartella, fileUpload, fileDownload});
        // The update goes through the connection and not through the dataset, so the table is
        // reopened to read the new values.
        db.TableOpzioni->close();
        db.TableOpzioni->open();
    }
    // Returns a marker for a file that cannot be opened, so that a missing file is not mistaken
    // for an empty one.
    static QByteArray leggi(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Replaces what the file held. The file is closed when f goes out of scope, so the data is
    // complete once the call returns. A failed assertion leaves this helper only, and the calling
    // test goes on.
    static void scrivi(const QString& path, const QByteArray& dati)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    static QStringList righe(const QTreeWidget* lista)
    {
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(0);
        return r;
    }
    // Needs the data from opzioni to be in place, since FormActivate loads it into the fields that
    // the connection uses.
    void connettiDownload()
    {
        download.FormActivate();
        download.SpeedButton1Click();
        ASSERT_TRUE(download.client().connesso());
    }

    // The order of declaration matters: db takes its connection from archive, so archive comes
    // first. Destruction runs in reverse, so the windows go before the dialogs, the server, the
    // folders and the database.
    TempArchive archive{TempArchive::Content::FullSchema};
    Tform_DB db{archive.conn()};
    QTemporaryDir programma;
    QTemporaryDir locale;
    FtpServer server;
    ScriptedDialogs dialogs;
    TfrmftpDownload download;
    TfrmFtpUpload upload;
};

// Comparing digests keeps a failure message to 64 characters a side instead of thousands of raw
// bytes.
QByteArray sha256(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

TEST_F(FtpFormsTest, BinaryFileRoundTripsUnchanged)
{
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    QByteArray dati;
    // Forty runs of the 256 byte values plus four line end characters make 10244 bytes. A transfer
    // in text mode that rewrote line ends would change the digest.
    for (int rip = 0; rip < 40; ++rip)
        for (int i = 0; i < 256; ++i) dati.append(char(i));
    dati += "\r\n\n\r";
    const QString nome = QStringLiteral("tutti i byte è.bin");
    const QString origine = locale.filePath(nome);
    scrivi(origine, dati);
    QDir(server.root()).mkdir(QStringLiteral("arrivi"));
    opzioni(QStringLiteral("arrivi"), origine, nome);

    upload.FormActivate();
    EXPECT_EQ(upload.eFile->text(), origine);
    EXPECT_EQ(upload.sePort->value(), server.port());
    upload.SpeedButton1Click();
    EXPECT_TRUE(upload.cbConnected->isChecked());
    dialogs.expectMessage(QStringLiteral("Vuoi effettuare l'Upload del file selezionato ?"), bv::mbYes);
    dialogs.expectMessage(QStringLiteral("Trasferimento terminato con successo"));
    upload.SpeedButton2Click();
    // The upload was given a full local path, yet the server must hold the file under its bare
    // name inside the chosen folder.
    EXPECT_EQ(sha256(leggi(server.root() + QStringLiteral("/arrivi/") + nome)), sha256(dati));

    connettiDownload();
    EXPECT_FALSE(download.eServer->isEnabled());
    // The name is listed whole, blanks and all.
    EXPECT_EQ(righe(download.lvDirList), (QStringList{QStringLiteral(".."), nome}));
    // Row 0 is "..", so the uploaded file is row 1, with its size in column 1 and the permissions,
    // starting with "-" for a plain file, in column 2.
    const QTreeWidgetItem* riga = download.lvDirList->topLevelItem(1);
    EXPECT_EQ(riga->text(1), QString::number(dati.size()));
    EXPECT_TRUE(riga->text(2).startsWith(QLatin1Char('-')));
    dialogs.expectMessage(QStringLiteral("Vuoi effettuare il download del file selezionato ?"), bv::mbYes);
    dialogs.expectMessage(QStringLiteral("Trasferimento terminato con successo"));
    download.SpeedButton2Click();
    EXPECT_EQ(sha256(leggi(programma.path() + QStringLiteral("/download/") + nome)), sha256(dati));

    // Again over an existing file: replaced.
    scrivi(programma.path() + QStringLiteral("/download/") + nome, "vecchio contenuto molto più lungo del nuovo?");
    dialogs.expectMessage(QStringLiteral("download"), bv::mbYes);
    dialogs.expectMessage(QStringLiteral("Trasferimento terminato con successo"));
    download.SpeedButton2Click();
    EXPECT_EQ(sha256(leggi(programma.path() + QStringLiteral("/download/") + nome)), sha256(dati));
}

TEST_F(FtpFormsTest, ServerChosenNameStaysInsideDownload)
{
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    QDir(server.root()).mkdir(QStringLiteral("sub"));
    scrivi(server.root() + QStringLiteral("/x"), "contenuto di x");
    // The server resolves "../x" from sub and so sends the x in its root. The local copy must be
    // download/x; joining the raw name to the download folder would have put it at x in the
    // program folder, which the last check rules out.
    opzioni(QStringLiteral("sub"), QString(), QStringLiteral("../x"));
    connettiDownload();
    dialogs.expectMessage(QStringLiteral("download"), bv::mbYes);
    dialogs.expectMessage(QStringLiteral("Trasferimento terminato con successo"));
    download.SpeedButton2Click();
    EXPECT_EQ(leggi(programma.path() + QStringLiteral("/download/x")), QByteArray("contenuto di x"));
    EXPECT_FALSE(QFile::exists(programma.path() + QStringLiteral("/x")));

    // This name reduces to nothing, so after the question is answered yes the window must report
    // it instead of starting a transfer.
    download.eFile->setText(QStringLiteral(".."));
    dialogs.expectMessage(QStringLiteral("download"), bv::mbYes);
    dialogs.expectMessage(QStringLiteral("non è un nome di file"));
    download.SpeedButton2Click();
}

TEST_F(FtpFormsTest, FoldersFirstAndDoubleClickWalksThem)
{
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    QDir(server.root()).mkpath(QStringLiteral("Zeta/interna"));
    QDir(server.root()).mkdir(QStringLiteral("alfa"));
    scrivi(server.root() + QStringLiteral("/Beta.txt"), "b");
    scrivi(server.root() + QStringLiteral("/alfa.txt"), "a");
    scrivi(server.root() + QStringLiteral("/Zeta/dentro.txt"), "d");
    opzioni(QString(), QString(), QString());
    connettiDownload();
    const QStringList radice = righe(download.lvDirList);
    // Three folders, counting "..", and two files; the slices below rely on this count.
    ASSERT_EQ(radice.size(), 5);
    // Folders first (".." among them), then files; the order within each follows the locale.
    const QStringList cartelle = radice.mid(0, 3);
    const QStringList file = radice.mid(3);
    EXPECT_EQ(QSet<QString>(cartelle.begin(), cartelle.end()),
              (QSet<QString>{QStringLiteral(".."), QStringLiteral("alfa"), QStringLiteral("Zeta")}));
    EXPECT_EQ(QSet<QString>(file.begin(), file.end()),
              (QSet<QString>{QStringLiteral("alfa.txt"), QStringLiteral("Beta.txt")}));

    // The handler takes no argument, so the row is made current first. The exact match on the name
    // must find one row; a failed assertion here returns from the lambda, not from the test.
    const auto doppioClic = [&](const QString& nome) {
        const QList<QTreeWidgetItem*> trovate = download.lvDirList->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(trovate.size(), 1) << nome.toStdString();
        download.lvDirList->setCurrentItem(trovate.first());
        download.lvDirListDblClick();
    };
    doppioClic(QStringLiteral("Zeta"));
    EXPECT_EQ(download.eRemoteDir->text(), QStringLiteral("Zeta"));
    EXPECT_EQ(righe(download.lvDirList),
              (QStringList{QStringLiteral(".."), QStringLiteral("interna"), QStringLiteral("dentro.txt")}));
    doppioClic(QStringLiteral(".."));
    EXPECT_EQ(righe(download.lvDirList).size(), 5);

    // A file row asks to download it.
    dialogs.expectMessage(QStringLiteral("Vuoi effettuare il download del file selezionato ?"), bv::mbNo);
    doppioClic(QStringLiteral("Beta.txt"));
    EXPECT_EQ(download.eFile->text(), QStringLiteral("Beta.txt"));

    // Disconnecting empties the list and unlocks the host field. A download tried after that gives
    // the warning without asking the question first.
    download.Button1Click();
    EXPECT_EQ(download.lvDirList->topLevelItemCount(), 0);
    EXPECT_TRUE(download.eServer->isEnabled());
    dialogs.expectMessage(QStringLiteral("Effettua la connessione prima di fare il download !"));
    download.SpeedButton2Click();
}

TEST_F(FtpFormsTest, MissingAccessDataAndRefusedLogin)
{
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    opzioni(QString(), QString(), QString());
    download.FormActivate();
    // The fields are reached through pointers to members of the base FormFtp, so one loop can
    // blank them in turn. Each is refilled before the next pass, so the warning is always about a
    // single missing value.
    const struct {
        QLineEdit* FormFtp::*campo;
        const char* avviso;
    } casi[] = {
        {&TfrmftpDownload::eServer, "Attenzione Manca l'Host"},
        {&TfrmftpDownload::eUser, "Attenzione Manca l'Username"},
        {&TfrmftpDownload::ePassword, "Attenzione Manca la password"},
    };
    for (const auto& c : casi) {
        const QString prima = (download.*c.campo)->text();
        (download.*c.campo)->clear();
        dialogs.expectMessage(QString::fromUtf8(c.avviso));
        download.SpeedButton1Click();
        EXPECT_FALSE(download.client().connesso());
        (download.*c.campo)->setText(prima);
    }
    EXPECT_EQ(download.ePassword->echoMode(), QLineEdit::Password);

    opzioni(QString(), QString(), QString(), QStringLiteral("sbagliata"));
    download.FormActivate();
    dialogs.expectMessage(QStringLiteral("Errore FTP"));
    download.SpeedButton1Click();
    EXPECT_FALSE(download.client().connesso());
    EXPECT_FALSE(download.cbConnected->isChecked());
    // Looks at the messages recorded so far, the login error included: none may repeat the
    // password that was tried.
    for (const auto& m : dialogs.messages()) EXPECT_FALSE(m.text.contains(QStringLiteral("sbagliata")));

    upload.FormActivate();
    dialogs.expectMessage(QStringLiteral("Effettua la connessione prima di fare l'Upload !"));
    upload.SpeedButton2Click();
}

// A server that says nothing, at the greeting or at a later command, or whose name the name server
// is slow to give (15 s): the window answers while it waits, its buttons off, and "Indietro" stops
// the command and leaves within about a second, telling no error and no success.
TEST_F(FtpFormsTest, TheWindowAnswersWhileTheServerSaysNothingAndIndietroStopsTheCommand)
{
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    const QString origine = locale.filePath(QStringLiteral("listino.csv"));
    scrivi(origine, "codice;prezzo\n");
    // A name server that keeps one name 15 s, or until the test ends.
    struct Lento {
        std::mutex m;
        std::condition_variable fine;
        bool finito = false;
    };
    // The resolver shares ownership of this state, so a lookup still waiting when the test returns
    // does not touch a destroyed mutex.
    const auto lento = std::make_shared<Lento>();
    ClienteFtp::setRisoluzione([lento](const QString& host) {
        if (host != QLatin1String("negozio.lento")) return QString();
        std::unique_lock<std::mutex> l(lento->m);
        // Waits at most 15 seconds. The predicate covers spurious wakeups and the case where
        // finito was set before the wait began.
        lento->fine.wait_for(l, std::chrono::seconds(15), [&] { return lento->finito; });
        return QStringLiteral("127.0.0.1");
    });
    // Used as a scope guard: the deleter frees nothing, since lento owns the object. It also runs
    // when an assertion ends the test early, removing the resolver and releasing a waiting lookup.
    // Setting finito under the mutex keeps the waiter from missing the wakeup.
    const std::unique_ptr<Lento, void (*)(Lento*)> libera(lento.get(), [](Lento* l) {
        ClienteFtp::setRisoluzione({});
        const std::lock_guard<std::mutex> g(l->m);
        l->finito = true;
        l->fine.notify_all();
    });
    enum class Fase { Saluto, Comando, Nome };
    for (const Fase fase : {Fase::Saluto, Fase::Comando, Fase::Nome}) {
        SCOPED_TRACE(fase == Fase::Saluto ? "al saluto" : fase == Fase::Comando ? "a un comando" : "alla ricerca del nome");
        // The window is pointed at the port of linea, which was given the real server's port.
        // Silence starts before connecting in the first phase and after a good login in the
        // second; in the third the name lookup alone causes the delay.
        LineaMuta linea(server.port());
        ASSERT_GT(linea.porta(), 0);
        opzioni(QString(), origine, QString());
        // Overrides the port and host that opzioni has just written, so the table has to be
        // reopened once more.
        archive.conn().exec(QStringLiteral("update opzioni set ftpPorta = ?, ftpHost = ?"),
                            {linea.porta(), fase == Fase::Nome ? u"negozio.lento"_qs : u"127.0.0.1"_qs});
        db.TableOpzioni->close();
        db.TableOpzioni->open();
        TfrmFtpUpload finestra;
        finestra.show();
        finestra.FormActivate();
        if (fase == Fase::Saluto) {
            linea.taci();
        } else if (fase == Fase::Comando) {
            finestra.SpeedButton1Click();
            ASSERT_TRUE(finestra.cbConnected->isChecked());
            linea.taci();
            dialogs.expectMessage(QStringLiteral("Vuoi effettuare l'Upload del file selezionato ?"), bv::mbYes);
        }
        const size_t messaggi = dialogs.messages().size();
        QElapsedTimer tempo, dallUltimo;
        // The longest pause between two timer ticks, which shows how long the window went without
        // handling events.
        qint64 buco = 0;
        bool bottoniSpenti = false;
        QTimer battito;
        // Ticks arrive during the click below only if its handler keeps processing events. After
        // 500 ms a tick presses the back button, and later ticks press again while the window is
        // visible and the button enabled.
        QObject::connect(&battito, &QTimer::timeout, [&] {
            buco = std::max(buco, dallUltimo.restart());
            bottoniSpenti = bottoniSpenti || !finestra.SpeedButton2->isEnabled();
            if (tempo.elapsed() > 500 && finestra.spdIndietro->isEnabled() && finestra.isVisible())
                QTest::mouseClick(finestra.spdIndietro, Qt::LeftButton);
        });
        battito.start(20);
        tempo.start();
        dallUltimo.start();
        if (fase == Fase::Comando)
            finestra.SpeedButton2Click();
        else
            finestra.SpeedButton1Click();
        battito.stop();
        // The back button is pressed at about 500 ms, which leaves some 1.5 seconds to stop, far
        // less than the 15 second lookup.
        EXPECT_LT(tempo.elapsed(), 2000);
        EXPECT_LT(buco, 500);
        // Only a tick can set this flag, so it also catches a window that froze from start to end,
        // where buco would have stayed 0.
        EXPECT_TRUE(bottoniSpenti);
        EXPECT_TRUE(finestra.SpeedButton2->isEnabled());
        EXPECT_FALSE(finestra.isVisible());
        EXPECT_EQ(dialogs.messages().size(), messaggi + (fase == Fase::Comando ? 1 : 0));  // the question only
        EXPECT_TRUE(dialogs.done());
    }
}

}  // namespace
