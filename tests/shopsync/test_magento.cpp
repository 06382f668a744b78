#include "BrenvoltPaths.h"
#include "LineaMuta.h"
#include "MagentoFixture.h"
#include "platform/DialogService.h"
#include "shopsync/magento/ChiaveUrl.h"
#include "shopsync/magento/Trasferimento.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Stato.h"

#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace shopsync;

namespace {

// Two variants of a jacket, a book with a picture and, of its promotions, one to send (the first
// running today: not one to come, without a start, or switched off), bread; three
// nested categories whose child is listed before its parent; three VAT rates.
const char* const kCatalogo =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%'), (2, 10, 'Ridotta 10%'), (3, 4.5, 'Agevolata d''4,5%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values "
    " (40, 'Uomo', 0, 1), (5, 'Giacche Invernali ', 30, 1), (30, 'Capispalla', 40, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'M'), (2, 'L');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680);"
    "insert into prezziar (Id, Codice, Descrizione, DescrizioneDettagliata, Taglia, Colore, Prezzo, Peso, Giacenza, "
    " Categoria_id, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'GIA1', 'Giacca vento', 'Cuciture termosaldate', 'M', 'Rosso', 100, 1.2, 2, 5, 1, 1, 0),"
    " (2, 'GIA1', 'Giacca vento L', '', 'L', 'Blu', 100, 1.2, 3, 5, 1, 1, 0),"
    " (3, 'LIB1', 'Libro d''arte', '', '', '', 12.5, 0.5, 4, 40, 3, 1, 0),"
    " (4, 'PAN1', 'Pane', '', '', '', 2.5, 0, 1.5, 30, 2, 1, 0);"
    "insert into Promozioni (Articolo_ID, Prezzo, DataInizio, DataFine, Attivo) values "
    " (3, 7, date('now', '+2 day') || ' 00:00:00', date('now', '+5 day') || ' 00:00:00', 1),"
    " (3, 6, null, date('now', '+5 day') || ' 00:00:00', 1),"
    " (3, 5, date('now', '-1 day') || ' 00:00:00', date('now', '+1 day') || ' 00:00:00', 0),"
    " (3, 10, date('now', '-1 day') || ' 00:00:00', date('now', '+1 day') || ' 00:00:00', 1),"
    " (3, 9, date('now') || ' 00:00:00', date('now') || ' 00:00:00', 1),"
    " (4, 1, date('now', '-9 day') || ' 00:00:00', date('now', '-1 day') || ' 00:00:00', 1);";

// A product attribute's value as the storefront reads it (store 0).
QString valore(const char* tabella, const char* codice, const char* colonna = "value")
{
    return QStringLiteral("IFNULL((SELECT v.%3 FROM catalog_product_entity_%1 v JOIN eav_attribute a ON a.attribute_id = v.attribute_id "
                          "AND a.entity_type_id = 4 AND a.attribute_code = '%2' WHERE v.entity_id = e.entity_id AND v.store_id = 0), '-')")
        .arg(QLatin1String(tabella), QLatin1String(codice), QLatin1String(colonna));
}

QString prodotti()
{
    return QStringLiteral("SELECT e.sku, e.type_id, %1, %2, %3, %4, %5, %6, %7, "
                          "IFNULL((SELECT qty FROM cataloginventory_stock_item WHERE product_id = e.entity_id), '-'), "
                          "IFNULL((SELECT t.class_name FROM tax_class t JOIN catalog_product_entity_int i ON i.value = t.class_id "
                          " AND i.attribute_id = 132 WHERE i.entity_id = e.entity_id), '-'), "
                          "IFNULL((SELECT GROUP_CONCAT(n.value) FROM catalog_category_product cp JOIN catalog_category_entity_varchar n "
                          " ON n.entity_id = cp.category_id AND n.attribute_id = 45 WHERE cp.product_id = e.entity_id), '-') "
                          "FROM catalog_product_entity e ORDER BY e.sku")
        .arg(valore("varchar", "name"), valore("decimal", "price"), valore("decimal", "special_price"),
             valore("datetime", "special_from_date", "value IS NOT NULL"), valore("decimal", "weight"), valore("int", "status"),
             valore("int", "visibility"));
}

const char* const kCategorie =
    "SELECT n.value, IFNULL(pn.value, '-'), e.level, e.children_count, e.path = CONCAT(p.path, '/', e.entity_id), u.value, "
    " r.request_path, r.target_path = CONCAT('catalog/category/view/id/', e.entity_id) "
    "FROM catalog_category_entity e JOIN catalog_category_entity_varchar n ON n.entity_id = e.entity_id AND n.attribute_id = 45 "
    "JOIN catalog_category_entity p ON p.entity_id = e.parent_id "
    "LEFT JOIN catalog_category_entity_varchar pn ON pn.entity_id = e.parent_id AND pn.attribute_id = 45 "
    "JOIN catalog_category_entity_varchar u ON u.entity_id = e.entity_id AND u.attribute_id = 120 "
    "JOIN url_rewrite r ON r.entity_type = 'category' AND r.entity_id = e.entity_id ORDER BY e.level";

const char* const kIndirizzi =
    "SELECT e.sku, u.request_path, u.target_path = CONCAT('catalog/product/view/id/', e.entity_id, IFNULL(CONCAT('/category/', c.category_id), '')), "
    " IFNULL(JSON_VALUE(u.metadata, '$.category_id') = c.category_id, '-') "
    "FROM url_rewrite u JOIN catalog_product_entity e ON e.entity_id = u.entity_id "
    "LEFT JOIN catalog_url_rewrite_product_category c ON c.url_rewrite_id = u.url_rewrite_id AND c.product_id = e.entity_id "
    "WHERE u.entity_type = 'product' ORDER BY 1, 2";

const QStringList kTabelle = {
    u"catalog_product_entity"_qs, u"catalog_product_entity_int"_qs, u"catalog_product_entity_decimal"_qs,
    u"catalog_product_entity_datetime"_qs, u"catalog_product_entity_varchar"_qs, u"catalog_product_entity_text"_qs,
    u"catalog_product_entity_media_gallery"_qs, u"catalog_product_entity_media_gallery_value"_qs,
    u"catalog_product_entity_media_gallery_value_to_entity"_qs, u"catalog_category_product"_qs, u"catalog_category_product_index"_qs,
    u"catalog_product_website"_qs, u"catalog_product_relation"_qs, u"catalog_product_super_attribute"_qs,
    u"catalog_product_super_attribute_label"_qs, u"catalog_product_super_link"_qs, u"catalog_product_index_eav"_qs,
    u"catalog_product_index_price"_qs, u"cataloginventory_stock_item"_qs, u"cataloginventory_stock_status"_qs, u"url_rewrite"_qs,
    u"catalog_url_rewrite_product_category"_qs, u"catalog_category_entity"_qs, u"catalog_category_entity_int"_qs,
    u"catalog_category_entity_varchar"_qs, u"tax_class"_qs, u"tax_calculation_rate"_qs, u"tax_calculation_rule"_qs,
    u"tax_calculation"_qs, u"eav_attribute_option"_qs, u"eav_attribute_option_value"_qs, u"eav_attribute_option_swatch"_qs,
    u"inventory_source_item"_qs};

class MagentoTest : public MagentoFixture {
protected:
    void caricaCatalogo()
    {
        conn().execScript(QString::fromUtf8(kCatalogo));
        const QString foto = QDir(cartella.path()).filePath(u"Libro01.JPG"_qs);
        QFile f(foto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
        f.close();
        conn().exec(u"update prezziar set Immagine = ? where Id = 3"_qs, {foto});
        m_daVenire = ("non inviata: comincia il " + QDate::currentDate().addDays(2).toString(u"dd/MM/yyyy")).toUtf8();
    }
    // A run over the catalogue names the book's promotion to come, which the shop is not sent yet.
    bool trasferisci(bool anagrafiche)
    {
        if (m_daVenire.isEmpty()) return MagentoFixture::trasferisci(anagrafiche);
        return esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                        {"si vogliono aggiornare Marche, Fornitori", anagrafiche ? bv::mbYes : bv::mbNo},
                                        {m_daVenire.constData(), bv::mbOK}});
    }
    QByteArray m_daVenire;
    // The statements an action sends the shop beside its reads.
    template <class Azione>
    QStringList scritture(Azione azione)
    {
        QStringList scritte;
        ConnessioneMySql::osservaIstruzioni([&](const QByteArray& q) {
            static const QRegularExpression lettura(u"^\\s*(SELECT|SHOW|SET|DESCRIBE)\\b"_qs, QRegularExpression::CaseInsensitiveOption);
            if (!lettura.match(QString::fromUtf8(q)).hasMatch()) scritte << QString::fromUtf8(q.left(300));
        });
        azione();
        ConnessioneMySql::osservaIstruzioni({});
        return scritte;
    }
    QTemporaryDir cartella;
};

TEST_F(MagentoTest, CheckMakesTheMarkersAndAttributesOnceAndFindsTheIds)
{
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Records con giacenza a zero disattivati con successo !", bv::mbOK}}));
    const QStringList marcatori = shop(u"SELECT table_name, column_name, column_type, "
                                       "(SELECT c2.column_name FROM information_schema.columns c2 WHERE c2.table_schema = c.table_schema "
                                       " AND c2.table_name = c.table_name AND c2.ordinal_position = c.ordinal_position - 1) "
                                       "FROM information_schema.columns c WHERE table_schema = 'negozio' "
                                       "AND column_name LIKE 'Brenvolt%' ORDER BY 1"_qs);
    EXPECT_EQ(marcatori, (QStringList{u"catalog_product_entity_media_gallery|Brenvolt_Nome|varchar(254)|disabled"_qs,
                                      u"eav_attribute_option_value|Brenvolt_id|int(10) unsigned|value"_qs,
                                      u"tax_calculation|Brenvolt_id|int(10) unsigned|product_tax_class_id"_qs,
                                      u"tax_calculation_rate|Brenvolt_id|int(10) unsigned|zip_to"_qs,
                                      u"tax_calculation_rule|Brenvolt_id|int(10) unsigned|calculate_subtotal"_qs,
                                      u"tax_class|Brenvolt_id|int(10) unsigned|class_type"_qs}));
    // The size is user-defined and in the default set's first group: the admin's configurable
    // tools offer it.
    const QString propri = u"SELECT a.entity_type_id, a.attribute_code, a.frontend_label, c.is_visible, c.is_filterable_in_grid, c.apply_to, "
                           "a.is_user_defined, IFNULL((SELECT g.attribute_group_name FROM eav_entity_attribute s JOIN eav_attribute_group g "
                           " USING (attribute_group_id) WHERE s.attribute_id = a.attribute_id AND s.attribute_set_id = 4), '-') "
                           "FROM eav_attribute a JOIN catalog_eav_attribute c USING (attribute_id) "
                           "WHERE a.attribute_code IN ('brenvolt_id', 'brenvolt_promozione', 'brenvolt_codice', 'size') ORDER BY 1, 2"_qs;
    const QStringList attese = {u"3|brenvolt_id|identificativo brenvolt|0|0|simple,virtual,configurable|0|-"_qs,
                                u"4|brenvolt_codice|codice brenvolt|0|0|simple,virtual,configurable|0|-"_qs,
                                u"4|brenvolt_id|identificativo brenvolt|0|0|simple,virtual,configurable|0|-"_qs,
                                u"4|brenvolt_promozione|promozione inviata brenvolt|0|0|simple,virtual,configurable|0|-"_qs,
                                u"4|size|taglia|1|1|simple,virtual,configurable|1|Product Details"_qs};
    EXPECT_EQ(shop(propri), attese);
    EXPECT_EQ(shop(u"SELECT count(*) FROM eav_attribute_option WHERE attribute_id = 83"_qs), (QStringList{u"1"_qs}));
    const magento::IdMagento& id = magento::Id();
    EXPECT_EQ((std::vector<int>{id.prezzo, id.nome, id.nomeCategoria, id.urlPathCategoria, id.isAnchor, id.website, id.stock}),
              (std::vector<int>{77, 73, 45, 120, 54, 1, 1}));
    EXPECT_EQ(Stato().ErroreVerifica, 0);

    // A second check finds what the first made, and mends a size an earlier version made.
    shopAdmin(u"UPDATE eav_attribute SET is_user_defined = 0 WHERE attribute_code = 'size';"
              "DELETE s FROM eav_entity_attribute s JOIN eav_attribute a USING (attribute_id) WHERE a.attribute_code = 'size'"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Records con giacenza a zero disattivati con successo !", bv::mbOK}}));
    EXPECT_EQ(shop(propri), attese);
    EXPECT_EQ(shop(u"SELECT count(*) FROM eav_attribute_option WHERE attribute_id = 83"_qs), (QStringList{u"1"_qs}));

    // A wrong password: the server's reason, and the transfer goes no further.
    conn().exec(u"update Ditta set PasswordDbOnline = 'sbagliata'"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Non ci si può connettere al Database OnLine: Errore:Access denied", bv::mbOK}}));
    EXPECT_EQ(Stato().ErroreVerifica, 1);
}

TEST(ChiaveUrlMagento, NamesBecomeTheKeysTheShopsAdminMakes)
{
    const struct {
        const char* testo;
        const char* chiave;
    } casi[] = {
        {"", ""},
        {"Maglie Uomo ", "maglie-uomo"},
        {"Libro d'autore: città e perché", "libro-d-autore-citta-e-perche"},
        {"Tazza sorriso 😀", "tazza-sorriso"},
        {" Due  spazi\t\r\n", "due-spazi"},
        {"ÈCCO Già/Più.jpg", "ecco-gia-piu-jpg"},
        {"Straße Œuvre Łódź Ærø", "strasse-oeuvre-lodz-aero"},
        {"Пирожки & @home ™", "pirozhki-athome-tm"},
        {"Ёлка Йогурт Їжак", "jolka-jogurt-izhak"},
        {"Καλημέρα Ψυχή", "kalimera-psuchi"},
        {"שלום ארץ", "wlvm-arc"},
        {"বাংলা ক্ষমা", "baanglaa-ksomaa"},
        {"Phở Đà Nẵng", "pho-da-nang"},
        {"Þór ðe ſ", "or-e-z"},
        {"Tom &amp; Jerry", "tom-and-jerry"},
        {"---", ""},
        {"   ", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(magento::ChiaveUrl(QString::fromUtf8(c.testo)), QString::fromUtf8(c.chiave)) << c.testo;
}

TEST(PercorsoImmagineMagento, PicturePathsFollowTheLetterFolders)
{
    const std::pair<const char*, const char*> casi[] = {
        {"C:\\Foto\\Camicia Rossa.JPG", "c/a/camicia rossa.jpg"}, {"/foto/B.jpg", "b/b.jpg"}, {"/foto/Bb.jpg", "b/b/bb.jpg"}, {"/foto/a.jp", ""},
        {"/foto/l'ape.jpg", "l/'/l'ape.jpg"}, {"", ""}};
    for (const auto& [percorso, atteso] : casi)
        EXPECT_EQ(magento::PercorsoImmagine(QString::fromUtf8(percorso)), QString::fromUtf8(atteso)) << percorso;
}

TEST_F(MagentoTest, TransferBuildsTheStorefrontOnceAndPropagatesChanges)
{
    caricaCatalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));

    // Variants under their configurable product, which carries the first variant's texts, price and
    // weight; each variant is goods the cart ships, with its weight; the promotion of the day, not
    // the one that ended yesterday.
    EXPECT_EQ(shop(prodotti()),
              (QStringList{u"GIA1|configurable|Giacca vento|100.0000|-|-|1.2000|1|4|0.0000|Ordinaria 22%|Giacche Invernali "_qs,
                           u"GIA1-Blu-L|simple|GIA1-Blu-L|100.0000|-|-|1.2000|1|1|3.0000|Ordinaria 22%|Giacche Invernali "_qs,
                           u"GIA1-Rosso-M|simple|GIA1-Rosso-M|100.0000|-|-|1.2000|1|1|2.0000|Ordinaria 22%|Giacche Invernali "_qs,
                           u"LIB1|simple|Libro d'arte|12.5000|10.0000|1|0.5000|1|4|4.0000|Agevolata d'4,5%|Uomo"_qs,
                           u"PAN1|simple|Pane|2.5000|-|-|-|1|4|1.5000|Ridotta 10%|Capispalla"_qs}));
    EXPECT_EQ(shop(u"SELECT p.sku, c.sku FROM catalog_product_super_link l JOIN catalog_product_entity p ON p.entity_id = l.parent_id "
                   "JOIN catalog_product_entity c ON c.entity_id = l.product_id "
                   "JOIN catalog_product_relation r ON r.parent_id = l.parent_id AND r.child_id = l.product_id ORDER BY 2"_qs),
              (QStringList{u"GIA1|GIA1-Blu-L"_qs, u"GIA1|GIA1-Rosso-M"_qs}));
    EXPECT_EQ(shop(u"SELECT a.attribute_code, l.value FROM catalog_product_super_attribute s "
                   "JOIN eav_attribute a ON a.attribute_id = s.attribute_id "
                   "JOIN catalog_product_super_attribute_label l ON l.product_super_attribute_id = s.product_super_attribute_id ORDER BY 1"_qs),
              (QStringList{u"color|Colore"_qs, u"size|Taglia"_qs}));
    EXPECT_EQ(shop(u"SELECT e.sku, a.attribute_code, v.value, IFNULL(w.value, '-') FROM catalog_product_entity_int i "
                   "JOIN eav_attribute a ON a.attribute_id = i.attribute_id AND a.attribute_code IN ('size', 'color') "
                   "JOIN eav_attribute_option_value v ON v.option_id = i.value "
                   "LEFT JOIN eav_attribute_option_swatch w ON w.option_id = i.value "
                   "JOIN catalog_product_entity e ON e.entity_id = i.entity_id ORDER BY 1, 2"_qs),
              (QStringList{u"GIA1-Blu-L|color|Blu|#0000FF"_qs, u"GIA1-Blu-L|size|L|-"_qs, u"GIA1-Rosso-M|color|Rosso|#FF0000"_qs,
                           u"GIA1-Rosso-M|size|M|-"_qs}));
    // Each category under its parent, a child listed first included, its path ending in its own id;
    // every ancestor counts its descendants, so the admin's tree shows it as a branch.
    EXPECT_EQ(shop(QString::fromUtf8(kCategorie)),
              (QStringList{u"Uomo|Default Category|2|2|1|uomo|uomo.html|1"_qs, u"Capispalla|Uomo|3|1|1|uomo/capispalla|uomo/capispalla.html|1"_qs,
                           u"Giacche Invernali |Capispalla|4|0|1|uomo/capispalla/giacche-invernali|uomo/capispalla/giacche-invernali.html|1"_qs}));
    EXPECT_EQ(shop(u"SELECT children_count FROM catalog_category_entity WHERE entity_id IN (1, 2) ORDER BY entity_id"_qs),
              (QStringList{u"4"_qs, u"3"_qs}));
    // One address of each product the shop shows, and one per category level.
    EXPECT_EQ(shop(QString::fromUtf8(kIndirizzi)),
              (QStringList{u"GIA1|giacca-vento.html|1|-"_qs, u"GIA1|uomo/capispalla/giacca-vento.html|1|1"_qs,
                           u"GIA1|uomo/capispalla/giacche-invernali/giacca-vento.html|1|1"_qs, u"GIA1|uomo/giacca-vento.html|1|1"_qs,
                           u"LIB1|libro-d-arte.html|1|-"_qs, u"LIB1|uomo/libro-d-arte.html|1|1"_qs, u"PAN1|pane.html|1|-"_qs,
                           u"PAN1|uomo/capispalla/pane.html|1|1"_qs, u"PAN1|uomo/pane.html|1|1"_qs}));
    EXPECT_EQ(shop(u"SELECT e.sku, GROUP_CONCAT(n.value ORDER BY n.value) FROM catalog_category_product_index i "
                   "JOIN catalog_product_entity e ON e.entity_id = i.product_id "
                   "JOIN catalog_category_entity_varchar n ON n.entity_id = i.category_id AND n.attribute_id = 45 GROUP BY 1 ORDER BY 1"_qs),
              (QStringList{u"GIA1|Capispalla,Default Category,Giacche Invernali ,Uomo"_qs, u"LIB1|Default Category,Uomo"_qs,
                           u"PAN1|Capispalla,Default Category,Uomo"_qs}));
    EXPECT_EQ(shop(u"SELECT c.class_name, r.code, r.rate, u.code, t.customer_tax_class_id FROM tax_calculation t "
                   "JOIN tax_class c ON c.class_id = t.product_tax_class_id JOIN tax_calculation_rate r USING (tax_calculation_rate_id) "
                   "JOIN tax_calculation_rule u USING (tax_calculation_rule_id) ORDER BY r.rate"_qs),
              (QStringList{u"Agevolata d'4,5%|Agevolata d'4,5%|4.5000|Agevolata d'4,5%|3"_qs, u"Ridotta 10%|Ridotta 10%|10.0000|Ridotta 10%|3"_qs,
                           u"Ordinaria 22%|Ordinaria 22%|22.0000|Ordinaria 22%|3"_qs}));
    // The picture in the letter folders, its roles on the product, the index rows for every group.
    EXPECT_EQ(shop(u"SELECT e.sku, g.value, g.Brenvolt_Nome, v.label FROM catalog_product_entity_media_gallery g "
                   "JOIN catalog_product_entity_media_gallery_value v USING (value_id) "
                   "JOIN catalog_product_entity_media_gallery_value_to_entity t ON t.value_id = g.value_id AND t.entity_id = v.entity_id "
                   "JOIN catalog_product_entity e ON e.entity_id = v.entity_id"_qs),
              (QStringList{u"LIB1|l/i/libro01.jpg|Libro01.JPG|Image"_qs}));
    EXPECT_EQ(shop(u"SELECT GROUP_CONCAT(a.attribute_code ORDER BY a.attribute_code), v.value FROM catalog_product_entity_varchar v "
                   "JOIN eav_attribute a ON a.attribute_id = v.attribute_id AND a.attribute_code IN ('image', 'small_image', 'thumbnail') "
                   "GROUP BY 2"_qs),
              (QStringList{u"image,small_image,thumbnail|l/i/libro01.jpg"_qs}));
    // The listing shows the promotion's price while it runs.
    EXPECT_EQ(shop(u"SELECT e.sku, count(*), max(p.price), min(p.final_price), max(p.min_price), max(p.tax_class_id = c.class_id) "
                   "FROM catalog_product_index_price p JOIN catalog_product_entity e USING (entity_id) JOIN tax_class c ON c.Brenvolt_id = 3 "
                   "WHERE e.sku IN ('LIB1', 'PAN1') GROUP BY 1 ORDER BY 1"_qs),
              (QStringList{u"LIB1|4|12.5000|10.0000|10.0000|1"_qs, u"PAN1|4|2.5000|2.5000|2.5000|0"_qs}));
    // The shop's own indexers rebuild its category listings, prices, stock and search.
    EXPECT_EQ(shop(u"SELECT indexer_id FROM indexer_state WHERE status = 'invalid' ORDER BY BINARY indexer_id"_qs),
              (QStringList{u"catalog_category_product"_qs, u"catalog_product_attribute"_qs, u"catalog_product_category"_qs,
                           u"catalog_product_price"_qs, u"cataloginventory_stock"_qs, u"catalogrule_product"_qs,
                           u"catalogsearch_fulltext"_qs, u"inventory"_qs}));
    // Quantities in the inventory's default source too.
    EXPECT_EQ(shop(u"SELECT CONCAT_WS(' ', source_code, sku, quantity, status) FROM inventory_source_item ORDER BY sku"_qs),
              (QStringList{u"default GIA1-Blu-L 3.0000 1"_qs, u"default GIA1-Rosso-M 2.0000 1"_qs, u"default LIB1 4.0000 1"_qs,
                           u"default PAN1 1.5000 1"_qs}));

    const QStringList prima = conteggi(kTabelle);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(conteggi(kTabelle), prima);

    // A new price, stock, description and colour reach the shop, the colour in the variant's sku too; a
    // product switched off there is on again.
    conn().execScript(u"update prezziar set Prezzo = 3 where Id = 4; update prezziar set Giacenza = 7 where Id = 1;"
                      "update prezziar set DescrizioneDettagliata = 'Edizione rilegata' where Id = 3;"
                      "update prezziar set Colore = 'Rosso' where Id = 2;"_qs);
    shopAdmin(u"update catalog_product_entity_int set value = 2 where attribute_id = 97"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(u"SELECT e.sku, %1, %2, %3, (SELECT qty FROM cataloginventory_stock_status WHERE product_id = e.entity_id), "
                   "(SELECT max(price) FROM catalog_product_index_price WHERE entity_id = e.entity_id), "
                   "(SELECT v.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value v ON v.option_id = i.value "
                   " WHERE i.entity_id = e.entity_id AND i.attribute_id = 93) FROM catalog_product_entity e ORDER BY 1"_qs
                       .arg(valore("decimal", "price"), valore("int", "status"), valore("text", "description"))),
              (QStringList{u"GIA1|100.0000|1|Cuciture termosaldate|0.0000|100.0000|NULL"_qs, u"GIA1-Rosso-L|100.0000|1|-|3.0000|100.0000|Rosso"_qs,
                           u"GIA1-Rosso-M|100.0000|1|-|7.0000|100.0000|Rosso"_qs, u"LIB1|12.5000|1|Edizione rilegata|4.0000|12.5000|NULL"_qs,
                           u"PAN1|3.0000|1|Pane|1.5000|3.0000|NULL"_qs}));
    EXPECT_EQ(conteggi(kTabelle), prima);
}

TEST_F(MagentoTest, TwoWorkstationsTransferringAtOnceMakeEachProductAndOptionOnce)
{
    caricaCatalogo();
    conn().execScript(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 60) "
                      "insert into prezziar (Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, "
                      " DaAggiornareWeb, annullato) "
                      "select 'COD' || (i / 3), 'Articolo ' || i, case i % 2 when 0 then 'M' else 'L' end, 'Blu', 10, 1, 5, 1, 1, 0 "
                      "from n;"_qs);
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(BV_TRASFERISCI_MAGENTO_HELPER),
                 {db.path(), server().host(), QString::number(server().port()), u"negozio"_qs, MariaDbServer::user(),
                  MariaDbServer::password()});
    }
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // 64 articles, each size of a code once (COD1 to COD19 have one in two rows): 45 products, each
    // marked with its article; the codes of several rows (COD0 to COD19 and GIA1) one configurable
    // product each, marked as the program's.
    EXPECT_EQ(shop(u"SELECT e.type_id, count(*), count(DISTINCT v.value) FROM catalog_product_entity_int v JOIN eav_attribute a "
                   "ON a.attribute_id = v.attribute_id AND a.attribute_code = 'brenvolt_id' AND a.entity_type_id = 4 "
                   "JOIN catalog_product_entity e ON e.entity_id = v.entity_id GROUP BY 1 ORDER BY 1"_qs),
              (QStringList{u"configurable|21|1"_qs, u"simple|45|45"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*), count(DISTINCT sku) FROM catalog_product_entity WHERE type_id = 'configurable'"_qs),
              (QStringList{u"21|21"_qs}));
    EXPECT_EQ(shop(u"SELECT (SELECT count(*) FROM eav_attribute_option_value), (SELECT count(*) FROM catalog_category_entity), "
                   "(SELECT count(*) FROM tax_class WHERE Brenvolt_id > 0), "
                   "(SELECT count(*) FROM eav_attribute WHERE attribute_code IN ('brenvolt_id', 'size'))"_qs),
              (QStringList{u"4|5|3|3"_qs}));
}

TEST_F(MagentoTest, ARefusedStatementRollsTheArticleBackAndStopsTheRun)
{
    caricaCatalogo();
    // The shop refuses bread's name: the article fails whole, the ones before it stay.
    shopAdmin(u"CREATE TRIGGER rifiuta BEFORE INSERT ON catalog_product_entity_varchar FOR EACH ROW "
              "IF NEW.value = 'Pane' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nome rifiutato'; END IF"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbYes},
                                        {"Query di inserimento Nome articolo Fallita; Errore:nome rifiutato", bv::mbOK}}));
    EXPECT_EQ(shop(u"SELECT sku FROM catalog_product_entity ORDER BY 1"_qs),
              (QStringList{u"GIA1"_qs, u"GIA1-Blu-L"_qs, u"GIA1-Rosso-M"_qs, u"LIB1"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_entity_int WHERE entity_id NOT IN (SELECT entity_id FROM catalog_product_entity)"_qs),
              (QStringList{u"0"_qs}));
    // What did arrive is for the shop's indexers all the same.
    EXPECT_EQ(shop(u"SELECT status FROM indexer_state WHERE indexer_id = 'catalog_category_product'"_qs), (QStringList{u"invalid"_qs}));
}

TEST_F(MagentoTest, TextsTooLongOrOutsideTheShopsCharacterSetAreFittedAndTheRunGoesOn)
{
    caricaCatalogo();
    // A 300-character name and one with an emoji come first: the shop's columns are 255 wide and
    // hold 3-byte characters only.
    const QString lungo = u"Zuppa "_qs + QString(294, QLatin1Char('a'));
    const QString emoji = u"Maglia \U0001F600 estate"_qs;
    conn().exec(u"update prezziar set Descrizione = ? where Id = 3"_qs, {lungo});
    conn().exec(u"update prezziar set Descrizione = ?, DescrizioneDettagliata = ? where Id = 4"_qs, {emoji, emoji});
    conn().exec(u"update prezziar set Codice = ? where Id = 4"_qs, {QString(70, QLatin1Char('P'))});
    // A category whose path leaves no room for a product's key: the address is cut before its ".html".
    conn().exec(u"update PrezziarCategorie set Descrizione = ? where Id = 40"_qs, {u"Uomo "_qs + QString(200, QLatin1Char('u'))});
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(shop(u"SELECT sum(request_path NOT LIKE '%.html'), max(char_length(request_path)) FROM url_rewrite"_qs),
              QStringList{u"0|255"_qs});
    EXPECT_EQ(shop(u"SELECT DISTINCT request_path FROM url_rewrite WHERE request_path LIKE 'uomo-u%/zuppa-%'"_qs),
              (QStringList{u"uomo-%1/zuppa-%2.html"_qs.arg(QString(200, QLatin1Char('u')), QString(38, QLatin1Char('a')))}));
    EXPECT_EQ(shop(u"SELECT e.sku, CHAR_LENGTH(n.value), LEFT(n.value, 14), t.value, u.value FROM catalog_product_entity e "
                   "JOIN catalog_product_entity_varchar n ON n.entity_id = e.entity_id AND n.attribute_id = 73 "
                   "JOIN catalog_product_entity_varchar u ON u.entity_id = e.entity_id AND u.attribute_id = 121 "
                   "LEFT JOIN catalog_product_entity_text t ON t.entity_id = e.entity_id AND t.attribute_id = 75 "
                   "WHERE e.type_id = 'simple' AND e.sku NOT LIKE 'GIA1-%' ORDER BY 1"_qs),
              (QStringList{u"LIB1|255|Zuppa aaaaaaaa|%1|%2"_qs.arg(lungo, QStringLiteral("zuppa-") + QString(234, QLatin1Char('a'))),
                           u"%1|15|Maglia \uFFFD estat|Maglia \uFFFD estate|maglia-estate"_qs.arg(QString(64, QLatin1Char('P')))}));
    // The articles after them arrive, and a second run finds each product again.
    EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_entity"_qs), (QStringList{u"5"_qs}));
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_entity"_qs), (QStringList{u"5"_qs}));
}

TEST_F(MagentoTest, ZeroStockSwitchesOffTheProductsWithoutStockAndAnEmptiedGroup)
{
    caricaCatalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const QString stato = u"SELECT e.sku, i.value FROM catalog_product_entity e JOIN catalog_product_entity_int i "
                          "ON i.entity_id = e.entity_id AND i.attribute_id = 97 ORDER BY 1"_qs;
    // Bread and one jacket run out; the other jacket keeps its configurable product on; negative stock is no zero.
    conn().execScript(u"update prezziar set Giacenza = 0 where Id in (1, 4); update prezziar set Giacenza = -2 where Id = 3;"_qs);
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Records con giacenza a zero disattivati con successo !\nProdotti disattivati: 2", bv::mbOK}}));
    EXPECT_EQ(shop(stato), (QStringList{u"GIA1|1"_qs, u"GIA1-Blu-L|1"_qs, u"GIA1-Rosso-M|2"_qs, u"LIB1|1"_qs, u"PAN1|2"_qs}));
    // The last jacket too: the whole group goes off.
    conn().exec(u"update prezziar set Giacenza = 0 where Id = 2"_qs);
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Prodotti disattivati: 4", bv::mbOK}}));
    EXPECT_EQ(shop(stato), (QStringList{u"GIA1|2"_qs, u"GIA1-Blu-L|2"_qs, u"GIA1-Rosso-M|2"_qs, u"LIB1|1"_qs, u"PAN1|2"_qs}));
    // Pressed again with nothing new: the products are off already, the shop rebuilds nothing.
    shopAdmin(u"UPDATE indexer_state SET status = 'valid'"_qs);
    EXPECT_EQ(scritture([&] { EXPECT_TRUE(esegui(*Form2->BitBtn2, {{"Prodotti disattivati: 4", bv::mbOK}})); }).join(u'\n').toStdString(), "");
    EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status = 'invalid'"_qs), (QStringList{u"0"_qs}));
}

TEST_F(MagentoTest, ARestockPutsBackOnSaleWhatTheShopTookOutOfStock)
{
    caricaCatalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    // Sales emptied bread and the red jacket: the shop took them, and the jacket's configurable
    // product, out of stock. Its stock indexer now runs on schedule.
    shopAdmin(u"UPDATE cataloginventory_stock_item i JOIN catalog_product_entity e ON e.entity_id = i.product_id "
              " SET i.qty = 0, i.is_in_stock = 0 WHERE e.sku IN ('PAN1', 'GIA1-Rosso-M', 'GIA1');"
              "UPDATE cataloginventory_stock_status s JOIN catalog_product_entity e ON e.entity_id = s.product_id "
              " SET s.qty = 0, s.stock_status = 0 WHERE e.sku IN ('PAN1', 'GIA1-Rosso-M', 'GIA1');"
              "UPDATE inventory_source_item SET quantity = 0, status = 0 WHERE sku IN ('PAN1', 'GIA1-Rosso-M');"
              "UPDATE indexer_state SET status = 'valid';"
              "INSERT INTO mview_state (view_id, mode, status, version_id) VALUES ('cataloginventory_stock', 'enabled', 'idle', 0),"
              " ('catalog_product_price', 'disabled', 'idle', 0), ('inventory', 'enabled', 'idle', 0);"
              "CREATE TABLE cataloginventory_stock_cl (version_id int(10) unsigned NOT NULL AUTO_INCREMENT, "
              " entity_id int(10) unsigned NOT NULL DEFAULT 0, PRIMARY KEY (version_id)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;"
              "CREATE TABLE catalog_product_price_cl LIKE cataloginventory_stock_cl;"
              "CREATE TABLE inventory_cl LIKE cataloginventory_stock_cl"_qs);
    conn().exec(u"update prezziar set Giacenza = 5 where Id in (1, 4)"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(u"SELECT e.sku, i.qty, i.is_in_stock, s.stock_status, IFNULL(CONCAT(src.quantity, ' ', src.status), '-'), q.value "
                   "FROM catalog_product_entity e JOIN cataloginventory_stock_item i ON i.product_id = e.entity_id "
                   "JOIN cataloginventory_stock_status s ON s.product_id = e.entity_id "
                   "LEFT JOIN inventory_source_item src ON src.sku = e.sku "
                   "JOIN catalog_product_entity_int q ON q.entity_id = e.entity_id AND q.attribute_id = 115 "
                   "WHERE e.sku IN ('PAN1', 'GIA1-Rosso-M', 'GIA1') ORDER BY 1"_qs),
              (QStringList{u"GIA1|0.0000|1|1|-|1"_qs, u"GIA1-Rosso-M|5.0000|1|1|5.0000 1|1"_qs, u"PAN1|5.0000|1|1|5.0000 1|1"_qs}));
    // The indexer on schedule finds the products the run changed in its change-log, and stays valid:
    // its cron reindexes those rows, not the whole catalogue (the blue jacket and the book are as the
    // shop holds them). One updated on save finds none and is marked.
    EXPECT_EQ(shop(u"SELECT GROUP_CONCAT(DISTINCT e.sku ORDER BY e.sku) FROM cataloginventory_stock_cl l "
                   "JOIN catalog_product_entity e USING (entity_id)"_qs),
              (QStringList{u"GIA1,GIA1-Rosso-M,PAN1"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_price_cl"_qs), (QStringList{u"0"_qs}));
    // The inventory's change-log holds the source items of those products.
    EXPECT_EQ(shop(u"SELECT GROUP_CONCAT(DISTINCT s.sku ORDER BY s.sku) FROM inventory_cl l "
                   "JOIN inventory_source_item s ON s.source_item_id = l.entity_id"_qs),
              (QStringList{u"GIA1-Rosso-M,PAN1"_qs}));
    EXPECT_EQ(shop(u"SELECT indexer_id, status FROM indexer_state WHERE indexer_id IN ('cataloginventory_stock', 'catalog_product_price', "
                   "'inventory') ORDER BY BINARY indexer_id"_qs),
              (QStringList{u"catalog_product_price|invalid"_qs, u"cataloginventory_stock|valid"_qs, u"inventory|valid"_qs}));
}

TEST_F(MagentoTest, ACodeSoldAloneThatGainsASecondSizeBecomesAConfigurableProduct)
{
    caricaCatalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    // Bread, a simple product in the shop, gains a second size.
    conn().execScript(u"update prezziar set Taglia = 'M' where Id = 4;"
                      "insert into prezziar (Id, Codice, Descrizione, Taglia, Prezzo, Peso, Giacenza, Categoria_id, Iva_Id, "
                      " DaAggiornareWeb, annullato) values (5, 'PAN1', 'Pane grande', 'L', 4, 1, 2, 30, 2, 1, 0);"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(u"SELECT e.sku, e.type_id, v.value, k.value, "
                   "IFNULL((SELECT p.sku FROM catalog_product_super_link l JOIN catalog_product_relation r "
                   " ON r.parent_id = l.parent_id AND r.child_id = l.product_id JOIN catalog_product_entity p ON p.entity_id = l.parent_id "
                   " WHERE l.product_id = e.entity_id), '-'), "
                   "(SELECT count(*) FROM url_rewrite u WHERE u.entity_type = 'product' AND u.entity_id = e.entity_id) "
                   "FROM catalog_product_entity e JOIN catalog_product_entity_int v ON v.entity_id = e.entity_id AND v.attribute_id = 99 "
                   "JOIN catalog_product_entity_varchar k ON k.entity_id = e.entity_id AND k.attribute_id = 121 "
                   "WHERE e.sku LIKE 'PAN1%' ORDER BY 1"_qs),
              (QStringList{u"PAN1|configurable|4|pane|-|3"_qs, u"PAN1-L|simple|1|pan1-l|PAN1|0"_qs, u"PAN1-M|simple|1|pan1-m|PAN1|0"_qs}));
    EXPECT_EQ(shop(u"SELECT a.attribute_code FROM catalog_product_super_attribute s JOIN eav_attribute a USING (attribute_id) "
                   "JOIN catalog_product_entity e ON e.entity_id = s.product_id WHERE e.sku = 'PAN1'"_qs),
              (QStringList{u"size"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_entity e JOIN catalog_category_product c ON c.product_id = e.entity_id "
                   "JOIN cataloginventory_stock_item i ON i.product_id = e.entity_id AND i.is_in_stock = 1 WHERE e.sku LIKE 'PAN1%'"_qs),
              (QStringList{u"3"_qs}));
}

TEST_F(MagentoTest, EveryStoreViewHasTheAddressesAndTwoArticlesOfOneNameKeepOneEach)
{
    caricaCatalogo();
    shopAdmin(u"INSERT INTO store (store_id, code, website_id, group_id, name, sort_order, is_active) "
              "VALUES (2, 'italiano', 1, 1, 'Italiano', 1, 1)"_qs);
    conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
                "values (5, 'PAN2', 'Pàne', 3, 1, 0, 2, 1, 0)"_qs);
    const QString indirizzi = u"SELECT e.sku, k.value, GROUP_CONCAT(u.store_id ORDER BY u.store_id) FROM catalog_product_entity e "
                              "JOIN catalog_product_entity_varchar k ON k.entity_id = e.entity_id AND k.attribute_id = 121 "
                              "JOIN url_rewrite u ON u.entity_id = e.entity_id AND u.entity_type = 'product' AND u.request_path = CONCAT(k.value, '.html') "
                              "WHERE e.sku LIKE 'PAN%' GROUP BY 1, 2 ORDER BY 1"_qs;
    // "Pàne" makes the key "pane" too, which the first holds: the second is made unique.
    const QStringList attesi = {u"PAN1|pane|1,2"_qs, u"PAN2|pane-1|1,2"_qs};
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(shop(indirizzi), attesi);
    EXPECT_EQ(shop(u"SELECT store_id, count(*) FROM url_rewrite WHERE entity_type = 'category' GROUP BY 1"_qs),
              (QStringList{u"1|3"_qs, u"2|3"_qs}));
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(indirizzi), attesi);
}

// A new key skips a path another product's page holds (here the owner's redirect, which the shop
// keeps); a key the program chose stays the product's when another product's name frees a shorter one.
TEST_F(MagentoTest, ANewKeySkipsAPathAnotherProductHoldsAndAChosenKeyStays)
{
    caricaCatalogo();
    conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
                "values (5, 'PAN2', 'Pàne', 3, 1, 0, 2, 1, 0)"_qs);
    shopAdmin(u"INSERT INTO url_rewrite (entity_type, entity_id, request_path, target_path, redirect_type, store_id, is_autogenerated) "
              "VALUES ('product', 999, 'pane-1.html', 'pagnotta.html', 301, 1, 0)"_qs);
    const QString pagine = u"SELECT e.sku, k.value, (SELECT GROUP_CONCAT(u.entity_id) FROM url_rewrite u WHERE u.store_id = 1 "
                           "AND u.request_path = CONCAT(k.value, '.html')) FROM catalog_product_entity e "
                           "JOIN catalog_product_entity_varchar k ON k.entity_id = e.entity_id AND k.attribute_id = 121 "
                           "WHERE e.sku LIKE 'PAN%' ORDER BY 1"_qs;
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const QStringList id = shop(u"SELECT entity_id FROM catalog_product_entity WHERE sku LIKE 'PAN%' ORDER BY sku"_qs);
    ASSERT_EQ(id.size(), 2);
    EXPECT_EQ(shop(pagine), (QStringList{u"PAN1|pane|"_qs + id[0], u"PAN2|pane-2|"_qs + id[1]}));
    EXPECT_EQ(shop(u"SELECT entity_id, target_path FROM url_rewrite WHERE request_path = 'pane-1.html'"_qs), (QStringList{u"999|pagnotta.html"_qs}));
    conn().exec(u"update prezziar set Descrizione = 'Pane nero' where Id = 4"_qs);
    for (int giro = 0; giro < 2; ++giro) {
        avvia();
        ASSERT_TRUE(trasferisci(false));
        EXPECT_EQ(shop(pagine), (QStringList{u"PAN1|pane-nero|"_qs + id[0], u"PAN2|pane-2|"_qs + id[1]})) << giro;
    }
}

TEST_F(MagentoTest, AChangedPictureLeavesTheProductOneGalleryValue)
{
    caricaCatalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const QString foto = QDir(cartella.path()).filePath(u"Libro02.JPG"_qs);
    QFile f(foto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    f.close();
    conn().exec(u"update prezziar set Immagine = ? where Id = 3"_qs, {foto});
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(u"SELECT g.value, (SELECT count(*) FROM catalog_product_entity_media_gallery_value_to_entity t "
                   " WHERE t.value_id = g.value_id AND t.entity_id = v.entity_id) "
                   "FROM catalog_product_entity_media_gallery_value v JOIN catalog_product_entity_media_gallery g USING (value_id) "
                   "JOIN catalog_product_entity e ON e.entity_id = v.entity_id WHERE e.sku = 'LIB1'"_qs),
              (QStringList{u"l/i/libro02.jpg|1"_qs}));
    // The old entry goes too, not left behind unlinked for both resets to miss.
    EXPECT_EQ(shop(u"SELECT value FROM catalog_product_entity_media_gallery"_qs), (QStringList{u"l/i/libro02.jpg"_qs}));
}

TEST_F(MagentoTest, UrlKeysAreTheOnesTheShopsAdminMakesOnSave)
{
    caricaCatalogo();
    conn().execScript(u"update prezziar set Descrizione = 'Libro d''autore: città e perché' where Id = 3;"
                      "update prezziar set Descrizione = 'Tazza sorriso 😀' where Id = 4;"
                      "update PrezziarCategorie set Descrizione = 'Città & Co.' where Id = 40;"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const QString chiavi = u"SELECT e.sku, k.value, (SELECT GROUP_CONCAT(u.request_path ORDER BY u.request_path) FROM url_rewrite u "
                           " WHERE u.entity_type = 'product' AND u.entity_id = e.entity_id) FROM catalog_product_entity e "
                           "JOIN catalog_product_entity_varchar k ON k.entity_id = e.entity_id AND k.attribute_id = 121 "
                           "WHERE e.sku IN ('LIB1', 'PAN1') ORDER BY 1"_qs;
    const QStringList attese = {u"LIB1|libro-d-autore-citta-e-perche|citta-co/libro-d-autore-citta-e-perche.html,"
                                "libro-d-autore-citta-e-perche.html"_qs,
                                u"PAN1|tazza-sorriso|citta-co/capispalla/tazza-sorriso.html,citta-co/tazza-sorriso.html,"
                                "tazza-sorriso.html"_qs};
    EXPECT_EQ(shop(chiavi), attese);
    EXPECT_EQ(shop(u"SELECT k.value FROM catalog_category_entity_varchar k JOIN catalog_category_entity_varchar n "
                   "ON n.entity_id = k.entity_id AND n.attribute_id = 45 AND n.value = 'Città & Co.' WHERE k.attribute_id = 119"_qs),
              (QStringList{u"citta-co"_qs}));
    // A second run finds the keys it wrote and keeps them.
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(chiavi), attese);
}

TEST_F(MagentoTest, ZeroStockCountsCodesOfAnyLetterCaseAsOneGroup)
{
    conn().execScript(u"update Opzioni set GestioneTaglieColori = 1;"
                      "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria');"
                      "insert into Taglie (Id, Descrizione) values (1, 'M'), (2, 'L');"
                      "insert into prezziar (Id, Codice, Descrizione, Taglia, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
                      " annullato) values (1, 'CAL1', 'Calza', 'M', 5, 3, 0, 1, 1, 0), (2, 'cal1', 'Calza', 'L', 5, 2, 0, 1, 1, 0);"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    shopAdmin(u"UPDATE indexer_state SET status = 'valid'"_qs);
    conn().exec(u"update prezziar set Giacenza = 0 where Id = 1"_qs);
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Prodotti disattivati: 1", bv::mbOK}}));
    EXPECT_EQ(shop(u"SELECT e.sku, i.value FROM catalog_product_entity e JOIN catalog_product_entity_int i "
                   "ON i.entity_id = e.entity_id AND i.attribute_id = 97 ORDER BY 1"_qs),
              (QStringList{u"CAL1|1"_qs, u"cal1-L|1"_qs, u"CAL1-M|2"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status = 'invalid'"_qs), (QStringList{u"8"_qs}));
}

// The jacket's sizes differ in texts, price, weight and promotion: its configurable product shows
// one value of each, whichever size's turn writes it (the lowest price and promotion, the heaviest
// weight, the first row's texts), the listing the lowest and highest price they sell at; each size
// keeps its own.
// Every size of a code moved to another code: the configurable product left without variants is out
// of stock and no longer listed under their sizes and colours; the other code sells them all. An
// unchanged run writes nothing.
TEST_F(MagentoTest, AConfigurableProductWhoseSizesAllMovedIsOutOfStock)
{
    conn().execScript(
        u"update Opzioni set GestioneTaglieColori = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
        "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M');"
        "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680);"
        "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
        "values (1, 'CAM1', 'Camicia', 'S', 'Blu', 30, 1, 5, 1, 1, 0), (2, 'CAM1', 'Camicia', 'M', 'Blu', 32, 2, 5, 1, 1, 0),"
        " (3, 'MAG2', 'Maglia', 'S', 'Rosso', 40, 3, 5, 1, 1, 0), (4, 'MAG2', 'Maglia', 'M', 'Rosso', 44, 4, 5, 1, 1, 0);"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    // Each configurable product: its stock, its listing's range, its variants and the values the
    // shop's filters list it under.
    const QString padri =
        u"SELECT e.sku, (SELECT CONCAT(s.is_in_stock, ' ', t.stock_status) FROM cataloginventory_stock_item s JOIN cataloginventory_stock_status t "
        " ON t.product_id = s.product_id WHERE s.product_id = e.entity_id), %1, (SELECT CONCAT(min_price, ' ', max_price) "
        " FROM catalog_product_index_price WHERE entity_id = e.entity_id AND customer_group_id = 0), "
        " (SELECT IFNULL(GROUP_CONCAT(f.sku ORDER BY f.sku), '-') FROM catalog_product_super_link l JOIN catalog_product_entity f "
        "  ON f.entity_id = l.product_id WHERE l.parent_id = e.entity_id), "
        " (SELECT count(*) FROM catalog_product_index_eav WHERE entity_id = e.entity_id) "
        "FROM catalog_product_entity e WHERE e.type_id = 'configurable' ORDER BY 1"_qs.arg(valore("int", "quantity_and_stock_status"));
    EXPECT_EQ(shop(padri).join(u'\n').toStdString(), "CAM1|1 1|1|30.0000 32.0000|CAM1-Blu-M,CAM1-Blu-S|3\n"
                                                      "MAG2|1 1|1|40.0000 44.0000|MAG2-Rosso-M,MAG2-Rosso-S|3");

    // CAM1, whose code no row has any more, goes off sale and is named.
    conn().exec(u"update prezziar set Codice = 'MAG2' where Codice = 'CAM1'"_qs);
    avvia();
    m_daVenire = u"nessuna riga dell'archivio per il web ha più il loro codice: CAM1."_qs.toUtf8();
    ASSERT_TRUE(trasferisci(false));
    m_daVenire.clear();
    EXPECT_EQ(shop(padri).join(u'\n').toStdString(), "CAM1|0 0|0|30.0000 32.0000|-|0\n"
                                                      "MAG2|1 1|1|30.0000 44.0000|MAG2-Blu-M,MAG2-Blu-S,MAG2-Rosso-M,MAG2-Rosso-S|4");
    avvia();
    EXPECT_EQ(scritture([&] { EXPECT_TRUE(trasferisci(false)); }).join(u'\n').toStdString(), "");
}

TEST_F(MagentoTest, ASecondRunOverAnUnchangedArchiveWritesNothing)
{
    caricaCatalogo();
    conn().execScript(u"update prezziar set Prezzo = 110, Peso = 1.5 where Id = 2;"
                      "insert into Promozioni (Articolo_ID, Prezzo, DataInizio, DataFine, Attivo) values "
                      " (2, 95, date('now', '-1 day') || ' 00:00:00', date('now', '+1 day') || ' 00:00:00', 1);"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(shop(u"SELECT e.sku, %1, %2, %3, %4, (SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(' ', price, final_price, min_price, max_price)) "
                   " FROM catalog_product_index_price WHERE entity_id = e.entity_id) FROM catalog_product_entity e "
                   "WHERE e.sku LIKE 'GIA1%' ORDER BY 1"_qs
                       .arg(valore("varchar", "name"), valore("decimal", "price"), valore("decimal", "special_price"), valore("decimal", "weight"))),
              (QStringList{u"GIA1|Giacca vento|100.0000|95.0000|1.5000|100.0000 95.0000 95.0000 100.0000"_qs,
                           u"GIA1-Blu-L|GIA1-Blu-L|110.0000|95.0000|1.5000|110.0000 95.0000 95.0000 95.0000"_qs,
                           u"GIA1-Rosso-M|GIA1-Rosso-M|100.0000|-|1.2000|100.0000 100.0000 100.0000 100.0000"_qs}));
    shopAdmin(u"UPDATE indexer_state SET status = 'valid'"_qs);
    const QString righe = u"SELECT (SELECT GROUP_CONCAT(CONCAT(sku, ' ', updated_at) ORDER BY entity_id) FROM catalog_product_entity), "
                          "(SELECT GROUP_CONCAT(url_rewrite_id ORDER BY url_rewrite_id) FROM url_rewrite), "
                          "(SELECT count(*) FROM indexer_state WHERE status = 'valid')"_qs;
    const QStringList prima = shop(righe);
    QTest::qWait(1100);
    avvia();
    EXPECT_EQ(scritture([&] { EXPECT_TRUE(trasferisci(false)); }).join(u'\n').toStdString(), "");
    EXPECT_EQ(shop(righe).join(u'\n').toStdString(), prima.join(u'\n').toStdString());
    // A changed price is written, and only that product's turn marks the indexers.
    conn().exec(u"update prezziar set Prezzo = 3 where Id = 4"_qs);
    avvia();
    EXPECT_FALSE(scritture([&] { EXPECT_TRUE(trasferisci(false)); }).isEmpty());
    EXPECT_EQ(shop(u"SELECT e.sku FROM catalog_product_entity e WHERE e.updated_at > NOW() - INTERVAL 1 SECOND"_qs), (QStringList{u"PAN1"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status = 'invalid'"_qs), (QStringList{u"8"_qs}));
}

// An article with a standing discount, alone and as a size; a size in two rows (two barcodes); a row
// without size beside the sized ones; a size withdrawn: the storefront sells each size once, at the
// price the archive sells it at, and no longer the withdrawn one. An unchanged run writes and marks
// nothing.
TEST_F(MagentoTest, EachSizeSellsOnceAtItsDiscountedPriceAndAWithdrawnSizeNoLonger)
{
    conn().execScript(
        u"update Opzioni set GestioneTaglieColori = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
        "insert into Taglie (Id, Descrizione) values (1, 'M'), (2, 'L'), (3, 'XL');"
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Prezzo, Sconto, PrezzoCompleto, Giacenza, Categoria_id, Iva_Id, "
        " DaAggiornareWeb, annullato) values "
        " (1, 'SCO1', '', 'Sciarpa', '', 50, 20, 48.8, 3, 5, 1, 1, 0),"
        " (10, 'MAG1', '810', 'Maglia', 'M', 39.9, 0, 48.68, 2, 5, 1, 1, 0),"
        " (11, 'MAG1', '811', 'Maglia', 'M', 44.9, 0, 54.78, 3, 5, 1, 1, 0),"
        " (12, 'MAG1', '812', 'Maglia', 'L', 50, 20, 48.8, 1, 5, 1, 1, 0),"
        " (13, 'MAG1', '813', 'Maglia senza taglia', '', 49.9, 0, 60.88, 1, 5, 1, 1, 0),"
        " (14, 'MAG1', '814', 'Maglia', 'XL', 60, 0, 73.2, 4, 5, 1, 1, 0);"_qs);
    // "Aggiorna Articoli" to its closing message, which it returns.
    auto trasferisciLeggendo = [&](bool anagrafiche) {
        avvia();
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(u"Sei sicuro di voler aggiornare"_qs, bv::mbYes);
        dialoghi.expectMessage(u"Marche, Fornitori"_qs, anagrafiche ? bv::mbYes : bv::mbNo);
        dialoghi.expectMessage(u"Aggiornamento effettuato"_qs, bv::mbOK);
        QTest::mouseClick(shopsync::Form2->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        return dialoghi.messages().empty() ? QString() : dialoghi.messages().back().text;
    };
    // Each product as the storefront sells it: its price, its status, its stock, and the price
    // index's price, final, lowest and highest.
    const QString vetrina = u"SELECT e.sku, %1, %2, IFNULL((SELECT CONCAT(qty, ' ', is_in_stock) FROM cataloginventory_stock_item "
                            "WHERE product_id = e.entity_id), '-'), (SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(' ', price, final_price, "
                            "min_price, max_price)) FROM catalog_product_index_price WHERE entity_id = e.entity_id) "
                            "FROM catalog_product_entity e ORDER BY 1"_qs.arg(valore("decimal", "price"), valore("int", "status"));
    auto senzaScritture = [&] {
        shopAdmin(u"UPDATE indexer_state SET status = 'valid'"_qs);
        const QStringList prima = shop(vetrina);
        EXPECT_EQ(scritture([&] { trasferisciLeggendo(false); }).join(u'\n').toStdString(), "");
        EXPECT_EQ(shop(vetrina), prima);
        EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status = 'invalid'"_qs), (QStringList{u"0"_qs}));
    };

    const QString fine = trasferisciLeggendo(true);
    EXPECT_TRUE(fine.contains(u"MAG1 taglia M: 2 righe, nel negozio una sola scelta con la giacenza di tutte (5) e il prezzo della prima (48,68 €)"_qs))
        << qPrintable(fine);
    EXPECT_TRUE(fine.contains(u"Articolo MAG1 «Maglia senza taglia» (813) non trasferito: è senza taglia"_qs)) << qPrintable(fine);
    // The discount taken off; M once, at its first row's price with the stock of both; no variant
    // without its size.
    EXPECT_EQ(shop(vetrina), (QStringList{u"MAG1|39.9000|1|0.0000 1|39.9000 39.9000 39.9000 60.0000"_qs,
                                          u"MAG1-L|40.0000|1|1.0000 1|40.0000 40.0000 40.0000 40.0000"_qs,
                                          u"MAG1-M|39.9000|1|5.0000 1|39.9000 39.9000 39.9000 39.9000"_qs,
                                          u"MAG1-XL|60.0000|1|4.0000 1|60.0000 60.0000 60.0000 60.0000"_qs,
                                          u"SCO1|40.0000|1|3.0000 1|40.0000 40.0000 40.0000 40.0000"_qs}));
    senzaScritture();

    // XL withdrawn: its variant is no longer sold; the configurable product's highest price follows.
    conn().exec(u"update prezziar set annullato = 1 where Id = 14"_qs);
    EXPECT_TRUE(trasferisciLeggendo(false).contains(u"Varianti tolte dalla vendita nel negozio"_qs));
    EXPECT_EQ(shop(vetrina).filter(QRegularExpression(u"^MAG1(-XL)?\\|"_qs)),
              (QStringList{u"MAG1|39.9000|1|0.0000 1|39.9000 39.9000 39.9000 40.0000"_qs,
                           u"MAG1-XL|60.0000|2|0.0000 0|60.0000 60.0000 60.0000 60.0000"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status = 'invalid'"_qs), (QStringList{u"8"_qs}));
    senzaScritture();
    // Back on the web, it sells again.
    conn().exec(u"update prezziar set annullato = 0 where Id = 14"_qs);
    trasferisciLeggendo(false);
    EXPECT_EQ(shop(vetrina).filter(QRegularExpression(u"^MAG1-XL\\|"_qs)), (QStringList{u"MAG1-XL|60.0000|1|4.0000 1|60.0000 60.0000 60.0000 60.0000"_qs}));
}

// A row's colour corrected, then its old colour entered again as a new row: the variant's sku
// follows its colour, the new row is a product of its own, and no two products share a sku, nor a
// stock row. A promotion without an end is not sold, and named. An unchanged run writes nothing.
TEST_F(MagentoTest, AVariantsSkuFollowsItsColourAndTwoProductsNeverShareOne)
{
    conn().execScript(
        u"update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
        "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M');"
        "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Blu', 16711680), (2, 'Verde', 65280);"
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, Giacenza, Categoria_id, Iva_Id, "
        " DaAggiornareWeb, annullato) values "
        " (1, 'POLO1', '801', 'Polo', 'S', 'Blu', 32.7049, 39.9, 3, 5, 1, 1, 0),"
        " (2, 'POLO1', '802', 'Polo', 'M', 'Blu', 36.8033, 44.9, 2, 5, 1, 1, 0);"
        "insert into Promozioni (Articolo_ID, Prezzo, DataInizio, DataFine, Attivo) values "
        " (2, 30, date('now', '-1 day') || ' 00:00:00', null, 1);"_qs);
    auto trasferisciLeggendo = [&](bool anagrafiche) {
        avvia();
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(u"Sei sicuro di voler aggiornare"_qs, bv::mbYes);
        dialoghi.expectMessage(u"Marche, Fornitori"_qs, anagrafiche ? bv::mbYes : bv::mbNo);
        dialoghi.expectMessage(u"Aggiornamento effettuato"_qs, bv::mbOK);
        QTest::mouseClick(shopsync::Form2->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        return dialoghi.messages().empty() ? QString() : dialoghi.messages().back().text;
    };
    // Each simple product as the storefront sells it, by its article: sku, price, special price,
    // stock and the default source's quantity of its sku.
    const QString vetrina =
        u"SELECT i.value, e.sku, %1, %2, (SELECT qty FROM cataloginventory_stock_item WHERE product_id = e.entity_id), "
        "IFNULL((SELECT quantity FROM inventory_source_item s WHERE s.sku = e.sku AND s.source_code = 'default'), '-') "
        "FROM catalog_product_entity e JOIN catalog_product_entity_int i ON i.entity_id = e.entity_id AND i.store_id = 0 "
        "JOIN eav_attribute a ON a.attribute_id = i.attribute_id AND a.attribute_code = 'Brenvolt_id' WHERE e.type_id <> 'configurable' "
        "ORDER BY 1"_qs
            .arg(valore("decimal", "price"), valore("decimal", "special_price"));
    const QString doppi = u"SELECT sku FROM catalog_product_entity GROUP BY sku HAVING count(*) > 1 "
                          "UNION ALL SELECT sku FROM inventory_source_item GROUP BY sku HAVING count(*) > 1 "
                          "UNION ALL SELECT s.sku FROM inventory_source_item s WHERE NOT EXISTS "
                          "(SELECT 1 FROM catalog_product_entity e WHERE e.sku = s.sku)"_qs;
    const auto vista = [&] { return shop(vetrina).join(u"; "_qs).toStdString(); };
    const auto elenco = [](const QStringList& righe) { return righe.join(u"; "_qs).toStdString(); };
    const QString senzaFine = u"Promozione di POLO1 «Polo» taglia M colore Blu non inviata: non ha una data di fine"_qs;

    EXPECT_TRUE(trasferisciLeggendo(true).contains(senzaFine));
    EXPECT_EQ(vista(), elenco({u"1|POLO1-Blu-S|32.7049|-|3.0000|3.0000"_qs, u"2|POLO1-Blu-M|36.8033|-|2.0000|2.0000"_qs}));
    const QStringList entita = shop(u"SELECT entity_id FROM catalog_product_entity ORDER BY 1"_qs);

    // S Blu corrected to Verde: the same product, its sku and stock row following it.
    conn().exec(u"update prezziar set Colore = 'Verde' where Id = 1"_qs);
    EXPECT_TRUE(trasferisciLeggendo(false).contains(senzaFine));
    EXPECT_EQ(vista(), elenco({u"1|POLO1-Verde-S|32.7049|-|3.0000|3.0000"_qs, u"2|POLO1-Blu-M|36.8033|-|2.0000|2.0000"_qs}));
    EXPECT_EQ(shop(u"SELECT entity_id FROM catalog_product_entity ORDER BY 1"_qs), entita);
    EXPECT_EQ(shop(doppi), QStringList{});

    // S Blu entered again: a product of its own beside S Verde.
    conn().exec(u"insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, Giacenza, Categoria_id, "
                "Iva_Id, DaAggiornareWeb, annullato) values (3, 'POLO1', '803', 'Polo', 'S', 'Blu', 32.7049, 39.9, 5, 5, 1, 1, 0)"_qs);
    trasferisciLeggendo(false);
    EXPECT_EQ(vista(), elenco({u"1|POLO1-Verde-S|32.7049|-|3.0000|3.0000"_qs, u"2|POLO1-Blu-M|36.8033|-|2.0000|2.0000"_qs,
                                          u"3|POLO1-Blu-S|32.7049|-|5.0000|5.0000"_qs}));
    EXPECT_EQ(shop(doppi), QStringList{});

    // S Verde withdrawn and S Blu corrected to Verde: the withdrawn product keeps its sku, the
    // corrected one takes another.
    conn().execScript(u"update prezziar set annullato = 1 where Id = 1; update prezziar set Colore = 'Verde' where Id = 3"_qs);
    trasferisciLeggendo(false);
    EXPECT_EQ(vista(), elenco({u"1|POLO1-Verde-S|32.7049|-|0.0000|0.0000"_qs, u"2|POLO1-Blu-M|36.8033|-|2.0000|2.0000"_qs,
                                          u"3|POLO1-Verde-S-3|32.7049|-|5.0000|5.0000"_qs}));
    EXPECT_EQ(shop(doppi), QStringList{});

    // Nothing changed: nothing written, no indexer marked.
    shopAdmin(u"UPDATE indexer_state SET status = 'valid'"_qs);
    EXPECT_EQ(scritture([&] { trasferisciLeggendo(false); }).join(u'\n').toStdString(), "");
    EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status = 'invalid'"_qs), (QStringList{u"0"_qs}));
}

// Another workstation adds a category with its article, a VAT rate an article moves to and a size of
// a code while this one's transfer window is open: each reaches the shop with the article.
TEST_F(MagentoTest, AnotherWorkstationsRegistriesJustBeforeTheTransferGoWithTheirArticles)
{
    caricaCatalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    avvia();
    ASSERT_TRUE(avantiEAggiorna(
        [&] {
            conn().execScript(u"insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (50, 'Novità', 0, 1);"
                              "insert into Iva (Id, Iva, Descrizione) values (4, 5, 'Ridotta 5%');"
                              "insert into Taglie (Id, Descrizione) values (3, 'XL');"
                              "update prezziar set Iva_Id = 4 where Id = 4;"
                              "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, categoria, "
                              " Iva_Id, DaAggiornareWeb, annullato) values "
                              " (5, 'NUOVO2', 'Tazza nuova', '', '', 8, 3, 50, 'Novità', 1, 1, 0),"
                              " (6, 'GIA1', 'Giacca vento XL', 'XL', 'Blu', 100, 1, 5, 'Giacche Invernali ', 1, 1, 0);"_qs);
        },
        {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbYes}, {m_daVenire.constData(), bv::mbOK}}));
    // Each in its category, taxed at its rate and, the new size, one a customer chooses on its
    // configurable product.
    EXPECT_EQ(shop(prodotti()).filter(QRegularExpression(u"^(NUOVO2|PAN1|GIA1-Blu-XL)\\|"_qs)),
              (QStringList{u"GIA1-Blu-XL|simple|GIA1-Blu-XL|100.0000|-|-|-|1|1|1.0000|Ordinaria 22%|Giacche Invernali "_qs,
                           u"NUOVO2|simple|Tazza nuova|8.0000|-|-|-|1|4|3.0000|Ordinaria 22%|Novità"_qs,
                           u"PAN1|simple|Pane|2.5000|-|-|-|1|4|1.5000|Ridotta 5%|Capispalla"_qs}));
    EXPECT_EQ(shop(u"SELECT n.value, IFNULL(p.value, '-') FROM catalog_category_entity e JOIN catalog_category_entity_varchar n "
                   "ON n.entity_id = e.entity_id AND n.attribute_id = 45 LEFT JOIN catalog_category_entity_varchar p "
                   "ON p.entity_id = e.parent_id AND p.attribute_id = 45 JOIN catalog_category_entity_int m ON m.entity_id = e.entity_id "
                   "AND m.value = 50 JOIN eav_attribute a ON a.attribute_id = m.attribute_id AND a.attribute_code = 'brenvolt_id' "
                   "AND a.entity_type_id = 3"_qs),
              (QStringList{u"Novità|Default Category"_qs}));
    EXPECT_EQ(shop(u"SELECT r.rate, t.customer_tax_class_id FROM tax_calculation t JOIN tax_class c ON c.class_id = t.product_tax_class_id "
                   "JOIN tax_calculation_rate r USING (tax_calculation_rate_id) WHERE c.class_name = 'Ridotta 5%'"_qs),
              (QStringList{u"5.0000|3"_qs}));
    EXPECT_EQ(shop(u"SELECT p.sku, v.value FROM catalog_product_super_link l JOIN catalog_product_entity p ON p.entity_id = l.parent_id "
                   "JOIN catalog_product_entity c ON c.entity_id = l.product_id AND c.sku = 'GIA1-Blu-XL' "
                   "JOIN eav_attribute a ON a.attribute_code = 'size' AND a.entity_type_id = 4 "
                   "JOIN catalog_product_entity_int i ON i.entity_id = c.entity_id AND i.attribute_id = a.attribute_id "
                   "JOIN eav_attribute_option_value v ON v.option_id = i.value "
                   "JOIN catalog_product_super_attribute s ON s.product_id = p.entity_id AND s.attribute_id = a.attribute_id"_qs),
              (QStringList{u"GIA1|XL"_qs}));
}

// Without the registries, an article whose category, VAT rate or size the shop lacks is not sent
// half: it is named, and so are the ones after it that were not sent.
TEST_F(MagentoTest, AnArticleWhoseRegistryTheShopLacksIsRefusedAndNamed)
{
    caricaCatalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const struct {
        const char* cambio;
        const char* messaggio;
    } casi[] = {
        {"insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (50, 'Novità', 0, 1);"
         "update prezziar set Categoria_id = 50, categoria = 'Novità' where Id = 3",
         "Articolo LIB1 «Libro d'arte» non trasferito.\nLa categoria «Novità» non è nel negozio: segnarla per il web e aggiornare "
         "le anagrafiche con gli articoli.\nNon trasferiti neanche gli articoli successivi (1): PAN1 «Pane»."},
        {"insert into Iva (Id, Iva, Descrizione) values (4, 5, 'Ridotta 5%'); update prezziar set Iva_Id = 4 where Id = 3",
         "Articolo LIB1 «Libro d'arte» non trasferito.\nL'aliquota IVA «Ridotta 5%» non è nel negozio: aggiornare le anagrafiche con "
         "gli articoli.\nNon trasferiti neanche gli articoli successivi (1): PAN1 «Pane»."},
        {"insert into Taglie (Id, Descrizione) values (3, 'XL'); update prezziar set Taglia = 'XL' where Id = 3",
         "Articolo LIB1 «Libro d'arte» non trasferito.\nLa taglia «XL» non è nel negozio: aggiornare le anagrafiche con gli "
         "articoli.\nNon trasferiti neanche gli articoli successivi (1): PAN1 «Pane»."},
    };
    for (const auto& caso : casi) {
        conn().execScript(QString::fromUtf8(caso.cambio) + u"; update prezziar set Prezzo = Prezzo + 1"_qs);
        avvia();
        ASSERT_TRUE(avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbNo},
                                            {caso.messaggio, bv::mbOK}}))
            << caso.messaggio;
        // The jackets before it have their new price; the book and the bread after it keep theirs.
        EXPECT_EQ(shop(u"SELECT e.sku, %1 FROM catalog_product_entity e WHERE e.sku IN ('GIA1-Rosso-M', 'LIB1', 'PAN1') ORDER BY 1"_qs
                           .arg(valore("decimal", "price"))),
                  (QStringList{u"GIA1-Rosso-M|101.0000"_qs, u"LIB1|12.5000"_qs, u"PAN1|2.5000"_qs}))
            << caso.messaggio;
        conn().execScript(u"update prezziar set Prezzo = Prezzo - 1; update prezziar set Categoria_id = 40, categoria = 'Uomo', "
                          "Iva_Id = 3, Taglia = '' where Id = 3"_qs);
    }
}

// The shop refuses an article's quantity: the article is named by its code and description, and
// so are the ones after it, which were not sent.
TEST_F(MagentoTest, ARefusedArticleIsNamedWithTheOnesNotSentAfterIt)
{
    caricaCatalogo();
    conn().exec(u"update prezziar set Giacenza = 1e12 where Id = 3"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbYes},
                                        {"Articolo LIB1 «Libro d'arte» non trasferito.\nQuery di inserimento quantità articolo Fallita; "
                                         "Errore:Out of range value for column 'qty' at row 1\nNon trasferiti neanche gli articoli "
                                         "successivi (1): PAN1 «Pane».", bv::mbOK}}));
    EXPECT_EQ(shop(u"SELECT sku FROM catalog_product_entity ORDER BY 1"_qs),
              (QStringList{u"GIA1"_qs, u"GIA1-Blu-L"_qs, u"GIA1-Rosso-M"_qs}));
}

// "Annulla" stops a long transfer between two of its batches: the message counts the articles the
// shop holds, whole, and the next run sends the rest.
TEST_F(MagentoTest, AnnullaStopsALongTransferSayingHowManyArticlesTheShopHolds)
{
    conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria');"
                      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                      "insert into prezziar (Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
                      "select 'ART' || i, 'Articolo ' || i, 10, 1, 0, 1, 1, 0 from n;"_qs);
    avvia();
    auto contesto = std::make_unique<QObject>();
    QObject::connect(Form2->avanzamento->ProgressBar1, &QProgressBar::valueChanged, contesto.get(), [](int v) {
        if (v == 1) QTest::mouseClick(Form2->avanzamento->btnAnnulla, Qt::LeftButton);
    });
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(u"Sei sicuro"_qs, bv::mbYes);
    dialoghi.expectMessage(u"Marche, Fornitori"_qs, bv::mbYes);
    dialoghi.expectMessage(u"Trasferimento annullato: "_qs);
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(dialoghi.done());
    const QString interi = u"SELECT count(*) FROM catalog_product_entity e WHERE EXISTS (SELECT 1 FROM cataloginventory_stock_item s "
                           "WHERE s.product_id = e.entity_id) AND EXISTS (SELECT 1 FROM url_rewrite u WHERE u.entity_id = e.entity_id "
                           "AND u.entity_type = 'product')"_qs;
    const int trasferiti = shop(u"SELECT count(*) FROM catalog_product_entity"_qs).value(0).toInt();
    EXPECT_GT(trasferiti, 0);
    EXPECT_LT(trasferiti, 600);
    EXPECT_EQ(shop(interi), QStringList{QString::number(trasferiti)});
    EXPECT_EQ(dialoghi.messages().back().text, u"Trasferimento annullato: %1 articoli trasferiti."_qs.arg(trasferiti));
    EXPECT_EQ(Form2->avanzamento->testo(), u"%1 di 600"_qs.arg(trasferiti));

    contesto.reset();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(interi), QStringList{u"600"_qs});
}

// The line goes mute once the last batch's COMMIT has reached the shop: the run is told as lost, the
// articles of that batch as perhaps in the shop. The next run finds nothing to write and calls the
// shop up to date: its storefront must then show what the catalogue holds, so the indexers were
// marked with the rows, as the shop's cron reads them (invalid state for those updated on save, the
// change-log past the version it has indexed for the price indexer on schedule, which stays valid).
// New products, and new prices of products in the shop.
TEST_F(MagentoTest, WhatReachedTheCatalogueBeforeALostLineReachesTheStorefront)
{
    conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria');"
                      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
                      "insert into prezziar (Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
                      "select printf('ART%03d', i), printf('Articolo %03d', i), 10, 1, 0, 1, 1, 0 from n;"_qs);
    shopAdmin(u"INSERT INTO mview_state (view_id, mode, status, version_id) VALUES ('catalog_product_price', 'enabled', 'idle', 0);"
              "CREATE TABLE catalog_product_price_cl (version_id int(10) unsigned NOT NULL AUTO_INCREMENT, "
              " entity_id int(10) unsigned NOT NULL DEFAULT 0, PRIMARY KEY (version_id)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3"_qs);
    // The storefront as the shop's cron leaves it: every indexer built, the change-log indexed.
    const auto indicizzato = [this] {
        shopAdmin(u"UPDATE indexer_state SET status = 'valid';"
                  "UPDATE mview_state SET version_id = (SELECT IFNULL(MAX(version_id), 0) FROM catalog_product_price_cl)"_qs);
    };
    const QString daIndicizzare = u"SELECT (SELECT count(*) FROM indexer_state WHERE status = 'invalid' AND indexer_id IN "
                                  " ('catalog_product_price', 'catalog_category_product', 'catalogsearch_fulltext')), "
                                  "(SELECT count(DISTINCT l.entity_id) FROM catalog_product_price_cl l JOIN mview_state m "
                                  " ON m.view_id = 'catalog_product_price' WHERE l.version_id > m.version_id)"_qs;
    const struct {
        const char* caso;
        const char* modifica;  // before the run cut short; none: the articles are new to the shop
    } casi[] = {{"nuovi", nullptr}, {"prezzi", "update prezziar set Prezzo = 12.5"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        conn().exec(u"update Ditta set PortaDbOnline = ?"_qs, {QString::number(server().port())});
        if (caso.modifica) {
            avvia();
            ASSERT_TRUE(trasferisci(true));
            conn().exec(QString::fromUtf8(caso.modifica));
        }
        indicizzato();
        LineaMuta linea(server().port());
        ASSERT_GT(linea.porta(), 0);
        conn().exec(u"update Ditta set PortaDbOnline = ?"_qs, {QString::number(linea.porta())});
        avvia();
        ConnessioneMySql::impostaAttese({std::chrono::seconds(2), std::chrono::seconds(2)});
        bool righe = false;
        ConnessioneMySql::osservaIstruzioni([&](const QByteArray& q) {
            if (q.contains("catalog_product_entity_decimal")) righe = true;
            if (righe && q == "COMMIT") linea.taciRisposte();
        });
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(u"Sei sicuro"_qs, bv::mbYes);
        dialoghi.expectMessage(u"Marche, Fornitori"_qs, bv::mbYes);
        dialoghi.expectMessage(u"La connessione al database del negozio si è interrotta"_qs);
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
        ConnessioneMySql::osservaIstruzioni({});
        ConnessioneMySql::impostaAttese({});
        ASSERT_TRUE(dialoghi.done());
        EXPECT_TRUE(dialoghi.messages().back().text.endsWith(
            u"\nTrasferimento fermato all'articolo ART001 «Articolo 001»: la linea si è interrotta mentre il negozio registrava "
            "quello e i successivi fino all'articolo ART020 «Articolo 020» (20 in tutto), che quindi possono essere già nel negozio; "
            "il prossimo aggiornamento li completa."_qs))
            << qPrintable(dialoghi.messages().back().text);

        linea.riprendi();
        ASSERT_TRUE(trasferisci(true));
        EXPECT_EQ(shop(u"SELECT count(*), min(p.value) FROM catalog_product_entity e JOIN catalog_product_entity_decimal p "
                       "ON p.entity_id = e.entity_id AND p.attribute_id = 77"_qs),
                  (QStringList{caso.modifica ? u"20|12.5000"_qs : u"20|10.0000"_qs}));
        EXPECT_EQ(shop(daIndicizzare), QStringList{u"2|20"_qs});
    }
}

// A statement the shop refuses halfway through a long transfer: every article before the refused
// one is in the shop whole, the refused one and those after it not at all, and the message names them.
TEST_F(MagentoTest, ARefusalInALongTransferKeepsEveryArticleBeforeItWhole)
{
    conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria');"
                      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                      "insert into prezziar (Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
                      "select printf('ART%03d', i), printf('Articolo %03d', i), 10, 1, 0, 1, 1, 0 from n;"_qs);
    shopAdmin(u"CREATE TRIGGER rifiuta BEFORE INSERT ON catalog_product_entity_varchar FOR EACH ROW "
              "IF NEW.value = 'Articolo 400' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nome rifiutato'; END IF"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbYes},
                                        {"Articolo ART400 «Articolo 400» non trasferito.\nQuery di inserimento Nome articolo Fallita; "
                                         "Errore:nome rifiutato\nNon trasferiti neanche gli articoli successivi (200): ART401 «Articolo 401», "
                                         "ART402 «Articolo 402»", bv::mbOK}}));
    EXPECT_EQ(shop(u"SELECT count(*), max(CAST(SUBSTRING(sku, 4) AS UNSIGNED)) FROM catalog_product_entity"_qs), QStringList{u"399|399"_qs});
    EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_entity e WHERE NOT EXISTS (SELECT 1 FROM cataloginventory_stock_item s "
                   "WHERE s.product_id = e.entity_id) OR NOT EXISTS (SELECT 1 FROM url_rewrite u WHERE u.entity_id = e.entity_id "
                   "AND u.entity_type = 'product')"_qs),
              QStringList{u"0"_qs});
}

// A picture changed in the archive is the one the product page shows: the gallery of each product
// and variant holds exactly its current picture (the parent's that of its roles), a file the shop
// already has for another product included, and the entries no product shows any more go. The
// photos the shop's owner added to a product stay, through a run that finds nothing to write, a
// changed price and the changed picture.
struct CambioImmagine {
    const char* nome;
    const char* cambio;
    std::vector<const char*> prodotti;  // sku|gallery as the product page reads it|image role
    const char* voci;                   // the gallery's entries
};

void PrintTo(const CambioImmagine& c, std::ostream* os)
{
    *os << c.nome;
}

class CambioImmagineTest : public MagentoTest, public ::testing::WithParamInterface<CambioImmagine> {
protected:
    void SetUp() override
    {
        MagentoTest::SetUp();
        for (const char* nome : {"libro01.jpg", "libro02.jpg", "maglia01.jpg", "maglia02.jpg"}) {
            QFile f(QDir(cartella.path()).filePath(QLatin1String(nome)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("jpeg");
        }
        conn().execScript(u"update Opzioni set GestioneTaglieColori = 1;"
                          "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                          "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L'), (4, 'XL');"
                          // One text for the sizes of the jumper: an unchanged archive leaves its product as it is.
                          "insert into prezziar (Id, Codice, Descrizione, Taglia, Immagine, Prezzo, Giacenza, Categoria_id, Iva_Id, "
                          " DaAggiornareWeb, annullato) values "
                          " (1, 'LIBRO1', 'Libro', '', 'libro01.jpg', 10, 1, 0, 1, 1, 0),"
                          " (2, 'MAGLIA01', 'Maglia', 'S', 'maglia01.jpg', 20, 1, 0, 1, 1, 0),"
                          " (3, 'MAGLIA01', 'Maglia', 'M', 'maglia01.jpg', 20, 1, 0, 1, 1, 0),"
                          " (4, 'MAGLIA01', 'Maglia', 'L', 'maglia01.jpg', 20, 1, 0, 1, 1, 0),"
                          " (5, 'MAGLIA01', 'Maglia', 'XL', 'maglia01.jpg', 20, 1, 0, 1, 1, 0);"_qs);
        percorsi();
    }
    // A second photo of the product, added in the shop's admin: its gallery entry (no picture name
    // of ours), a value row after the product's own and a link row.
    void fotoPropria(const char* sku, const char* percorso)
    {
        shopAdmin(u"INSERT INTO catalog_product_entity_media_gallery (attribute_id, media_type, disabled, value) SELECT attribute_id, "
                  "'image', 0, '%2' FROM eav_attribute WHERE attribute_code = 'media_gallery' AND entity_type_id = 4; "
                  "SET @voce = LAST_INSERT_ID(); "
                  "INSERT INTO catalog_product_entity_media_gallery_value (value_id, store_id, entity_id, label, position, disabled) "
                  "SELECT @voce, 0, entity_id, NULL, 2, 0 FROM catalog_product_entity WHERE sku = '%1'; "
                  "INSERT INTO catalog_product_entity_media_gallery_value_to_entity (value_id, entity_id) "
                  "SELECT @voce, entity_id FROM catalog_product_entity WHERE sku = '%1'"_qs.arg(QLatin1String(sku), QLatin1String(percorso)));
    }
    // The archive names the pictures in the test's folder.
    void percorsi()
    {
        conn().exec(u"update prezziar set Immagine = ? || '/' || substr(Immagine, length(rtrim(Immagine, replace(Immagine, '/', ''))) + 1)"_qs,
                    {cartella.path()});
    }
};

TEST_P(CambioImmagineTest, EachProductsGalleryHoldsExactlyItsCurrentPicture)
{
    const CambioImmagine& caso = GetParam();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    fotoPropria("LIBRO1", "p/r/propria-libro.jpg");
    fotoPropria("MAGLIA01", "p/r/propria-maglia.jpg");
    const QString righe = u"SELECT (SELECT GROUP_CONCAT(value_id ORDER BY value_id) FROM catalog_product_entity_media_gallery), "
                          "(SELECT GROUP_CONCAT(CONCAT(record_id, ' ', value_id, ' ', entity_id, ' ', position) ORDER BY record_id) "
                          " FROM catalog_product_entity_media_gallery_value), "
                          "(SELECT GROUP_CONCAT(CONCAT(value_id, '-', entity_id) ORDER BY value_id, entity_id) "
                          " FROM catalog_product_entity_media_gallery_value_to_entity)"_qs;
    const QStringList conFotoProprie = shop(righe);
    // Nothing changed in the archive: no product's turn writes, so none marks the indexers.
    shopAdmin(u"UPDATE indexer_state SET status = 'valid'"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(u"SELECT count(*) FROM indexer_state WHERE status <> 'valid'"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(shop(righe), conFotoProprie);
    conn().exec(u"update prezziar set Prezzo = Prezzo + 1"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(righe), conFotoProprie);

    conn().execScript(QString::fromUtf8(caso.cambio));
    percorsi();
    avvia();
    ASSERT_TRUE(trasferisci(false));
    // Magento's product page: the entries linked to the product, with their values of store 0.
    const QStringList galleria = shop(
        u"SELECT e.sku, IFNULL((SELECT GROUP_CONCAT(CONCAT(g.value, IF(v.record_id IS NULL, ' senza valore', '')) ORDER BY g.value) "
        " FROM catalog_product_entity_media_gallery g JOIN catalog_product_entity_media_gallery_value_to_entity t "
        " ON t.value_id = g.value_id AND t.entity_id = e.entity_id LEFT JOIN catalog_product_entity_media_gallery_value v "
        " ON v.value_id = g.value_id AND v.entity_id = e.entity_id AND v.store_id = 0 "
        " WHERE g.attribute_id = (SELECT attribute_id FROM eav_attribute WHERE attribute_code = 'media_gallery' AND entity_type_id = 4) "
        " AND g.disabled = 0 AND IFNULL(v.disabled, 0) = 0), '-'), %1 FROM catalog_product_entity e ORDER BY e.sku"_qs
            .arg(valore("varchar", "image")));
    QStringList attesi;
    for (const char* r : caso.prodotti) attesi << QString::fromUtf8(r);
    EXPECT_EQ(galleria, attesi);
    // No value row of another entry left behind on a product.
    EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_entity_media_gallery_value v WHERE NOT EXISTS (SELECT 1 FROM "
                   "catalog_product_entity_media_gallery_value_to_entity t WHERE t.value_id = v.value_id AND t.entity_id = v.entity_id)"_qs),
              QStringList{u"0"_qs});
    EXPECT_EQ(shop(u"SELECT GROUP_CONCAT(value ORDER BY value) FROM catalog_product_entity_media_gallery"_qs),
              QStringList{QString::fromUtf8(caso.voci)});
    // A second run finds the gallery as it should be and leaves it alone.
    const QStringList prima = shop(righe);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(righe), prima);
}

INSTANTIATE_TEST_SUITE_P(
    MagentoTest, CambioImmagineTest,
    ::testing::Values(
        CambioImmagine{"un prodotto semplice", "update prezziar set Immagine = 'libro02.jpg' where Id = 1",
                       {"LIBRO1|l/i/libro02.jpg,p/r/propria-libro.jpg|l/i/libro02.jpg",
                        "MAGLIA01|m/a/maglia01.jpg,p/r/propria-maglia.jpg|m/a/maglia01.jpg",
                        "MAGLIA01-L|m/a/maglia01.jpg|-", "MAGLIA01-M|m/a/maglia01.jpg|-", "MAGLIA01-S|m/a/maglia01.jpg|-",
                        "MAGLIA01-XL|m/a/maglia01.jpg|-"},
                       "l/i/libro02.jpg,m/a/maglia01.jpg,p/r/propria-libro.jpg,p/r/propria-maglia.jpg"},
        CambioImmagine{"un codice con varianti", "update prezziar set Immagine = 'maglia02.jpg' where Codice = 'MAGLIA01'",
                       {"LIBRO1|l/i/libro01.jpg,p/r/propria-libro.jpg|l/i/libro01.jpg",
                        "MAGLIA01|m/a/maglia02.jpg,p/r/propria-maglia.jpg|m/a/maglia02.jpg",
                        "MAGLIA01-L|m/a/maglia02.jpg|-", "MAGLIA01-M|m/a/maglia02.jpg|-", "MAGLIA01-S|m/a/maglia02.jpg|-",
                        "MAGLIA01-XL|m/a/maglia02.jpg|-"},
                       "l/i/libro01.jpg,m/a/maglia02.jpg,p/r/propria-libro.jpg,p/r/propria-maglia.jpg"},
        // The code's last row gives its configurable product the picture.
        CambioImmagine{"una variante", "update prezziar set Immagine = 'maglia02.jpg' where Id = 5",
                       {"LIBRO1|l/i/libro01.jpg,p/r/propria-libro.jpg|l/i/libro01.jpg",
                        "MAGLIA01|m/a/maglia02.jpg,p/r/propria-maglia.jpg|m/a/maglia02.jpg",
                        "MAGLIA01-L|m/a/maglia01.jpg|-", "MAGLIA01-M|m/a/maglia01.jpg|-", "MAGLIA01-S|m/a/maglia01.jpg|-",
                        "MAGLIA01-XL|m/a/maglia02.jpg|-"},
                       "l/i/libro01.jpg,m/a/maglia01.jpg,m/a/maglia02.jpg,p/r/propria-libro.jpg,p/r/propria-maglia.jpg"},
        CambioImmagine{"l'immagine di un altro prodotto", "update prezziar set Immagine = 'maglia01.jpg' where Id = 1",
                       {"LIBRO1|m/a/maglia01.jpg,p/r/propria-libro.jpg|m/a/maglia01.jpg",
                        "MAGLIA01|m/a/maglia01.jpg,p/r/propria-maglia.jpg|m/a/maglia01.jpg",
                        "MAGLIA01-L|m/a/maglia01.jpg|-", "MAGLIA01-M|m/a/maglia01.jpg|-", "MAGLIA01-S|m/a/maglia01.jpg|-",
                        "MAGLIA01-XL|m/a/maglia01.jpg|-"},
                       "m/a/maglia01.jpg,p/r/propria-libro.jpg,p/r/propria-maglia.jpg"},
        CambioImmagine{"varianti con l'immagine di un altro prodotto", "update prezziar set Immagine = 'libro01.jpg' where Codice = 'MAGLIA01'",
                       {"LIBRO1|l/i/libro01.jpg,p/r/propria-libro.jpg|l/i/libro01.jpg",
                        "MAGLIA01|l/i/libro01.jpg,p/r/propria-maglia.jpg|l/i/libro01.jpg",
                        "MAGLIA01-L|l/i/libro01.jpg|-", "MAGLIA01-M|l/i/libro01.jpg|-", "MAGLIA01-S|l/i/libro01.jpg|-",
                        "MAGLIA01-XL|l/i/libro01.jpg|-"},
                       "l/i/libro01.jpg,p/r/propria-libro.jpg,p/r/propria-maglia.jpg"}));

TEST(TestoPerColonna, FitsTheColumnsWidthsAndCharacterSet)
{
    using I = ColonnaTesto::Insieme;
    const struct {
        const char16_t* testo;
        ColonnaTesto colonna;
        const char16_t* atteso;
    } casi[] = {
        {u"abcdef", {4, 0, I::Utf8mb3}, u"abcd"},
        {u"a\U0001F600b", {0, 0, I::Utf8mb3}, u"a\uFFFDb"},
        {u"a\U0001F600b", {2, 0, I::Utf8mb4}, u"a\U0001F600"},  // a character outside the plane counts once
        {u"a\U0001F600b", {0, 4, I::Utf8mb4}, u"a"},            // never half of one
        {u"èèè", {0, 5, I::Utf8mb3}, u"èè"},                    // a TEXT column's width is in bytes
        {u"perché €", {0, 0, I::Latin1}, u"perché ?"},
    };
    for (const auto& k : casi)
        EXPECT_EQ(TestoPerColonna(QString::fromUtf16(k.testo), k.colonna), QString::fromUtf16(k.atteso)) << QString::fromUtf16(k.testo).toStdString();
}

}  // namespace
