#include "MagentoFixture.h"
#include "TaglioImmagine.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "support/FtpServer.h"

#include <QTemporaryDir>

using namespace shopsync;

namespace {

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
}

// Every file under a folder, by its path below it.
QStringList albero(const QString& cartella)
{
    QStringList out;
    QDir d(cartella);
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) out << f;
    for (const QString& s : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& f : albero(d.filePath(s))) out << s + QLatin1Char('/') + f;
    return out;
}

// A shop with its own product, category, colour, tax class and pictures, and an archive whose
// articles and category have pictures on this computer.
class ImmaginiMagentoTest : public MagentoFixture {
protected:
    void SetUp() override
    {
        MagentoFixture::SetUp();
        ASSERT_TRUE(ftp.running()) << qPrintable(ftp.error());
        conn().exec(u"update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = 'media/catalog/product', "
                    "ftpUsername = ?, ftpPassword = ?, ftpPorta = ?, GestioneTaglieColori = 1"_qs,
                    {FtpServer::user(), FtpServer::password(), ftp.port()});
        conn().exec(u"insert into PrezziarCategorie (Id, Descrizione, Immagine, DaAggiornareWeb) values (1, 'Casa', ?, 1)"_qs,
                    {foto("Casa.JPG")});
        conn().exec(u"insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255)"_qs);
        conn().exec(u"insert into Taglie (Id, Descrizione) values (1, 'M'), (2, 'L')"_qs);
        conn().exec(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria')"_qs);
        conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Immagine, Colore, Taglia, Prezzo, Giacenza, Categoria_id, Iva_Id, "
                    "DaAggiornareWeb, annullato) values (1, 'A1', 'Lampada', ?, 'Rosso', '', 10, 1, 1, 1, 1, 0), "
                    "(2, 'A2', 'Vaso', ?, '', 'M', 5, 1, 1, 1, 1, 0), (3, 'A2', 'Vaso grande', ?, '', 'L', 7, 1, 1, 1, 1, 0)"_qs,
                    {foto("Lampada.JPG"), foto("Vaso.png"), foto("Vaso.png")});
        fileProprio(u"product/p/r/proprio.jpg"_qs);
    }

    QString foto(const char* nome)
    {
        QFile f(locale.filePath(QLatin1String(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("\x89PNG\r\n\x1a\n\0", 9) + nome);
        return f.fileName();
    }
    QString media(const QString& sotto) const { return ftp.root() + u"/media/catalog/"_qs + sotto; }

    bool upload(bool senzaElenco = false)
    {
        return NegozioFixture::upload("Vuoi effettuare l'Upload delle immagini delle Categorie ?", senzaElenco);
    }
    // The lamp's new picture, which a transfer gives its product.
    void cambiaFoto(const char* nome)
    {
        conn().exec(u"update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id = 1"_qs, {foto(nome)});
        avvia();
        ASSERT_TRUE(trasferisci(false));
    }

    // A file of the shop's own under the picture folders.
    void fileProprio(const QString& sotto)
    {
        QDir().mkpath(QFileInfo(media(sotto)).path());
        QFile f(media(sotto));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("del negozio");
    }

    // What customers did in the shop: a quote, an order with its invoice, credit memo and
    // shipment, a review, a price rule, a comparison; and the customer.
    void vendite()
    {
        shopAdmin(u"INSERT INTO customer_entity (entity_id, website_id, email, group_id, store_id, firstname, lastname) "
                  " VALUES (1, 1, 'ada@example.com', 1, 1, 'Ada', 'Rossi');"
                  "INSERT INTO quote (entity_id, store_id, customer_id) VALUES (1, 1, 1);"
                  "INSERT INTO quote_item (quote_id, product_id, sku, qty) VALUES (1, 1, 'A1', 2);"
                  "INSERT INTO sales_order (entity_id, increment_id, store_id, customer_id, grand_total) VALUES (1, '000000001', 1, 1, 24.4);"
                  "INSERT INTO sales_order_item (order_id, product_id, sku, price) VALUES (1, 1, 'A1', 10);"
                  "INSERT INTO sales_order_payment (parent_id, method) VALUES (1, 'checkmo');"
                  "INSERT INTO sales_invoice (entity_id, order_id, store_id, grand_total) VALUES (1, 1, 1, 24.4);"
                  "INSERT INTO sales_invoice_item (parent_id, sku, qty) VALUES (1, 'A1', 2);"
                  "INSERT INTO sales_creditmemo (entity_id, order_id, store_id) VALUES (1, 1, 1);"
                  "INSERT INTO sales_shipment (entity_id, order_id, store_id) VALUES (1, 1, 1);"
                  "INSERT INTO review (review_id, entity_id, entity_pk_value, status_id) VALUES (1, 1, 1, 1);"
                  "INSERT INTO review_detail (review_id, store_id, title, detail, nickname, customer_id) VALUES (1, 1, 'Bella', 'Fa luce', 'Ada', 1);"
                  "INSERT INTO review_store (review_id, store_id) VALUES (1, 1);"
                  "INSERT INTO salesrule (rule_id, name, is_active) VALUES (1, 'Saldi', 1);"
                  "INSERT INTO salesrule_website (rule_id, website_id) VALUES (1, 1);"
                  "INSERT INTO catalog_compare_item (customer_id, product_id, store_id) VALUES (1, 1, 1);"_qs);
    }

    FtpServer ftp;
    QTemporaryDir locale;
};

// The tables the full reset empties, a few of each kind.
const QStringList kSvuotate = {
    u"quote"_qs, u"quote_item"_qs, u"sales_order"_qs, u"sales_order_item"_qs, u"sales_order_payment"_qs, u"sales_invoice"_qs,
    u"sales_invoice_item"_qs, u"sales_creditmemo"_qs, u"sales_shipment"_qs, u"review"_qs, u"review_detail"_qs, u"review_store"_qs,
    u"salesrule"_qs, u"salesrule_website"_qs, u"catalog_compare_item"_qs, u"catalog_product_entity"_qs,
    u"catalog_product_entity_int"_qs, u"catalog_product_entity_varchar"_qs, u"catalog_product_entity_media_gallery"_qs,
    u"catalog_category_product"_qs, u"catalog_product_super_link"_qs, u"cataloginventory_stock_item"_qs, u"url_rewrite"_qs,
    u"eav_attribute_option"_qs, u"eav_attribute_option_value"_qs, u"eav_attribute_option_swatch"_qs, u"tax_calculation"_qs,
    u"tax_calculation_rate"_qs, u"tax_calculation_rule"_qs};

QStringList vuote(const QStringList& tabelle)
{
    QStringList out;
    for (const QString& t : tabelle) out << t + u"=0"_qs;
    return out;
}

TEST_F(ImmaginiMagentoTest, UploadPutsEachPictureWhereTheShopRowsNameIt)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"l/a/lampada.jpg"_qs, u"p/r/proprio.jpg"_qs, u"v/a/vaso.png"_qs}));
    EXPECT_EQ(albero(media(u"category"_qs)), (QStringList{u"casa.jpg"_qs}));
    // The files the gallery and the category name, byte for byte.
    for (const QString& percorso : shop(u"SELECT DISTINCT value FROM catalog_product_entity_media_gallery"_qs))
        EXPECT_EQ(leggi(media(u"product/"_qs + percorso)).size(), 9 + qsizetype(QFileInfo(percorso).fileName().size())) << qPrintable(percorso);
    EXPECT_EQ(shop(u"SELECT value FROM catalog_category_entity_varchar WHERE attribute_id = 48"_qs), (QStringList{u"casa.jpg"_qs}));
    EXPECT_EQ(leggi(media(u"product/v/a/vaso.png"_qs)), QByteArray("\x89PNG\r\n\x1a\n\0Vaso.png", 17));
}

TEST_F(ImmaginiMagentoTest, APictureCutShortIsWholeAfterTheNextUpload)
{
    const QString grande = locale.filePath(u"Grande.jpg"_qs), remoto = media(u"product/g/r/grande.jpg"_qs);
    taglio::scriviFotoGrande(grande);
    conn().exec(u"update prezziar set Immagine = ? where Id = 1"_qs, {grande});
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const taglio::Negozio negozio{grande, remoto, [&] { return std::vector<std::pair<QString, qint64>>{{remoto, QFileInfo(grande).size()}}; },
                             [&](int porta) { conn().exec(u"update Opzioni set ftpPorta = ?"_qs, {porta}); },
                             [&](const char* fine, bool senzaElenco) { return NegozioFixture::upload("delle immagini delle Categorie ?", senzaElenco, bv::mbNo, fine); },
                             [&](bool si) {
                                 soloDatiSenzaElenco(si);
                                 avvia();
                             },
                             db.dir()};
    taglio::provaTagli(ftp, negozio);
    taglio::provaTagliAltrove(ftp, negozio);
}

TEST_F(ImmaginiMagentoTest, AReplacedPictureLeavesTheServerOnlyWhereThisProgramSentIt)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    // The shop's own file, under a name the article's picture takes later.
    fileProprio(u"product/l/a/lampada3.jpg"_qs);
    conn().exec(u"update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id = 1"_qs, {foto("Lampada2.JPG")});
    // Sent before the transfer, the old picture is still the shop's: it stays.
    avvia();
    ASSERT_TRUE(upload());
    EXPECT_TRUE(albero(media(u"product"_qs)).contains(u"l/a/lampada.jpg"_qs));
    ASSERT_TRUE(trasferisci(false));
    ASSERT_TRUE(upload());
    // The vases' configurable product still shows the picture they share.
    const QStringList altri{u"p/r/proprio.jpg"_qs, u"v/a/vaso.png"_qs};
    EXPECT_EQ(albero(media(u"product"_qs)), QStringList({u"l/a/lampada2.jpg"_qs, u"l/a/lampada3.jpg"_qs}) + altri);
    // The shop's file under the new picture's name stays, the run naming the picture it did not
    // send; and it stays when that picture is replaced in turn.
    for (const char* nuova : {"Lampada3.JPG", "Lampada4.JPG"}) {
        conn().exec(u"update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id = 1"_qs, {foto(nuova)});
        avvia();
        ASSERT_TRUE(trasferisci(false));
        const bool delNegozio = QByteArray(nuova) == "Lampada3.JPG";
        ASSERT_TRUE(NegozioFixture::upload("Vuoi effettuare l'Upload delle immagini delle Categorie ?", false, bv::mbYes,
                                           delNegozio ? nuova : "Trasferimento effettuato con successo !"));
    }
    EXPECT_EQ(albero(media(u"product"_qs)), QStringList({u"l/a/lampada3.jpg"_qs, u"l/a/lampada4.jpg"_qs}) + altri);
    EXPECT_EQ(leggi(media(u"product/l/a/lampada3.jpg"_qs)), QByteArray("del negozio"));
}

// A picture folder that lists nothing to the user where the server tells sizes (vsftpd's answer
// for a folder the user may write but not read): a picture the program sent, replaced, leaves the
// server once the new one is there, whole; one the server refuses to delete is named and tried
// again at the next upload.
TEST_F(ImmaginiMagentoTest, AReplacedPictureLeavesAFolderThatListsNothing)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    cambiaFoto("Lampada2.JPG");
    ftp.regole({u"elenco vuoto media/catalog/product"_qs});
    ASSERT_TRUE(upload());
    ftp.regole({});
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"l/a/lampada2.jpg"_qs, u"p/r/proprio.jpg"_qs, u"v/a/vaso.png"_qs}));
    EXPECT_EQ(leggi(media(u"product/l/a/lampada2.jpg"_qs)), leggi(locale.filePath(u"Lampada2.JPG"_qs)));

    // The server refuses to delete the next one replaced: the upload names it and the next one,
    // the refusal over, deletes it.
    cambiaFoto("Lampada3.JPG");
    ftp.regole({u"elenco vuoto media/catalog/product"_qs, u"rifiuta DELE"_qs});
    ASSERT_TRUE(NegozioFixture::upload("delle immagini delle Categorie ?", false, bv::mbNo,
                                       "il server non ha lasciato cancellare i file di queste immagini sostituite, che restano sul "
                                       "server (l'upload seguente riprova):\nlampada2.jpg"));
    EXPECT_TRUE(albero(media(u"product"_qs)).contains(u"l/a/lampada2.jpg"_qs));
    ftp.regole({u"elenco vuoto media/catalog/product"_qs});
    ASSERT_TRUE(upload());
    ftp.regole({});
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"l/a/lampada3.jpg"_qs, u"p/r/proprio.jpg"_qs, u"v/a/vaso.png"_qs}));
}

// A shop user with the data rights alone uploads all the same: without the record of the files sent,
// which it may not make, a replaced file stays; with the record there, it goes.
TEST_F(ImmaginiMagentoTest, AShopUserWithDataRightsOnlyUploadsAndRemovesWhatTheRecordHolds)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    soloDati(true);
    avvia();
    ASSERT_TRUE(upload(true));
    const QStringList altri{u"p/r/proprio.jpg"_qs, u"v/a/vaso.png"_qs};
    EXPECT_EQ(albero(media(u"product"_qs)), QStringList({u"l/a/lampada.jpg"_qs}) + altri);
    EXPECT_EQ(albero(media(u"category"_qs)), (QStringList{u"casa.jpg"_qs}));
    cambiaFoto("Lampada2.JPG");
    ASSERT_TRUE(upload(true));
    EXPECT_EQ(albero(media(u"product"_qs)), QStringList({u"l/a/lampada.jpg"_qs, u"l/a/lampada2.jpg"_qs}) + altri);
    EXPECT_FALSE(conElencoFile());

    // The record made by the full user: the same data rights remove what it holds.
    soloDati(false);
    cambiaFoto("Lampada3.JPG");
    ASSERT_TRUE(upload());
    soloDati(true);
    cambiaFoto("Lampada4.JPG");
    ASSERT_TRUE(upload());
    EXPECT_EQ(albero(media(u"product"_qs)), QStringList({u"l/a/lampada.jpg"_qs, u"l/a/lampada2.jpg"_qs, u"l/a/lampada4.jpg"_qs}) + altri);
}

TEST_F(ImmaginiMagentoTest, ArchiveResetRemovesOnlyWhatTheSynchroniserMade)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    ASSERT_TRUE(QFile::copy(media(u"product/p/r/proprio.jpg"_qs), media(u"category/propria.jpg"_qs)));
    // The shop's own rows, made in its administration.
    shopAdmin(u"INSERT INTO catalog_product_entity (entity_id, attribute_set_id, type_id, sku) VALUES (900, 4, 'simple', 'PROPRIO');"
              "INSERT INTO catalog_product_entity_varchar (attribute_id, store_id, entity_id, value) VALUES (73, 0, 900, 'Proprio');"
              "INSERT INTO catalog_product_entity_media_gallery (attribute_id, value) VALUES (90, 'p/r/proprio.jpg');"
              "INSERT INTO catalog_category_entity (entity_id, attribute_set_id, parent_id, path, position, level, children_count) "
              " VALUES (900, 3, 2, '1/2/900', 1, 2, 0);"
              "INSERT INTO catalog_category_entity_varchar (attribute_id, store_id, entity_id, value) VALUES (45, 0, 900, 'Propria');"
              "INSERT INTO eav_attribute_option (option_id, attribute_id) VALUES (900, 93);"
              "INSERT INTO eav_attribute_option_value (option_id, store_id, value) VALUES (900, 0, 'Viola');"
              "INSERT INTO tax_class (class_name, class_type) VALUES ('Propria', 'PRODUCT');"_qs);
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn2, {{"Vuoi cancellare le immagini caricate da questo programma", bv::mbYes},
                                                {"Vuoi eliminare gli articoli caricati da questo programma", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"p/r/proprio.jpg"_qs}));
    EXPECT_EQ(albero(media(u"category"_qs)), (QStringList{u"propria.jpg"_qs}));
    EXPECT_EQ(shop(u"SELECT sku FROM catalog_product_entity"_qs), (QStringList{u"PROPRIO"_qs}));
    EXPECT_EQ(shop(u"SELECT value FROM catalog_product_entity_media_gallery"_qs), (QStringList{u"p/r/proprio.jpg"_qs}));
    EXPECT_EQ(shop(u"SELECT entity_id FROM catalog_category_entity ORDER BY 1"_qs), (QStringList{u"1"_qs, u"2"_qs, u"900"_qs}));
    EXPECT_EQ(shop(u"SELECT value FROM eav_attribute_option_value"_qs), (QStringList{u"Viola"_qs}));
    EXPECT_EQ(shop(u"SELECT class_name FROM tax_class ORDER BY 1"_qs),
              (QStringList{u"Propria"_qs, u"Retail Customer"_qs, u"Taxable Goods"_qs}));
    const QStringList tabelle = {u"url_rewrite"_qs, u"catalog_product_entity_int"_qs, u"catalog_product_super_attribute"_qs,
                                 u"catalog_product_super_attribute_label"_qs, u"catalog_product_relation"_qs,
                                 u"cataloginventory_stock_item"_qs, u"catalog_category_product"_qs, u"tax_calculation"_qs,
                                 u"tax_calculation_rate"_qs, u"tax_calculation_rule"_qs, u"eav_attribute_option_swatch"_qs,
                                 u"inventory_source_item"_qs};
    EXPECT_EQ(conteggi(tabelle), vuote(tabelle));
}

// The same where the picture folders list nothing to the user and the server tells sizes: the
// synchroniser's files are asked for by name, and go; the shop's own stay.
TEST_F(ImmaginiMagentoTest, ArchiveResetRemovesWhatTheSynchroniserMadeFromFoldersThatListNothing)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    ASSERT_TRUE(QFile::copy(media(u"product/p/r/proprio.jpg"_qs), media(u"category/propria.jpg"_qs)));
    ftp.regole({u"elenco vuoto media/catalog"_qs});
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn2, {{"Vuoi cancellare le immagini caricate da questo programma", bv::mbYes},
                                                {"Vuoi eliminare gli articoli caricati da questo programma", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    ftp.regole({});
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"p/r/proprio.jpg"_qs}));
    EXPECT_EQ(albero(media(u"category"_qs)), (QStringList{u"propria.jpg"_qs}));
}

TEST_F(ImmaginiMagentoTest, FullResetEmptiesTheShopButItsCustomersAndATransferStartsAgain)
{
    conn().exec(u"insert into PrezziarCategorie (Id, Descrizione, DaAggiornareWeb) values (2, 'Giardino', 1), (3, 'Vecchia', 0)"_qs);
    // A shop without the optional catalog price rules and inventory sources modules.
    shopAdmin(u"DROP TABLE catalogrule_product; DROP TABLE catalogrule_product_price; DROP TABLE inventory_source_item;"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    vendite();
    fileProprio(u"product/leggimi.txt"_qs);
    fileProprio(u"product/cache/1/x.jpg"_qs);
    fileProprio(u"category/sotto/a.jpg"_qs);
    const QStringList attributi = shop(u"SELECT attribute_code FROM eav_attribute ORDER BY attribute_id"_qs);
    ASSERT_TRUE(attributi.contains(u"brenvolt_id"_qs));
    const QString kProdotti = u"SELECT CONCAT_WS(' ', sku, type_id) FROM catalog_product_entity ORDER BY sku, type_id"_qs;
    const QStringList prodotti = shop(kProdotti);
    ASSERT_FALSE(prodotti.isEmpty());

    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn3, {{"Vuoi cancellare TUTTE le immagini di categorie e prodotti", bv::mbYes},
                                                {"Vuoi eliminare dal web TUTTI gli ordini, le fatture", bv::mbYes},
                                                {"Dati cancellati con successo !", bv::mbOK}}));
    // Every folder of "product" went, the letter folders and the others; files beside them stay,
    // and so do the folders inside "category".
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"leggimi.txt"_qs}));
    EXPECT_EQ(albero(media(u"category"_qs)), (QStringList{u"sotto/a.jpg"_qs}));
    EXPECT_EQ(conteggi(kSvuotate), vuote(kSvuotate));
    // The root and "Generale" under it, active, in the menu, showing products; the shop's
    // indexers rebuild what it shows.
    const QString categorie = u"SELECT CONCAT_WS(' ', entity_id, parent_id, path, level, children_count, attribute_set_id) "
                              "FROM catalog_category_entity ORDER BY entity_id"_qs;
    EXPECT_EQ(shop(categorie), (QStringList{u"1 0 1 0 1 0"_qs, u"2 1 1/2 1 0 3"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status = 'invalid'"_qs), (QStringList{u"8"_qs}));
    EXPECT_EQ(shop(u"SELECT CONCAT_WS(' ', entity_id, attribute_id, value) FROM catalog_category_entity_int ORDER BY value_id"_qs),
              (QStringList{u"1 69 1"_qs, u"2 69 1"_qs, u"2 46 1"_qs}));
    EXPECT_EQ(shop(u"SELECT CONCAT_WS(' ', entity_id, attribute_id, value) FROM catalog_category_entity_varchar ORDER BY value_id"_qs),
              (QStringList{u"1 45 Root Catalog"_qs, u"2 45 Generale"_qs, u"2 52 PRODUCTS"_qs}));
    EXPECT_EQ(shop(u"SELECT CONCAT_WS(' ', class_id, class_name, class_type) FROM tax_class"_qs), (QStringList{u"3 Clienti CUSTOMER"_qs}));
    EXPECT_EQ(shop(u"SELECT email FROM customer_entity"_qs), (QStringList{u"ada@example.com"_qs}));
    EXPECT_EQ(shop(u"SELECT attribute_code FROM eav_attribute ORDER BY attribute_id"_qs), attributi);
    EXPECT_EQ(shop(u"SELECT count(*) FROM customer_group"_qs), (QStringList{u"4"_qs}));
    EXPECT_EQ(Stato().ConnessioneMySql.valore(u"SELECT @@foreign_key_checks"_qs, {}, QString()), std::optional<QString>(u"1"_qs));

    // The catalogue goes back in under "Generale", which counts the two categories marked for the web.
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(shop(kProdotti), prodotti);
    EXPECT_EQ(shop(categorie).mid(0, 2), (QStringList{u"1 0 1 0 3 0"_qs, u"2 1 1/2 1 2 3"_qs}));
    EXPECT_EQ(shop(u"SELECT CONCAT_WS(' ', n.value, e.path) FROM catalog_category_entity e JOIN catalog_category_entity_varchar n "
                   "ON n.entity_id = e.entity_id AND n.attribute_id = 45 WHERE e.level = 2 ORDER BY n.value"_qs),
              (QStringList{u"Casa 1/2/3"_qs, u"Giardino 1/2/4"_qs}));
}

// The full reset where the picture folders list nothing to the user and the server tells sizes: the
// files the shop's rows name go, with the letter folders they leave empty; that others may remain
// (the shop's file no row names, a folder no row names), which no listing shows, is said.
TEST_F(ImmaginiMagentoTest, FullResetOfFoldersThatListNothingRemovesWhatTheShopNamesAndSaysWhatMayRemain)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    fileProprio(u"product/leggimi.txt"_qs);
    fileProprio(u"product/cache/1/x.jpg"_qs);
    ftp.regole({u"elenco vuoto media/catalog"_qs});
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn3, {{"Vuoi cancellare TUTTE le immagini", bv::mbYes},
                                                {"il server mostra vuote le cartelle «/media/catalog/category» e «/media/catalog/product»",
                                                 bv::mbOK},
                                                {"Vuoi eliminare dal web TUTTI gli ordini", bv::mbNo}}));
    ftp.regole({});
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"leggimi.txt"_qs, u"cache/1/x.jpg"_qs, u"p/r/proprio.jpg"_qs}));
    EXPECT_EQ(albero(media(u"category"_qs)), QStringList());
}

TEST_F(ImmaginiMagentoTest, FullResetAnsweredNoToTheTablesTouchesNone)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    vendite();
    const QStringList prima = conteggi(kSvuotate + QStringList{u"catalog_category_entity"_qs, u"tax_class"_qs});
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn3, {{"Vuoi cancellare TUTTE le immagini", bv::mbYes},
                                                {"Vuoi eliminare dal web TUTTI gli ordini", bv::mbNo}}));
    EXPECT_EQ(albero(media(u"product"_qs)), QStringList());
    EXPECT_EQ(albero(media(u"category"_qs)), QStringList());
    EXPECT_EQ(conteggi(kSvuotate + QStringList{u"catalog_category_entity"_qs, u"tax_class"_qs}), prima);
}

TEST_F(ImmaginiMagentoTest, FullResetStopsAtAStatementTheShopRefusesAndSaysSo)
{
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(upload());
    vendite();
    shopAdmin(u"CREATE TRIGGER rifiuta BEFORE INSERT ON catalog_category_entity FOR EACH ROW "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rifiutata'"_qs);
    frmFtpUpload->FormActivate();
    ASSERT_TRUE(esegui(*frmFtpUpload->BitBtn3,
                       {{"Vuoi cancellare TUTTE le immagini", bv::mbNo},
                        {"Vuoi eliminare dal web TUTTI gli ordini", bv::mbYes},
                        {"Azzeramento interrotto, il negozio è svuotato solo in parte: scrittura di la categoria radice nella tabella "
                         "catalog_category_entity fallita; Errore:rifiutata",
                         bv::mbOK}}));
    // What came before the refused statement is gone, what follows it is there; the pictures too.
    EXPECT_EQ(conteggi({u"sales_order"_qs, u"review"_qs}), (QStringList{u"sales_order=0"_qs, u"review=0"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) > 0 FROM catalog_product_entity"_qs), (QStringList{u"1"_qs}));
    EXPECT_EQ(albero(media(u"product"_qs)), (QStringList{u"l/a/lampada.jpg"_qs, u"p/r/proprio.jpg"_qs, u"v/a/vaso.png"_qs}));
    EXPECT_EQ(Stato().ConnessioneMySql.valore(u"SELECT @@foreign_key_checks"_qs, {}, QString()), std::optional<QString>(u"1"_qs));
}

}  // namespace
