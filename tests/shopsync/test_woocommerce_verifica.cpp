/*
 * Runs the shop checks against a WooCommerce database on a MySQL server and reads the outcome back
 * with plain SQL. aggiungiMarcatori adds a Brenvolt_id column to shop tables and has to come
 * before preparaNegozio, which stores archive ids in such a column. preparaNegozio reads the
 * shop's settings and term ids into a StatoWoocommerce and creates the attributes and VAT classes
 * still lacking. That state lives through the calls of one test, so a later call sees what an
 * earlier one left. The tests change the shop through server.admin, while the checks work on their
 * own connection c.
 */
#include "NegozioWc.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/Verifica.h"

using namespace shopsync;
using namespace shopsync::woocommerce;

namespace {

// The shop reached as the synchroniser reaches it.
class VerificaWcTest : public NegozioWcTest {
protected:
    // The base fixture is set up before its impostazioni() is used to connect. A failed
    // ASSERT_TRUE here makes googletest skip the test body, so no test runs on a connection that
    // did not open.
    void SetUp() override
    {
        NegozioWcTest::SetUp();
        c.setPrefissoTabelle(QStringLiteral("wp_"));
        ASSERT_TRUE(c.apri(impostazioni()));
    }
    // Gives the column standing just before colonna in tabella: with colonna at position 5 the
    // inner query yields 4, and the outer one reads the name found there. Positions start at 1, so
    // a first column matches no row, and neither does an absent one; value(0) then gives an empty
    // string.
    QString colonnaDopo(const QString& tabella, const QString& colonna)
    {
        const QStringList r = righe(QStringLiteral("select column_name from information_schema.columns c where table_schema = 'wc' "
                                                   "and table_name = '%1' and ordinal_position = (select ordinal_position - 1 "
                                                   "from information_schema.columns where table_schema = 'wc' and "
                                                   "table_name = '%1' and column_name = '%2')")
                                        .arg(tabella, colonna));
        return r.value(0);
    }

    ConnessioneMySql c;
    StatoWoocommerce s;
};

TEST_F(VerificaWcTest, MarkerColumnsAreAddedOnceEachAfterAColumnItsTableHas)
{
    // True means that something was added, false that the tables already had their markers, so
    // repeating the check is harmless.
    EXPECT_TRUE(aggiungiMarcatori(c));
    EXPECT_FALSE(aggiungiMarcatori(c));
    const struct {
        const char *tabella, *prima;
    } attese[] = {{"wp_posts", "comment_count"}, {"wp_terms", "term_group"}, {"wp_term_taxonomy", "count"},
                  {"wp_wc_tax_rate_classes", "slug"}};
    for (const auto& a : attese)
        EXPECT_EQ(colonnaDopo(QString::fromLatin1(a.tabella), QStringLiteral("Brenvolt_id")), QString::fromLatin1(a.prima)) << a.tabella;

    // The expected message names the third query, which is also the place of wp_term_taxonomy in
    // the list above. Just the start is compared, because the text after "Errore:" is not fixed by
    // this test.
    server.admin(QStringLiteral("drop table wp_term_taxonomy"), QStringLiteral("wc"));
    try {
        aggiungiMarcatori(c);
        FAIL() << "a missing table must stop the check";
    } catch (const ErroreMySql& e) {
        EXPECT_TRUE(e.messaggio().startsWith(u"Terza Query di verifica tabella term_taxonomy fallita. Errore:")) << qPrintable(e.messaggio());
    }
}

TEST_F(VerificaWcTest, SettingsAndFixedTermsComeFromTheShopMissingOnesKeepTheirValues)
{
    aggiungiMarcatori(c);
    // The updated options must be read, the two deleted ones must leave their fields alone. Term
    // 40 duplicates a "simple" that the shop already has, so the choice between the two can be
    // seen.
    server.admin(QStringLiteral("update wp_options set option_value = '0' where option_name = 'uploads_use_yearmonth_folders';"
                                "update wp_options set option_value = '200' where option_name = 'thumbnail_size_w';"
                                "update wp_options set option_value = 'wp-content/foto' where option_name = 'upload_path';"
                                "delete from wp_options where option_name in ('medium_size_w', 'thumbnail_size_h');"
                                "update wp_options set option_value = 'yes' where option_name = 'woocommerce_calc_taxes';"
                                "insert into wp_terms (term_id, name, slug) values (40, 'simple', 'simple'), "
                                "(41, 'Senza categoria', 'senza-categoria')"),
                 QStringLiteral("wc"));
    s.AltezzaMiniatura = 99;  // left by an earlier check
    EXPECT_FALSE(s.aggiungeIva());
    // The pair is a VAT rate with its archive id, here 22 % with id 1; false means that sizes and
    // colours are not in use.
    preparaNegozio(c, false, {{22, 1}}, s);
    EXPECT_EQ(s.UsaCartelleAnnoMese, 0);
    EXPECT_EQ(s.IndirizzoSito, u"http://negozio.example");
    EXPECT_EQ(s.PercorsoUpload, u"wp-content/foto");
    EXPECT_EQ(s.LarghezzaMiniatura, 200);
    EXPECT_EQ(s.AltezzaMiniatura, 99);
    // medium_size_w was deleted above, so this 300 is the value s was created with.
    EXPECT_EQ(s.LarghezzaMedia, 300);
    EXPECT_EQ(s.AltezzaMedia, 300);
    EXPECT_EQ(s.IdTermineSimple, 40);  // of two terms "simple", the newest
    EXPECT_EQ(s.IdTermineVariable, 4);
    EXPECT_EQ(s.IdTermineSenzaCategoria, 41);
    // Taxes on, prices entered net of them: the shop would add VAT to the archive's gross prices.
    EXPECT_TRUE(s.aggiungeIva());
    // Without sizes and colours no attribute is created, but every rate in use has its class.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_woocommerce_attribute_taxonomies")), QStringList{u"0"_qs});
    EXPECT_EQ(righe(QStringLiteral("select tax_rate_class from wp_woocommerce_tax_rates")), QStringList{u"iva-22"_qs});
    // With prices entered gross the shop adds nothing to them, so the answer turns to false. The
    // same s is passed again, which shows that a new check overwrites the earlier flag.
    server.admin(QStringLiteral("update wp_options set option_value = 'yes' where option_name = 'woocommerce_prices_include_tax'"),
                 QStringLiteral("wc"));
    preparaNegozio(c, false, {{22, 1}}, s);
    EXPECT_FALSE(s.aggiungeIva());

    server.admin(QStringLiteral("update wp_options set option_value = '' where option_name = 'medium_size_h'"), QStringLiteral("wc"));
    EXPECT_THROW(preparaNegozio(c, false, {}, s), ErroreMySql);
    server.admin(QStringLiteral("drop table wp_terms"), QStringLiteral("wc"));
    // The option gets a usable value back first: with the one set above preparaNegozio throws as
    // well, and the failure of the terms query could not be told apart from it.
    server.admin(QStringLiteral("update wp_options set option_value = '300' where option_name = 'medium_size_h'"), QStringLiteral("wc"));
    try {
        preparaNegozio(c, false, {}, s);
        FAIL() << "a missing terms table must stop the check";
    } catch (const ErroreMySql& e) {
        EXPECT_TRUE(e.messaggio().startsWith(u"Query terms Fallita; Errore:")) << qPrintable(e.messaggio());
    }
}

TEST_F(VerificaWcTest, SizesAndColoursGetTheirAttributesAndEveryRateInUseItsClassOnce)
{
    aggiungiMarcatori(c);
    // The cached row is put in so that its removal can be observed. The 5 % class is one the shop
    // made itself: it has its slug but no Brenvolt_id.
    server.admin(QStringLiteral("insert into wp_options (option_name, option_value) values "
                                "('_transient_wc_attribute_taxonomies', 'a:0:{}');"
                                "insert into wp_wc_tax_rate_classes (name, slug) values ('Iva 5%', 'iva-5')"),
                 QStringLiteral("wc"));
    // Five rates chosen for their cases: zero, two whole ones without a class, one whose class
    // exists already, and one with decimals.
    const QVector<AliquotaUsata> aliquote = {{0, 7}, {4, 3}, {5, 9}, {21.5, 8}, {22, 1}};
    preparaNegozio(c, true, aliquote, s);
    // The expected ids come from s, so this also proves that preparaNegozio handed back the ids of
    // the rows it created.
    EXPECT_EQ(righe(QStringLiteral("select attribute_id, attribute_name, attribute_label, attribute_type, attribute_orderby, "
                                   "attribute_public from wp_woocommerce_attribute_taxonomies order by attribute_id")),
              (QStringList{QStringLiteral("%1|taglia|Taglia|select|menu_order|0").arg(s.IdAttributoTaglia),
                           QStringLiteral("%1|colore|Colore|select|menu_order|0").arg(s.IdAttributoColore)}));
    EXPECT_NE(s.IdAttributoTaglia, s.IdAttributoColore);
    // WooCommerce's cached list of attributes is dropped so the shop sees the new ones.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_options where option_name = '_transient_wc_attribute_taxonomies'")),
              QStringList{u"0"_qs});
    // A rate outside 4, 5, 10 and 22 has a class of its own, 0 % included; the existing class of
    // 5 % gets no rate.
    EXPECT_EQ(righe(QStringLiteral("select name, slug, ifnull(Brenvolt_id, 'NULL') from wp_wc_tax_rate_classes where slug like 'iva%' "
                                   "order by tax_rate_class_id")),
              (QStringList{u"Iva 5%|iva-5|NULL"_qs, u"Iva 0%|iva-0|7"_qs, u"Iva 4%|iva-4|3"_qs, u"Iva 21,5%|iva-21-5|8"_qs,
                           u"Iva 22%|iva-22|1"_qs}));
    // Four rates come from five entries because 5 % is left out. The same rate is written three
    // ways: 21.5 is stored as 21.5000, named with a decimal comma, and given a hyphen in its
    // class, which must equal the slug of the class table or the two would not be linked.
    EXPECT_EQ(righe(QStringLiteral("select tax_rate_country, tax_rate, tax_rate_name, tax_rate_priority, tax_rate_compound, "
                                   "tax_rate_shipping, tax_rate_order, tax_rate_class from wp_woocommerce_tax_rates order by tax_rate_id")),
              (QStringList{u"IT|0.0000|iva 0%|1|0|0|0|iva-0"_qs, u"IT|4.0000|iva 4%|1|0|0|0|iva-4"_qs,
                           u"IT|21.5000|iva 21,5%|1|0|0|0|iva-21-5"_qs, u"IT|22.0000|iva 22%|1|0|0|0|iva-22"_qs}));

    // A second check adds nothing; once the attribute ids are known it does not even look.
    server.admin(QStringLiteral("delete from wp_woocommerce_attribute_taxonomies where attribute_name = 'colore'"), QStringLiteral("wc"));
    // s still holds both attribute ids, so the deleted "colore" is not created again and the count
    // stays at 1.
    preparaNegozio(c, true, aliquote, s);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_woocommerce_attribute_taxonomies")), QStringList{u"1"_qs});
    // Seven are the five classes listed above plus two of the shop's whose slugs do not start with
    // "iva".
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_wc_tax_rate_classes")), QStringList{u"7"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_woocommerce_tax_rates")), QStringList{u"4"_qs});
}

// The decimal separator becomes a hyphen and whole rates carry no decimals: 21.25 gives iva-21-25,
// 22 gives iva-22. No shop is needed, hence no fixture.
TEST(SlugIva, RatesAsWordPressWouldSlugTheirNames)
{
    const struct {
        double aliquota;
        const char* slug;
    } casi[] = {{4, "iva-4"}, {5, "iva-5"}, {10, "iva-10"}, {22, "iva-22"}, {0, "iva-0"}, {4.5, "iva-4-5"}, {21.25, "iva-21-25"}};
    for (const auto& c : casi) EXPECT_EQ(SlugIva(c.aliquota), QLatin1String(c.slug)) << c.aliquota;
}

}  // namespace
