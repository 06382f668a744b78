#include "NegozioWc.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/woocommerce/GiacenzaZero.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace shopsync;

namespace {

// The shop after a transfer: products and variations made of articles 17 to 20 and 22 (a parent
// carrying its first article's marker, 17, with two variations), each with its stock meta rows
// and lookup row, and a blog post that happens to carry the same marker.
const char* const kNegozioTrasferito =
    "insert into wp_posts (ID, post_content, post_title, post_excerpt, to_ping, pinged, post_content_filtered, "
    " post_type, post_parent, Brenvolt_id) values "
    "(101, '', 'Maglia', '', '', '', '', 'product', 0, 17),"
    "(102, '', 'Maglia - S', '', '', '', '', 'product_variation', 101, 18),"
    "(103, '', 'Tazza', '', '', '', '', 'product', 0, 19),"
    "(104, '', 'Lampada', '', '', '', '', 'product', 0, 20),"
    "(105, '', 'Notizie', '', '', '', '', 'post', 0, 17),"
    "(106, '', 'Maglia - M', '', '', '', '', 'product_variation', 101, 22);"
    "insert into wp_postmeta (post_id, meta_key, meta_value) values "
    "(101, '_stock_status', 'instock'), (101, '_stock', '4'), (101, '_price', '10'),"
    "(102, '_stock_status', 'instock'), (102, '_stock', '2'),"
    "(104, '_stock_status', 'instock'), (104, '_stock', '7'),"
    "(105, '_stock_status', 'instock'), (105, '_stock', '1'),"
    "(106, '_stock_status', 'instock'), (106, '_stock', '3');"
    "insert into wp_wc_product_meta_lookup (product_id, sku, stock_quantity, stock_status) values "
    "(101, 'M1', 4, 'instock'), (102, 'M1-S', 2, 'instock'), (103, 'T1', 3, 'instock'), (104, 'L1', 7, 'instock'),"
    "(106, 'M1-M', 3, 'instock')";

class GiacenzaZeroTest : public NegozioWcTest {
protected:
    void SetUp() override
    {
        NegozioWcTest::SetUp();
        ASSERT_TRUE(server.admin(QStringLiteral("alter table wp_posts add column Brenvolt_id int unsigned after comment_count"),
                                 QStringLiteral("wc")));
        ASSERT_TRUE(server.admin(QString::fromLatin1(kNegozioTrasferito), QStringLiteral("wc"))) << qPrintable(server.error());
    }
    QStringList stato()
    {
        // The last column: the product carries the shop's "outofstock" visibility term.
        return righe(QStringLiteral("select p.ID, ifnull(s.meta_value, '-'), ifnull(q.meta_value, '-'), ifnull(l.stock_status, '-'), "
                                          "ifnull(l.stock_quantity, '-'), exists (select 1 from wp_term_relationships r join "
                                          "wp_term_taxonomy x on x.term_taxonomy_id = r.term_taxonomy_id join wp_terms t on "
                                          "t.term_id = x.term_id where r.object_id = p.ID and x.taxonomy = 'product_visibility' "
                                          "and t.slug = 'outofstock') from wp_posts p "
                                          "left join wp_postmeta s on s.post_id = p.ID and s.meta_key = '_stock_status' "
                                          "left join wp_postmeta q on q.post_id = p.ID and q.meta_key = '_stock' "
                                          "left join wp_wc_product_meta_lookup l on l.product_id = p.ID order by p.ID"));
    }
};

// The parent stays in stock while one of its variations is.
const QStringList kDopo = {u"101|instock|4|instock|4|0"_qs,      u"102|outofstock|0|outofstock|0|0"_qs,
                           u"103|-|-|outofstock|0|1"_qs,         u"104|instock|7|instock|7|0"_qs,
                           u"105|instock|1|-|-|0"_qs,            u"106|instock|3|instock|3|0"_qs};

TEST_F(GiacenzaZeroTest, ProductsAndVariationsOfTheArticlesGoOutOfStockOthersStay)
{
    ConnessioneMySql c;
    c.setPrefissoTabelle(QStringLiteral("wp_"));
    ASSERT_TRUE(c.apri(impostazioni()));
    woocommerce::disattivaGiacenzaZero(c, {17, 18, 19, 99});
    EXPECT_EQ(stato(), kDopo);
    woocommerce::disattivaGiacenzaZero(c, {17, 18, 19, 99});
    EXPECT_EQ(stato(), kDopo);
    woocommerce::disattivaGiacenzaZero(c, {});
    EXPECT_EQ(stato(), kDopo);
    // Its last variation out of stock: the parent follows, hidden with it.
    woocommerce::disattivaGiacenzaZero(c, {22});
    QStringList dopo = kDopo;
    dopo[0] = u"101|outofstock|4|outofstock|4|1"_qs;
    dopo[5] = u"106|outofstock|0|outofstock|0|0"_qs;
    EXPECT_EQ(stato(), dopo);

    // A refused statement leaves the shop as it was.
    ASSERT_TRUE(server.loadSchema(QStringLiteral("wc"), QStringLiteral("woocommerce.sql")));
    ASSERT_TRUE(server.admin(QStringLiteral("alter table wp_posts add column Brenvolt_id int unsigned after comment_count"),
                             QStringLiteral("wc")));
    ASSERT_TRUE(server.admin(QString::fromLatin1(kNegozioTrasferito), QStringLiteral("wc")));
    ASSERT_TRUE(server.admin(QStringLiteral("alter table wp_wc_product_meta_lookup drop column stock_status"), QStringLiteral("wc")));
    try {
        woocommerce::disattivaGiacenzaZero(c, {18});
        FAIL() << "the lookup update must fail";
    } catch (const ErroreMySql& e) {
        EXPECT_TRUE(e.messaggio().startsWith(u"Query wc_product_meta_lookup 3 per articolo fallita; Errore:")) << qPrintable(e.messaggio());
    }
    EXPECT_EQ(righe(QStringLiteral("select meta_value from wp_postmeta where post_id = 102 and meta_key = '_stock_status'")),
              QStringList{u"instock"_qs});
}

TEST_F(GiacenzaZeroTest, AShopWithoutTheLookupTableHasItsMetaRowsMarked)
{
    senzaTabelleFacoltative();
    ConnessioneMySql c;
    c.setPrefissoTabelle(QStringLiteral("wp_"));
    ASSERT_TRUE(c.apri(impostazioni()));
    woocommerce::disattivaGiacenzaZero(c, {19, 22});
    EXPECT_EQ(righe(QStringLiteral("select post_id, meta_value from wp_postmeta where meta_key = '_stock_status' and "
                                   "meta_value = 'outofstock' order by post_id")),
              (QStringList{u"106|outofstock"_qs}));
    EXPECT_EQ(righe(QStringLiteral("select object_id from wp_term_relationships where term_taxonomy_id = 9 order by object_id")),
              (QStringList{u"103"_qs}));
}

// The synchroniser started on an archive whose shop is the private server: the button runs the
// check, then marks the web articles without stock, withdrawn ones included.
class GiacenzaZeroProgrammaTest : public GiacenzaZeroTest {
protected:
    void SetUp() override
    {
        GiacenzaZeroTest::SetUp();
        db.conn().execScript(QStringLiteral(
            "update Opzioni set GestioneTaglieColori = 1;"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, AliquotaIva, Iva_Id, DaAggiornareWeb, annullato) values "
            "(17, 'M1', 'Maglia', 0, 22, 1, 1, 0), (18, 'M1', 'Maglia S', -3, 22, 1, 1, 1), (19, 'T1', 'Tazza', 0, 4, 3, 1, 0),"
            "(20, 'L1', 'Lampada', 0, 22, 1, 0, 0), (21, 'L2', 'Lume', 5, 10, 2, 1, 0)"));
        programma = std::make_unique<ProgrammaWc>(db, server);
    }
    void TearDown() override { programma.reset(); }
    // Through the wizard to the transfer window, where the button is pressed and shows `messaggio`.
    void premiDisattiva(ScriptedDialogs& dialoghi, const QString& messaggio)
    {
        dialoghi.expectModal([&](QDialog&) {
            EXPECT_TRUE(Form2->BitBtn2->isEnabled());
            QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
            return 0;
        });
        dialoghi.expectMessage(messaggio);
        QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
    }
    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<ProgrammaWc> programma;
};

TEST_F(GiacenzaZeroProgrammaTest, TheButtonChecksTheShopThenDisablesTheArticlesWithoutStock)
{
    ScriptedDialogs dialoghi;
    premiDisattiva(dialoghi, QStringLiteral("Records con giacenza a zero disattivati con successo !"));
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(Stato().ErroreVerifica, 0);
    // Article 20 is not for the web: its product keeps its stock.
    EXPECT_EQ(stato(), kDopo);
    // The check prepared the shop for the rates of the listed article (10 %) only.
    EXPECT_EQ(righe(QStringLiteral("select slug, Brenvolt_id from wp_wc_tax_rate_classes where slug like 'iva%'")),
              QStringList{u"iva-10|2"_qs});
    EXPECT_GT(woocommerce::StatoWc().IdAttributoColore, 0);
}

TEST_F(GiacenzaZeroProgrammaTest, AFailedCheckTouchesNothing)
{
    Stato().mySql.password = QStringLiteral("sbagliata");
    ScriptedDialogs dialoghi;
    const QStringList prima = stato();
    premiDisattiva(dialoghi, QStringLiteral("Attenzione Non ci si può connettere al Database OnLine: Errore:"));
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(Stato().ErroreVerifica, 1);
    EXPECT_EQ(stato(), prima);

    // A failed read of the settings is a failed check too: the operation does not go on.
    Stato().mySql.password = MariaDbServer::password();
    ASSERT_TRUE(server.admin(QStringLiteral("drop table wp_options"), QStringLiteral("wc")));
    premiDisattiva(dialoghi, QStringLiteral("Query home Fallita; Errore:"));
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(Stato().ErroreVerifica, 1);
    EXPECT_EQ(stato(), prima);
}

}  // namespace
