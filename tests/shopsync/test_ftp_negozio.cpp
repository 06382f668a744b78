#include "LimitiAttesa.h"
#include "LineaMuta.h"
#include "core/Ftp.h"
#include "platform/ComputerName.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "support/FtpServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace shopsync;

namespace {

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

QString scrivi(const QTemporaryDir& dir, const QString& nome, const QByteArray& dati)
{
    QFile f(dir.filePath(nome));
    f.open(QIODevice::WriteOnly);
    f.write(dati);
    return f.fileName();
}

TEST(SessioneFtp, UploadsAppendsListsSizesAndDeletesInBinary)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    QTemporaryDir locale;
    // Line ends and high bytes: a text-mode transfer would change them.
    const QByteArray primo("JPEG\r\n\x00\xff\x1a", 9), secondo("\n\r\xfe coda", 8);
    const QString a = scrivi(locale, QStringLiteral("a.jpg"), primo), b = scrivi(locale, QStringLiteral("b.jpg"), secondo);

    ClienteFtp ftp;
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    ftp.creaCartella(QStringLiteral("product"));
    ftp.cambiaCartella(QStringLiteral("product"));
    EXPECT_EQ(ftp.cartellaCorrente(), u"/product");
    ftp.carica(a, QStringLiteral("foto uno.jpg"));
    ftp.carica(b, QStringLiteral("foto uno.jpg"), true);
    ftp.carica(b, QStringLiteral("b.jpg"));
    ftp.carica(a, QStringLiteral("b.jpg"));  // replaced, not appended
    EXPECT_EQ(leggi(server.root() + QStringLiteral("/product/foto uno.jpg")), primo + secondo);
    EXPECT_EQ(leggi(server.root() + QStringLiteral("/product/b.jpg")), primo);
    QStringList nomi = ftp.elencoNomi();
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{u"b.jpg"_qs, u"foto uno.jpg"_qs}));
    EXPECT_EQ(ftp.dimensione(QStringLiteral("foto uno.jpg")), std::optional<qint64>(primo.size() + secondo.size()));
    EXPECT_EQ(ftp.dimensione(QStringLiteral("manca.jpg")), std::nullopt);

    ftp.cambiaCartella(QStringLiteral(".."));
    EXPECT_EQ(ftp.cartellaCorrente(), u"/");
    EXPECT_EQ(ftp.dimensione(QStringLiteral("product")), std::nullopt);  // a folder has no size
    EXPECT_THROW(ftp.rimuoviCartella(QStringLiteral("product")), FtpError);  // not empty
    ftp.cambiaCartella(QStringLiteral("product"));
    ftp.elimina(QStringLiteral("foto uno.jpg"));
    ftp.elimina(QStringLiteral("b.jpg"));
    EXPECT_TRUE(ftp.elencoNomi().isEmpty());
    EXPECT_THROW(ftp.elimina(QStringLiteral("b.jpg")), FtpError);
    // The session goes on after a refusal.
    ftp.cambiaCartella(QStringLiteral(".."));
    ftp.rimuoviCartella(QStringLiteral("product"));
    EXPECT_TRUE(ftp.elencoNomi().isEmpty());
    EXPECT_FALSE(QDir(server.root() + QStringLiteral("/product")).exists());
}

// SIZE: 550 is the server saying the name is no file here; "not implemented" says nothing of it,
// and is not taken for a missing file. The session goes on after either.
TEST(SessioneFtp, OnlyA550SaysAFileIsMissing)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    QTemporaryDir locale;
    ClienteFtp ftp;
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    ftp.carica(scrivi(locale, QStringLiteral("c.jpg"), "12345"), QStringLiteral("c.jpg"));
    const struct {
        const char* regola;
        std::optional<qint64> c, manca;  // the answers for a file there and a missing one
        bool ignota;                     // neither is answered
    } casi[] = {
        {"", 5, std::nullopt, false},
        {"rifiuta SIZE", std::nullopt, std::nullopt, false},
        {"rifiuta SIZE 502", std::nullopt, std::nullopt, true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.regola);
        server.regole(*k.regola ? QStringList{QString::fromLatin1(k.regola)} : QStringList{});
        if (k.ignota) {
            EXPECT_THROW(ftp.dimensione(QStringLiteral("c.jpg")), FtpDimensioneIgnota);
            EXPECT_THROW(ftp.dimensione(QStringLiteral("manca.jpg")), FtpDimensioneIgnota);
        } else {
            EXPECT_EQ(ftp.dimensione(QStringLiteral("c.jpg")), k.c);
            EXPECT_EQ(ftp.dimensione(QStringLiteral("manca.jpg")), k.manca);
        }
        EXPECT_EQ(ftp.elencoNomi(), QStringList{u"c.jpg"_qs});
    }
    server.regole({});
}

// The picture window of a started synchroniser whose options name the test server.
TEST(SessioneFtp, ThePictureFolderIsTheNearestOneUpNamedAsTheShopNamesIt)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    ClienteFtp ftp;
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    for (const char* c : {"sito", "sito/Img", "sito/Img/p", "sito/Img/p/img2", "sito/Img/p/img2/1"})
        ftp.creaCartella(QString::fromLatin1(c));
    const struct {
        QStringList nomi;
        const char* arrivo;
    } casi[] = {
        {{u"IMG"_qs}, "/sito/Img"},
        {{u"CATEGORY"_qs, u"P"_qs}, "/sito/Img/p"},
        {{u"IMG2"_qs}, "/sito/Img/p/img2"},
        {{u"IMAGES"_qs}, "/"},  // none: up to the top, and there it stays
    };
    for (const auto& c : casi) {
        ftp.cambiaCartella(QStringLiteral("/sito/Img/p/img2/1"));
        risaliACartella(ftp, c.nomi);
        EXPECT_EQ(ftp.cartellaCorrente(), QString::fromLatin1(c.arrivo)) << c.arrivo;
    }
}

class FinestraFtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.running()) << qPrintable(server.error());
        QDir(server.root()).mkpath(QStringLiteral("public_html/product"));
        bv::setComputerNameForTesting(QStringLiteral("PROVA"));
        db.conn().exec(QStringLiteral("update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = 'public_html', "
                                      "ftpUsername = ?, ftpPassword = ?, ftpPorta = ?"),
                       {FtpServer::user(), FtpServer::password(), server.port()});
        QFile f(QDir(db.dir()).filePath(QStringLiteral("percorso.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(db.path().toUtf8());
        f.close();
        ScriptedDialogs avvio;
        avvio.expectMessage(QStringLiteral("NomeDb Mysql"));  // the archive names no shop
        programma = std::make_unique<Sincronizzatore>(magento::negozio());
        Form1->setCartellaProgramma(db.dir());
        Form1->FormActivate();
        frmFtpUpload->FormActivate();
    }
    void TearDown() override
    {
        programma.reset();
        bv::setComputerNameForTesting(std::nullopt);
    }

    FtpServer server;
    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<Sincronizzatore> programma;
};

TEST_F(FinestraFtpTest, SettingsComeFromTheOptionsWithThePasswordHidden)
{
    TfrmFtpUpload& f = *frmFtpUpload;
    EXPECT_EQ(f.eServer->text(), u"127.0.0.1");
    EXPECT_EQ(f.eRemoteDir->text(), u"public_html");
    EXPECT_EQ(f.eUser->text(), FtpServer::user());
    EXPECT_EQ(f.ePassword->text(), FtpServer::password());
    EXPECT_EQ(f.ePassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.sePort->value(), server.port());
    EXPECT_TRUE(f.SpeedButton1->isHidden());
    EXPECT_TRUE(f.BitBtn3->isEnabled());
    // What the user typed lasts until the next activation.
    f.eServer->setText(QStringLiteral("altro"));
    f.FormActivate();
    EXPECT_EQ(f.eServer->text(), u"127.0.0.1");
}

TEST_F(FinestraFtpTest, ConnectionProcedureAndItsFlag)
{
    TfrmFtpUpload& f = *frmFtpUpload;
    const struct {
        const char* server;
        const char* utente;
        const char* messaggio;
    } mancanti[] = {
        {"", "", "Attenzione Manca l'Host"},
        {"", "utente", "Attenzione Manca l'Host"},
        {"127.0.0.1", "", "Attenzione Manca l'Username"},
    };
    for (const auto& m : mancanti) {
        f.eServer->setText(QString::fromUtf8(m.server));
        f.eUser->setText(QString::fromUtf8(m.utente));
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QString::fromUtf8(m.messaggio));
        f.SpeedButton1Click();
        EXPECT_EQ(f.ErroreFtp, 1) << m.messaggio;
        ASSERT_EQ(dialoghi.messages().size(), 1u);
        EXPECT_EQ(dialoghi.messages()[0].caption, u"Messaggio di avviso");
    }
    f.FormActivate();
    f.SpeedButton1Click();
    EXPECT_EQ(f.ErroreFtp, 0);
    EXPECT_EQ(f.IdFTPX().cartellaCorrente(), u"/public_html");
    f.IdFTPX().cambiaCartella(QStringLiteral("product"));

    // A session left connected by an earlier operation gives way to a fresh one in the remote folder.
    const ClienteFtp* prima = &f.IdFTPX();
    f.SpeedButton1Click();
    EXPECT_NE(&f.IdFTPX(), prima);
    EXPECT_EQ(f.ErroreFtp, 0);
    EXPECT_EQ(f.IdFTPX().cartellaCorrente(), u"/public_html");

    // Each file sent steps the bar.
    QTemporaryDir locale;
    f.avanzamento->inizia(2);
    f.invia(scrivi(locale, QStringLiteral("x.jpg"), "abc"), QStringLiteral("x.jpg"), false);
    EXPECT_EQ(f.avanzamento->ProgressBar1->value(), 1);
    EXPECT_EQ(leggi(server.root() + QStringLiteral("/public_html/x.jpg")), QByteArray("abc"));

    // A folder the server refuses ends the procedure with the flag still up.
    f.eRemoteDir->setText(QStringLiteral("manca"));
    EXPECT_THROW(f.SpeedButton1Click(), FtpError);
    EXPECT_EQ(f.ErroreFtp, 1);
    f.ePassword->setText(QStringLiteral("sbagliata"));
    EXPECT_THROW(f.SpeedButton1Click(), FtpError);
    EXPECT_EQ(f.ErroreFtp, 1);
}

// An FTP server slow to answer the connection: the bar says so with "Annulla" on, and a click on it
// ends the upload, told as cancelled with nothing sent.
TEST_F(FinestraFtpTest, AnnullaIsOnWhileTheServerIsSlowToAnswerTheConnection)
{
    LineaMuta linea(server.port());
    ASSERT_GT(linea.porta(), 0);
    linea.taci();
    TfrmFtpUpload& f = *frmFtpUpload;
    f.sePort->setValue(linea.porta());
    Avanzamento& avanzamento = *f.avanzamento;
    QString motivo;
    QElapsedTimer tempo;
    qint64 cliccato = -1;
    QTimer battito;
    QObject::connect(&battito, &QTimer::timeout, [&] {
        if (cliccato >= 0 || tempo.elapsed() < 300 || !avanzamento.btnAnnulla->isEnabled()) return;
        motivo = avanzamento.motivoAttesa();
        cliccato = tempo.elapsed();
        QTest::mouseClick(avanzamento.btnAnnulla, Qt::LeftButton);
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Upload annullato: 0 file inviati."));
    battito.start(20);
    tempo.start();
    eseguiOperazione([&] { f.SpeedButton1Click(); }, avanzamento, TipoEsecuzione::Upload);
    battito.stop();
    ASSERT_GE(cliccato, 0) << "\"Annulla\" stayed off";
    EXPECT_LT(tempo.elapsed() - cliccato, kAnnullaEntroMs);
    EXPECT_TRUE(motivo.startsWith(u"Connessione al server FTP 127.0.0.1"_qs)) << qPrintable(motivo);
    EXPECT_TRUE(avanzamento.motivoAttesa().isEmpty());
    EXPECT_TRUE(dialoghi.done());
}

TEST(FinestraFtp, OnlyTheShopsThatHaveItOfferTheFullReset)
{
    Sincronizzatore magento(magento::negozio());
    EXPECT_FALSE(frmFtpUpload->BitBtn3->isHidden());
    Sincronizzatore woocommerce(woocommerce::negozio());
    EXPECT_TRUE(frmFtpUpload->BitBtn3->isHidden());
}

// A control line gone silent: the command waits with the caller's windows getting events, and a stop
// asked ends it, not the library's minute; a command
// begun meanwhile is refused. The session goes on afterwards over a line that answers.
TEST(SessioneFtp, ACommandOnASilentLineKeepsTheWindowsAnsweringAndAStopEndsIt)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << qPrintable(server.error());
    LineaMuta linea(server.port());
    ASSERT_GT(linea.porta(), 0);
    ClienteFtp ftp;
    ftp.connetti(QStringLiteral("127.0.0.1"), linea.porta(), FtpServer::user(), FtpServer::password());
    ftp.creaCartella(QStringLiteral("foto"));
    EXPECT_EQ(ftp.elencoNomi(), QStringList{u"foto"_qs});

    linea.taci();
    QElapsedTimer tempo, dallUltimo;
    qint64 buco = 0;
    int chiamate = 0, rifiutati = 0;
    ftp.setMentreAttende([&] {
        buco = std::max(buco, dallUltimo.restart());
        if (++chiamate == 3) {
            try {
                ftp.elencoNomi();
            } catch (const std::logic_error&) {
                ++rifiutati;
            }
        }
        return tempo.elapsed() > 500;  // "Annulla"
    });
    tempo.start();
    dallUltimo.start();
    EXPECT_THROW(ftp.elencoNomi(), FtpAnnullato);
    EXPECT_LT(tempo.elapsed(), 10000);
    EXPECT_GE(chiamate, 10);
    EXPECT_LT(buco, kBucoMassimoMs);
    EXPECT_EQ(rifiutati, 1);

    ftp.setMentreAttende({});
    ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
    EXPECT_EQ(ftp.elencoNomi(), QStringList{u"foto"_qs});

    // The farewell to a server gone silent is not waited for long, the windows answering meanwhile.
    LineaMuta altra(server.port());
    ClienteFtp congedo;
    congedo.connetti(QStringLiteral("127.0.0.1"), altra.porta(), FtpServer::user(), FtpServer::password());
    altra.taci();
    buco = 0;
    congedo.setMentreAttende([&] {
        buco = std::max(buco, dallUltimo.restart());
        return false;
    });
    tempo.restart();
    dallUltimo.restart();
    congedo.disconnetti();
    EXPECT_LT(tempo.elapsed(), 5000);
    EXPECT_LT(std::max(buco, dallUltimo.elapsed()), kBucoMassimoMs);
    EXPECT_FALSE(congedo.connesso());
}

// A picture sent over a slow line (100 KB/s) or a data line that stalls: once the file is handed to
// the socket, the server's last reply is long in coming, and the windows still get events until it;
// "Annulla" ends the upload, whatever the phase.
TEST(SessioneFtp, AnUploadOnASlowOrStalledLineKeepsTheWindowsAnsweringAndAStopEndsIt)
{
    const QTemporaryDir locale;
    const QByteArray dati(300 * 1024, 'x');
    const QString file = scrivi(locale, QStringLiteral("foto.jpg"), dati);
    const struct {
        const char* caso;
        int limite;     // bytes a second the server reads
        int annullaMs;  // "Annulla" after so long; 0: never
    } casi[] = {
        {"100 KB/s, fino alla fine", 100 * 1024, 0},
        {"100 KB/s, annullato", 100 * 1024, 500},
        {"linea ferma, annullato", 1, 500},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        FtpServer server(k.limite);
        ASSERT_TRUE(server.running()) << qPrintable(server.error());
        ClienteFtp ftp;
        ftp.connetti(QStringLiteral("127.0.0.1"), server.port(), FtpServer::user(), FtpServer::password());
        QElapsedTimer tempo, dallUltimo;
        qint64 buco = 0, annullato = -1;
        ftp.setMentreAttende([&] {
            buco = std::max(buco, dallUltimo.restart());
            if (k.annullaMs && annullato < 0 && tempo.elapsed() >= k.annullaMs) annullato = tempo.elapsed();
            return annullato >= 0;
        });
        tempo.start();
        dallUltimo.start();
        try {
            ftp.carica(file, QStringLiteral("foto.jpg"));
            EXPECT_EQ(k.annullaMs, 0) << "the stop was not honoured: " << annullato << " / " << tempo.elapsed();
            EXPECT_EQ(QFileInfo(server.root() + QStringLiteral("/foto.jpg")).size(), dati.size());
            EXPECT_GT(tempo.elapsed(), 2000) << "the line was not slow";
        } catch (const FtpAnnullato&) {
            ASSERT_GE(annullato, 0);
            EXPECT_LT(tempo.elapsed() - annullato, kAnnullaEntroMs);
        }
        EXPECT_LT(std::max(buco, dallUltimo.elapsed()), kBucoMassimoMs);
        ftp.setMentreAttende({});
    }
}

}  // namespace
