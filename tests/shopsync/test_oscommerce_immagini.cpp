#include "BrenvoltPaths.h"
#include "OscommerceFixture.h"
#include "TaglioImmagine.h"
#include "core/Ftp.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "support/FtpServer.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>

using namespace shopsync;

namespace {

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

QStringList fileIn(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::Files, QDir::Name);
}

// The shop of the transfer tests with its pictures: the archive's files on this computer, the
// shop's own product, category and brand with theirs in the remote folder.
class ImmaginiOscommerceTest : public OscommerceFixture {
protected:
    void SetUp() override
    {
        OscommerceFixture::SetUp();
        ASSERT_TRUE(ftp.running()) << qPrintable(ftp.error());
        QDir(ftp.root()).mkpath(QStringLiteral("catalog/images"));
        conn().exec(QStringLiteral("update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = 'catalog/images', "
                                   "ftpUsername = ?, ftpPassword = ?, ftpPorta = ?"),
                    {FtpServer::user(), FtpServer::password(), ftp.port()});
        conn().exec(QStringLiteral("insert into Marche (Id, Descrizione, Immagine) values (1, 'Acme', ?)"), {foto("acme.png")});
        conn().exec(QStringLiteral("insert into PrezziarCategorie (Id, Descrizione, Immagine, DaAggiornareWeb) values (1, 'Casa', ?, 1)"),
                    {foto("Casa.JPG")});
        conn().exec(QStringLiteral("insert into prezziar (Id, Codice, Descrizione, Immagine, Giacenza, Marca_id, Categoria_id, "
                                   "DaAggiornareWeb, annullato) values (1, 'A1', 'Lampada', ?, 1, 1, 1, 1, 0), "
                                   "(2, 'A2', 'Lampada grande', ?, 1, 1, 1, 1, 0), (3, 'A3', 'Senza foto', '', 1, 1, 1, 1, 0)"),
                    {foto("lampada.jpg"), foto("lampada.jpg")});
        // Already there under another letter case, of the same size: not sent again.
        remoto(QStringLiteral("CASA.jpg"), "vecchia copia 16");
        remoto(QStringLiteral("proprio.jpg"), "del negozio");
    }

    QString foto(const char* nome)
    {
        QFile f(locale.filePath(QLatin1String(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("\x89PNG\r\n\x1a\n") + nome);
        return f.fileName();
    }
    void remoto(const QString& nome, const QByteArray& dati)
    {
        QFile f(cartellaRemota() + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    QString cartellaRemota() const { return ftp.root() + QStringLiteral("/catalog/images"); }

    // The shop's own rows, made in its administration.
    void righeDelNegozio()
    {
        shopAdmin(QStringLiteral(
            "INSERT INTO categories (categories_id, categories_image, parent_id, date_added) VALUES (90, 'proprio.jpg', 0, now());"
            "INSERT INTO categories_description VALUES (90, 4, 'Del negozio');"
            "INSERT INTO manufacturers (manufacturers_id, manufacturers_name, manufacturers_image) VALUES (90, 'Propria', 'proprio.jpg');"
            "INSERT INTO manufacturers_info (manufacturers_id, languages_id, manufacturers_url) VALUES (90, 4, '');"
            "INSERT INTO products (products_id, products_quantity, products_model, products_image, products_price, "
            " products_date_added, products_weight, products_status, products_tax_class_id, manufacturers_id) "
            " VALUES (90, 1, 'PROPRIO', 'proprio.jpg', 5, now(), 0, 1, 1, 90);"
            "INSERT INTO products_description (products_id, language_id, products_name) VALUES (90, 4, 'Proprio');"
            "INSERT INTO products_images (products_id, image, sort_order) VALUES (90, 'proprio.jpg', 1);"
            "INSERT INTO products_attributes (products_id, options_id, options_values_id, options_values_price, price_prefix) "
            " VALUES (90, 2, 1, 0, '+');"
            "INSERT INTO specials (products_id, specials_new_products_price) VALUES (90, 4)"));
    }
    bool upload(bool senzaElenco = false) { return NegozioFixture::upload("delle Categorie e Marche", senzaElenco); }
    void cambiaFoto(const char* nome)
    {
        conn().exec(QStringLiteral("update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id in (1, 2)"), {foto(nome)});
    }

    FtpServer ftp;
    QTemporaryDir locale;
};

TEST_F(ImmaginiOscommerceTest, UploadSendsEachMissingPictureOnceUnderItsFileName)
{
    avvia();
    ASSERT_TRUE(upload());
    EXPECT_EQ(fileIn(cartellaRemota()),
              (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada.jpg"_qs, u"proprio.jpg"_qs}));
    EXPECT_EQ(leggi(cartellaRemota() + QStringLiteral("/lampada.jpg")), QByteArray("\x89PNG\r\n\x1a\nlampada.jpg"));
    EXPECT_EQ(leggi(cartellaRemota() + QStringLiteral("/CASA.jpg")), QByteArray("vecchia copia 16"));

    // Without the category and brand pictures only the articles' go; a refused check sends nothing.
    QFile::remove(cartellaRemota() + QStringLiteral("/acme.png"));
    QFile::remove(cartellaRemota() + QStringLiteral("/lampada.jpg"));
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn1, {{"Vuoi effettuare l'Upload delle immagini ?", bv::mbYes},
                                                {"delle Categorie e Marche", bv::mbNo},
                                                {"Trasferimento effettuato con successo !", bv::mbOK}}));
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"lampada.jpg"_qs, u"proprio.jpg"_qs}));
    Stato().ErroreVerifica = 1;
    EXPECT_TRUE(esegui(*frmFtpUpload->BitBtn1, {}));
}

TEST_F(ImmaginiOscommerceTest, APictureCutShortIsWholeAfterTheNextUpload)
{
    const QString grande = locale.filePath(u"grande.jpg"_qs), remoto = cartellaRemota() + u"/grande.jpg"_qs;
    taglio::scriviFotoGrande(grande);
    conn().exec(u"update prezziar set Immagine = ? where Id = 1"_qs, {grande});
    avvia();
    const taglio::Negozio negozio{grande, remoto, [&] { return std::vector<std::pair<QString, qint64>>{{remoto, QFileInfo(grande).size()}}; },
                             [&](int porta) { conn().exec(u"update Opzioni set ftpPorta = ?"_qs, {porta}); },
                             [&](const char* fine, bool senzaElenco) { return NegozioFixture::upload("delle Categorie e Marche", senzaElenco, bv::mbNo, fine); },
                             [&](bool si) {
                                 soloDatiSenzaElenco(si);
                                 avvia();
                             },
                             db.dir()};
    taglio::provaTagli(ftp, negozio);
    taglio::provaTagliAltrove(ftp, negozio);
}

// Whatever form the server lists in (none at all included) and whether it tells a file's size: the
// shop owner's file under an article picture's name stays and the run names the picture, the
// pictures go once, and a second upload sends nothing again.
TEST_F(ImmaginiOscommerceTest, TheOwnersFileStaysWhateverTheListingAndSizeAndNothingGoesTwice)
{
    const QString lampada = cartellaRemota() + u"/lampada.jpg"_qs, acme = cartellaRemota() + u"/acme.png"_qs;
    const QDateTime prima = QDateTime::currentDateTime().addDays(-3);
    for (const char* elenco : {"", "elenco dos", "elenco altro", "elenco vuoto"}) {
        for (const bool size : {true, false}) {
            // A server that neither lists nor tells sizes hides every file.
            if (!size && QByteArray(elenco) == "elenco vuoto") continue;
            SCOPED_TRACE(std::string(elenco) + (size ? " with SIZE" : " without SIZE"));
            QStringList regole;
            if (*elenco) regole << QLatin1String(elenco);
            if (!size) regole << u"rifiuta SIZE"_qs;
            ftp.regole(regole);
            QFile::remove(acme);
            remoto(u"lampada.jpg"_qs, "del negozio");
            avvia();
            ASSERT_TRUE(NegozioFixture::upload("delle Categorie e Marche", false, bv::mbYes, "lampada.jpg"));
            EXPECT_EQ(leggi(lampada), QByteArray("del negozio"));
            EXPECT_EQ(leggi(acme), leggi(locale.filePath(u"acme.png"_qs)));
            // Sent again, it would be of today.
            QFile f(acme);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(prima, QFileDevice::FileModificationTime));
            f.close();
            ASSERT_TRUE(NegozioFixture::upload("delle Categorie e Marche", false, bv::mbYes, "lampada.jpg"));
            EXPECT_EQ(leggi(lampada), QByteArray("del negozio"));
            EXPECT_EQ(QFileInfo(acme).lastModified(), prima);
        }
    }
    ftp.regole({});
}

// A folder this user may write but not list, on a server that does not implement SIZE: the shop
// owner's file under an article picture's name is never taken for missing (it stays, and the run
// names it instead of saying "successo"); what the program sent whole is not sent at every upload,
// and goes again once changed here.
TEST_F(ImmaginiOscommerceTest, OnAServerThatNeitherListsNorSizesTheOwnersFileStaysAndIsNamed)
{
    const QString lampada = cartellaRemota() + u"/lampada.jpg"_qs, acme = cartellaRemota() + u"/acme.png"_qs;
    remoto(u"lampada.jpg"_qs, "del negozio, 42 000 byte");
    avvia();
    ASSERT_TRUE(NegozioFixture::upload("delle Categorie e Marche", false, bv::mbYes, "lampada.jpg"));
    ASSERT_EQ(leggi(acme), leggi(locale.filePath(u"acme.png"_qs)));
    const QDateTime prima = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(acme);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(prima, QFileDevice::FileModificationTime));
    }
    ftp.regole({u"elenco vuoto"_qs, u"rifiuta SIZE 502"_qs});
    const auto carica = [&] {
        frmFtpUpload->FormActivate();
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(u"Vuoi effettuare l'Upload delle immagini ?"_qs, bv::mbYes);
        dialoghi.expectMessage(u"delle Categorie e Marche"_qs, bv::mbYes);
        dialoghi.expectMessage(u"lampada.jpg"_qs);
        QTest::mouseClick(frmFtpUpload->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        return dialoghi.messages().empty() ? QString() : dialoghi.messages().back().text;
    };
    for (const bool cambiata : {false, true}) {
        SCOPED_TRACE(cambiata ? "the brand's picture changed here" : "nothing changed here");
        if (cambiata) {
            // Saved again: other bytes of the same size.
            QFile f(locale.filePath(u"acme.png"_qs));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\x89PNG\r\n\x1a\nACME.PNG"));
        }
        const QString fine = carica();
        EXPECT_FALSE(fine.contains(u"successo"_qs)) << qPrintable(fine);
        EXPECT_FALSE(fine.contains(u"acme.png"_qs)) << qPrintable(fine);
        EXPECT_EQ(leggi(lampada), QByteArray("del negozio, 42 000 byte"));
        if (cambiata)
            EXPECT_EQ(leggi(acme), leggi(locale.filePath(u"acme.png"_qs)));
        else
            EXPECT_EQ(QFileInfo(acme).lastModified(), prima);
    }
    ftp.regole({});
}

// An FTP account whose login folder is the picture folder, empty, on a server that tells no size:
// its parent cannot be seen, so an empty listing proves nothing and nothing is sent; the run says
// what the server does and the remedy that fits a server that lists.
TEST_F(ImmaginiOscommerceTest, AnEmptyLoginFolderOnAServerWithoutSizeSendsNothingAndSaysWhy)
{
    ASSERT_TRUE(QDir(ftp.root() + u"/catalog"_qs).removeRecursively());
    conn().exec(u"update Opzioni set ftpDirectory = ''"_qs);
    ftp.regole({u"rifiuta SIZE 502"_qs});
    avvia();
    frmFtpUpload->FormActivate();
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(u"Vuoi effettuare l'Upload delle immagini ?"_qs, bv::mbYes);
    dialoghi.expectMessage(u"delle Categorie e Marche"_qs, bv::mbYes);
    dialoghi.expectMessage(u"Trasferimento"_qs);
    QTest::mouseClick(frmFtpUpload->BitBtn1, Qt::LeftButton);
    ftp.regole({});
    ASSERT_TRUE(dialoghi.done());
    const QString fine = dialoghi.messages().back().text;
    EXPECT_TRUE(fine.contains(u"il server mostra vuota la cartella"_qs) && fine.contains(u"il comando SIZE"_qs)) << qPrintable(fine);
    EXPECT_FALSE(fine.contains(u"elenco dei file"_qs)) << qPrintable(fine);
    for (const char* f : {"lampada.jpg", "acme.png", "Casa.JPG"}) EXPECT_TRUE(fine.contains(QLatin1String(f))) << f;
    EXPECT_EQ(QDir(ftp.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// A picture replaced on this computer by another of the very same size goes again.
TEST_F(ImmaginiOscommerceTest, APictureChangedHereGoesAgainEvenOfTheSameSize)
{
    avvia();
    ASSERT_TRUE(upload());
    const QString acme = locale.filePath(u"acme.png"_qs);
    QByteArray nuova = leggi(acme);
    nuova[nuova.size() - 1] = 'X';
    {
        QFile f(acme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nuova);
        f.close();
        // A copy that keeps the old file's time, as some programs make.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::currentDateTime().addSecs(-1), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(upload());
    EXPECT_EQ(leggi(cartellaRemota() + u"/acme.png"_qs), nuova);
}

// An upload takes the shop's turn as a transfer does: while another workstation (a program of its
// own) holds it, nothing is sent (nor removed, so no workstation takes off a file the other has just
// sent whole); the turn is let go once the upload is seen waiting for it, and the upload goes on to
// its end.
TEST_F(ImmaginiOscommerceTest, AnUploadWaitsForTheShopsTurn)
{
    avvia();
    QProcess altra;
    altra.start(QStringLiteral(BV_TURNO_NEGOZIO_HELPER), {server().host(), QString::number(server().port()), u"negozio"_qs,
                                                          MariaDbServer::user(), MariaDbServer::password(), u"oscommerce"_qs});
    ASSERT_TRUE(altra.waitForStarted(60000));
    // Its turn taken, however late a busy machine starts it.
    QByteArray detto;
    for (const QDeadlineTimer limite(180000); !detto.contains("turno preso") && !limite.hasExpired() && altra.state() == QProcess::Running;)
        if (altra.waitForReadyRead(100)) detto += altra.readAllStandardOutput();
    ASSERT_TRUE(detto.contains("turno preso")) << altra.readAllStandardError().toStdString();
    QString motivo;
    QStringList durante;
    QTimer guarda;
    guarda.setInterval(50);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (!motivo.isEmpty() || !frmFtpUpload->avanzamento->motivoAttesa().startsWith(u"In attesa del turno"_qs)) return;
        motivo = frmFtpUpload->avanzamento->motivoAttesa();
        durante = fileIn(cartellaRemota());
        altra.closeWriteChannel();
    });
    // Let go in any case past a bound, should the upload never show its wait.
    QTimer::singleShot(180000, &altra, [&] { altra.closeWriteChannel(); });
    guarda.start();
    const bool finito = upload();
    guarda.stop();
    altra.closeWriteChannel();
    ASSERT_TRUE(altra.state() == QProcess::NotRunning || altra.waitForFinished(60000));
    EXPECT_EQ(altra.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
    ASSERT_TRUE(finito);
    EXPECT_TRUE(motivo.startsWith(u"In attesa del turno"_qs)) << qPrintable(motivo);
    EXPECT_EQ(durante, (QStringList{u"CASA.jpg"_qs, u"proprio.jpg"_qs}));
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada.jpg"_qs, u"proprio.jpg"_qs}));
}

TEST_F(ImmaginiOscommerceTest, AReplacedPictureLeavesTheServerOnlyWhereThisProgramSentIt)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    // The shop owner's own file, that no row names, and one already there under an article's new picture name.
    remoto(QStringLiteral("vetrina.jpg"), "del negozio");
    remoto(QStringLiteral("lampada3.jpg"), "del negozio");
    conn().exec(QStringLiteral("update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id = 1"), {foto("lampada2.jpg")});
    conn().exec(QStringLiteral("update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id = 2"), {foto("lampada3.jpg")});
    // Sent before the transfer, the old picture is still the shop's: it stays. The owner's file under
    // the new name stays too, the run naming the picture it did not send.
    avvia();
    ASSERT_TRUE(NegozioFixture::upload("delle Categorie e Marche", false, bv::mbYes, "lampada3.jpg"));
    EXPECT_TRUE(fileIn(cartellaRemota()).contains(u"lampada.jpg"_qs));
    ASSERT_TRUE(trasferisci(false));
    ASSERT_TRUE(NegozioFixture::upload("delle Categorie e Marche", false, bv::mbYes, "lampada3.jpg"));
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada2.jpg"_qs, u"lampada3.jpg"_qs,
                                                     u"proprio.jpg"_qs, u"vetrina.jpg"_qs}));
    // The file the owner had put there stays when its picture is replaced in turn.
    conn().exec(QStringLiteral("update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id in (1, 2)"), {foto("lampada4.jpg")});
    avvia();
    ASSERT_TRUE(trasferisci(false));
    ASSERT_TRUE(upload());
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada3.jpg"_qs, u"lampada4.jpg"_qs,
                                                     u"proprio.jpg"_qs, u"vetrina.jpg"_qs}));
    EXPECT_EQ(leggi(cartellaRemota() + QStringLiteral("/lampada3.jpg")), QByteArray("del negozio"));
}

// A folder that lists nothing to the user where the server tells sizes: a picture the program sent,
// replaced, leaves the server once the new one is there.
TEST_F(ImmaginiOscommerceTest, AReplacedPictureLeavesAFolderThatListsNothing)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    cambiaFoto("lampada2.jpg");
    avvia();
    ASSERT_TRUE(trasferisci(false));
    ftp.regole({u"elenco vuoto catalog/images"_qs});
    ASSERT_TRUE(NegozioFixture::upload("delle Categorie e Marche", false, bv::mbNo));
    ftp.regole({});
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada2.jpg"_qs, u"proprio.jpg"_qs}));
}

// A shop user with the data rights alone uploads all the same: without the record of the files sent,
// which it may not make, a replaced file stays; with the record there, it goes.
TEST_F(ImmaginiOscommerceTest, AShopUserWithDataRightsOnlyUploadsAndRemovesWhatTheRecordHolds)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    soloDati(true);
    avvia();
    ASSERT_TRUE(upload(true));
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada.jpg"_qs, u"proprio.jpg"_qs}));
    cambiaFoto("lampada2.jpg");
    avvia();
    ASSERT_TRUE(trasferisci(false));
    ASSERT_TRUE(upload(true));
    EXPECT_EQ(fileIn(cartellaRemota()),
              (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada.jpg"_qs, u"lampada2.jpg"_qs, u"proprio.jpg"_qs}));
    EXPECT_FALSE(conElencoFile());

    // The record made by the full user: the same data rights remove what it holds.
    soloDati(false);
    cambiaFoto("lampada3.jpg");
    avvia();
    ASSERT_TRUE(trasferisci(false));
    ASSERT_TRUE(upload());
    soloDati(true);
    cambiaFoto("lampada4.jpg");
    avvia();
    ASSERT_TRUE(trasferisci(false));
    ASSERT_TRUE(upload());
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"acme.png"_qs, u"lampada.jpg"_qs, u"lampada2.jpg"_qs,
                                                     u"lampada4.jpg"_qs, u"proprio.jpg"_qs}));
}

TEST_F(ImmaginiOscommerceTest, InitialFolderIsTheNearestPictureFolderAbove)
{
    QDir(ftp.root()).mkpath(QStringLiteral("catalog/images/products/nuovi"));
    avvia();
    TfrmFtpUpload& f = *frmFtpUpload;
    f.FormActivate();
    for (const auto& [remota, attesa] : {std::pair{"catalog/images/products/nuovi", "/catalog/images"},
                                         std::pair{"catalog/images", "/catalog/images"}, std::pair{"/", "/"}}) {
        f.eRemoteDir->setText(QString::fromLatin1(remota));
        f.SpeedButton1Click();
        ASSERT_EQ(f.ErroreFtp, 0);
        f.btnDirIniziale->click();
        EXPECT_EQ(f.IdFTPX().cartellaCorrente(), QLatin1String(attesa)) << remota;
    }
}

TEST_F(ImmaginiOscommerceTest, ArchiveResetRemovesOnlyWhatTheSynchroniserMade)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    righeDelNegozio();
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn2, {{"Vuoi cancellare le immagini caricate da questo programma", bv::mbYes},
                                                {"Vuoi eliminare gli articoli caricati da questo programma", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    // The category picture was named by the marked category: its other-case twin goes with it.
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"proprio.jpg"_qs}));
    const QStringList tabelle = {u"products"_qs, u"products_description"_qs, u"products_images"_qs, u"products_attributes"_qs,
                                 u"specials"_qs, u"products_to_categories"_qs, u"categories"_qs, u"categories_description"_qs,
                                 u"manufacturers"_qs, u"manufacturers_info"_qs};
    EXPECT_EQ(conteggi(tabelle),
              (QStringList{u"products=1"_qs, u"products_description=1"_qs, u"products_images=1"_qs,
                           u"products_attributes=1"_qs, u"specials=1"_qs, u"products_to_categories=0"_qs,
                           u"categories=1"_qs, u"categories_description=1"_qs, u"manufacturers=1"_qs,
                           u"manufacturers_info=1"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT products_model FROM products")), (QStringList{u"PROPRIO"_qs}));
}

// The picture folder lists nothing to the FTP user while the server tells sizes, as vsftpd lists a
// folder the user may write but not read: the archive's reset asks for each picture the program's
// rows name, removes those there, keeps the shop's own, and names the folder whose listing hid them;
// a file of such a name in another letter case cannot be seen there, and stays. A reset again finds
// nothing, and names nothing.
TEST_F(ImmaginiOscommerceTest, ArchiveResetInAFolderThatListsNothingWhereSizeAnswersFindsThePicturesByName)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    righeDelNegozio();
    ftp.regole({u"elenco vuoto catalog/images"_qs});
    frmFtpUpload->FormActivate();
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(u"Vuoi cancellare le immagini caricate da questo programma"_qs, bv::mbYes);
    dialoghi.expectMessage(u"Cartelle delle immagini che il server mostra vuote"_qs);
    dialoghi.expectMessage(u"Vuoi eliminare gli articoli caricati da questo programma"_qs, bv::mbNo);
    QTest::mouseClick(frmFtpUpload->BitBtn2, Qt::LeftButton);
    ASSERT_TRUE(dialoghi.done());
    EXPECT_TRUE(dialoghi.messages().at(1).text.endsWith(u"\n/catalog/images"_qs)) << qPrintable(dialoghi.messages().at(1).text);
    // Again: nothing left to find, nothing named.
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn2, {{"Vuoi cancellare le immagini caricate da questo programma", bv::mbYes},
                                                {"Vuoi eliminare gli articoli caricati da questo programma", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    ftp.regole({});
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"proprio.jpg"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT products_model FROM products")), (QStringList{u"PROPRIO"_qs}));
}

TEST_F(ImmaginiOscommerceTest, ClearingEverythingNamesWhatGoesAndKeepsTheOptions)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    righeDelNegozio();
    frmFtpUpload->FormActivate();
    // Pictures kept: only the rows go.
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn3, {{"Vuoi cancellare TUTTE le immagini", bv::mbNo},
                                                {"TUTTI i prodotti, le descrizioni, le immagini", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    EXPECT_EQ(fileIn(cartellaRemota()), (QStringList{u"CASA.jpg"_qs, u"proprio.jpg"_qs}));
    for (const char* t : {"products", "products_description", "products_images", "products_attributes", "specials",
                          "products_to_categories", "categories", "categories_description", "manufacturers",
                          "manufacturers_info", "products_options_values"})
        EXPECT_EQ(shop(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(t)), (QStringList{u"0"_qs})) << t;
    EXPECT_EQ(shop(QStringLiteral("SELECT count(*) FROM products_options")), (QStringList{u"4"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT count(*) FROM tax_class")), (QStringList{u"1"_qs}));
}

}  // namespace
