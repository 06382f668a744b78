/*
 * Runs one shop update against four storefront databases and reads back, with each shop's own SQL,
 * what a customer could buy. A class per shop hides the differences behind the same few names, and
 * the typed suite inherits from one of them at a time, so each test body is written once. A test
 * changes the firm's archive, runs the update through the form's button while answering its
 * messages, then compares the shop's rows with the expected lists. The archive and the shop
 * persist between updates within a test, so later steps build on earlier ones.
 */
#include "MagentoFixture.h"
#include "OscommerceFixture.h"
#include "PrestashopFixture.h"
#include "platform/Connection.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDateTime>
#include <QMap>

#include <gtest/gtest.h>

using namespace shopsync;

namespace {

// Each shop as its storefront sells: the size and colour pairs of a code a customer can put in the
// cart ("size colour", lower case, sorted), and the first days of the sales the shop holds for a code.

class Oscommerce : public OscommerceFixture {
protected:
    // Part of the question the update puts for this shop. aggiorna() answers yes to it, so it has
    // to match the wording shown for the shop's registries.
    static constexpr const char* kDomanda = "si vogliono aggiornare Marche, Categorie";
    // Picks the expected outcome of the promotion test: false wants the promotion named in the
    // closing message and no sale in the shop, true wants its first day stored.
    static constexpr bool kTieneInizio = false;
    void avviaNegozio() { avvia(); }
    // The product page offers one value of each option: every pairing of them is sold.
    QStringList coppie(const QString& codice)
    {
        // Option values by sort key. QMap iterates in key order, so "1" (size) precedes "2"
        // (colour), and any other option, keyed "0 " plus its name, comes ahead of both.
        QMap<QString, QStringList> opzioni;
        for (const QString& r : shop(u"SELECT po.products_options_name, pov.products_options_values_name FROM products_attributes pa "
                                     "JOIN products p ON p.products_id = pa.products_id AND p.products_status = 1 "
                                     "JOIN products_options po ON po.products_options_id = pa.options_id AND po.language_id = 4 "
                                     "JOIN products_options_values pov ON pov.products_options_values_id = pa.options_values_id "
                                     " AND pov.language_id = 4 WHERE p.products_model = '%1'"_qs.arg(codice))) {
            // A row arrives as option name and value joined by '|'. An option with another name
            // keeps its values as they stand, so one whose values are whole pairs yields exactly
            // those pairs.
            const QStringList c = r.split(u'|');
            // The size's before the colour's, as the other shops name a pair.
            opzioni[c[0] == u"Size"_qs ? u"1"_qs : c[0] == u"Color"_qs ? u"2"_qs : u"0 "_qs + c[0]] << c[1];
        }
        // The product starts from one empty string, since an empty list would leave nothing to
        // extend. With sizes S, M and colours Rosso, Blu it grows to "S", "M", then "S Rosso", "S
        // Blu", "M Rosso", "M Blu"; trimmed() drops the space the empty start leaves in front.
        QStringList scelte{QString()};
        for (const QStringList& valori : std::as_const(opzioni)) {
            QStringList altre;
            for (const QString& s : std::as_const(scelte))
                for (const QString& v : valori) altre << (s + u' ' + v).trimmed();
            scelte = altre;
        }
        // Without options the empty starting string would still be there and count as one nameless
        // pair.
        if (opzioni.isEmpty()) scelte.clear();
        // Lower case comes before the sort, because QStringList sorts by case and the expected
        // lists are in lower-case order.
        for (QString& s : scelte) s = s.toLower();
        scelte.sort();
        return scelte;
    }
    QStringList inizioPromozioni(const QString& codice)
    {
        return shop(u"SELECT DATE(s.specials_date_added) FROM specials s JOIN products p USING (products_id) "
                    "WHERE p.products_model = '%1'"_qs.arg(codice));
    }
};

class Magento : public MagentoFixture {
protected:
    static constexpr const char* kDomanda = "si vogliono aggiornare Marche, Fornitori";
    static constexpr bool kTieneInizio = false;
    void avviaNegozio() { avvia(); }
    // The configurable product offers its linked children that are enabled and in stock.
    QStringList coppie(const QString& codice)
    {
        // Subquery for one attribute of the child c, read at the default store 0. Its %1 is the
        // attribute code, filled in separately for size and colour before the text goes into the
        // outer query.
        const QString valore = u"(SELECT LOWER(v.value) FROM catalog_product_entity_int i JOIN eav_attribute a ON a.attribute_id = "
                               "i.attribute_id AND a.entity_type_id = 4 AND a.attribute_code = '%1' JOIN eav_attribute_option_value v "
                               "ON v.option_id = i.value AND v.store_id = 0 WHERE i.entity_id = c.entity_id AND i.store_id = 0)"_qs;
        // A child must appear in both the link and the relation table to be counted. CONCAT_WS
        // skips a NULL, so a child lacking a colour shows as its size alone and fails the
        // comparison instead of vanishing.
        return shop(u"SELECT CONCAT_WS(' ', %1, %2) FROM catalog_product_super_link l "
                    "JOIN catalog_product_relation r ON r.parent_id = l.parent_id AND r.child_id = l.product_id "
                    "JOIN catalog_product_entity p ON p.entity_id = l.parent_id JOIN catalog_product_entity c ON c.entity_id = l.product_id "
                    "JOIN eav_attribute sa ON sa.attribute_code = 'status' AND sa.entity_type_id = 4 "
                    "JOIN catalog_product_entity_int st ON st.entity_id = c.entity_id AND st.attribute_id = sa.attribute_id "
                    " AND st.store_id = 0 AND st.value = 1 "
                    "JOIN cataloginventory_stock_item si ON si.product_id = c.entity_id AND si.is_in_stock = 1 "
                    "WHERE p.sku = '%3' ORDER BY 1"_qs.arg(valore.arg(u"size"_qs), valore.arg(u"color"_qs), codice));
    }
    QStringList inizioPromozioni(const QString& codice)
    {
        // An attribute row can remain with a NULL value; it holds no first day and is left out.
        return shop(u"SELECT DATE(d.value) FROM catalog_product_entity_datetime d JOIN eav_attribute a ON a.attribute_id = d.attribute_id "
                    "AND a.attribute_code = 'special_from_date' AND a.entity_type_id = 4 JOIN catalog_product_entity e "
                    "ON e.entity_id = d.entity_id WHERE e.sku = '%1' AND d.value IS NOT NULL"_qs.arg(codice));
    }
};

class Prestashop : public PrestashopFixture {
protected:
    static constexpr const char* kDomanda = "si vogliono aggiornare Marche, Fornitori";
    static constexpr bool kTieneInizio = true;
    void avviaNegozio() { avvia(); }
    // Each combination of an active product, in stock or with orders allowed without it.
    QStringList coppie(const QString& codice)
    {
        // One row per combination, its attribute names joined in order of group id: "s blu" comes
        // out only if the size group has a lower id than the colour group. An out_of_stock of 2
        // defers to the shop-wide setting, while 1 allows the order by itself.
        return shop(u"SELECT LOWER(GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR ' ')) FROM ps_product_attribute pa "
                    "JOIN ps_product p ON p.id_product = pa.id_product "
                    "JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 AND ps.active = 1 "
                    "JOIN ps_stock_available sa ON sa.id_product_attribute = pa.id_product_attribute "
                    "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
                    "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
                    "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
                    "WHERE p.reference = '%1' AND (sa.quantity > 0 OR sa.out_of_stock = 1 OR (sa.out_of_stock = 2 AND "
                    " (SELECT value FROM ps_configuration WHERE name = 'PS_ORDER_OUT_OF_STOCK') = '1')) "
                    "GROUP BY pa.id_product_attribute ORDER BY 1"_qs.arg(codice));
    }
    QStringList inizioPromozioni(const QString& codice)
    {
        // Every specific price of the product gives an entry, so a duplicate left by the update
        // would also fail the test. The column name is quoted because FROM is a reserved word.
        return shop(u"SELECT DATE(s.`from`) FROM ps_specific_price s JOIN ps_product p USING (id_product) WHERE p.reference = '%1'"_qs.arg(codice));
    }
};

class Woocommerce : public NegozioFixture {
protected:
    Woocommerce() : NegozioFixture("woocommerce.sql", "wp_") {}
    void SetUp() override
    {
        // The base set-up goes first, as the update below needs its connection and the Ditta
        // table.
        NegozioFixture::SetUp();
        // A code's rows are its variations where the firm tells its articles apart by barcode.
        conn().exec(u"update Ditta set PrezziarCampoUnico = 'Barre'"_qs);
    }
    static constexpr const char* kDomanda = "si vogliono aggiornare le categorie";
    static constexpr bool kTieneInizio = true;
    void avviaNegozio()
    {
        // Called before every start, so each of the four passes of the pair test begins with it,
        // not just the first.
        woocommerce::azzeraStatoWc();
        avvia(woocommerce::negozio());
    }
    // The published variations of the product in stock, or on back order.
    QStringList coppie(const QString& codice)
    {
        // Subquery for one meta value of the variation v; the attributes and the stock status
        // share it with different keys.
        const QString meta = u"(SELECT m.meta_value FROM wp_postmeta m WHERE m.post_id = v.ID AND m.meta_key = '%1')"_qs;
        // A variation with no row for an attribute shows '*' in its place, which no expected list
        // contains. Attribute values are read without lower-casing because for pa_ attributes
        // WooCommerce stores the term's slug.
        return shop(u"SELECT CONCAT_WS(' ', IFNULL(%1, '*'), IFNULL(%2, '*')) FROM wp_posts v "
                    "JOIN wp_postmeta k ON k.post_id = v.post_parent AND k.meta_key = '_sku' AND k.meta_value = '%4' "
                    "WHERE v.post_type = 'product_variation' AND v.post_status = 'publish' AND %3 IN ('instock', 'onbackorder') ORDER BY 1"_qs
                        .arg(meta.arg(u"attribute_pa_taglia"_qs), meta.arg(u"attribute_pa_colore"_qs), meta.arg(u"_stock_status"_qs), codice));
    }
    QStringList inizioPromozioni(const QString& codice)
    {
        QStringList out;
        // Empty values are excluded because toLongLong() would turn them into 0, a day in 1970.
        for (const QString& s : shop(u"SELECT m.meta_value FROM wp_postmeta m JOIN wp_postmeta k ON k.post_id = m.post_id "
                                     "AND k.meta_key = '_sku' AND k.meta_value = '%1' WHERE m.meta_key = '_sale_price_dates_from' "
                                     "AND m.meta_value <> ''"_qs.arg(codice)))
            out << QDateTime::fromSecsSinceEpoch(s.toLongLong()).date().toString(u"yyyy-MM-dd");
        return out;
    }
};

// Inherits from the shop under test, so the members of that class are reached through this-> or
// Negozio::, as names from a dependent base require.
template <class Negozio>
class CoppieNegoziTest : public Negozio {
protected:
    void SetUp() override
    {
        Negozio::SetUp();
        // Comes after the shop's own set-up. The articles of both tests refer to category 5 and
        // VAT rate 1 by these ids; Verde is used only once a colour is corrected.
        this->conn().execScript(QStringLiteral(
            "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
            "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
            "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
            "insert into Taglie (Descrizione) values ('S'), ('M');"
            "insert into Colori (Descrizione) values ('Rosso'), ('Blu'), ('Verde');"));
    }
    // "Aggiorna Articoli" with the registries; its closing message contains `chiusura`.
    bool aggiorna(const QString& chiusura = u"Aggiornamento effettuato"_qs)
    {
        this->avviaNegozio();
        // A named variable, because the answers carry a bare pointer into it that must stay valid
        // until esegui() returns.
        const QByteArray c = chiusura.toUtf8();
        return this->esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes}, {Negozio::kDomanda, bv::mbYes},
                                              {c.constData(), bv::mbOK}});
    }
};

using Negozi = ::testing::Types<Oscommerce, Magento, Prestashop, Woocommerce>;
// Each test runs once per listed type. A further shop needs the two constants, avviaNegozio(),
// coppie() and inizioPromozioni(), with pairs in the same form, besides its place in the list.
TYPED_TEST_SUITE(CoppieNegoziTest, Negozi);

// Codes whose sizes and colours all cost the same: a grid with a pair never made, then a pair
// withdrawn, a colour corrected and the withdrawn pair back. Every shop sells the archive's pairs
// and no other, whatever shape the one before left.
TYPED_TEST(CoppieNegoziTest, OnlyTheArchivesPairsAreSoldAtOnePrice)
{
    // MAGLIA01 fills its 2 by 2 grid, while TSHIRT1 lacks M Rosso: offering sizes and colours as
    // independent choices would sell four pairs where the archive has three. With 22% VAT the
    // prices come to 50.00 and 19.90.
    this->conn().execScript(QStringLiteral(
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
        " annullato) values (1, 'MAGLIA01', '801', 'Maglia', 'S', 'Rosso', 40.9836, 3, 5, 1, 1, 0),"
        " (2, 'MAGLIA01', '802', 'Maglia', 'S', 'Blu', 40.9836, 3, 5, 1, 1, 0),"
        " (3, 'MAGLIA01', '803', 'Maglia', 'M', 'Rosso', 40.9836, 3, 5, 1, 1, 0),"
        " (4, 'MAGLIA01', '804', 'Maglia', 'M', 'Blu', 40.9836, 3, 5, 1, 1, 0),"
        " (11, 'TSHIRT1', '811', 'T-shirt', 'S', 'Blu', 16.3115, 3, 5, 1, 1, 0),"
        " (12, 'TSHIRT1', '812', 'T-shirt', 'M', 'Blu', 16.3115, 3, 5, 1, 1, 0),"
        " (13, 'TSHIRT1', '813', 'T-shirt', 'S', 'Rosso', 16.3115, 3, 5, 1, 1, 0);"));
    const QStringList tutte{u"m blu"_qs, u"m rosso"_qs, u"s blu"_qs, u"s rosso"_qs};
    // modifica is the archive change made before a pass, empty for the first; the lists are what
    // each code must then sell, sorted as coppie() returns them. Changes accumulate, so s verde is
    // still expected in the last step.
    const struct {
        const char* modifica;
        QStringList maglia, tshirt;
    } passi[] = {
        {"", tutte, {u"m blu"_qs, u"s blu"_qs, u"s rosso"_qs}},
        {"update prezziar set annullato = 1 where Id = 3", {u"m blu"_qs, u"s blu"_qs, u"s rosso"_qs},
         {u"m blu"_qs, u"s blu"_qs, u"s rosso"_qs}},
        {"update prezziar set Colore = 'Verde' where Id = 11", {u"m blu"_qs, u"s blu"_qs, u"s rosso"_qs},
         {u"m blu"_qs, u"s rosso"_qs, u"s verde"_qs}},
        {"update prezziar set annullato = 0 where Id = 3", tutte, {u"m blu"_qs, u"s rosso"_qs, u"s verde"_qs}},
    };
    for (const auto& passo : passi) {
        if (*passo.modifica) this->conn().execScript(QString::fromUtf8(passo.modifica));
        // Stops the test if an update fails, since the following steps start from the shop it
        // leaves; the comparisons below only record a mismatch and go on.
        ASSERT_TRUE(this->aggiorna()) << passo.modifica;
        EXPECT_EQ(this->coppie(u"MAGLIA01"_qs).join(u", "_qs).toStdString(), passo.maglia.join(u", "_qs).toStdString()) << passo.modifica;
        EXPECT_EQ(this->coppie(u"TSHIRT1"_qs).join(u", "_qs).toStdString(), passo.tshirt.join(u", "_qs).toStdString()) << passo.modifica;
    }
}

// A promotion from tomorrow: a shop that keeps a sale's first day holds it from that day; one that
// does not, or only today's sale, is not sent it, and the closing message names it with its day.
TYPED_TEST(CoppieNegoziTest, APromotionFromTomorrowIsHeldFromItsDayOrNamed)
{
    // Read once, so that the promotion, the expected message and the expected day agree even if
    // midnight passes during the test.
    const QDate domani = QDate::currentDate().addDays(1);
    this->conn().execScript(QStringLiteral(
        "insert into prezziar (Id, Codice, Descrizione, Prezzo, PrezzoCompleto, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
        " annullato) values (1, 'LIB1', 'Libro', 40.9836, 50, 3, 5, 1, 1, 0);"));
    this->conn().exec(u"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
                      "(1, 45, 22, ?, ?, 1)"_qs,
                      {bv::dateText(domani), bv::dateText(domani.addDays(10))});
    // The message writes the day as dd/MM/yyyy, while the shops' rows are compared as yyyy-MM-dd.
    const QString chiusura = TypeParam::kTieneInizio
                                 ? u"Aggiornamento effettuato con successo"_qs
                                 : u"Promozione di LIB1 «Libro» non inviata: comincia il "_qs + domani.toString(u"dd/MM/yyyy");
    ASSERT_TRUE(this->aggiorna(chiusura));
    // The empty list also rules out a sale sent early with another first day.
    EXPECT_EQ(this->inizioPromozioni(u"LIB1"_qs),
              TypeParam::kTieneInizio ? QStringList{domani.toString(u"yyyy-MM-dd")} : QStringList{});
}

}  // namespace
