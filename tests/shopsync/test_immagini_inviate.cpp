// The FTP session's local side (a picture read from a share, replaced while it goes) and the record
// of the pictures sent, as the program finds it at a start.
#include "LimitiAttesa.h"
#include "core/Ftp.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/FileInviati.h"
#include "shopsync/shell/Immagini.h"
#include "BrenvoltPaths.h"
#include "support/FtpServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace shopsync;

namespace {

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// A picture on a share that stops answering: its read blocks, at the opening or halfway (a FIFO
// fed later). The windows keep getting events meanwhile, "Annulla" ends the upload, and once the
// share answers again the work left behind ends touching only what it owns (the run goes on, the
// program does not fall); a part the store began is taken off the server.
TEST(SessioneFtp, APictureWhoseReadBlocksKeepsTheWindowsAnsweringAndAnnullaLandsCleanly)
{
    // The read left behind may close the FIFO as soon as its opening returns: the share's late bytes
    // then meet no reader, which is no fault of the program's (and must not end the test by SIGPIPE).
    struct IgnoraSigpipe {
        struct sigaction prima {};
        IgnoraSigpipe()
        {
            struct sigaction ignora {};
            ignora.sa_handler = SIG_IGN;
            ::sigaction(SIGPIPE, &ignora, &prima);
        }
        ~IgnoraSigpipe() { ::sigaction(SIGPIPE, &prima, nullptr); }
    } ignora;
    const auto scriviTardi = [](int fd, const QByteArray& dati) {
        const ssize_t n = ::write(fd, dati.constData(), size_t(dati.size()));
        EXPECT_TRUE(n == dati.size() || (n < 0 && errno == EPIPE)) << n << " " << errno;
    };
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    const QTemporaryDir locale;
    const QString normale = locale.filePath(u"normale.jpg"_qs);
    scrivi(normale, QByteArray(100 * 1024, 'n'));
    const struct {
        const char* caso;
        int primaDelBlocco;  // bytes the share gives before it stops answering; -1: not even the opening
    } casi[] = {{"ferma all'apertura", -1}, {"ferma a metà", 64 * 1024}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        const QString fifo = locale.filePath(QStringLiteral("condivisa-%1.jpg").arg(k.primaDelBlocco));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Holding a writer, the opening does not wait; the read waits for what is written.
        int scrittore = -1;
        if (k.primaDelBlocco >= 0) {
            scrittore = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
            ASSERT_GE(scrittore, 0);
            const QByteArray prima(k.primaDelBlocco, 'p');
            ASSERT_EQ(::write(scrittore, prima.constData(), size_t(prima.size())), prima.size());
        }
        ClienteFtp ftp;
        ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
        QElapsedTimer tempo, dallUltimo;
        qint64 buco = 0, annullato = -1;
        int eventiPrima = 0;  // the windows' turns while the read blocked, before "Annulla"
        ftp.setMentreAttende([&] {
            buco = std::max(buco, dallUltimo.restart());
            if (annullato < 0) ++eventiPrima;
            // Once what the share gave has reached the server (the server's disk may lag by what its
            // file buffer holds, until the file is closed), and the wait has turned a few times; at
            // the latest after a while.
            const bool fermo = k.primaDelBlocco < 0 || QFileInfo(server.root() + u"/condivisa.jpg"_qs).size() >= k.primaDelBlocco / 2
                               || tempo.elapsed() > 20000;
            if (annullato < 0 && eventiPrima >= 3 && fermo) annullato = tempo.elapsed();
            return annullato >= 0;
        });
        tempo.start();
        dallUltimo.start();
        EXPECT_THROW(ftp.carica(fifo, u"condivisa.jpg"_qs), FtpAnnullato);
        ASSERT_GE(annullato, 0);
        EXPECT_GE(eventiPrima, 3);
        EXPECT_LT(tempo.elapsed() - annullato, kAnnullaEntroMs);
        EXPECT_LT(std::max(buco, dallUltimo.elapsed()), kBucoMassimoMs);
        EXPECT_FALSE(QFileInfo::exists(server.root() + u"/condivisa.jpg"_qs));

        // The share answers again: the read left behind goes on and ends.
        if (scrittore < 0) {
            // Its opening still waits (a writer may open only while a reader does).
            scrittore = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            ASSERT_GE(scrittore, 0) << "the opening left behind is not waiting";
        }
        const QByteArray resto(64 * 1024, 'r');
        scriviTardi(scrittore, resto);
        ::close(scrittore);
        QThread::msleep(700);

        // The session goes on.
        ftp.setMentreAttende({});
        ftp.carica(normale, u"normale.jpg"_qs);
        EXPECT_EQ(leggi(server.root() + u"/normale.jpg"_qs), leggi(normale));
    }

    // The copy of such a picture (a PrestaShop variant, a WordPress size) is made the same way.
    const QString fifo = locale.filePath(u"variante.jpg"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ClienteFtp ftp;
    QElapsedTimer tempo, dallUltimo;
    qint64 buco = 0, annullato = -1;
    int eventi = 0;
    ftp.setMentreAttende([&] {
        buco = std::max(buco, dallUltimo.restart());
        if (++eventi == 3) annullato = tempo.elapsed();
        return annullato >= 0;
    });
    tempo.start();
    dallUltimo.start();
    EXPECT_THROW(CopiaInAttesa(ftp, fifo, 80, 80), FtpAnnullato);
    ASSERT_GE(annullato, 0);
    EXPECT_LT(tempo.elapsed() - annullato, kAnnullaEntroMs);
    EXPECT_LT(std::max(buco, dallUltimo.elapsed()), kBucoMassimoMs);
    const int scrittore = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(scrittore, 0) << "the opening left behind is not waiting";
    scriviTardi(scrittore, QByteArrayLiteral("no picture"));
    ::close(scrittore);
    QThread::msleep(300);
}

// The record, in memory for the test; a file read again as at a start where a case says so.
struct RegistroDelTest {
    QTemporaryDir cartella;
    QString file = cartella.filePath(u"immagini-inviate.txt"_qs);
    RegistroDelTest() { invii::conservaIn(file); }
    ~RegistroDelTest() { invii::conservaIn({}); }
};

// A picture an editor saves again (a new file renamed over it) while its upload is under way: the
// server keeps the bytes read, the record says those went, and the next upload sends the new ones.
TEST(RegistroImmagini, APictureReplacedDuringItsOwnUploadGoesAgainWithTheNewBytes)
{
    FtpServer server(200 * 1024);  // 200 KB/s
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    RegistroDelTest registro;
    const QTemporaryDir locale;
    const QString foto = locale.filePath(u"foto.jpg"_qs), nuova = locale.filePath(u"nuova.jpg"_qs);
    const QByteArray vecchi(600 * 1024, 'v'), nuovi(600 * 1024, 'N');
    scrivi(foto, vecchi);
    scrivi(nuova, nuovi);
    // Saved by the editor later: a time of its own (a file of the same time is the next test's).
    {
        QFile f(nuova);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    ClienteFtp ftp;
    ftp.setRegistro(&invii::annota);
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    QElapsedTimer tempo;
    bool sostituita = false;
    ftp.setMentreAttende([&] {
        if (!sostituita && tempo.elapsed() > 1200) sostituita = ::rename(QFile::encodeName(nuova), QFile::encodeName(foto)) == 0;
        return false;
    });
    tempo.start();
    ftp.carica(foto, u"foto.jpg"_qs);
    ASSERT_TRUE(sostituita) << "the upload ended before the picture was replaced";
    ftp.setMentreAttende({});
    EXPECT_EQ(leggi(server.root() + u"/foto.jpg"_qs), vecchi);
    const std::optional<invii::Invio> annotato = invii::di(ftp.indirizzo(u"foto.jpg"_qs));
    ASSERT_TRUE(annotato && annotato->intero);
    EXPECT_EQ(annotato->impronta, QCryptographicHash::hash(vecchi, QCryptographicHash::Md5));

    // Of the same size, and as a restart finds the record.
    invii::conservaIn(registro.file);
    {
        CartellaRemota cartella(ftp);
        EXPECT_TRUE(daInviare(cartella, foto, u"foto.jpg"_qs, {}, false));
    }
    ftp.carica(foto, u"foto.jpg"_qs);
    EXPECT_EQ(leggi(server.root() + u"/foto.jpg"_qs), nuovi);
    CartellaRemota cartella(ftp);
    EXPECT_FALSE(daInviare(cartella, foto, u"foto.jpg"_qs, {}, false));
    EXPECT_TRUE(immaginiIncerte().isEmpty());
}

// A picture sent whole, then on this computer: put in place by a file of the same size and the same
// time to the millisecond (an export, a copy that keeps a camera card's times), or written over
// in place and given its time back, goes again; the same bytes put in its place, or the record
// as the previous version wrote it (no file identity), go not, and the record learns the file, so
// the next upload reads none of its bytes.
TEST(RegistroImmagini, AFileOfTheSameSizeAndTimeInThePicturesPlaceIsSeen)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    const QTemporaryDir locale;
    const QString foto = locale.filePath(u"foto.jpg"_qs), altra = locale.filePath(u"altra.jpg"_qs);
    const QByteArray originale(30000, 'o');
    ClienteFtp ftp;
    ftp.setRegistro(&invii::annota);
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    const auto alTempo = [](const QString& percorso, const QDateTime& t) {
        QFile f(percorso);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(t, QFileDevice::FileModificationTime);
    };
    const auto alSuoPosto = [&](const QByteArray& dati) {
        const QDateTime t = QFileInfo(foto).lastModified();
        scrivi(altra, dati);
        ASSERT_TRUE(alTempo(altra, t));
        ASSERT_EQ(::rename(QFile::encodeName(altra).constData(), QFile::encodeName(foto).constData()), 0);
    };
    const struct {
        const char* caso;
        std::function<void(const QString& registro)> cambia;
        bool daInviare;
    } casi[] = {
        {"a file of the same size and time put in its place", [&](const QString&) { alSuoPosto(QByteArray(30000, 'A')); }, true},
        {"written over in place, its time given back",
         [&](const QString&) {
             const QDateTime t = QFileInfo(foto).lastModified();
             QThread::msleep(50);  // past the file system's clock tick
             scrivi(foto, QByteArray(30000, 'B'));
             ASSERT_TRUE(alTempo(foto, t));
         },
         true},
        {"the same bytes put in its place", [&](const QString&) { alSuoPosto(originale); }, false},
        {"the record as the previous version wrote it",
         [&](const QString& registro) {
             QFile f(registro);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             QByteArray testo;
             for (const QByteArray& riga : f.readAll().split('\n'))
                 if (!riga.isEmpty()) testo += riga.split(' ').mid(0, 5).join(' ') + '\n';
             f.close();
             scrivi(registro, testo);
             invii::conservaIn(registro);
         },
         false},
        {"nothing", [](const QString&) {}, false},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        RegistroDelTest registro;
        scrivi(foto, originale);
        ftp.carica(foto, u"foto.jpg"_qs);
        k.cambia(registro.file);
        immaginiIncerte().clear();
        {
            CartellaRemota cartella(ftp);
            EXPECT_EQ(daInviare(cartella, foto, u"foto.jpg"_qs, {}, false), k.daInviare);
        }
        EXPECT_TRUE(immaginiIncerte().isEmpty());
        if (k.daInviare) continue;
        // What the bytes vouched for is the file from now on, after a restart too.
        invii::conservaIn(registro.file);
        const std::optional<invii::Invio> annotato = invii::di(ftp.indirizzo(u"foto.jpg"_qs));
        ASSERT_TRUE(annotato && annotato->intero);
        EXPECT_EQ(annotato->identita, ClienteFtp::identita(foto));
        EXPECT_EQ(annotato->impronta, QCryptographicHash::hash(originale, QCryptographicHash::Md5));
    }
}

// The record as a start finds it (left so by a full disk, a copy cut short, another system's
// editor, another program of the same folder that made it compact): what it says stays read, and a
// picture begun next is known as begun, at once and after a restart.
TEST(RegistroImmagini, APictureBegunIsKnownWhateverTheRecordLooksLikeAtTheStart)
{
    const QByteArray md5(16, '\x5a');
    const QByteArray intera = "F " + QUrl::toPercentEncoding(u"s:21/intera.jpg"_qs) + " 10 1000 " + md5.toHex();
    const struct {
        const char* caso;
        QByteArray contenuto;
        bool interaLetta;  // the whole picture's line is read
        // Another program rewrites the file (compact) after this one read it and appended once.
        QByteArray compattatoDaAltri;
    } casi[] = {
        {"ultima riga tagliata", intera + "\nI s%3A21%2Fta", true, {}},
        {"righe CRLF", "I s%3A21%2Fx.jpg\r\n" + intera + "\r\n", true, {}},
        {"riga illeggibile", "\x01\x02 garbage line\n" + intera + "\nF s%3A21%2Fy.jpg dieci 0 zz\n", true, {}},
        {"vuoto", "", false, {}},
        {"compattato da un altro tra due aggiunte", intera + "\n" + QByteArray(200, ' ') + "\n", true,
         intera + "\nI s%3A21%2Fprima.jpg\nI s%3A21%2Faltrui.jpg\n" + QByteArray("T s%3A21%2Fz.jpg\n").repeated(20)},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        RegistroDelTest registro;
        scrivi(registro.file, k.contenuto);
        invii::conservaIn(registro.file);
        EXPECT_EQ(invii::di(u"s:21/intera.jpg"_qs).has_value(), k.interaLetta);
        invii::annota(u"s:21/prima.jpg"_qs, {}, ClienteFtp::Evento::Iniziato);
        if (!k.compattatoDaAltri.isEmpty()) scrivi(registro.file, k.compattatoDaAltri);
        invii::annota(u"s:21/nuova.jpg"_qs, {}, ClienteFtp::Evento::Iniziato);
        for (const bool riavvio : {false, true}) {
            SCOPED_TRACE(riavvio ? "after a restart" : "at once");
            if (riavvio) invii::conservaIn(registro.file);
            const std::optional<invii::Invio> nuova = invii::di(u"s:21/nuova.jpg"_qs);
            ASSERT_TRUE(nuova.has_value());
            EXPECT_FALSE(nuova->intero);
            if (k.interaLetta) {
                const std::optional<invii::Invio> i = invii::di(u"s:21/intera.jpg"_qs);
                ASSERT_TRUE(i.has_value());
                EXPECT_TRUE(i->intero);
                EXPECT_EQ(i->dimensione, 10);
                EXPECT_EQ(i->impronta, md5);
            }
            EXPECT_TRUE(invii::di(u"s:21/prima.jpg"_qs).has_value());
            if (!k.compattatoDaAltri.isEmpty()) EXPECT_TRUE(invii::di(u"s:21/altrui.jpg"_qs).has_value());
            // Nothing another program wrote, nor a damaged line, reads as a picture sent whole.
            EXPECT_FALSE(invii::di(u"s:21/y.jpg"_qs).has_value());
        }
    }
}

// A file of the folder not as the record says it went whole (another workstation cut it, or the
// owner replaced it), the picture itself or one of its copies: sent again where the shop's record
// says it is the program's, named otherwise, and left as it is.
TEST(RegistroImmagini, AFileNotAsItWentWholeIsSentAgainOnlyWhereTheShopSaysItIsTheProgramsOwn)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    RegistroDelTest registro;
    const QTemporaryDir locale;
    const QString foto = locale.filePath(u"foto.jpg"_qs), copia = locale.filePath(u"copia.jpg"_qs);
    scrivi(foto, QByteArray(50000, 'f'));
    scrivi(copia, QByteArray(3000, 'c'));
    ClienteFtp ftp;
    ftp.setRegistro(&invii::annota);
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    const struct {
        const char* tagliato;  // the file someone cut short after it went whole
        bool nostra;
    } casi[] = {{"foto.jpg", false}, {"foto.jpg", true}, {"foto-100.jpg", false}, {"foto-100.jpg", true}};
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.tagliato) + (k.nostra ? ", the shop's record names it" : ""));
        ftp.carica(copia, u"foto-100.jpg"_qs);
        ftp.carica(foto, u"foto.jpg"_qs);
        const QString tagliato = server.root() + u'/' + QLatin1String(k.tagliato);
        ASSERT_TRUE(QFile::resize(tagliato, 1024));
        immaginiIncerte().clear();
        CartellaRemota cartella(ftp);
        EXPECT_EQ(daInviare(cartella, foto, u"foto.jpg"_qs, {u"foto-100.jpg"_qs}, k.nostra), k.nostra);
        EXPECT_EQ(immaginiIncerte(), k.nostra ? QStringList{} : QStringList{foto});
        EXPECT_EQ(QFileInfo(tagliato).size(), 1024);
    }
    immaginiIncerte().clear();
}

// A server that neither lists the folder to this user nor tells sizes (SIZE not implemented): a
// name the record does not know may be the owner's file and is named, never overwritten; what the
// program sent whole stays as it went; what it began goes again.
TEST(RegistroImmagini, AServerThatNeitherListsNorSizesNeverHasTheOwnersFileTakenForMissing)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    RegistroDelTest registro;
    const QTemporaryDir locale;
    const QString intera = locale.filePath(u"intera.jpg"_qs), iniziata = locale.filePath(u"iniziata.jpg"_qs),
                  proprietario = locale.filePath(u"p01.jpg"_qs);
    scrivi(intera, QByteArray(20000, 'i'));
    scrivi(iniziata, QByteArray(20000, 'n'));
    scrivi(proprietario, QByteArray(30000, 'p'));
    ClienteFtp ftp;
    ftp.setRegistro(&invii::annota);
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    ftp.carica(intera, u"intera.jpg"_qs);
    invii::annota(ftp.indirizzo(u"iniziata.jpg"_qs), {}, ClienteFtp::Evento::Iniziato);
    scrivi(server.root() + u"/iniziata.jpg"_qs, QByteArray(700, 'n'));
    scrivi(server.root() + u"/p01.jpg"_qs, QByteArray(42000, 'O'));
    server.regole({u"elenco vuoto"_qs, u"rifiuta SIZE 502"_qs});
    immaginiIncerte().clear();
    CartellaRemota cartella(ftp);
    EXPECT_FALSE(daInviare(cartella, intera, u"intera.jpg"_qs, {}, false));
    EXPECT_TRUE(daInviare(cartella, iniziata, u"iniziata.jpg"_qs, {}, false));
    EXPECT_FALSE(daInviare(cartella, proprietario, u"p01.jpg"_qs, {}, false));
    // Named as what cannot be known, not as a file seen there.
    EXPECT_EQ(immaginiIgnote(), QStringList{proprietario});
    EXPECT_TRUE(immaginiIncerte().isEmpty());
    EXPECT_EQ(leggi(server.root() + u"/p01.jpg"_qs), QByteArray(42000, 'O'));
    server.regole({});
    immaginiIgnote().clear();
}

// A folder that lists nothing, or only in lines the program cannot read (ISO dates), is asked for
// each name where the server tells sizes: the shop owner's file there is seen and named, one that
// left the server goes again. Where the server tells no size but lists its folders, a folder that
// lists nothing is empty, so a picture whose file left the server (the folder stays) goes again and
// a new shop's first picture goes, nothing named; on a server that lists nothing anywhere, or after
// lines it cannot read, whether a file is there cannot be known (named as such), unless the run has
// just made the folder.
TEST(RegistroImmagini, AFolderThatListsNothingIsAskedForEachNameWhereTheServerTellsSizes)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    ASSERT_TRUE(QDir(server.root()).mkpath(u"catalog/images"_qs));
    const QTemporaryDir locale;
    const QString foto = locale.filePath(u"foto.jpg"_qs);
    scrivi(foto, QByteArray(20000, 'f'));
    const QString senzaSize = u"rifiuta SIZE 502"_qs, nascosto = u"elenco vuoto"_qs, illeggibile = u"elenco vuoto catalog/images"_qs,
                  iso[] = {u"nomi vuoto catalog/images"_qs, u"elenco iso"_qs};
    enum Prima { Niente, Inviata, DelNegozio };  // sent whole, then its file left the server; the shop owner's file of its name
    enum Esito { Va, Incerta, Ignota };          // sent; kept and named as another's, or as what cannot be known
    const struct {
        const char* caso;
        QStringList regole;
        Prima prima;
        bool nuova;  // the folder the run has just made
        Esito esito;
    } casi[] = {
        {"an unreadable folder, SIZE told: the owner's file", {illeggibile}, DelNegozio, false, Incerta},
        {"an unreadable folder, SIZE told: the file left the server", {illeggibile}, Inviata, false, Va},
        {"names in ISO-dated lines alone, SIZE told: the owner's file", {iso[0], iso[1]}, DelNegozio, false, Incerta},
        {"names in ISO-dated lines alone, no SIZE: the owner's file", {iso[0], iso[1], senzaSize}, DelNegozio, false, Ignota},
        {"no SIZE: the file left the server", {senzaSize}, Inviata, false, Va},
        {"no SIZE: the file left a server listing in the MS-DOS form", {senzaSize, u"elenco dos"_qs}, Inviata, false, Va},
        {"no SIZE: a new shop's empty folder", {senzaSize}, Niente, false, Va},
        {"no SIZE: a server that lists nothing anywhere", {nascosto, senzaSize}, Niente, false, Ignota},
        {"no SIZE: a folder the run has just made on that server", {nascosto, senzaSize}, Niente, true, Va},
    };
    const QString remota = server.root() + u"/catalog/images/foto.jpg"_qs;
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        RegistroDelTest registro;
        server.regole({});
        QFile::remove(remota);
        ClienteFtp ftp;
        ftp.setRegistro(&invii::annota);
        if (k.prima == Inviata) {
            ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
            ftp.cambiaCartella(u"catalog/images"_qs);
            ftp.carica(foto, u"foto.jpg"_qs);
            ftp.disconnetti();
            ASSERT_TRUE(QFile::remove(remota));
        } else if (k.prima == DelNegozio) {
            scrivi(remota, QByteArray(42000, 'O'));
        }
        server.regole(k.regole);
        ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
        ftp.cambiaCartella(u"catalog/images"_qs);
        immaginiIncerte().clear();
        immaginiIgnote().clear();
        CartellaRemota cartella(ftp, k.nuova);
        EXPECT_EQ(daInviare(cartella, foto, u"foto.jpg"_qs, {}, false), k.esito == Va);
        EXPECT_EQ(immaginiIncerte(), k.esito == Incerta ? QStringList{foto} : QStringList{});
        EXPECT_EQ(immaginiIgnote(), k.esito == Ignota ? QStringList{foto} : QStringList{});
        if (k.prima == DelNegozio) EXPECT_EQ(leggi(remota), QByteArray(42000, 'O'));
    }
    server.regole({});
    immaginiIncerte().clear();
    immaginiIgnote().clear();
}

// The record as the program's previous version wrote it ("user@server as typed:port/folder as
// walked/name"): the pictures it sent are known as before where the user, the server (as typed
// now, or any name that reaches it), the port and the folder are the connection's, so one changed
// since goes again rather than being named as maybe the shop's; the line is the new address's
// from then on.
TEST(RegistroImmagini, TheRecordOfThePreviousVersionStillKnowsThePicturesItSent)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    QDir(server.root()).mkpath(u"catalog/images"_qs);
    const QTemporaryDir locale;
    const QString foto = locale.filePath(u"foto.jpg"_qs);
    const QByteArray andata("com'era quando andò");
    scrivi(server.root() + u"/catalog/images/foto.jpg"_qs, andata);
    scrivi(foto, "saved again since, of another size");
    const QString porta = QString::number(server.port());
    const struct {
        QString chiave;
        bool nota;
    } casi[] = {
        {u"utente@127.0.0.1:"_qs + porta + u"/catalog/images/foto.jpg"_qs, true},
        {u"altro@127.0.0.1:"_qs + porta + u"/catalog/images/foto.jpg"_qs, false},
        {u"utente@localhost:"_qs + porta + u"/catalog/images/foto.jpg"_qs, true},
        {u"utente@LOCALHOST:"_qs + porta + u"/catalog/images/foto.jpg"_qs, true},
        {u"utente@altrove.prova:"_qs + porta + u"/catalog/images/foto.jpg"_qs, false},
        {u"utente@sconosciuto.invalid:"_qs + porta + u"/catalog/images/foto.jpg"_qs, false},
        {u"utente@127.0.0.1:"_qs + QString::number(server.port() + 1) + u"/catalog/images/foto.jpg"_qs, false},
        {u"utente@127.0.0.1:"_qs + porta + u"/catalog/foto.jpg"_qs, false},
    };
    // Another server, by a name of its own.
    ClienteFtp::setRisoluzione([](const QString& host) { return host == u"altrove.prova"_qs ? u"127.0.0.2"_qs : QString(); });
    for (const auto& k : casi) {
        SCOPED_TRACE(k.chiave.toStdString());
        RegistroDelTest registro;
        scrivi(registro.file, "F " + QUrl::toPercentEncoding(k.chiave) + ' ' + QByteArray::number(andata.size()) + " 1000 "
                                  + QCryptographicHash::hash(andata, QCryptographicHash::Md5).toHex() + '\n');
        invii::conservaIn(registro.file);
        ClienteFtp ftp;
        ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
        ftp.cambiaCartella(u"catalog/images"_qs);
        immaginiIncerte().clear();
        {
            CartellaRemota cartella(ftp);
            EXPECT_EQ(daInviare(cartella, foto, u"foto.jpg"_qs, {}, false), k.nota);
            EXPECT_EQ(immaginiIncerte().isEmpty(), k.nota);
        }
        invii::conservaIn(registro.file);
        EXPECT_EQ(invii::di(ftp.indirizzo(u"foto.jpg"_qs)).has_value(), k.nota);
        EXPECT_EQ(invii::di(k.chiave).has_value(), !k.nota);
    }
    ClienteFtp::setRisoluzione({});
    immaginiIncerte().clear();
}

// A record grown over years is made compact at a start, but not while another program of the
// folder holds it (appending): what that one appends is never lost, and the compact record says
// what the long one said.
TEST(RegistroImmagini, AGrownRecordIsMadeCompactWithoutLosingALineAnotherProgramAppends)
{
    RegistroDelTest registro;
    const QByteArray md5 = QByteArray(16, '\x11').toHex();
    QByteArray lungo;
    for (int i = 0; lungo.size() < 5 * 1024 * 1024; ++i)
        lungo += "F s%3A21%2Ffoto" + QByteArray::number(i % 100) + ".jpg " + QByteArray::number(i) + " 1000 " + md5 + '\n';
    scrivi(registro.file, lungo);
    {
        QLockFile altro(registro.file + u".lock"_qs);
        ASSERT_TRUE(altro.tryLock(0));
        invii::conservaIn(registro.file);
        EXPECT_EQ(QFileInfo(registro.file).size(), lungo.size());
        QFile f(registro.file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("I s%3A21%2Faltrui.jpg\n");
    }
    invii::annota(u"s:21/nuova.jpg"_qs, {}, ClienteFtp::Evento::Iniziato);
    invii::conservaIn(registro.file);
    EXPECT_LT(QFileInfo(registro.file).size(), 64 * 1024);
    for (const bool riavvio : {false, true}) {
        SCOPED_TRACE(riavvio ? "after a restart" : "at once");
        if (riavvio) invii::conservaIn(registro.file);
        for (const char* iniziata : {"s:21/altrui.jpg", "s:21/nuova.jpg"}) {
            const std::optional<invii::Invio> i = invii::di(QString::fromLatin1(iniziata));
            ASSERT_TRUE(i.has_value()) << iniziata;
            EXPECT_FALSE(i->intero);
        }
        const std::optional<invii::Invio> ultima = invii::di(u"s:21/foto7.jpg"_qs);
        ASSERT_TRUE(ultima.has_value());
        EXPECT_TRUE(ultima->intero);
        EXPECT_EQ(ultima->dimensione % 100, 7);
        EXPECT_GT(ultima->dimensione, 70000);
    }
}

}  // namespace

namespace {

// The numbers another program says it has added to the record.
QList<int> confermati(QProcess& p)
{
    QList<int> n;
    for (const QByteArray& riga : p.readAllStandardOutput().split('\n'))
        if (bool ok = false; !riga.isEmpty() && (riga.toInt(&ok), ok)) n << riga.toInt();
    return n;
}

}  // namespace

// Another program holds the record's lock (a long compaction on a slow share): an append waits for
// it rather than writing beside the compaction, and lands once the lock is let go.
TEST(RegistroImmagini, AnAppendWaitsForTheLockAnotherProgramHolds)
{
    RegistroDelTest registro;
    scrivi(registro.file, "");
    QLockFile altro(registro.file + u".lock"_qs);
    ASSERT_TRUE(altro.tryLock(0));
    QProcess p;
    p.start(QStringLiteral(BV_ANNOTA_IMMAGINI_HELPER), {registro.file, u"1"_qs, u"s:21/altrui-"_qs});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Longer than the wait after which the lock used to be passed over, shorter than a lock left behind.
    QThread::msleep(4500);
    EXPECT_TRUE(confermati(p).isEmpty());
    EXPECT_EQ(leggi(registro.file), QByteArray());
    altro.unlock();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(confermati(p), QList<int>{0});
    invii::conservaIn(registro.file);
    EXPECT_TRUE(invii::di(u"s:21/altrui-0"_qs).has_value());
}

// A grown record made compact at a start while another program appends, that program killed
// halfway in some rounds: every line it said it wrote is there afterwards, and so is what the long
// record said.
TEST(RegistroImmagini, NoLineAnotherProgramAppendsIsLostWhileTheRecordIsMadeCompact)
{
    const QByteArray md5 = QByteArray(16, '\x11').toHex();
    QByteArray lungo;
    for (int i = 0; lungo.size() < 5 * 1024 * 1024; ++i)
        lungo += "F s%3A21%2Ffoto" + QByteArray::number(i % 100) + ".jpg " + QByteArray::number(i) + " 1000 " + md5 + '\n';
    for (int giro = 0; giro < 6; ++giro) {
        const bool uccidi = giro % 2 == 1;
        SCOPED_TRACE(uccidi ? "killed halfway" : "to its end");
        RegistroDelTest registro;
        scrivi(registro.file, lungo);
        const QString prefisso = QStringLiteral("s:21/giro%1-").arg(giro);
        QProcess p;
        p.start(QStringLiteral(BV_ANNOTA_IMMAGINI_HELPER), {registro.file, u"300"_qs, prefisso});
        ASSERT_TRUE(p.waitForReadyRead(30000));
        QList<int> scritti = confermati(p);
        invii::conservaIn(registro.file);
        if (uccidi) {
            p.kill();
        }
        ASSERT_TRUE(p.waitForFinished(60000));
        if (!uccidi) EXPECT_EQ(p.exitCode(), 0);
        scritti += confermati(p);
        ASSERT_FALSE(scritti.isEmpty());
        invii::conservaIn(registro.file);
        for (const int i : scritti) EXPECT_TRUE(invii::di(prefisso + QString::number(i)).has_value()) << i;
        if (!uccidi) EXPECT_EQ(scritti.size(), 300);
        const std::optional<invii::Invio> ultima = invii::di(u"s:21/foto7.jpg"_qs);
        ASSERT_TRUE(ultima.has_value());
        EXPECT_GT(ultima->dimensione, 70000);
    }
}
