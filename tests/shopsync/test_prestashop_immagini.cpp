#include "PrestashopFixture.h"
#include "TaglioImmagine.h"
#include "shopsync/prestashop/Immagini.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "support/FtpServer.h"

#include <QDateTime>
#include <QDirIterator>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace shopsync;
using shopsync::prestashop::Variante;
using shopsync::prestashop::kVarianti;

namespace {

QStringList fileIn(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::Files, QDir::Name);
}

QStringList ordinati(QStringList l)
{
    l.sort();
    return l;
}

// A category's picture has the category page's size too.
QStringList nomi(qint64 id, const char* estensione, bool alta, bool categoria = false)
{
    QStringList out{QString::number(id) + QLatin1Char('.') + QLatin1String(estensione)};
    for (const char* tipo : {"cart", "home", "large", "medium", "small", "thickbox", "category"}) {
        if (!categoria && qstrcmp(tipo, "category") == 0) continue;
        out << QStringLiteral("%1-%2_default.jpg").arg(id).arg(QLatin1String(tipo));
        if (alta) out << QStringLiteral("%1-%2_default2x.jpg").arg(id).arg(QLatin1String(tipo));
    }
    out.sort();
    return out;
}

// A shop with a category, a brand, a supplier and two articles (one picture shared), their
// pictures on this computer, and the shop's own category and product with pictures of theirs.
class ImmaginiPrestashopTest : public PrestashopFixture {
protected:
    void SetUp() override
    {
        PrestashopFixture::SetUp();
        ASSERT_TRUE(ftp.running()) << qPrintable(ftp.error());
        for (const char* c : {"c", "m", "su", "p"}) QDir(ftp.root()).mkpath(QStringLiteral("shop/img/") + QLatin1String(c));
        QDir(ftp.root()).mkpath(QStringLiteral("shop/img/p/9/0"));
        conn().exec(QStringLiteral("update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = 'shop/img', ftpUsername = ?, "
                                   "ftpPassword = ?, ftpPorta = ?"),
                    {FtpServer::user(), FtpServer::password(), ftp.port()});
        conn().exec(QStringLiteral("insert into Marche (Id, Descrizione, Immagine) values (1, 'Acme', ?)"), {foto("acme.png")});
        conn().exec(QStringLiteral("insert into Fornitor (Id, Fornitore, Immagine) values (4, 'Grossista', ?)"), {foto("ingrosso.bmp")});
        conn().exec(QStringLiteral("insert into PrezziarCategorie (Id, Descrizione, Immagine, DaAggiornareWeb) values (1, 'Casa', ?, 1)"),
                    {foto("Casa.JPG")});
        conn().exec(QStringLiteral("insert into prezziar (Id, Codice, Descrizione, Immagine, Giacenza, Marca_id, Fornitore_ID, "
                                   "Categoria_id, DaAggiornareWeb, annullato) values (1, 'A1', 'Lampada', ?, 1, 1, 4, 1, 1, 0), "
                                   "(2, 'A2', 'Lampada grande', ?, 1, 1, 4, 1, 1, 0)"),
                    {foto("lampada.jpg"), foto("lampada.jpg")});
        // The shop's own.
        shopAdmin(u"INSERT INTO ps_category (id_category, id_parent, level_depth, nleft, nright, active, date_add, date_upd) "
                  "VALUES (90, 2, 2, 3, 4, 1, now(), now());"
                  "INSERT INTO ps_category_lang (id_category, id_shop, id_lang, name, link_rewrite) VALUES (90, 1, 2, 'Propria', 'p');"
                  "INSERT INTO ps_product (id_product, id_tax_rules_group, reference, active, date_add, date_upd) "
                  "VALUES (90, 1, 'PROPRIO', 1, now(), now());"
                  "INSERT INTO ps_image (id_image, id_product, position, cover) VALUES (90, 90, 1, 1);"
                  "INSERT INTO ps_tax (id_tax, rate) VALUES (90, 10); INSERT INTO ps_tax_lang VALUES (90, 2, 'IVA 10%');"
                  "UPDATE ps_configuration SET value = 'CMS1' WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs);
        for (const char* f : {"shop/img/c/90.jpg", "shop/img/c/90-home_default.jpg", "shop/img/p/9/0/90.jpg"}) remoto(f, "del negozio");
    }

    QString foto(const char* nome)
    {
        QImage immagine(60, 40, QImage::Format_RGB32);
        immagine.fill(Qt::darkGreen);
        const QString percorso = locale.filePath(QLatin1String(nome));
        immagine.save(percorso, QString::fromLatin1(nome).section(QLatin1Char('.'), -1).toLower() == QLatin1String("jpg") ? "JPG" : nullptr);
        return percorso;
    }
    void remoto(const char* nome, const QByteArray& dati) { scrivi(ftp.root() + QLatin1Char('/') + QLatin1String(nome), dati); }
    static void scrivi(const QString& percorso, const QByteArray& dati)
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    QString img(const QString& resto = {}) const { return ftp.root() + QStringLiteral("/shop/img/") + resto; }
    qint64 id(const char* sql) { return shop(QString::fromLatin1(sql)).value(0).toLongLong(); }
    QString cartellaProdotto(qint64 id) const
    {
        QString p = img(QStringLiteral("p"));
        for (const QChar c : QString::number(id)) {
            p += u'/';
            p += c;
        }
        return p;
    }
    bool upload(bool senzaElenco = false) { return NegozioFixture::upload("delle Categorie e Marche", senzaElenco); }
    // Both articles take the picture, which a transfer gives their products.
    void cambiaFoto(const char* nome)
    {
        conn().exec(QStringLiteral("update prezziar set Immagine = ?, DaAggiornareWeb = 1"), {foto(nome)});
        avvia();
        ASSERT_TRUE(trasferisci(false));
    }
    // Of each product image of the picture, whether its folder holds the picture's files.
    QStringList inviate(const char* nome)
    {
        QStringList out;
        for (const QString& i : shop(QStringLiteral("SELECT id_image FROM ps_image WHERE Brenvolt_Nome = '%1' ORDER BY id_image")
                                         .arg(QLatin1String(nome))))
            out << (fileIn(cartellaProdotto(i.toLongLong())) == nomi(i.toLongLong(), "jpg", false) ? u"inviata"_qs : u"-"_qs);
        return out;
    }

    FtpServer ftp;
    QTemporaryDir locale;
};

TEST_F(ImmaginiPrestashopTest, UploadPutsEachPictureWithTheThemesVariantsWhereTheShopLooks)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const qint64 categoria = id("SELECT id_category FROM ps_category WHERE Brenvolt_id = 1");
    const qint64 marca = id("SELECT id_manufacturer FROM ps_manufacturer WHERE Brenvolt_id = 1");
    const qint64 fornitore = id("SELECT id_supplier FROM ps_supplier WHERE Brenvolt_id = 4");
    // Both articles' products show the one picture file, each under its own image id.
    const QStringList immagini = shop(u"SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada.jpg' ORDER BY id_image"_qs);
    ASSERT_EQ(immagini.size(), 2);
    const qint64 immagine = immagini[0].toLongLong(), seconda = immagini[1].toLongLong();
    // A variant left from an earlier upload is replaced, not appended to.
    QDir().mkpath(cartellaProdotto(immagine));
    scrivi(cartellaProdotto(immagine) + QStringLiteral("/%1-home_default.jpg").arg(immagine), QByteArray(100000, 'x'));
    ASSERT_TRUE(upload());
    EXPECT_EQ(fileIn(img(QStringLiteral("c"))),
              ordinati(nomi(categoria, "JPG", false, true) + QStringList{u"90-home_default.jpg"_qs, u"90.jpg"_qs}));
    QImage pagina;
    ASSERT_TRUE(pagina.load(img(QStringLiteral("c/%1-category_default.jpg").arg(categoria)), "JPG"));
    EXPECT_EQ(pagina.size(), QSize(870, 217));
    EXPECT_EQ(fileIn(img(QStringLiteral("m"))), nomi(marca, "png", false));
    EXPECT_EQ(fileIn(img(QStringLiteral("su"))), nomi(fornitore, "bmp", false));
    EXPECT_EQ(fileIn(cartellaProdotto(immagine)), nomi(immagine, "jpg", false));
    EXPECT_EQ(fileIn(cartellaProdotto(seconda)), nomi(seconda, "jpg", false));
    QImage variante;
    ASSERT_TRUE(variante.load(cartellaProdotto(immagine) + QStringLiteral("/%1-home_default.jpg").arg(immagine), "JPG"));
    EXPECT_EQ(variante.size(), QSize(250, 250));

    // A second upload finds every picture in place and sends nothing; a high-resolution shop gets
    // the 2x copies of a picture it lacks. A category picture someone replaced since it went whole
    // stays, and is named rather than told as sent.
    QFile::remove(cartellaProdotto(immagine) + QStringLiteral("/%1.jpg").arg(immagine));
    scrivi(img(QStringLiteral("c/%1.JPG").arg(categoria)), "rimasta");
    shopAdmin(u"UPDATE ps_configuration SET value = '1' WHERE name = 'PS_HIGHT_DPI'"_qs);
    ASSERT_TRUE(NegozioFixture::upload("delle Categorie e Marche", false, bv::mbYes, "Casa.JPG"));
    EXPECT_EQ(fileIn(cartellaProdotto(immagine)), nomi(immagine, "jpg", true));
    QFile rimasta(img(QStringLiteral("c/%1.JPG").arg(categoria)));
    ASSERT_TRUE(rimasta.open(QIODevice::ReadOnly));
    EXPECT_EQ(rimasta.readAll(), QByteArray("rimasta"));
}

// Each of the product's files is checked: the size files sent before the picture's own, which
// goes last.
TEST_F(ImmaginiPrestashopTest, APictureCutShortIsWholeAfterTheNextUpload)
{
    const QString grande = locale.filePath(u"grande.jpg"_qs);
    taglio::scriviFotoGrande(grande);
    conn().exec(u"update prezziar set Immagine = ? where Id = 1"_qs, {grande});
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const qint64 immagine = id("SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'grande.jpg'");
    ASSERT_GT(immagine, 0);
    const QString cartella = cartellaProdotto(immagine) + u'/';
    std::vector<std::pair<QString, qint64>> interi{{cartella + QStringLiteral("%1.jpg").arg(immagine), QFileInfo(grande).size()}};
    for (const Variante& v : kVarianti)
        interi.push_back({cartella + QString::number(immagine) + QLatin1String(v.suffisso), taglio::dimensioneCopia(grande, v.lato, v.lato)});
    const taglio::Negozio negozio{grande, interi.front().first, [&] { return interi; },
                             [&](int porta) { conn().exec(u"update Opzioni set ftpPorta = ?"_qs, {porta}); },
                             [&](const char* fine, bool senzaElenco) { return NegozioFixture::upload("delle Categorie e Marche", senzaElenco, bv::mbNo, fine); },
                             [&](bool si) {
                                 soloDatiSenzaElenco(si);
                                 avvia();
                             },
                             db.dir(), true};
    taglio::provaTagli(ftp, negozio);
    taglio::provaTagliAltrove(ftp, negozio);
    EXPECT_EQ(fileIn(cartellaProdotto(immagine)), nomi(immagine, "jpg", false));
}

// A server that refuses to delete: a picture short of one size file is sent again over the files
// there, and the pictures after it go all the same.
TEST_F(ImmaginiPrestashopTest, APictureIsRedoneOnAServerThatRefusesToDelete)
{
    conn().exec(u"update prezziar set Immagine = ? where Id = 2"_qs, {foto("vaso.jpg")});
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const qint64 lampada = id("SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada.jpg'");
    const qint64 vaso = id("SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'vaso.jpg'");
    ASSERT_TRUE(upload());
    ASSERT_TRUE(QFile::remove(cartellaProdotto(lampada) + QStringLiteral("/%1-home_default.jpg").arg(lampada)));
    ASSERT_TRUE(QDir(cartellaProdotto(vaso)).removeRecursively());
    ftp.regole({u"rifiuta DELE"_qs});
    ASSERT_TRUE(upload());
    ftp.regole({});
    EXPECT_EQ(fileIn(cartellaProdotto(lampada)), nomi(lampada, "jpg", false));
    EXPECT_EQ(fileIn(cartellaProdotto(vaso)), nomi(vaso, "jpg", false));
}

// A product folder the server neither has nor lets make: the other pictures go, and the closing
// message names the picture that did not, in place of the success.
TEST_F(ImmaginiPrestashopTest, APictureWhoseFolderTheServerRefusesIsNamedAtTheEnd)
{
    conn().exec(u"update prezziar set Immagine = ? where Id = 2"_qs, {foto("vaso.jpg")});
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const qint64 lampada = id("SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada.jpg'");
    const qint64 vaso = id("SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'vaso.jpg'");
    // A file where the lamp's last digit folder goes.
    QDir().mkpath(QFileInfo(cartellaProdotto(lampada)).path());
    scrivi(cartellaProdotto(lampada), "del negozio");
    frmFtpUpload->FormActivate();
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(u"Vuoi effettuare l'Upload delle immagini ?"_qs, bv::mbYes);
    dialoghi.expectMessage(u"delle Categorie e Marche"_qs, bv::mbNo);
    dialoghi.expectMessage(u"Trasferimento terminato, ma queste immagini non sono state inviate"_qs);
    QTest::mouseClick(frmFtpUpload->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(dialoghi.done());
    EXPECT_TRUE(dialoghi.messages().back().text.endsWith(u"\n"_qs + locale.filePath(u"lampada.jpg"_qs)));
    EXPECT_EQ(fileIn(cartellaProdotto(vaso)), nomi(vaso, "jpg", false));
}

TEST_F(ImmaginiPrestashopTest, AReplacedPicturesFilesGoWhereThisProgramSentThem)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const QStringList prima = shop(u"SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada.jpg' ORDER BY id_image"_qs);
    ASSERT_EQ(prima.size(), 2);
    // A file the server held already where the second product's image row keeps its picture: the
    // shop shows it as that row's, which is the program's, so it is replaced like any of its own.
    const qint64 vecchia = prima[0].toLongLong(), altrui = prima[1].toLongLong();
    QDir().mkpath(cartellaProdotto(altrui));
    const QString rimasto = cartellaProdotto(altrui) + QStringLiteral("/%1.jpg").arg(altrui);
    scrivi(rimasto, "rimasto");
    ASSERT_TRUE(upload());
    ASSERT_EQ(fileIn(cartellaProdotto(vecchia)), nomi(vecchia, "jpg", false));
    ASSERT_EQ(fileIn(cartellaProdotto(altrui)), nomi(altrui, "jpg", false));
    EXPECT_EQ(QFileInfo(rimasto).size(), QFileInfo(locale.filePath(u"lampada.jpg"_qs)).size());
    conn().exec(QStringLiteral("update prezziar set Immagine = ?, DaAggiornareWeb = 1"), {foto("lampada2.jpg")});
    avvia();
    ASSERT_TRUE(trasferisci(false));
    ASSERT_TRUE(upload());
    const QStringList dopo = shop(u"SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada2.jpg' ORDER BY id_image"_qs);
    ASSERT_EQ(dopo.size(), 2);
    EXPECT_EQ(fileIn(cartellaProdotto(dopo[0].toLongLong())), nomi(dopo[0].toLongLong(), "jpg", false));
    EXPECT_EQ(fileIn(cartellaProdotto(vecchia)), QStringList());
    EXPECT_EQ(fileIn(cartellaProdotto(altrui)), QStringList());
    // The shop's own product keeps its picture.
    EXPECT_EQ(fileIn(cartellaProdotto(90)), QStringList{u"90.jpg"_qs});
}

// A shop user with the data rights alone uploads all the same: without the record of the files sent,
// which it may not make, a replaced picture's files stay; with the record there, they go.
TEST_F(ImmaginiPrestashopTest, AShopUserWithDataRightsOnlyUploadsAndRemovesWhatTheRecordHolds)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    soloDati(true);
    avvia();
    ASSERT_TRUE(upload(true));
    EXPECT_EQ(inviate("lampada.jpg"), (QStringList{u"inviata"_qs, u"inviata"_qs}));
    const QStringList vecchie = shop(u"SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada.jpg'"_qs);
    cambiaFoto("lampada2.jpg");
    ASSERT_TRUE(upload(true));
    EXPECT_EQ(inviate("lampada2.jpg"), (QStringList{u"inviata"_qs, u"inviata"_qs}));
    for (const QString& i : vecchie) EXPECT_EQ(fileIn(cartellaProdotto(i.toLongLong())), nomi(i.toLongLong(), "jpg", false)) << qPrintable(i);
    EXPECT_FALSE(conElencoFile());

    // The record made by the full user: the same data rights remove what it holds.
    soloDati(false);
    cambiaFoto("lampada3.jpg");
    ASSERT_TRUE(upload());
    const QStringList registrate = shop(u"SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada3.jpg'"_qs);
    ASSERT_EQ(registrate.size(), 2);
    soloDati(true);
    cambiaFoto("lampada4.jpg");
    ASSERT_TRUE(upload());
    EXPECT_EQ(inviate("lampada4.jpg"), (QStringList{u"inviata"_qs, u"inviata"_qs}));
    for (const QString& i : registrate) EXPECT_EQ(fileIn(cartellaProdotto(i.toLongLong())), QStringList()) << qPrintable(i);
}

TEST_F(ImmaginiPrestashopTest, ArchiveResetRemovesOnlyWhatTheSynchroniserMade)
{
    // A promotion of the program's and a special price of the shop's own product.
    conn().execScript(u"update Opzioni set Promozioni = 1;"
                      "insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
                      " (1, 9, 22, date('now', '-1 day') || ' 00:00:00', date('now', '+30 day') || ' 00:00:00', 1)"_qs);
    shopAdmin(u"INSERT INTO ps_specific_price (id_specific_price_rule, id_cart, id_product, id_shop, id_shop_group, id_currency, "
              "id_country, id_group, id_customer, id_product_attribute, price, from_quantity, reduction, reduction_tax, "
              "reduction_type, `from`, `to`) VALUES (0, 0, 90, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, 1, 'amount', "
              "'0000-00-00 00:00:00', '0000-00-00 00:00:00');"
              // The owner's menu item for his category.
              "INSERT INTO ps_linksmenutop (id_linksmenutop, id_shop, new_window) VALUES (1, 1, 0);"
              "INSERT INTO ps_linksmenutop_lang VALUES (1, 1, 1, 'Propria', 'index.php?id_category=90&controller=category'), "
              " (1, 2, 1, 'Propria', 'index.php?id_category=90&controller=category');"
              "UPDATE ps_configuration SET value = 'CMS1,LNK1' WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    const qint64 immagine = id("SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada.jpg'");
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn2, {{"Vuoi cancellare le immagini caricate da questo programma", bv::mbYes},
                                                {"Vuoi eliminare gli articoli caricati da questo programma", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    EXPECT_EQ(fileIn(img(QStringLiteral("c"))), (QStringList{u"90-home_default.jpg"_qs, u"90.jpg"_qs}));
    EXPECT_EQ(fileIn(img(QStringLiteral("m"))), QStringList());
    EXPECT_EQ(fileIn(img(QStringLiteral("su"))), QStringList());
    EXPECT_EQ(fileIn(cartellaProdotto(immagine)), QStringList());
    EXPECT_EQ(fileIn(img(QStringLiteral("p/9/0"))), QStringList{u"90.jpg"_qs});
    EXPECT_EQ(conteggi({u"product"_qs, u"image"_qs, u"product_shop"_qs, u"product_lang"_qs, u"stock_available"_qs,
                        u"category_product"_qs, u"manufacturer"_qs, u"supplier"_qs, u"supplier_lang"_qs, u"category"_qs,
                        u"category_lang"_qs, u"tax"_qs, u"attribute"_qs, u"linksmenutop"_qs, u"linksmenutop_lang"_qs}),
              (QStringList{u"product=1"_qs, u"image=1"_qs, u"product_shop=0"_qs, u"product_lang=0"_qs, u"stock_available=0"_qs,
                           u"category_product=0"_qs, u"manufacturer=0"_qs, u"supplier=0"_qs, u"supplier_lang=0"_qs,
                           u"category=3"_qs, u"category_lang=5"_qs, u"tax=2"_qs, u"attribute=0"_qs, u"linksmenutop=1"_qs,
                           u"linksmenutop_lang=2"_qs}));
    // The deleted product's special price goes with it: the shop would give it to a new product of its id.
    EXPECT_EQ(shop(u"SELECT id_product FROM ps_specific_price"_qs), QStringList{u"90"_qs});
    // The menu keeps no link or item of the deleted category; the shop's own category keeps its link.
    EXPECT_EQ(shop(u"SELECT l.link FROM ps_linksmenutop_lang l WHERE l.id_lang = 2"_qs),
              QStringList{u"index.php?id_category=90&controller=category"_qs});
    EXPECT_EQ(shop(u"SELECT value FROM ps_configuration WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs),
              QStringList{QStringLiteral("CMS1,LNK%1").arg(id("SELECT id_linksmenutop FROM ps_linksmenutop"))});
}

// The picture folders list nothing to the FTP user while the server tells sizes, as vsftpd lists a
// folder the user may write but not read. A replaced picture's files leave their folder at the
// upload, and an upload with nothing changed sends nothing; the archive's reset finds the program's
// category, brand, supplier and product files by name and removes them, keeps the shop's own, and
// names the folders whose listing hid them; a reset again finds nothing, and names nothing.
TEST_F(ImmaginiPrestashopTest, InFoldersThatListNothingWhereSizeAnswersTheProgramsFilesAreFoundByName)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    const QStringList vecchie = shop(u"SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada.jpg' ORDER BY id_image"_qs);
    ASSERT_EQ(vecchie.size(), 2);
    ftp.regole({u"elenco vuoto shop/img/c"_qs, u"elenco vuoto shop/img/m"_qs, u"elenco vuoto shop/img/su"_qs, u"elenco vuoto shop/img/p"_qs});
    cambiaFoto("lampada2.jpg");
    ASSERT_TRUE(upload());
    for (const QString& i : vecchie) EXPECT_EQ(fileIn(cartellaProdotto(i.toLongLong())), QStringList()) << qPrintable(i);
    EXPECT_EQ(inviate("lampada2.jpg"), (QStringList{u"inviata"_qs, u"inviata"_qs}));
    // Nothing changed: the upload finds every file by name and sends none.
    const QDateTime ieri = QDateTime::currentDateTime().addDays(-1);
    QStringList sulServer;
    for (QDirIterator i(ftp.root(), QDir::Files, QDirIterator::Subdirectories); i.hasNext();) {
        QFile f(i.next());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(ieri, QFileDevice::FileModificationTime));
        sulServer << f.fileName();
    }
    ASSERT_TRUE(upload());
    for (const QString& f : sulServer) EXPECT_EQ(QFileInfo(f).lastModified(), ieri) << qPrintable(f);
    const QStringList nuove = shop(u"SELECT id_image FROM ps_image WHERE Brenvolt_Nome = 'lampada2.jpg' ORDER BY id_image"_qs);

    frmFtpUpload->FormActivate();
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(u"Vuoi cancellare le immagini caricate da questo programma"_qs, bv::mbYes);
    dialoghi.expectMessage(u"Cartelle delle immagini che il server mostra vuote"_qs);
    dialoghi.expectMessage(u"Vuoi eliminare gli articoli caricati da questo programma"_qs, bv::mbNo);
    QTest::mouseClick(frmFtpUpload->BitBtn2, Qt::LeftButton);
    ASSERT_TRUE(dialoghi.done());
    const QStringList cartelle = dialoghi.messages().at(1).text.split(u'\n').mid(1);
    QStringList attese{u"/shop/img/c"_qs, u"/shop/img/su"_qs, u"/shop/img/m"_qs};
    for (const QString& i : nuove) attese << cartellaProdotto(i.toLongLong()).mid(ftp.root().size());
    EXPECT_EQ(cartelle, attese);
    // Again: nothing left to find, nothing named.
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn2, {{"Vuoi cancellare le immagini caricate da questo programma", bv::mbYes},
                                                {"Vuoi eliminare gli articoli caricati da questo programma", bv::mbNo}}));
    ftp.regole({});
    EXPECT_EQ(fileIn(img(QStringLiteral("c"))), (QStringList{u"90-home_default.jpg"_qs, u"90.jpg"_qs}));
    EXPECT_EQ(fileIn(img(QStringLiteral("m"))), QStringList());
    EXPECT_EQ(fileIn(img(QStringLiteral("su"))), QStringList());
    for (const QString& i : nuove) EXPECT_EQ(fileIn(cartellaProdotto(i.toLongLong())), QStringList()) << qPrintable(i);
    EXPECT_EQ(fileIn(img(QStringLiteral("p/9/0"))), QStringList{u"90.jpg"_qs});
}

TEST_F(ImmaginiPrestashopTest, BothResetsRunOnAShopWithoutTheOptionalModules)
{
    shopAdmin(u"DROP TABLE ps_layered_category, ps_linksmenutop, ps_linksmenutop_lang"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn2, {{"Vuoi cancellare le immagini caricate da questo programma", bv::mbNo},
                                                {"Vuoi eliminare gli articoli caricati da questo programma", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    EXPECT_EQ(conteggi({u"product"_qs, u"category"_qs}), (QStringList{u"product=1"_qs, u"category=3"_qs}));
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn3, {{"Vuoi cancellare TUTTE le immagini", bv::mbNo},
                                                {"TUTTI i prodotti con immagini, combinazioni", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    EXPECT_EQ(conteggi({u"product"_qs, u"category"_qs}), (QStringList{u"product=0"_qs, u"category=2"_qs}));
}

TEST_F(ImmaginiPrestashopTest, FullResetNamesWhatGoesAndKeepsRootHomeAndTheShopsTaxes)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn3, {{"Vuoi cancellare TUTTE le immagini di categorie, marche, fornitori e prodotti", bv::mbYes},
                                                {"TUTTI i prodotti con immagini, combinazioni", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    EXPECT_EQ(fileIn(img(QStringLiteral("c"))), QStringList());
    EXPECT_EQ(fileIn(img(QStringLiteral("p/9/0"))), QStringList());
    EXPECT_EQ(conteggi({u"product"_qs, u"image"_qs, u"category_product"_qs, u"manufacturer"_qs, u"supplier"_qs, u"category"_qs,
                        u"tax"_qs, u"linksmenutop"_qs}),
              (QStringList{u"product=0"_qs, u"image=0"_qs, u"category_product=0"_qs, u"manufacturer=0"_qs, u"supplier=0"_qs,
                           u"category=2"_qs, u"tax=2"_qs, u"linksmenutop=0"_qs}));
    EXPECT_EQ(shop(u"SELECT value FROM ps_configuration WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs), QStringList{u"CMS1"_qs});
}

}  // namespace
