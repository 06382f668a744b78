#include "MagentoFixture.h"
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
        QDir(ftp.root()).mkpath(u"media/catalog/product/p/r"_qs);
        conn().exec(u"update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = 'media/catalog/product', "
                    "ftpUsername = ?, ftpPassword = ?, ftpPorta = ?, GestioneTaglieColori = 1"_qs,
                    {FtpServer::user(), FtpServer::password(), ftp.port()});
        conn().exec(u"insert into PrezziarCategorie (Id, Descrizione, Immagine, DaAggiornareWeb) values (1, 'Casa', ?, 1)"_qs,
                    {foto("Casa.JPG")});
        conn().exec(u"insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255)"_qs);
        conn().exec(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria')"_qs);
        conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Immagine, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, "
                    "DaAggiornareWeb, annullato) values (1, 'A1', 'Lampada', ?, 'Rosso', 10, 1, 1, 1, 1, 0), "
                    "(2, 'A2', 'Vaso', ?, '', 5, 1, 1, 1, 1, 0), (3, 'A2', 'Vaso grande', ?, '', 7, 1, 1, 1, 1, 0)"_qs,
                    {foto("Lampada.JPG"), foto("Vaso.png"), foto("Vaso.png")});
        QFile proprio(ftp.root() + u"/media/catalog/product/p/r/proprio.jpg"_qs);
        ASSERT_TRUE(proprio.open(QIODevice::WriteOnly));
        proprio.write("del negozio");
        proprio.close();
    }

    QString foto(const char* nome)
    {
        QFile f(locale.filePath(QLatin1String(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("\x89PNG\r\n\x1a\n\0", 9) + nome);
        return f.fileName();
    }
    QString media(const QString& sotto) const { return ftp.root() + u"/media/catalog/"_qs + sotto; }

    bool upload()
    {
        frmFtpUpload->FormActivate();
        return esegui(*frmFtpUpload->BitBtn1, {{"Vuoi effettuare l'Upload delle immagini ?", bv::mbYes},
                                               {"Vuoi effettuare l'Upload delle immagini delle Categorie ?", bv::mbYes},
                                               {"Trasferimento effettuato con successo !", bv::mbOK}});
    }

    FtpServer ftp;
    QTemporaryDir locale;
};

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
    const QStringList vuote = {u"url_rewrite"_qs, u"catalog_product_entity_int"_qs, u"catalog_product_super_attribute"_qs,
                               u"catalog_product_super_attribute_label"_qs, u"catalog_product_relation"_qs,
                               u"cataloginventory_stock_item"_qs, u"catalog_category_product"_qs, u"tax_calculation"_qs,
                               u"tax_calculation_rate"_qs, u"tax_calculation_rule"_qs, u"eav_attribute_option_swatch"_qs};
    QStringList zero;
    for (const QString& t : vuote) zero << t + u"=0"_qs;
    EXPECT_EQ(conteggi(vuote), zero);
}

}  // namespace
