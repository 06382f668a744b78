// The synchroniser's long runs: what a run blocks while it works, what "Annulla" leaves written and
// says, and a run that loses its shop session.
#include "LineaMuta.h"
#include "OscommerceFixture.h"
#include "platform/ComputerName.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/shell/Turno.h"
#include "support/FtpServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace shopsync;

namespace {

// Runs `azione` each time the bar reaches `passo`, for as long as `contesto` lives.
void alPasso(Avanzamento& a, int passo, QObject& contesto, std::function<void()> azione)
{
    QObject::connect(a.ProgressBar1, &QProgressBar::valueChanged, &contesto, [passo, azione](int v) {
        if (v == passo) azione();
    });
}

// Every button of the wizard that starts a run or leaves the window of one.
QList<QAbstractButton*> avvii()
{
    return {Form1->BitBtn2,         Form1->spdAvanti,         Form1->spdIndietro,       Form2->BitBtn1,
            Form2->BitBtn2,         Form2->spdAvanti,         Form2->spdIndietro,       frmFtpUpload->BitBtn1,
            frmFtpUpload->BitBtn2,  frmFtpUpload->spdIndietro, frmFtpUpload->spdEsci};
}

// A synchroniser whose operations are the test's own, on an archive of the firm.
class ShellRunTest : public ::testing::Test {
protected:
    ShellRunTest()
    {
        bv::setComputerNameForTesting(QStringLiteral("prova"));
        db.conn().execScript(QStringLiteral(
            "update Ditta set NomeHostOnline = '127.0.0.1', NomeDbOnline = 'negozio', UtenteDbOnline = 'web'"));
        QFile f(QDir(db.dir()).filePath(QStringLiteral("percorso.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(db.path().toUtf8());
    }
    ~ShellRunTest() override
    {
        programma.reset();
        bv::setComputerNameForTesting(std::nullopt);
    }
    void avvia()
    {
        programma = std::make_unique<Sincronizzatore>(negozio);
        Form1->setCartellaProgramma(db.dir());
        Form1->FormActivate();
    }

    TempArchive db{TempArchive::Content::FullSchema};
    Negozio negozio = magento::negozio();
    std::unique_ptr<Sincronizzatore> programma;
};

TEST_F(ShellRunTest, WhileARunWorksNoOtherStartsAndEveryStartComesBackHoweverItEnds)
{
    int azzeramenti = 0;
    bool fallisce = false;
    negozio.operazioni.azzeraArchivio = [&] { ++azzeramenti; };
    negozio.operazioni.azzeraTutto = {};  // not built: off before, during and after
    negozio.operazioni.uploadImmagini = [&] {
        Avanzamento& a = *frmFtpUpload->avanzamento;
        a.inizia(3);
        for (int i = 0; i < 3; ++i) a.passo();
        if (fallisce) throw ErroreMySql(QStringLiteral("Query di prova fallita; Errore:perso"));
    };
    avvia();
    frmFtpUpload->show();
    QObject contesto;
    int visti = 0;
    alPasso(*frmFtpUpload->avanzamento, 2, contesto, [&] {
        ++visti;
        for (QAbstractButton* b : avvii()) EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
        EXPECT_TRUE(frmFtpUpload->avanzamento->btnAnnulla->isEnabled());
        // The user's click, a call from elsewhere and Escape: none starts or leaves anything.
        QTest::mouseClick(frmFtpUpload->BitBtn2, Qt::LeftButton);
        eseguiOperazione(negozio.operazioni.azzeraArchivio, *frmFtpUpload->avanzamento, TipoEsecuzione::Azzeramento);
        QTest::keyClick(frmFtpUpload, Qt::Key_Escape);
        EXPECT_TRUE(frmFtpUpload->isVisible());
    });
    for (const bool errore : {false, true}) {
        SCOPED_TRACE(errore);
        fallisce = errore;
        ScriptedDialogs dialoghi;
        if (errore) dialoghi.expectMessage(QStringLiteral("Query di prova fallita; Errore:perso"));
        QTest::mouseClick(frmFtpUpload->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        EXPECT_EQ(visti, errore ? 2 : 1);
        EXPECT_EQ(azzeramenti, 0);
        for (QAbstractButton* b : avvii()) EXPECT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
        EXPECT_FALSE(frmFtpUpload->BitBtn3->isEnabled());
        EXPECT_FALSE(frmFtpUpload->avanzamento->btnAnnulla->isEnabled());
    }
    // Once the run is over, the same click starts its own.
    QTest::mouseClick(frmFtpUpload->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(azzeramenti, 1);
}

// "Annulla" stops an upload at the next file; the message counts the files the server received,
// those of a session the run replaced included.
TEST_F(ShellRunTest, AnnullaStopsAnUploadAndSaysHowManyFilesWereSent)
{
    FtpServer ftp;
    ASSERT_TRUE(ftp.running()) << qPrintable(ftp.error());
    ASSERT_TRUE(QDir(ftp.root()).mkdir(QStringLiteral("foto")));
    QFile immagine(QDir(db.dir()).filePath(QStringLiteral("foto.jpg")));
    ASSERT_TRUE(immagine.open(QIODevice::WriteOnly));
    immagine.write("JPEG");
    immagine.close();
    int completati = 0;
    negozio.operazioni.uploadImmagini = [&] {
        frmFtpUpload->SpeedButton1Click();
        frmFtpUpload->avanzamento->inizia(5);
        for (int i = 1; i <= 5; ++i) frmFtpUpload->invia(immagine.fileName(), QStringLiteral("%1.jpg").arg(i), false);
        ++completati;
    };
    avvia();
    frmFtpUpload->eServer->setText(QStringLiteral("127.0.0.1"));
    frmFtpUpload->sePort->setValue(ftp.port());
    frmFtpUpload->eUser->setText(FtpServer::user());
    frmFtpUpload->ePassword->setText(FtpServer::password());
    frmFtpUpload->eRemoteDir->setText(QStringLiteral("foto"));
    const QDir foto(QDir(ftp.root()).filePath(QStringLiteral("foto")));
    struct Caso {
        int annullaAl;
        const char* messaggio;
        QStringList file;
    };
    for (const Caso& caso : {Caso{2, "Upload annullato: 2 file inviati.", {u"1.jpg"_qs, u"2.jpg"_qs}},
                             Caso{1, "Upload annullato: 1 file inviato.", {u"1.jpg"_qs, u"2.jpg"_qs}},
                             Caso{-1, nullptr, {u"1.jpg"_qs, u"2.jpg"_qs, u"3.jpg"_qs, u"4.jpg"_qs, u"5.jpg"_qs}}}) {
        SCOPED_TRACE(caso.annullaAl);
        QObject contesto;
        alPasso(*frmFtpUpload->avanzamento, caso.annullaAl, contesto,
                [] { QTest::mouseClick(frmFtpUpload->avanzamento->btnAnnulla, Qt::LeftButton); });
        ScriptedDialogs dialoghi;
        if (caso.messaggio) dialoghi.expectMessage(QString::fromUtf8(caso.messaggio));
        QTest::mouseClick(frmFtpUpload->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        EXPECT_EQ(completati, caso.messaggio ? 0 : 1);
        EXPECT_EQ(foto.entryList(QDir::Files, QDir::Name), caso.file);
        EXPECT_EQ(frmFtpUpload->avanzamento->testo(), caso.messaggio ? QStringLiteral("%1 di 5").arg(caso.annullaAl) : u"5 di 5"_qs);
    }
}

// More articles than the shop takes in one go, of one brand, category and VAT rate, each its own
// product.
class ShellRunShopTest : public OscommerceFixture {
protected:
    static constexpr int kArticoli = 300;
    void SetUp() override
    {
        OscommerceFixture::SetUp();
        conn().execScript(QStringLiteral(
            "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria');"
            "insert into Marche (Id, Descrizione) values (1, 'Acme');"
            "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Alfa', 0, 1);"
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
            "insert into prezziar (Codice, Descrizione, Prezzo, Giacenza, Marca_id, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
            "select 'ART' || i, 'Articolo ' || i, 10, 1, 1, 5, 1, 1, 0 from n;"));
        avvia();
    }
    QStringList prodotti() { return shop(QStringLiteral("SELECT products_model FROM products ORDER BY 1")); }
};

TEST_F(ShellRunShopTest, AnnullaEndsATransferKeepingAndNamingTheArticlesWritten)
{
    {
        QObject contesto;
        alPasso(*Form2->avanzamento, 1, contesto, [] {
            // "Disattiva records…" would close the session holding the open products.
            EXPECT_FALSE(Form2->BitBtn2->isEnabled());
            QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
        });
        alPasso(*Form2->avanzamento, 2, contesto, [] { QTest::mouseClick(Form2->avanzamento->btnAnnulla, Qt::LeftButton); });
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Marche, Categorie"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Trasferimento annullato: "));
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
        ASSERT_TRUE(dialoghi.done());
        // It stops between two articles, and names as written what the shop has.
        const qsizetype scritti = prodotti().size();
        EXPECT_GE(scritti, 2);
        EXPECT_LT(scritti, kArticoli);
        EXPECT_EQ(dialoghi.messages().back().text, QStringLiteral("Trasferimento annullato: %1 articoli trasferiti.").arg(scritti));
    }
    EXPECT_TRUE(Form2->BitBtn2->isEnabled());

    // Run again to its end: the rest goes, and success is said.
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(prodotti().size(), kArticoli);
}

TEST_F(ShellRunShopTest, ATransferThatLosesItsSessionReportsFailure)
{
    QObject contesto;
    alPasso(*Form2->avanzamento, 2, contesto, [this] {
        for (const QString& id : server().rows(QStringLiteral("SELECT id FROM information_schema.processlist WHERE user = 'negozio'")))
            server().admin(QStringLiteral("KILL ") + id);
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
    dialoghi.expectMessage(QStringLiteral("Marche, Categorie"), bv::mbYes);
    dialoghi.expectMessage(QStringLiteral("La connessione al database del negozio si è interrotta ("));
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(dialoghi.done());
    ASSERT_EQ(dialoghi.messages().size(), 3u);
    EXPECT_EQ(dialoghi.messages().back().icon, bv::MsgIcon::Error);
    EXPECT_TRUE(Form2->BitBtn1->isEnabled());
}

// A run of many short statements through a line as far as a hosted shop's (a registries transfer,
// a catalogue read): the windows have their events all along, not only while the line is silent;
// and Return pressed meanwhile, its buttons off but "Annulla", stops nothing.
TEST_F(ShellRunShopTest, TheWindowsAnswerThroughARunOfManyStatementsAndReturnDoesNotStopIt)
{
    LineaMuta linea(server().port(), std::chrono::milliseconds(10));
    ASSERT_GT(linea.porta(), 0);
    conn().exec(QStringLiteral("update Ditta set PortaDbOnline = ?"), {QString::number(linea.porta())});
    Negozio n = oscommerce::negozio();
    constexpr int kIstruzioni = 100;
    int risposte = 0;
    n.operazioni.aggiornaArticoli = [&] {
        if (!ApriConnessioneNegozio()) return;
        Form2->avanzamento->inizia(kIstruzioni);  // "Annulla" on
        for (int i = 0; i < kIstruzioni; ++i) {
            if (i == kIstruzioni / 2) {
                QWidget* fuoco = QApplication::focusWidget();
                QTest::keyClick(fuoco ? fuoco : Form2, Qt::Key_Return);
                QTest::keyClick(Form2, Qt::Key_Return);
            }
            if (Stato().ConnessioneMySql.valore(QStringLiteral("SELECT ?"), {i}, {}) == QString::number(i)) ++risposte;
        }
    };
    NegozioFixture::avvia(n);
    Form2->show();
    Form2->activateWindow();
    Form2->BitBtn1->setFocus();

    qint64 buco = 0;
    QElapsedTimer dallUltimo;
    QTimer orologio;
    orologio.setInterval(10);
    QObject::connect(&orologio, &QTimer::timeout, [&] { buco = std::max(buco, dallUltimo.restart()); });
    ScriptedDialogs dialoghi;
    QElapsedTimer durata;
    durata.start();
    dallUltimo.start();
    orologio.start();
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    orologio.stop();
    buco = std::max(buco, dallUltimo.elapsed());
    EXPECT_EQ(risposte, kIstruzioni);
    EXPECT_TRUE(dialoghi.messages().empty()) << qPrintable(dialoghi.messages().front().text);
    // The run is long enough for a stretch without events to show.
    EXPECT_GT(durata.elapsed(), 1500);
    EXPECT_LT(buco, 1000);
}

// A transfer left halfway by another workstation, or by this one before it was closed, holds the
// shop's turn: the wait says so, with "Annulla" on, and "Annulla" ends it with nothing written.
TEST_F(ShellRunShopTest, AWaitForTheTurnSaysWhatItWaitsForAndAnnullaEndsIt)
{
    ConnessioneMySql altra;
    ASSERT_TRUE(altra.apri(Stato().mySql)) << qPrintable(altra.ultimoErrore());
    const TurnoTrasferimento suo(altra, Stato().mySql.database, "oscommerce");
    Form2->show();
    QString motivo;
    QTimer guarda;
    guarda.setInterval(50);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        Avanzamento& a = *Form2->avanzamento;
        if (a.motivoAttesa().isEmpty() || !a.btnAnnulla->isEnabled()) return;
        motivo = a.motivoAttesa();
        guarda.stop();
        QTest::mouseClick(a.btnAnnulla, Qt::LeftButton);
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
    dialoghi.expectMessage(QStringLiteral("Marche, Categorie"), bv::mbNo);
    dialoghi.expectMessage(QStringLiteral("Trasferimento annullato: 0 articoli trasferiti."));
    guarda.start();
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(motivo, u"In attesa del turno: un altro trasferimento nel negozio, di questa o di un'altra postazione, è in corso "
                      u"o è rimasto a metà. Si attende al massimo 10 minuti; «Annulla» per rinunciare."_qs);
    EXPECT_TRUE(prodotti().isEmpty());
    EXPECT_TRUE(Form2->avanzamento->motivoAttesa().isEmpty());
    EXPECT_FALSE(Form2->avanzamento->btnAnnulla->isEnabled());
    EXPECT_TRUE(Form2->BitBtn1->isEnabled());
}

}  // namespace
