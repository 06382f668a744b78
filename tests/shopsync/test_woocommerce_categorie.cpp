#include "NegozioWc.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/Categorie.h"
#include "shopsync/woocommerce/VerificaWoocommerce.h"

#include <QTemporaryDir>

using namespace shopsync;
using namespace shopsync::woocommerce;

namespace {

std::string unite(const QStringList& righe)
{
    return righe.join(QLatin1Char('\n')).toStdString();
}

class CategorieWcTest : public NegozioWcTest {
protected:
    void SetUp() override
    {
        NegozioWcTest::SetUp();
        c.setPrefissoTabelle(QStringLiteral("wp_"));
        ASSERT_TRUE(c.apri(impostazioni()));
        aggiungiMarcatori(c);
        s.IndirizzoSito = QStringLiteral("http://negozio.example");
        // A size term whose archive id is a category's too.
        ASSERT_TRUE(server.admin(QStringLiteral("insert into wp_terms (term_id, name, slug, Brenvolt_id) values (50, 'XL', 'xl', 1);"
                                                "insert into wp_term_taxonomy (term_id, taxonomy, description, Brenvolt_id) "
                                                "values (50, 'pa_taglia', '', 1)"),
                                 QStringLiteral("wc")));
        QFile f(cartella.filePath(QStringLiteral("abiti.JPG")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    // Each category as WooCommerce reads it: name, slug, parent's name, count, tree rows, picture,
    // and whether its thumbnail is that picture.
    std::string categorie()
    {
        return unite(righe(QStringLiteral(
            "select t.name, t.slug, ifnull(p.name, '-'), x.count, "
            "(select group_concat(category_tree_id order by category_tree_id) from wp_wc_category_lookup where category_id = t.term_id) "
            "= concat_ws(',', if(x.parent > 0, x.parent, null), t.term_id), "
            "a.post_title, a.guid, a.post_parent > 0, abs(timestampdiff(minute, a.post_date_gmt, utc_timestamp())) < 2, "
            "ifnull(m.meta_value, '-'), ifnull(left(d.meta_value, 40), '-'), "
            "ifnull((select group_concat(meta_value = a.ID) from wp_termmeta where term_id = t.term_id and meta_key = 'thumbnail_id'), '-') "
            "from wp_terms t join wp_term_taxonomy x on x.term_id = t.term_id and x.taxonomy = 'product_cat' "
            "left join wp_terms p on p.term_id = x.parent "
            "join wp_posts a on a.Brenvolt_id = t.Brenvolt_id and a.post_type = 'attachment' "
            "left join wp_postmeta m on m.post_id = a.ID and m.meta_key = '_wp_attached_file' "
            "left join wp_postmeta d on d.post_id = a.ID and d.meta_key = '_wp_attachment_metadata' "
            "where t.Brenvolt_id > 0 order by t.Brenvolt_id")));
    }

    QTemporaryDir cartella;
    ConnessioneMySql c;
    StatoWoocommerce s;
};

TEST_F(CategorieWcTest, CategoriesBecomeATreeOfProductCatTermsWithTheirPicturesAndARerunOnlyRenames)
{
    const QList<CategoriaWeb> archivio = {
        {1, QStringLiteral("Abbigliamento"), 0, cartella.filePath(QStringLiteral("abiti.JPG"))},
        {2, QStringLiteral("  Maglie DELL'UOMO "), 1, QString()},
        {3, QStringLiteral("Scarpe"), 1, cartella.filePath(QStringLiteral("manca.jpg"))},
        {4, QStringLiteral("Orfana"), 99, QString()},
    };
    trasferisciCategorie(c, archivio, s, QDate(2024, 3, 9));
    const QStringList attese = {
        u"Abbigliamento|abbigliamento|-|1|1|Abbigliamento|http://negozio.example/wp-content/uploads/2024/03/abiti.JPG|0|1|"
        "2024/03/abiti.JPG|a:5:{s:5:\"width\";i:300;s:6:\"height\";i:30|1"_qs,
        u"  Maglie DELL'UOMO |maglie-delluomo|Abbigliamento|1|1|Maglie DELL'UOMO||1|1|-|-|-"_qs,
        u"Scarpe|scarpe|Abbigliamento|1|1|Scarpe||1|1|-|-|-"_qs,
        u"Orfana|orfana|-|1|1|Orfana||0|1|-|-|-"_qs,
    };
    EXPECT_EQ(categorie(), unite(attese));
    EXPECT_EQ(righe(QStringLiteral("select post_name from wp_posts where Brenvolt_id = 2")), QStringList{u"maglie dell'uomo"_qs});

    // Again, one renamed: no row more, the rest as it was.
    const QStringList conteggio = QStringList{u"select count(*) from wp_terms"_qs, u"select count(*) from wp_term_taxonomy"_qs,
                                              u"select count(*) from wp_posts"_qs, u"select count(*) from wp_postmeta"_qs,
                                              u"select count(*) from wp_wc_category_lookup"_qs, u"select count(*) from wp_termmeta"_qs};
    auto contaRighe = [&] {
        QStringList n;
        for (const QString& sql : conteggio) n << righe(sql);
        return n;
    };
    const QStringList prima = contaRighe();
    QList<CategoriaWeb> rinominate = archivio;
    rinominate[2].descrizione = QStringLiteral("Calzature Uomo");
    trasferisciCategorie(c, rinominate, s, QDate(2024, 4, 1));
    EXPECT_EQ(contaRighe(), prima);
    QStringList dopo = attese;
    // The parent counts the subcategories it had when it was written: those of the run before.
    dopo[0].replace(u"|-|1|"_qs, u"|-|2|"_qs);
    dopo[2] = u"Calzature Uomo|calzature-uomo|Abbigliamento|1|1|Scarpe||1|1|-|-|-"_qs;
    EXPECT_EQ(categorie(), unite(dopo));
}

TEST_F(CategorieWcTest, AShopWithoutTheCategoryTreeTableGetsItsCategoriesAndSlugsStayUnique)
{
    senzaTabelleFacoltative();
    ASSERT_TRUE(server.admin(QStringLiteral("insert into wp_terms (term_id, name, slug) values (60, 'Borse', 'borse');"
                                            "insert into wp_term_taxonomy (term_id, taxonomy, description) values (60, 'product_cat', '')"),
                             QStringLiteral("wc")));
    trasferisciCategorie(c, {{1, u"Borse"_qs, 0, {}}, {2, u"Perché no?"_qs, 1, {}}}, s, QDate(2024, 3, 9));
    EXPECT_EQ(righe(QStringLiteral("select t.name, t.slug, x.parent > 0 from wp_terms t join wp_term_taxonomy x on x.term_id = t.term_id "
                                   "where t.Brenvolt_id > 0 and x.taxonomy = 'product_cat' order by t.Brenvolt_id")),
              (QStringList{u"Borse|borse-2|0"_qs, u"Perché no?|perche-no|1"_qs}));
}

TEST_F(CategorieWcTest, ARefusedStatementLeavesNothingOfItsCategoryAndEarlierOnesStay)
{
    // The second category's tree row collides once its term takes the id the server gives next.
    const QString prossimo = righe(QStringLiteral("select max(term_id) + 2 from wp_terms")).value(0);
    ASSERT_TRUE(server.admin(QStringLiteral("insert into wp_wc_category_lookup values (%1, %1)").arg(prossimo), QStringLiteral("wc")));
    const QString errore = messaggioErroreMySql(
        [&] { trasferisciCategorie(c, {{1, u"Prima"_qs, 0, {}}, {2, u"Seconda"_qs, 0, {}}}, s, QDate(2024, 3, 9)); });
    EXPECT_TRUE(errore.startsWith(u"Query wc_category_lookup fallita; Errore:Duplicate")) << qPrintable(errore);
    EXPECT_EQ(righe(QStringLiteral("select name from wp_terms where Brenvolt_id in (1, 2) and term_id <> 50")), QStringList{u"Prima"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where Brenvolt_id = 2")), QStringList{u"0"_qs});
}

}  // namespace
