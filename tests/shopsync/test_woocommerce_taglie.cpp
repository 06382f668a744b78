/*
 * Sends lists of size and colour names to a private WooCommerce database and reads the resulting
 * attribute terms back with SQL. Each test starts from the fixture's open connection, its marker
 * columns and two terms planted by hand, so that a name can match, clash or be new. The transfer
 * writes through that connection, while termini and the plain counts show what stayed in the shop,
 * after passes that succeed and after one that the server refuses.
 */
#include "NegozioWc.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/TaglieColori.h"
#include "shopsync/woocommerce/Verifica.h"

using namespace shopsync;
using namespace shopsync::woocommerce;

namespace {

class TaglieWcTest : public NegozioWcTest {
protected:
    void SetUp() override
    {
        NegozioWcTest::SetUp();
        c.setPrefissoTabelle(QStringLiteral("wp_"));
        ASSERT_TRUE(c.apri(impostazioni()));
        aggiungiMarcatori(c);
        // A size the shop has, and a term made by hand that no size list shows.
        ASSERT_TRUE(server.admin(QStringLiteral("insert into wp_terms (term_id, name, slug) values (60, 'xl', 'xl'), (61, 'M', 'm');"
                                                "insert into wp_termmeta (term_id, meta_key, meta_value) values (60, 'order_pa_taglia', '0');"
                                                "insert into wp_term_taxonomy (term_id, taxonomy, description) values "
                                                "(60, 'pa_taglia', ''), (61, 'pa_taglia', '')"),
                                 QStringLiteral("wc")));
    }
    // The terms as the attribute pages list them: name, slug, marker, taxonomy.
    QStringList termini(const char* chiave)
    {
        // Comparing the two markers gives 1 when they agree and NULL when either is missing, as
        // for the xl planted by hand.
        return righe(QStringLiteral("select t.name, t.slug, ifnull(t.Brenvolt_id, '-'), x.taxonomy, x.Brenvolt_id = t.Brenvolt_id "
                                    "from wp_terms t join wp_termmeta m on m.term_id = t.term_id and m.meta_key = '%1' "
                                    "join wp_term_taxonomy x on x.term_id = t.term_id order by t.term_id")
                         .arg(QLatin1String(chiave)));
    }
    ConnessioneMySql c;
};

TEST_F(TaglieWcTest, NamesTheShopLacksBecomeTermsOnceComparedExactly)
{
    // Term 60 is exactly xl, so the fourth entry adds nothing, while XL differs in case and gets a
    // term of its own; the slug xl is taken, hence xl-2. M meets the slug of term 61, which has no
    // order_pa_taglia row and is not taken for a size, and becomes m-2.
    std::vector<Voce> taglie = {{1, u"M"_qs}, {2, u"Tg. 42"_qs}, {3, u"XL"_qs}, {4, u"xl"_qs}};
    trasferisciAttributo(c, Attributo::Taglia, taglie);
    trasferisciAttributo(c, Attributo::Colore, {{7, u"Verde d'acqua"_qs}});
    // Slugs as WordPress makes them, the add-to-cart's form of a posted size; one the taxonomy
    // has already takes the next suffix.
    const QStringList attese = {u"xl|xl|-|pa_taglia|NULL"_qs, u"M|m-2|1|pa_taglia|1"_qs, u"Tg. 42|tg-42|2|pa_taglia|1"_qs,
                                u"XL|xl-2|3|pa_taglia|1"_qs};
    EXPECT_EQ(termini("order_pa_taglia"), attese);
    EXPECT_EQ(termini("order_pa_colore"), QStringList{u"Verde d'acqua|verde-dacqua|7|pa_colore|1"_qs});

    // Again, with one size more: only that one is written.
    taglie.push_back({5, u"XXL"_qs});
    trasferisciAttributo(c, Attributo::Taglia, taglie);
    EXPECT_EQ(termini("order_pa_taglia"), attese + QStringList{u"XXL|xxl|5|pa_taglia|1"_qs});
}

TEST_F(TaglieWcTest, ARefusedStatementLeavesNoTermOfThePass)
{
    // Without this column the pass fails at the taxonomy row; the counts below then show that no
    // term or order row of it stayed.
    ASSERT_TRUE(server.admin(QStringLiteral("alter table wp_term_taxonomy drop column Brenvolt_id"), QStringLiteral("wc")));
    const QString errore = messaggioErroreMySql([&] { trasferisciAttributo(c, Attributo::Colore, {{7, u"Rosso"_qs}}); });
    EXPECT_TRUE(errore.startsWith(u"Query term_taxonomy-Colore fallita; Errore:Unknown column")) << qPrintable(errore);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_terms where name = 'Rosso'")), QStringList{u"0"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_termmeta where meta_key = 'order_pa_colore'")), QStringList{u"0"_qs});
}

}  // namespace
