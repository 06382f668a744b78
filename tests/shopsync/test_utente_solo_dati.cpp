#include "NegozioFixture.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QRegularExpression>

namespace {

// A shop of each kind, fresh from its installer, and how its storefront offers the sizes of a code.
struct NegozioProvato {
    const char* nome;
    const char* schema;
    const char* prefisso;
    const shopsync::Negozio& (*negozio)();
    const char* domanda;       // of the registries, before the transfer
    const char* preparazione;  // what the owner set up in the shop beyond the installer
    const char* taglie;        // the sizes of POLO1 a customer can put in the cart, one a row
};

void PrintTo(const NegozioProvato& n, std::ostream* os) { *os << n.nome; }

const NegozioProvato kNegozi[] = {
    {"PrestaShop", "prestashop.sql", "ps_", shopsync::prestashop::negozio, "Marche, Fornitori",
     "INSERT INTO ps_tax_rules_group (id_tax_rules_group, name, active, deleted, date_add, date_upd) "
     " VALUES (1, 'IT Standard Rate (22%)', 1, 0, now(), now());"
     "INSERT INTO ps_tax (id_tax, rate) VALUES (1, 22);"
     "INSERT INTO ps_tax_lang VALUES (1, 1, 'IVA IT 22%'), (1, 2, 'IVA IT 22%');"
     "INSERT INTO ps_tax_rule (id_tax_rules_group, id_country, id_state, zipcode_from, zipcode_to, id_tax, behavior, description) "
     " VALUES (1, 10, 0, '0', '0', 1, 0, '')",
     "SELECT l.name FROM ps_product p JOIN ps_product_shop s ON s.id_product = p.id_product AND s.id_shop = 1 AND s.active = 1 "
     "JOIN ps_product_attribute pa ON pa.id_product = p.id_product "
     "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
     "JOIN ps_attribute_lang l ON l.id_attribute = c.id_attribute AND l.id_lang = 2 "
     "JOIN ps_stock_available sa ON sa.id_product_attribute = pa.id_product_attribute AND sa.id_shop = 1 "
     "WHERE p.reference = 'POLO1' AND (sa.quantity > 0 OR sa.out_of_stock = 1 OR (sa.out_of_stock = 2 AND IFNULL((SELECT value "
     " FROM ps_configuration WHERE name = 'PS_ORDER_OUT_OF_STOCK'), '0') = '1')) ORDER BY 1"},
    {"osCommerce", "oscommerce.sql", "", shopsync::oscommerce::negozio, "Marche, Categorie",
     "INSERT INTO languages VALUES (4, 'Italiano', 'it', 'icon.gif', 'italian', 2);"
     "INSERT INTO products_options VALUES (1, 4, 'Color'), (2, 4, 'Size');"
     "UPDATE configuration SET configuration_value = '105' WHERE configuration_key = 'STORE_COUNTRY'",
     "SELECT v.products_options_values_name FROM products p JOIN products_attributes a ON a.products_id = p.products_id "
     "JOIN products_options_values v ON v.products_options_values_id = a.options_values_id AND v.language_id = 4 "
     "WHERE p.products_model = 'POLO1' AND p.products_status = 1 ORDER BY 1"},
    {"Magento", "magento.sql", "", shopsync::magento::negozio, "Marche, Fornitori", "",
     "SELECT e.sku FROM catalog_product_entity e JOIN catalog_product_super_link l ON l.product_id = e.entity_id "
     "JOIN catalog_product_entity g ON g.entity_id = l.parent_id AND g.sku = 'POLO1' "
     "JOIN cataloginventory_stock_item k ON k.product_id = e.entity_id AND k.is_in_stock = 1 "
     "JOIN catalog_product_entity_int s ON s.entity_id = e.entity_id AND s.store_id = 0 AND s.value = 1 "
     " AND s.attribute_id = (SELECT a.attribute_id FROM eav_attribute a JOIN eav_entity_type t ON t.entity_type_id = a.entity_type_id "
     " AND t.entity_type_code = 'catalog_product' WHERE a.attribute_code = 'status') ORDER BY 1"},
    {"WooCommerce", "woocommerce.sql", "wp_", shopsync::woocommerce::negozio, "le categorie", "",
     "SELECT t.meta_value FROM wp_posts v JOIN wp_postmeta t ON t.post_id = v.ID AND t.meta_key = 'attribute_pa_taglia' "
     "JOIN wp_postmeta s ON s.post_id = v.ID AND s.meta_key = '_stock_status' AND s.meta_value = 'instock' "
     "WHERE v.post_type = 'product_variation' AND v.post_status = 'publish' AND v.post_parent = "
     " (SELECT post_id FROM wp_postmeta WHERE meta_key = '_sku' AND meta_value = 'POLO1' LIMIT 1) ORDER BY 1"},
};

// A polo in sizes S, M and XL, sent by the shop's user with every right or by one who may only read and
// write rows.
class UtenteSoloDatiTest : public NegozioFixture, public ::testing::WithParamInterface<NegozioProvato> {
protected:
    UtenteSoloDatiTest() : NegozioFixture(GetParam().schema, GetParam().prefisso) {}

    void SetUp() override
    {
        NegozioFixture::SetUp();
        if (*GetParam().preparazione) shopAdmin(QString::fromUtf8(GetParam().preparazione));
        conn().execScript(
            u"update Opzioni set GestioneTaglieColori = 1; update Ditta set PrezziarCampoUnico = 'Barre';"
            "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
            "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
            "insert into Taglie (Descrizione) values ('S'), ('M'), ('L'), ('XL');"
            "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
            " Iva_Id, DaAggiornareWeb, annullato) values "
            " (1, 'POLO1', '801', 'Polo', 'S', 40, 48.8, 22, 3, 5, 1, 1, 0),"
            " (2, 'POLO1', '802', 'Polo', 'M', 40, 48.8, 22, 2, 5, 1, 1, 0),"
            " (3, 'POLO1', '803', 'Polo', 'XL', 40, 48.8, 22, 1, 5, 1, 1, 0)"_qs);
    }
    void avvia()
    {
        shopsync::prestashop::azzeraStatoPs();
        shopsync::woocommerce::azzeraStatoWc();
        NegozioFixture::avvia(GetParam().negozio());
    }
    // "Avanti" and "Aggiorna Articoli" with the registries; every message shown after the first two questions.
    QStringList invia(const char* fine)
    {
        avvia();
        ScriptedDialogs dialoghi;
        dialoghi.expectModal([&](QDialog&) {
            dialoghi.expectMessage(u"Sei sicuro"_qs, bv::mbYes);
            if (!QByteArray(fine).startsWith("!")) dialoghi.expectMessage(QString::fromUtf8(GetParam().domanda), bv::mbYes);
            dialoghi.expectMessage(QString::fromUtf8(QByteArray(fine).startsWith("!") ? fine + 1 : fine), bv::mbOK);
            QTest::mouseClick(shopsync::Form2->BitBtn1, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(shopsync::Form1->spdAvanti, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        QStringList testi;
        for (const auto& m : dialoghi.messages()) testi << m.text;
        return testi;
    }
    QStringList taglie()
    {
        QStringList out;
        for (const QString& t : shop(QString::fromUtf8(GetParam().taglie))) out << t.section(u'-', -1).toUpper();
        return out;
    }
};

const char* const kSuccesso = "Aggiornamento effettuato con successo";

// Set up by a user with every right, the shop goes on with one who may only write rows: a size
// corrected, then one taken off the web, leave the shop as the archive has them, with nothing said
// missing.
TEST_P(UtenteSoloDatiTest, AShopSetUpByAFullUserFollowsCorrectionsByADataOnlyUser)
{
    invia(kSuccesso);
    ASSERT_EQ(taglie(), (QStringList{u"M"_qs, u"S"_qs, u"XL"_qs}));
    soloDati(true);
    conn().exec(u"update prezziar set Taglia = 'L' where Id = 2"_qs);
    invia(kSuccesso);
    EXPECT_EQ(taglie(), (QStringList{u"L"_qs, u"S"_qs, u"XL"_qs}));
    conn().exec(u"update prezziar set DaAggiornareWeb = false where Id = 1"_qs);
    // Some shops name the variants they took off.
    invia("Aggiornamento effettuato");
    EXPECT_EQ(taglie(), (QStringList{u"L"_qs, u"XL"_qs}));
}

// A shop this program never wrote to, and a user who may not add the columns it knows its rows by:
// the check stops before writing, naming the right that is missing, and says nothing of success.
TEST_P(UtenteSoloDatiTest, AUserWhoMayNotAddTheMarkersIsToldSoBeforeAnythingIsWritten)
{
    soloDati(true);
    const QStringList messaggi = invia("!diritto di modificare le tabelle (ALTER)");
    EXPECT_TRUE(messaggi.filter(u"con successo"_qs).isEmpty()) << qPrintable(messaggi.join(u'\n'));
    EXPECT_TRUE(messaggi.filter(QRegularExpression(u"colonna Brenvolt_\\w+ alla tabella \\w+"_qs)).size() == 1)
        << qPrintable(messaggi.join(u'\n'));
    EXPECT_TRUE(taglie().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Negozi, UtenteSoloDatiTest, ::testing::ValuesIn(kNegozi),
                         [](const ::testing::TestParamInfo<NegozioProvato>& i) { return std::string(i.param.nome); });

}  // namespace
