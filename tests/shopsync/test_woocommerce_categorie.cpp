/*
 * Runs the category transfer against a real test database and reads the shop's tables back with
 * SQL. The fixture opens the connection, adds the marker columns and plants a size term that
 * shares an archive id with a category. Each test hands a list of Voce to trasferisciCategorie and
 * compares names, slugs, parents, tree rows and picture attachments with what it expects. Reruns,
 * product counts, a shop without the tree table and a refused statement are covered too.
 */
#include "NegozioWc.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/woocommerce/Categorie.h"
#include "shopsync/woocommerce/Verifica.h"

#include <QTemporaryDir>

using namespace shopsync;
using namespace shopsync::woocommerce;

namespace {

// One string with a line per row, so that a mismatch is shown by gtest as a difference between
// lines.
std::string unite(const QStringList& righe)
{
    return righe.join(QLatin1Char('\n')).toStdString();
}

class CategorieWcTest : public NegozioWcTest {
protected:
    void SetUp() override
    {
        // The base class comes first: the server and impostazioni() used below are its own.
        NegozioWcTest::SetUp();
        c.setPrefissoTabelle(QStringLiteral("wp_"));
        ASSERT_TRUE(c.apri(impostazioni()));
        // Must come before the insert below, which fills the Brenvolt_id columns.
        aggiungiMarcatori(c);
        s.IndirizzoSito = QStringLiteral("http://negozio.example");
        // A size term whose archive id is a category's too.
        ASSERT_TRUE(server.admin(QStringLiteral("insert into wp_terms (term_id, name, slug, Brenvolt_id) values (50, 'XL', 'xl', 1);"
                                                "insert into wp_term_taxonomy (term_id, taxonomy, description, Brenvolt_id) "
                                                "values (50, 'pa_taglia', '', 1)"),
                                 QStringLiteral("wc")));
        // The picture has to exist on disk, as a category whose file is absent gets no attachment.
        // Its content need not be a real image.
        QFile f(cartella.filePath(QStringLiteral("abiti.JPG")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    // Each category as WooCommerce reads it: name, slug, parent's name, count, the categories it is
    // listed under in the tree table, and the picture's attachment: title, address, age, file,
    // metadata, and whether the thumbnail is that attachment.
    std::string categorie()
    {
        // Left joins keep categories without parent or picture, and ifnull prints "-" there, since
        // a NULL would blur the row. The product_cat condition shuts out the size term with
        // archive id 1. The age column is 1 when the attachment was dated, in UTC, less than two
        // minutes from now. The thumbnail column joins all matching rows, so a duplicate would
        // read "1,1" and not "1". Tree names are sorted by term id, which puts ancestors first
        // when parents were inserted before their children.
        return unite(righe(QStringLiteral(
            "select t.name, t.slug, ifnull(p.name, '-'), x.count, "
            "(select group_concat(n.name order by l.category_tree_id separator '>') from wp_wc_category_lookup l "
            " join wp_terms n on n.term_id = l.category_tree_id where l.category_id = t.term_id), "
            "ifnull(a.post_title, '-'), ifnull(a.guid, '-'), ifnull(abs(timestampdiff(minute, a.post_date_gmt, utc_timestamp())) < 2, '-'), "
            "ifnull(m.meta_value, '-'), ifnull(left(d.meta_value, 40), '-'), "
            "ifnull((select group_concat(meta_value = a.ID) from wp_termmeta where term_id = t.term_id and meta_key = 'thumbnail_id'), '-') "
            "from wp_terms t join wp_term_taxonomy x on x.term_id = t.term_id and x.taxonomy = 'product_cat' "
            "left join wp_terms p on p.term_id = x.parent "
            "left join wp_posts a on a.Brenvolt_id = t.Brenvolt_id and a.post_type = 'attachment' "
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
    // Covers a root with a picture, a name with outer spaces and an apostrophe, a picture missing
    // from disk, a parent (99) that is not in the list, and a grandchild. Parents stand before
    // their children.
    const std::vector<Voce> archivio = {
        {.id = 1, .nome = u"Abbigliamento"_qs, .immagine = cartella.filePath(u"abiti.JPG"_qs)},
        {.id = 2, .nome = u"  Maglie DELL'UOMO "_qs, .padre = 1},
        {.id = 3, .nome = u"Scarpe"_qs, .immagine = cartella.filePath(u"manca.jpg"_qs), .padre = 1},
        {.id = 4, .nome = u"Orfana"_qs, .padre = 99},
        {.id = 5, .nome = u"Polo"_qs, .padre = 2},
    };
    trasferisciCategorie(c, archivio, s, QDate(2024, 3, 9));
    // Only a picture this computer has gets an attachment; a grandchild is listed under each ancestor.
    const QStringList attese = {
        u"Abbigliamento|abbigliamento|-|0|Abbigliamento|Abbigliamento|http://negozio.example/wp-content/uploads/2024/03/abiti.JPG|1|"
        "2024/03/abiti.JPG|a:5:{s:5:\"width\";i:300;s:6:\"height\";i:30|1"_qs,
        u"  Maglie DELL'UOMO |maglie-delluomo|Abbigliamento|0|Abbigliamento>  Maglie DELL'UOMO |-|-|-|-|-|-"_qs,
        u"Scarpe|scarpe|Abbigliamento|0|Abbigliamento>Scarpe|-|-|-|-|-|-"_qs,
        u"Orfana|orfana|-|0|Orfana|-|-|-|-|-|-"_qs,
        u"Polo|polo|  Maglie DELL'UOMO |0|Abbigliamento>  Maglie DELL'UOMO >Polo|-|-|-|-|-|-"_qs,
    };
    // The name keeps its outer spaces while the slug loses them and the apostrophe:
    // "maglie-delluomo". Orfana becomes a root, as its parent is unknown. The metadata is cut at
    // 40 characters, in the middle of the height, hence the final "i:30".
    EXPECT_EQ(categorie(), unite(attese));
    // Counted apart, because categorie() shows only attachments tied to a category's archive id.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where post_type = 'attachment'")), QStringList{u"1"_qs});

    // Again, one renamed: no row more, the rest as it was.
    const QStringList conteggio = QStringList{u"select count(*) from wp_terms"_qs, u"select count(*) from wp_term_taxonomy"_qs,
                                              u"select count(*) from wp_posts"_qs, u"select count(*) from wp_postmeta"_qs,
                                              u"select count(*) from wp_wc_category_lookup"_qs, u"select count(*) from wp_termmeta"_qs};
    // Counts whole tables, so a stray row left by the second run shows even where categorie() does
    // not look.
    auto contaRighe = [&] {
        QStringList n;
        for (const QString& sql : conteggio) n << righe(sql);
        return n;
    };
    const QStringList prima = contaRighe();
    std::vector<Voce> rinominate = archivio;
    // Index 2 is Scarpe, archive id 3, and is the same row in attese.
    rinominate[2].nome = QStringLiteral("Calzature Uomo");
    // The later date must not move the picture: the first expected row still names 2024/03. The
    // renamed category gets a new slug as well.
    trasferisciCategorie(c, rinominate, s, QDate(2024, 4, 1));
    EXPECT_EQ(contaRighe(), prima);
    QStringList dopo = attese;
    dopo[2] = u"Calzature Uomo|calzature-uomo|Abbigliamento|0|Abbigliamento>Calzature Uomo|-|-|-|-|-|-"_qs;
    EXPECT_EQ(categorie(), unite(dopo));
}

TEST_F(CategorieWcTest, EachCategoryCountsItsPublishedProductsAsTheShopRecountsThem)
{
    trasferisciCategorie(c, {{.id = 1, .nome = u"Casa"_qs}, {.id = 2, .nome = u"Cucina"_qs, .padre = 1}}, s, QDate(2024, 3, 9));
    // Two published products and a draft in the subcategory, a variation in none.
    ASSERT_TRUE(server.admin(QStringLiteral(
                                 "insert into wp_posts (ID, post_content, post_title, post_excerpt, post_status, post_type, to_ping, pinged, "
                                 "post_content_filtered) values (901, '', 'A', '', 'publish', 'product', '', '', ''), "
                                 "(902, '', 'B', '', 'publish', 'product', '', '', ''), (903, '', 'C', '', 'draft', 'product', '', '', ''), "
                                 "(904, '', 'D', '', 'publish', 'product_variation', '', '', '');"
                                 "insert into wp_term_relationships (object_id, term_taxonomy_id) select p.ID, x.term_taxonomy_id "
                                 "from wp_posts p join wp_term_taxonomy x join wp_terms t on t.term_id = x.term_id "
                                 "where p.ID between 901 and 904 and t.Brenvolt_id = 2 and x.taxonomy = 'product_cat'"),
                             QStringLiteral("wc")));
    // The select above ties all four posts to Cucina, 904 included. Only 901 and 902 are both
    // published and of type product, so the count is 2. Casa stays at 0, because a parent does not
    // add up its children's products.
    contaProdottiCategorie(c);
    EXPECT_EQ(righe(QStringLiteral("select t.name, x.count from wp_terms t join wp_term_taxonomy x on x.term_id = t.term_id "
                                   "and x.taxonomy = 'product_cat' where t.Brenvolt_id > 0 order by t.Brenvolt_id")),
              (QStringList{u"Casa|0"_qs, u"Cucina|2"_qs}));
}

TEST_F(CategorieWcTest, AShopWithoutTheCategoryTreeTableGetsItsCategoriesAndSlugsStayUnique)
{
    senzaTabelleFacoltative();
    // A category of the shop's own, without an archive id, that already holds the slug "borse".
    ASSERT_TRUE(server.admin(QStringLiteral("insert into wp_terms (term_id, name, slug) values (60, 'Borse', 'borse');"
                                            "insert into wp_term_taxonomy (term_id, taxonomy, description) values (60, 'product_cat', '')"),
                             QStringLiteral("wc")));
    // The archive's Borse must not take over the shop's term: it becomes a new one with the slug
    // "borse-2". The accent and the question mark drop out of "perche-no". Parents are still set,
    // as they do not depend on the tree table.
    trasferisciCategorie(c, {{.id = 1, .nome = u"Borse"_qs}, {.id = 2, .nome = u"Perché no?"_qs, .padre = 1}}, s, QDate(2024, 3, 9));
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
        [&] { trasferisciCategorie(c, {{.id = 1, .nome = u"Prima"_qs}, {.id = 2, .nome = u"Seconda"_qs}}, s, QDate(2024, 3, 9)); });
    // Only the start is compared; the rest is the server's wording and holds the id.
    EXPECT_TRUE(errore.startsWith(u"Query wc_category_lookup fallita; Errore:Duplicate")) << qPrintable(errore);
    // Prima remains although the call failed, and Seconda's term is gone although it was inserted
    // before the refused row: each category is kept or undone as a whole. Term 50 is left out
    // because the fixture's size term also carries archive id 1.
    EXPECT_EQ(righe(QStringLiteral("select name from wp_terms where Brenvolt_id in (1, 2) and term_id <> 50")), QStringList{u"Prima"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where Brenvolt_id = 2")), QStringList{u"0"_qs});
}

}  // namespace
