// The FTP session's local side (a picture read from a share, replaced while it goes) and the record
// of the pictures sent, as the program finds it at a start.
#include "core/Ftp.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/FileInviati.h"
#include "shopsync/shell/Immagini.h"
#include "support/FtpServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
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
// fed later). The windows answer meanwhile, "Annulla" lands within a second, and once the share
// answers again the work left behind ends touching only what it owns (the run goes on, the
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
        ftp.setMentreAttende([&] {
            buco = std::max(buco, dallUltimo.restart());
            // Once what the share gave has reached the server.
            const bool fermo = k.primaDelBlocco < 0 || QFileInfo(server.root() + u"/condivisa.jpg"_qs).size() >= k.primaDelBlocco;
            if (annullato < 0 && tempo.elapsed() >= 300 && fermo) annullato = tempo.elapsed();
            return annullato >= 0;
        });
        tempo.start();
        dallUltimo.start();
        EXPECT_THROW(ftp.carica(fifo, u"condivisa.jpg"_qs), FtpAnnullato);
        ASSERT_GE(annullato, 0);
        EXPECT_LT(tempo.elapsed() - annullato, 1000);
        EXPECT_LT(std::max(buco, dallUltimo.elapsed()), 500);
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
    qint64 buco = 0;
    ftp.setMentreAttende([&] {
        buco = std::max(buco, dallUltimo.restart());
        return tempo.elapsed() >= 300;
    });
    tempo.start();
    dallUltimo.start();
    EXPECT_THROW(CopiaInAttesa(ftp, fifo, 80, 80), FtpAnnullato);
    EXPECT_LT(tempo.elapsed(), 1300);
    EXPECT_LT(std::max(buco, dallUltimo.elapsed()), 500);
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
