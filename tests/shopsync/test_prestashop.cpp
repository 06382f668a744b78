#include "BrenvoltPaths.h"
#include "PrestashopFixture.h"
#include "shopsync/prestashop/Categorie.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Stato.h"

#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include <string>
#include <tuple>

using namespace shopsync;
using shopsync::prestashop::StatoPs;

namespace {

// Four articles: three of one code in sizes and colours (one size only), one without and on
// promotion; a brand, a supplier and texts that break naive quoting; a child category listed
// before its parent.
const char* const kCatalogo =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%'), (2, 10, 'Ridotta'), (3, 4.5, 'Iva agevolata 4,5%');"
    "insert into Marche (Id, Descrizione) values (1, 'L''Oréal'), (2, 'Brio');"
    "insert into Fornitor (Id, Fornitore) values (7, 'Tessitura d''Arte');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values "
    " (40, 'Gamma', 0, 1), (5, 'Alfa', 30, 1), (30, 'Beta', 40, 1);"
    "insert into Taglie (Descrizione) values ('S'), ('M'), ('L''XL');"
    "insert into Colori (Descrizione, NumeroColore) values ('Rosso', 255), ('Blu', 16711680), ('Verde 🌿', 65280);"
    "insert into prezziar (Id, Codice, Descrizione, DescrizioneDettagliata, Barre, Immagine, Taglia, Colore, Prezzo, Peso, "
    " Giacenza, Marca_id, Fornitore_ID, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'MAG''1\\X', 'Maglia d''autunno', '', '8001234567890', :foto, 'S', 'Rosso', 20.5, 0.5, 2, 1, 7, 5, 1, 1, 0),"
    " (2, 'MAG''1\\X', 'Maglia d''autunno', '', '', :foto, 'M', 'Blu', 20.5, 0.5, 3, 1, 7, 5, 1, 1, 0),"
    " (3, 'MAG''1\\X', 'Maglia d''autunno', 'Cotone \\ 100%', '80''12345678901', '', 'L''XL', '', 20.5, 0.5, 4, 1, 7, 5, 1, 1, 0),"
    " (4, 'LIB1', 'Libro 😀', '', '', '', '', '', 10.125, 1.25, 1.5, 2, 0, 30, 3, 1, 0);"
    "insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
    " (4, 10.45, 4.5, '2026-12-01 00:00:00', '2099-12-31 00:00:00', 1);";

// Each product as the front office shows it: in its default category and shop, in Italian, with its
// price, the rate its tax rules group applies in Italy, brand, supplier, general stock and cover picture.
const char* const kProdotti =
    "SELECT p.reference, p.ean13, pl.name, pl.description, ps.price, ps.active, t.rate, cl.name, m.name, "
    " IFNULL(su.name, '-'), sa.quantity, (SELECT count(*) FROM ps_image i JOIN ps_image_shop s ON s.id_image = i.id_image "
    "  AND s.id_shop = 1 JOIN ps_image_lang l ON l.id_image = i.id_image AND l.id_lang = 2 WHERE i.id_product = p.id_product "
    "  AND i.cover = 1 AND s.cover = 1) "
    "FROM ps_product p JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 "
    "JOIN ps_product_lang pl ON pl.id_product = p.id_product AND pl.id_lang = 2 AND pl.id_shop = 1 "
    "JOIN ps_tax_rule r ON r.id_tax_rules_group = ps.id_tax_rules_group AND r.id_country = 10 "
    " AND p.id_tax_rules_group = ps.id_tax_rules_group JOIN ps_tax t ON t.id_tax = r.id_tax "
    "JOIN ps_category_product cp ON cp.id_product = p.id_product AND cp.id_category = ps.id_category_default "
    "JOIN ps_category_lang cl ON cl.id_category = ps.id_category_default AND cl.id_lang = 2 "
    "LEFT JOIN ps_manufacturer m ON m.id_manufacturer = p.id_manufacturer "
    "LEFT JOIN ps_supplier su ON su.id_supplier = p.id_supplier "
    "JOIN ps_stock_available sa ON sa.id_product = p.id_product AND sa.id_product_attribute = 0 AND sa.id_shop = 1 "
    "ORDER BY p.reference";

// The combinations with their attributes in Italian, their stock row and default flag.
const char* const kCombinazioni =
    "SELECT p.reference, GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR '/'), pa.quantity, sa.quantity, "
    " IFNULL(pa.default_on, 0), IFNULL(pas.default_on, 0) "
    "FROM ps_product_attribute pa JOIN ps_product p ON p.id_product = pa.id_product "
    "JOIN ps_product_attribute_shop pas ON pas.id_product_attribute = pa.id_product_attribute AND pas.id_shop = 1 "
    "JOIN ps_stock_available sa ON sa.id_product_attribute = pa.id_product_attribute "
    "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
    "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
    "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
    "GROUP BY pa.id_product_attribute ORDER BY pa.id_product_attribute";

const QStringList kTabelle = {u"product"_qs, u"product_shop"_qs, u"product_lang"_qs, u"product_supplier"_qs,
                              u"stock_available"_qs, u"category_product"_qs, u"image"_qs, u"image_shop"_qs,
                              u"product_attribute"_qs, u"product_attribute_combination"_qs, u"product_attribute_shop"_qs,
                              u"manufacturer"_qs, u"manufacturer_lang"_qs, u"supplier"_qs, u"supplier_lang"_qs,
                              u"category"_qs, u"category_lang"_qs, u"category_group"_qs, u"layered_category"_qs,
                              u"tax"_qs, u"tax_lang"_qs, u"tax_rule"_qs, u"attribute"_qs, u"attribute_lang"_qs,
                              u"attribute_shop"_qs, u"linksmenutop"_qs, u"linksmenutop_lang"_qs, u"tax_rules_group"_qs,
                              u"specific_price"_qs};

// The category tree is a nested set: each node's bounds enclose exactly its descendants', and
// its depth is its parent's plus one. Returns the faults found.
QStringList difettiAlbero(PrestashopFixture& f, QStringList righe)
{
    QStringList difetti;
    struct Nodo {
        qint64 padre, sinistra, destra, livello;
    };
    QHash<qint64, Nodo> nodi;
    for (const QString& r : righe) {
        const QStringList c = r.split(QLatin1Char('|'));
        nodi.insert(c[0].toLongLong(), {c[1].toLongLong(), c[2].toLongLong(), c[3].toLongLong(), c[4].toLongLong()});
    }
    QList<qint64> limiti;
    for (auto i = nodi.cbegin(); i != nodi.cend(); ++i) {
        const Nodo& n = *i;
        limiti << n.sinistra << n.destra;
        qint64 discendenti = 0;
        for (auto j = nodi.cbegin(); j != nodi.cend(); ++j) {
            qint64 a = j.key();
            while (nodi.contains(a) && a != i.key() && nodi[a].padre != a) a = nodi[a].padre;
            if (a == i.key() && j.key() != i.key()) {
                ++discendenti;
                if (j->sinistra <= n.sinistra || j->destra >= n.destra) difetti << QStringLiteral("%1 fuori da %2").arg(j.key()).arg(i.key());
            }
        }
        if (n.destra - n.sinistra != 2 * discendenti + 1) difetti << QStringLiteral("%1 ha limiti %2-%3").arg(i.key()).arg(n.sinistra).arg(n.destra);
        const qint64 atteso = nodi.contains(n.padre) ? nodi[n.padre].livello + 1 : 0;
        if (n.livello != atteso) difetti << QStringLiteral("%1 al livello %2").arg(i.key()).arg(n.livello);
    }
    std::sort(limiti.begin(), limiti.end());
    for (int i = 0; i < limiti.size(); ++i)
        if (limiti[i] != i + 1) {
            difetti << QStringLiteral("limiti non consecutivi");
            break;
        }
    Q_UNUSED(f);
    return difetti;
}

class PrestashopTest : public PrestashopFixture {
protected:
    void SetUp() override
    {
        PrestashopFixture::SetUp();
        QImage immagine(40, 30, QImage::Format_RGB32);
        immagine.fill(Qt::red);
        foto = locale.filePath(QStringLiteral("maglia.jpg"));
        ASSERT_TRUE(immagine.save(foto));
    }
    // The shop has its own 10% rate, named as the shop names its VAT rates.
    void catalogo()
    {
        conn().execScript(QString::fromUtf8(kCatalogo).replace(QLatin1String(":foto"), QLatin1Char('\'') + foto + QLatin1Char('\'')));
        shopAdmin(u"INSERT INTO ps_tax (id_tax, rate) VALUES (90, 10); INSERT INTO ps_tax_lang VALUES (90, 1, 'VAT'), (90, 2, 'IVA 10%')"_qs);
    }
    QStringList albero() { return shop(u"SELECT id_category, id_parent, nleft, nright, level_depth FROM ps_category"_qs); }

    QTemporaryDir locale;
    QString foto;
};

TEST_F(PrestashopTest, CheckAddsTheMarkersOnceAndReadsTheShop)
{
    conn().exec(QStringLiteral("update Opzioni set GestioneTaglieColori = 1"));
    avvia();
    ASSERT_TRUE(disattiva());
    const std::pair<const char*, const char*> marcatori[] = {
        {"product", "pack_stock_type"}, {"image", "cover"}, {"category", "is_root_category"}, {"manufacturer", "active"},
        {"supplier", "active"}, {"attribute", "position"}, {"tax", "deleted"}, {"product_attribute", "available_date"}};
    for (const auto& [tabella, prima] : marcatori) {
        const QStringList colonne = shop(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                                        "'negozio' AND table_name = 'ps_%1' ORDER BY ordinal_position")
                                             .arg(QLatin1String(tabella)));
        const int marcatore = colonne.contains(u"Brenvolt_id"_qs) ? colonne.indexOf(u"Brenvolt_id"_qs) : colonne.indexOf(u"Brenvolt_Nome"_qs);
        EXPECT_EQ(marcatore, colonne.indexOf(QLatin1String(prima)) + 1) << tabella;
    }
    const prestashop::StatoPrestashop& ps = StatoPs();
    EXPECT_EQ(Stato().ErroreVerifica, 0);
    EXPECT_EQ(ps.IdLingua, 2);
    EXPECT_EQ(ps.CombinazioniAttive, 1);
    EXPECT_EQ(ps.MostraFornitori, 1);
    EXPECT_EQ(ps.AltaRisoluzione, 0);
    EXPECT_EQ(ps.IdGruppoTaglie, 1);  // the select group of the lowest position
    EXPECT_EQ(ps.IdGruppoColori, 3);
    const QStringList generico = shop(u"SELECT a.id_attribute, a.id_attribute_group, a.color, a.Brenvolt_id, l.id_lang FROM ps_attribute a "
                                      "JOIN ps_attribute_lang l ON l.id_attribute = a.id_attribute WHERE l.name = 'Generico' "
                                      "AND l.id_lang = 2"_qs);
    ASSERT_EQ(generico.size(), 1);
    EXPECT_EQ(generico[0], QStringLiteral("%1|3|#FFFFFF|7777777|2").arg(ps.IdColoreGenerico));

    // A new run: the colour is found again, and a shop that turned combinations and suppliers off
    // is read as it is now.
    shopAdmin(u"UPDATE ps_configuration SET value = '0' WHERE name IN ('PS_COMBINATION_FEATURE_ACTIVE', 'PS_DISPLAY_SUPPLIERS');"
              "UPDATE ps_configuration SET value = '1' WHERE name = 'PS_HIGHT_DPI'"_qs);
    avvia();
    ASSERT_TRUE(disattiva());
    EXPECT_EQ(StatoPs().CombinazioniAttive, 0);
    EXPECT_EQ(StatoPs().MostraFornitori, 0);
    EXPECT_EQ(StatoPs().AltaRisoluzione, 1);
    EXPECT_EQ(shop(u"SELECT count(DISTINCT id_attribute) FROM ps_attribute_lang WHERE name = 'Generico'"_qs), QStringList{u"1"_qs});

    // A shop without Italian writes in its default language, one it has.
    shopAdmin(u"DELETE FROM ps_lang WHERE id_lang = 1; INSERT INTO ps_lang (id_lang, name, active, iso_code, language_code) "
              "VALUES (3, 'Deutsch', 1, 'de', 'de-de'); UPDATE ps_lang SET iso_code = 'fr' WHERE id_lang = 2;"
              "UPDATE ps_configuration SET value = '3' WHERE name = 'PS_LANG_DEFAULT'"_qs);
    avvia();
    ASSERT_TRUE(disattiva());
    EXPECT_EQ(StatoPs().IdLingua, 3);
}

TEST_F(PrestashopTest, CheckFailureIsShownAndStopsTheCommand)
{
    shopAdmin(u"DROP TABLE ps_lang"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes}, {"Query del linguaggio fallita; Errore:", bv::mbOK}}));
    EXPECT_EQ(Stato().ErroreVerifica, 1);
}

TEST_F(PrestashopTest, TransferWritesProductsWithCombinationsAsTheFrontOfficeReadsThem)
{
    catalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    // One product per code, made from its rows; the code's stock summed; values stored as typed.
    EXPECT_EQ(shop(QString::fromUtf8(kProdotti)),
              (QStringList{u"LIB1||Libro \uFFFD|Libro \uFFFD|10.125000|1|4.500|Beta|Brio|-|2|0"_qs,
                           u"MAG'1\\X|80'1234567890|Maglia d'autunno|Cotone \\ 100%|20.500000|1|22.000|Alfa|L'Oréal|Tessitura d'Arte|9|1"_qs}));
    // Every active language has the texts; the URL key comes from the name, as the shop makes it; the
    // shop's indexer has the products to index.
    EXPECT_EQ(shop(u"SELECT p.reference, pl.id_lang, pl.name, pl.link_rewrite, p.indexed, ps.indexed FROM ps_product p "
                   "JOIN ps_product_shop ps USING (id_product) JOIN ps_product_lang pl USING (id_product) ORDER BY 1, 2"_qs),
              (QStringList{u"LIB1|1|Libro \uFFFD|libro-|0|0"_qs, u"LIB1|2|Libro \uFFFD|libro-|0|0"_qs,
                           u"MAG'1\\X|1|Maglia d'autunno|maglia-d-autunno|0|0"_qs, u"MAG'1\\X|2|Maglia d'autunno|maglia-d-autunno|0|0"_qs}));
    EXPECT_EQ(shop(u"SELECT l.id_lang, l.name, l.link_rewrite FROM ps_category c JOIN ps_category_lang l USING (id_category) "
                   "WHERE c.Brenvolt_id = 5 ORDER BY 1"_qs),
              (QStringList{u"1|Alfa|alfa"_qs, u"2|Alfa|alfa"_qs}));
    for (const char* testi : {"manufacturer_lang", "supplier_lang", "attribute_lang", "image_lang"})
        EXPECT_EQ(shop(QStringLiteral("SELECT DISTINCT id_lang FROM ps_%1 ORDER BY 1").arg(QLatin1String(testi))),
                  (QStringList{u"1"_qs, u"2"_qs})) << testi;
    // The promotion reaches the product as its special price without VAT, for its days.
    EXPECT_EQ(shop(u"SELECT p.reference, s.price, s.reduction, s.from_quantity, s.`from`, s.`to` FROM ps_specific_price s "
                   "JOIN ps_product p USING (id_product)"_qs),
              QStringList{u"LIB1|10.000000|0.000000|1|2026-12-01 00:00:00|2099-12-31 23:59:59"_qs});
    // Rows arrive as sizes and colours; the first is the default; L'XL has no colour.
    EXPECT_EQ(shop(QString::fromUtf8(kCombinazioni)),
              (QStringList{u"MAG'1\\X|S/Rosso|2|2|1|1"_qs, u"MAG'1\\X|M/Blu|3|3|0|0"_qs, u"MAG'1\\X|L'XL|4|4|0|0"_qs}));
    EXPECT_EQ(shop(u"SELECT ean13 FROM ps_product_attribute ORDER BY id_product_attribute"_qs),
              (QStringList{u"8001234567890"_qs, u""_qs, u"80'1234567890"_qs}));
    // The registries: colour codes; each rate its own tax rules group, whose one rule for Italy is a
    // tax of that rate (the shop's own 22 % and 10 % taxes, a new 4.5 % one, named in every language).
    EXPECT_EQ(shop(u"SELECT l.name, a.color, a.id_attribute_group FROM ps_attribute a JOIN ps_attribute_lang l USING (id_attribute) "
                   "WHERE a.Brenvolt_id < 7777777 AND l.id_lang = 2 ORDER BY a.id_attribute"_qs),
              (QStringList{u"L'XL|NULL|1"_qs, u"M|NULL|1"_qs, u"S|NULL|1"_qs, u"Blu|#0000FF|3"_qs, u"Rosso|#FF0000|3"_qs,
                           u"Verde \uFFFD|#00FF00|3"_qs}));
    EXPECT_EQ(shop(u"SELECT g.name, g.active, GROUP_CONCAT(CONCAT(t.id_tax, '/', t.rate, '/', r.id_country)) FROM ps_tax_rules_group g "
                   "LEFT JOIN ps_tax_rule r USING (id_tax_rules_group) LEFT JOIN ps_tax t USING (id_tax) "
                   "GROUP BY g.id_tax_rules_group ORDER BY g.id_tax_rules_group"_qs),
              (QStringList{u"IT Standard Rate (22%)|1|1/22.000/10"_qs, u"Vecchio|0|NULL"_qs, u"Ridotta|1|90/10.000/10"_qs,
                           u"Iva agevolata 4,5%|1|91/4.500/10"_qs}));
    EXPECT_EQ(shop(u"SELECT t.rate, GROUP_CONCAT(l.name ORDER BY l.id_lang) FROM ps_tax t JOIN ps_tax_lang l USING (id_tax) "
                   "WHERE t.Brenvolt_id > 0 GROUP BY t.id_tax"_qs),
              QStringList{u"4.500|Iva agevolata 4,5%,Iva agevolata 4,5%"_qs});
    EXPECT_EQ(shop(u"SELECT m.name, l.description, s.id_shop FROM ps_manufacturer m JOIN ps_manufacturer_lang l USING (id_manufacturer) "
                   "JOIN ps_manufacturer_shop s USING (id_manufacturer) WHERE l.id_lang = 2 ORDER BY m.name"_qs),
              (QStringList{u"Brio|Brio|1"_qs, u"L'Oréal|L'Oréal|1"_qs}));
    EXPECT_EQ(shop(u"SELECT i.Brenvolt_Nome, i.position FROM ps_image i"_qs), QStringList{u"maglia.jpg|1"_qs});
    EXPECT_EQ(difettiAlbero(*this, albero()), QStringList());

    // A second transfer adds nothing.
    const QStringList prima = conteggi(kTabelle);
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(conteggi(kTabelle), prima);
    EXPECT_EQ(shop(QString::fromUtf8(kCombinazioni)).size(), 3);

    // A product whose article changed rate moves to that rate's group.
    conn().exec(QStringLiteral("update prezziar set Iva_Id = 2 where Id = 4"));
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(QString::fromUtf8(kProdotti)).value(0).section(u'|', 6, 6), u"10.000"_qs);
    EXPECT_EQ(conteggi(kTabelle), prima);
}

TEST_F(PrestashopTest, AChangedPictureBecomesTheCoverAndARenameReachesTheLanguagesTheProgramWrote)
{
    catalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    // The shop owner translates the book's name into English.
    shopAdmin(u"UPDATE ps_product_lang l JOIN ps_product p USING (id_product) SET l.name = 'Book' WHERE p.reference = 'LIB1' "
              "AND l.id_lang = 1"_qs);
    QImage immagine(40, 30, QImage::Format_RGB32);
    immagine.fill(Qt::blue);
    const QString nuova = locale.filePath(QStringLiteral("maglia-blu.jpg"));
    ASSERT_TRUE(immagine.save(nuova));
    conn().exec(u"update prezziar set Immagine = ? where Id in (1, 2)"_qs, {nuova});
    conn().exec(u"update prezziar set Descrizione = case Id when 4 then 'Libro nuovo' else 'Maglia invernale' end"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    // As the front office shows the pictures: the new one alone, and the cover in the shop too.
    EXPECT_EQ(shop(u"SELECT i.Brenvolt_Nome, i.cover, s.cover, (SELECT count(*) FROM ps_image_lang l WHERE l.id_image = i.id_image) "
                   "FROM ps_image i JOIN ps_image_shop s ON s.id_image = i.id_image AND s.id_shop = 1"_qs),
              QStringList{u"maglia-blu.jpg|1|1|2"_qs});
    EXPECT_EQ(conteggi({u"image_lang"_qs}), QStringList{u"image_lang=2"_qs});
    EXPECT_EQ(shop(u"SELECT p.reference, l.id_lang, l.name, l.link_rewrite FROM ps_product p JOIN ps_product_lang l USING (id_product) "
                   "ORDER BY 1, 2"_qs),
              (QStringList{u"LIB1|1|Book|libro-nuovo"_qs, u"LIB1|2|Libro nuovo|libro-nuovo"_qs,
                           u"MAG'1\\X|1|Maglia invernale|maglia-invernale"_qs, u"MAG'1\\X|2|Maglia invernale|maglia-invernale"_qs}));
}

TEST(ChiaveUrlPrestashop, NamesBecomeTheKeysTheShopMakes)
{
    const std::pair<const char*, const char*> casi[] = {
        {"Maglia d'autunno", "maglia-d-autunno"},
        {"  Caffè Crème/Brûlée [L] ", "caffe-creme-brulee-l-"},
        {"Straße & Œuvre: 2x", "strasse-oeuvre-2x"},
        {"Libro 😀", "libro-"},
        {"😀", ""},
    };
    for (const auto& [nome, chiave] : casi)
        EXPECT_EQ(prestashop::chiaveUrl(QString::fromUtf8(nome)), QString::fromUtf8(chiave)) << nome;
}

TEST_F(PrestashopTest, CategoriesStayAValidTreeAndTheShopsMenuItemsSurvive)
{
    catalogo();
    shopAdmin(u"UPDATE ps_configuration SET value = 'CAT3,CMS1' WHERE name = 'MOD_BLOCKTOPMENU_ITEMS';"
              "INSERT INTO ps_linksmenutop (id_linksmenutop, id_shop, new_window) VALUES (1, 1, 1);"
              "INSERT INTO ps_linksmenutop_lang VALUES (1, 2, 1, 'Blog', 'http://blog.example')"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(difettiAlbero(*this, albero()), QStringList());
    // Alfa under Beta under Gamma under Home.
    EXPECT_EQ(shop(u"SELECT l.name, c.level_depth FROM ps_category c JOIN ps_category_lang l ON l.id_category = c.id_category "
                   "AND l.id_lang = 2 ORDER BY c.nleft"_qs),
              (QStringList{u"Root|0"_qs, u"Home|1"_qs, u"Gamma|2"_qs, u"Beta|3"_qs, u"Alfa|4"_qs}));

    // New categories between two transfers, one under an existing one and one at the top.
    conn().exec(QStringLiteral("insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values "
                               "(50, 'Delta', 30, 1), (60, 'Epsilon', 0, 1)"));
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(difettiAlbero(*this, albero()), QStringList());
    EXPECT_EQ(shop(u"SELECT l.name FROM ps_category c JOIN ps_category_lang l ON l.id_category = c.id_category AND l.id_lang = 2 "
                   "ORDER BY c.nleft"_qs),
              (QStringList{u"Root"_qs, u"Home"_qs, u"Gamma"_qs, u"Beta"_qs, u"Alfa"_qs, u"Delta"_qs, u"Epsilon"_qs}));
    // Gamma, the category the menu shows as CAT3, gets no second item.
    ASSERT_EQ(shop(u"SELECT id_category FROM ps_category WHERE Brenvolt_id = 40"_qs), QStringList{u"3"_qs});
    const QString epsilon = shop(u"SELECT id_category FROM ps_category WHERE Brenvolt_id = 60"_qs).value(0);
    EXPECT_EQ(shop(u"SELECT id_linksmenutop, label, link FROM ps_linksmenutop_lang WHERE id_lang = 2 ORDER BY 1"_qs),
              (QStringList{u"1|Blog|http://blog.example"_qs,
                           QStringLiteral("2|Epsilon|index.php?id_category=%1&controller=category").arg(epsilon)}));
    EXPECT_EQ(shop(u"SELECT value FROM ps_configuration WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs), QStringList{u"CAT3,CMS1,LNK2"_qs});
}

// A fresh install's top menu shows Home's first categories by their ids: of this program's
// categories those it shows get no second item, the other one a link; the shop owner's category
// gets none, and the link the owner took out of the items stays out, the items in his order.
TEST_F(PrestashopTest, TopMenuShowsEachOfThisProgramsCategoriesOnceAndKeepsTheOwnersChoices)
{
    conn().execScript(u"update Opzioni set GestioneTaglieColori = 0;"
                      "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                      "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values "
                      " (1, 'Abbigliamento', 0, 1), (2, 'Libri e Città', 0, 1), (3, 'Alimentari', 0, 1);"
                      "insert into prezziar (Id, Codice, Descrizione, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
                      " categoria, Iva_Id, DaAggiornareWeb, annullato) values (1, 'LIBRO1', 'Libro', 10, 12.2, 22, 4, 2, 'Libri e Città', 1, 1, 0)"_qs);
    shopAdmin(u"UPDATE ps_configuration SET value = 'CAT2,CAT3,CAT4' WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs);
    // The items, then the links in each language and how many links there are.
    const auto menu = [this] {
        return (shop(u"SELECT value FROM ps_configuration WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs)
                + shop(u"SELECT l.id_linksmenutop, l.id_lang, l.label, l.link FROM ps_linksmenutop_lang l ORDER BY 1, 2"_qs)
                + shop(u"SELECT count(*) FROM ps_linksmenutop"_qs))
            .join(u'\n')
            .toStdString();
    };
    const std::string atteso = "CAT2,CAT3,CAT4,LNK1\n1|1|Alimentari|index.php?id_category=5&controller=category\n"
                               "1|2|Alimentari|index.php?id_category=5&controller=category\n1";
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_EQ(shop(u"SELECT Brenvolt_id, id_category FROM ps_category WHERE Brenvolt_id > 0 ORDER BY 1"_qs),
              (QStringList{u"1|3"_qs, u"2|4"_qs, u"3|5"_qs}));
    EXPECT_EQ(menu(), atteso);

    shopAdmin(u"INSERT INTO ps_category (id_category, id_parent, id_shop_default, level_depth, nleft, nright, active, date_add, date_upd, "
              " position, is_root_category) VALUES (90, 2, 1, 2, 900, 901, 1, now(), now(), 9, 0);"
              "INSERT INTO ps_category_lang (id_category, id_shop, id_lang, name, link_rewrite) VALUES "
              " (90, 1, 1, 'Saldi', 'saldi'), (90, 1, 2, 'Saldi', 'saldi');"
              "INSERT INTO ps_category_shop (id_category, id_shop, position) VALUES (90, 1, 9)"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(menu(), atteso);

    shopAdmin(u"UPDATE ps_configuration SET value = 'CAT4,CAT2,CAT3' WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(menu(), "CAT4,CAT2,CAT3" + atteso.substr(atteso.find('\n')));
}

TEST_F(PrestashopTest, AShopWithoutTheOptionalModulesAndWithAThirdLanguageTakesTheTransfer)
{
    catalogo();
    shopAdmin(u"DROP TABLE ps_layered_category, ps_linksmenutop, ps_linksmenutop_lang;"
              "DELETE FROM ps_configuration WHERE name = 'MOD_BLOCKTOPMENU_ITEMS';"
              "INSERT INTO ps_lang (id_lang, name, active, iso_code, language_code) VALUES (3, 'Deutsch', 1, 'de', 'de-de'),"
              " (4, 'Español', 0, 'es', 'es-es')"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(trasferisci(true));
    ASSERT_TRUE(disattiva());
    // Every active language has each product's and each category's name; the inactive one none.
    EXPECT_EQ(shop(u"SELECT l.id_lang, count(DISTINCT pl.id_product), count(DISTINCT cl.id_category) FROM ps_lang l "
                   "LEFT JOIN ps_product_lang pl ON pl.id_lang = l.id_lang AND pl.name <> '' "
                   "LEFT JOIN ps_category_lang cl ON cl.id_lang = l.id_lang AND cl.name <> '' AND cl.id_category > 2 "
                   "GROUP BY l.id_lang ORDER BY 1"_qs),
              (QStringList{u"1|2|3"_qs, u"2|2|3"_qs, u"3|2|3"_qs, u"4|0|0"_qs}));
    // The emoji name arrives with what utf8mb3 holds; the promotion has its special price.
    EXPECT_EQ(shop(u"SELECT pl.name FROM ps_product_lang pl JOIN ps_product p USING (id_product) WHERE p.reference = 'LIB1' "
                   "AND pl.id_lang = 3"_qs),
              QStringList{u"Libro \uFFFD"_qs});
    EXPECT_EQ(shop(u"SELECT p.reference, s.price FROM ps_specific_price s JOIN ps_product p USING (id_product)"_qs),
              QStringList{u"LIB1|10.000000"_qs});
}

TEST_F(PrestashopTest, ARefusedStatementRollsBackItsProductAndIsShown)
{
    catalogo();
    avvia();
    shopAdmin(u"ALTER TABLE ps_product_lang DROP COLUMN available_now"_qs);
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                         {"si vogliono aggiornare Marche, Fornitori", bv::mbYes},
                                         {"Query di Inserimento Descrizione articolo fallita; Errore:", bv::mbOK}}));
    EXPECT_EQ(conteggi({u"product"_qs, u"product_shop"_qs, u"stock_available"_qs}),
              (QStringList{u"product=0"_qs, u"product_shop=0"_qs, u"stock_available=0"_qs}));
}

// New products go to the shop many at a time; one the shop refuses is named with the statement and
// the server's reason, the products before it are stored whole, and the bar counts their articles,
// the ones after it not, unchanged or not.
struct ProdottoRifiutato {
    const char* riferimento;  // LIKE pattern of the references the shop refuses
    bool aggiornamento;       // the shop refuses the update of a product sent before, not its insert
    const char* messaggio;
    const char* prodotti;     // references stored
    const char* conteggi;
    const char* avanzamento;
};

void PrintTo(const ProdottoRifiutato& caso, std::ostream* os)
{
    *os << "rifiutati " << caso.riferimento;
}

class ProdottoRifiutatoTest : public PrestashopTest, public ::testing::WithParamInterface<ProdottoRifiutato> {};

TEST_P(ProdottoRifiutatoTest, IsNamedAndTheOnesBeforeItAreStoredAndCounted)
{
    const ProdottoRifiutato& caso = GetParam();
    catalogo();
    avvia();
    if (caso.aggiornamento) {
        ASSERT_TRUE(trasferisci(true));
        conn().exec(u"update prezziar set Prezzo = 11 where Codice = 'LIB1'"_qs);
        avvia();
    }
    shopAdmin(u"CREATE TRIGGER rifiuta BEFORE %1 ON ps_product FOR EACH ROW BEGIN IF NEW.reference LIKE '%2' THEN "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rifiutato'; END IF; END"_qs
                  .arg(caso.aggiornamento ? u"UPDATE"_qs : u"INSERT"_qs, QLatin1String(caso.riferimento)));
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                         {"si vogliono aggiornare Marche, Fornitori", bv::mbYes},
                                         {caso.messaggio, bv::mbOK}}));
    EXPECT_EQ(shop(u"SELECT reference FROM ps_product"_qs).join(u' '), QString::fromUtf8(caso.prodotti));
    EXPECT_EQ(conteggi({u"product_shop"_qs, u"product_lang"_qs, u"stock_available"_qs, u"product_attribute"_qs}).join(u' '),
              QLatin1String(caso.conteggi));
    EXPECT_EQ(Form2->avanzamento->testo(), QLatin1String(caso.avanzamento));
}

INSTANTIATE_TEST_SUITE_P(
    PrestashopTest, ProdottoRifiutatoTest,
    ::testing::Values(
        ProdottoRifiutato{"MAG%", false, "Articolo MAG'1\\X «Maglia d'autunno» non trasferito.\nQuery di Inserimento articolo fallita; Errore:rifiutato",
                          "LIB1", "product_shop=1 product_lang=2 stock_available=1 product_attribute=0", "1 di 4"},
        ProdottoRifiutato{"LIB%", false, "Articolo LIB1 «Libro 😀» non trasferito.\nQuery di Inserimento articolo fallita; Errore:rifiutato\n"
                                  "Non trasferiti neanche gli articoli successivi (3): MAG'1\\X «Maglia d'autunno», MAG'1\\X «Maglia "
                                  "d'autunno», MAG'1\\X «Maglia d'autunno».", "",
                          "product_shop=0 product_lang=0 stock_available=0 product_attribute=0", "0 di 4"},
        ProdottoRifiutato{"LIB%", true, "Articolo LIB1 «Libro 😀» non trasferito.\nQuery di Aggiornamento articolo fallita; Errore:rifiutato\n"
                                 "Non trasferiti neanche gli articoli successivi (3): MAG'1\\X «Maglia d'autunno», MAG'1\\X «Maglia "
                                 "d'autunno», MAG'1\\X «Maglia d'autunno».", "LIB1 MAG'1\\X",
                          "product_shop=2 product_lang=4 stock_available=5 product_attribute=3", "0 di 4"}));

// Another workstation adds a VAT rate and moves the book to it while the transfer window is open:
// the book is taxed at its rate, not sent untaxed.
TEST_F(PrestashopTest, AVatRateAddedJustBeforeTheTransferTaxesItsArticle)
{
    catalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    avvia();
    ASSERT_TRUE(avantiEAggiorna(
        [&] { conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (4, 5, 'Ridotta 5%'); update prezziar set Iva_Id = 4 where Id = 4"_qs); },
        {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbYes}, {"Aggiornamento effettuato con successo", bv::mbOK}}));
    EXPECT_EQ(shop(QString::fromUtf8(kProdotti)).filter(u"LIB1|"_qs).join(u' ').section(u'|', 4, 6), u"10.125000|1|5.000"_qs);
}

// A code the shop sells in two combinations, then a further row of it: another size, another
// colour, or a size alone. Each combination the shop has keeps its own stock; the new one is added
// with the registries, and without them one whose size or colour the shop lacks is named, never
// written onto another combination; the size alone, which the shop could not tell from that size
// in its colour, is named and not offered.
struct NuovaCombinazione {
    const char* registro;     // the archive's new size or colour, if any
    const char* taglia;
    const char* colore;
    int giacenza;
    const char* combinazione;  // as kCombinazioni shows it; none when not offered
    const char* mancante;      // the reason without the registries, when the shop lacks one
};

void PrintTo(const NuovaCombinazione& caso, std::ostream* os)
{
    *os << caso.taglia << '/' << caso.colore;
}

class NuovaCombinazioneTest : public PrestashopFixture,
                              public ::testing::WithParamInterface<std::tuple<NuovaCombinazione, bool>> {};

TEST_P(NuovaCombinazioneTest, KeepsEachCombinationsStockAndIsAddedOrNamed)
{
    const auto& [caso, anagrafiche] = GetParam();
    conn().execScript(u"update Opzioni set GestioneTaglieColori = 1;"
                      "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                      "insert into Taglie (Descrizione) values ('S'), ('M');"
                      "insert into Colori (Descrizione, NumeroColore) values ('Rosso', 255);"
                      "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Iva_Id, DaAggiornareWeb, "
                      " annullato) values (1, 'MAGLIA01', 'Maglia', 'S', 'Rosso', 20, 3, 1, 1, 0),"
                      " (2, 'MAGLIA01', 'Maglia', 'M', 'Rosso', 20, 2, 1, 1, 0)"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const QStringList prima{u"MAGLIA01|S/Rosso|3|3|1|1"_qs, u"MAGLIA01|M/Rosso|2|2|0|0"_qs};
    ASSERT_EQ(shop(QString::fromUtf8(kCombinazioni)), prima);

    conn().execScript(QString::fromUtf8(caso.registro));
    conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Iva_Id, DaAggiornareWeb, "
                "annullato) values (3, 'MAGLIA01', 'Maglia nuova', ?, ?, 20, ?, 1, 1, 0)"_qs,
                {QString::fromUtf8(caso.taglia), QString::fromUtf8(caso.colore), caso.giacenza});
    avvia();
    const bool rifiutata = (!anagrafiche && caso.mancante) || !caso.combinazione;
    const QString esito = !caso.combinazione ? u"Articolo MAGLIA01 «Maglia nuova» non trasferito: è senza colore accanto ad altre righe"_qs
                          : rifiutata        ? u"Articolo MAGLIA01 «Maglia nuova» non trasferito.\n"_qs + QString::fromUtf8(caso.mancante)
                                             : u"Aggiornamento effettuato con successo"_qs;
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                         {"le aliquote Iva, le taglie e i colori ?", anagrafiche ? bv::mbYes : bv::mbNo},
                                         {esito.toUtf8().constData(), bv::mbOK}}));
    const QStringList dopo = rifiutata ? prima : prima + QStringList{QString::fromUtf8(caso.combinazione)};
    EXPECT_EQ(shop(QString::fromUtf8(kCombinazioni)), dopo);
    // The code's stock for the product as a whole: all of it, or as it was.
    EXPECT_EQ(shop(u"SELECT quantity FROM ps_stock_available WHERE id_product_attribute = 0"_qs),
              QStringList{QString::number(rifiutata ? 5 : 5 + caso.giacenza)});
}

INSTANTIATE_TEST_SUITE_P(
    PrestashopTest, NuovaCombinazioneTest,
    ::testing::Combine(
        ::testing::Values(NuovaCombinazione{"insert into Taglie (Descrizione) values ('XL')", "XL", "Rosso", 2, "MAGLIA01|XL/Rosso|2|2|0|0",
                                            "La taglia «XL» non è nel negozio: aggiornare le anagrafiche con gli articoli."},
                          NuovaCombinazione{"insert into Colori (Descrizione, NumeroColore) values ('Verde', 65280)", "M", "Verde", 9,
                                            "MAGLIA01|M/Verde|9|9|0|0",
                                            "Il colore «Verde» non è nel negozio: aggiornare le anagrafiche con gli articoli."},
                          NuovaCombinazione{"", "M", "", 4, nullptr, nullptr}),
        ::testing::Bool()));

// Another workstation makes a category and moves the book to it while the transfer window is open:
// without the registries the book is named, not put in Home; with them it is in its category.
TEST_F(PrestashopTest, AnArticleOfACategoryTheShopLacksIsNamedNotPutInHome)
{
    catalogo();
    avvia();
    ASSERT_TRUE(trasferisci(true));
    avvia();
    ASSERT_TRUE(avantiEAggiorna(
        [&] {
            conn().execScript(u"insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (60, 'Novità', 0, 1);"
                              "update prezziar set Categoria_id = 60 where Id = 4"_qs);
        },
        {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbNo},
         {"Articolo LIB1 «Libro 😀» non trasferito.\nLa categoria «Novità» non è nel negozio: segnarla per il web e aggiornare le "
          "anagrafiche con gli articoli.\nNon trasferiti neanche gli articoli successivi (3)", bv::mbOK}}));
    const QString categoria = u"SELECT cl.name FROM ps_product p JOIN ps_product_shop ps USING (id_product) JOIN ps_category_lang cl "
                              "ON cl.id_category = ps.id_category_default AND cl.id_lang = 2 WHERE p.reference = 'LIB1'"_qs;
    EXPECT_EQ(shop(categoria), QStringList{u"Beta"_qs});
    avvia();
    ASSERT_TRUE(avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbYes},
                                        {"Aggiornamento effettuato con successo", bv::mbOK}}));
    EXPECT_EQ(shop(categoria), QStringList{u"Novità"_qs});
}

TEST_F(PrestashopTest, WithoutCombinationsEveryArticleIsItsOwnProduct)
{
    catalogo();
    conn().exec(QStringLiteral("update Opzioni set GestioneTaglieColori = 0"));
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(shop(u"SELECT p.reference, p.Brenvolt_id, s.quantity, m.name, c.Brenvolt_id FROM ps_product p "
                   "JOIN ps_stock_available s USING (id_product) JOIN ps_manufacturer m USING (id_manufacturer) "
                   "JOIN ps_category c ON c.id_category = p.id_category_default ORDER BY p.Brenvolt_id"_qs),
              (QStringList{u"MAG'1\\X|1|2|L'Oréal|5"_qs, u"MAG'1\\X|2|3|L'Oréal|5"_qs, u"MAG'1\\X|3|4|L'Oréal|5"_qs,
                           u"LIB1|4|2|Brio|30"_qs}));
    // Sizes and colours stay out of a shop without combinations, the registries sent or not.
    EXPECT_EQ(conteggi({u"product_attribute"_qs, u"attribute"_qs}), (QStringList{u"product_attribute=0"_qs, u"attribute=0"_qs}));
    // Price and stock changes reach the front office's shop row.
    conn().exec(QStringLiteral("update prezziar set Prezzo = 30, Giacenza = 7 where Id = 2"));
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(u"SELECT ps.price, s.quantity FROM ps_product p JOIN ps_product_shop ps USING (id_product) "
                   "JOIN ps_stock_available s USING (id_product) WHERE p.Brenvolt_id = 2"_qs),
              QStringList{u"30.000000|7"_qs});
}

TEST_F(PrestashopTest, ZeroStockSwitchesOffByOwnStockAndARestockBringsItBack)
{
    catalogo();
    conn().exec(QStringLiteral("insert into Marche (Id, Descrizione) values (3, 'Esaurita')"));
    conn().exec(QStringLiteral("insert into prezziar (Id, Codice, Descrizione, Giacenza, Marca_id, Categoria_id, DaAggiornareWeb, "
                               "annullato) values (5, 'VEC', 'Vecchio', 1, 3, 30, 1, 0)"));
    avvia();
    ASSERT_TRUE(trasferisci(true));
    // Size S is sold out; the code still has stock, and so has brand 1.
    conn().exec(QStringLiteral("update prezziar set Giacenza = 0 where Id in (1, 5)"));
    ASSERT_TRUE(disattiva());
    const QString attivi = u"SELECT p.reference, p.active, ps.active FROM ps_product p JOIN ps_product_shop ps USING (id_product) "
                           "ORDER BY p.reference"_qs;
    EXPECT_EQ(shop(attivi), (QStringList{u"LIB1|1|1"_qs, u"MAG'1\\X|1|1"_qs, u"VEC|0|0"_qs}));
    EXPECT_EQ(shop(QString::fromUtf8(kCombinazioni)).value(0), u"MAG'1\\X|S/Rosso|0|0|1|1"_qs);
    // The product's total is what its combinations still hold.
    const QString totale = u"SELECT p.quantity, s.quantity FROM ps_stock_available s JOIN ps_product p USING (id_product) "
                           "WHERE p.reference = 'MAG''1\\\\X' AND s.id_product_attribute = 0"_qs;
    EXPECT_EQ(shop(totale), QStringList{u"7|7"_qs});
    EXPECT_EQ(shop(u"SELECT name, active FROM ps_manufacturer ORDER BY name"_qs),
              (QStringList{u"Brio|1"_qs, u"Esaurita|0"_qs, u"L'Oréal|1"_qs}));
    // The whole code sold out: the product goes off with its last combination.
    conn().exec(QStringLiteral("update prezziar set Giacenza = 0 where Id in (2, 3)"));
    ASSERT_TRUE(disattiva());
    EXPECT_EQ(shop(attivi).value(1), u"MAG'1\\X|0|0"_qs);
    EXPECT_EQ(shop(totale), QStringList{u"0|0"_qs});
    // Restocked and sent again: the combination has its stock, the product and the brand are on.
    conn().exec(QStringLiteral("update prezziar set Giacenza = 6 where Id in (1, 5)"));
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(attivi), (QStringList{u"LIB1|1|1"_qs, u"MAG'1\\X|1|1"_qs, u"VEC|1|1"_qs}));
    EXPECT_EQ(shop(u"SELECT name, active FROM ps_manufacturer ORDER BY name"_qs),
              (QStringList{u"Brio|1"_qs, u"Esaurita|1"_qs, u"L'Oréal|1"_qs}));
    EXPECT_EQ(shop(QString::fromUtf8(kCombinazioni)).value(0), u"MAG'1\\X|S/Rosso|6|6|1|1"_qs);
    EXPECT_EQ(shop(u"SELECT s.quantity FROM ps_stock_available s JOIN ps_product p USING (id_product) "
                   "WHERE p.reference = 'MAG''1\\\\X' AND s.id_product_attribute = 0"_qs),
              QStringList{u"6"_qs});
}

// A row of a size alone beside that size in a colour: the shop could not tell them apart (a
// combination of the size alone would take the colour's orders too), so it is named, not offered;
// sold out, it empties no combination, the colour's least of all.
TEST_F(PrestashopTest, ZeroStockEmptiesOnlyTheCombinationOfExactlyItsSizeAndColour)
{
    catalogo();
    conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Taglia, Prezzo, Giacenza, Marca_id, Categoria_id, Iva_Id, DaAggiornareWeb, "
                "annullato) values (5, 'MAG''1\\X', 'Maglia d''autunno', 'M', 20.5, 4, 1, 5, 1, 1, 0)"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                         {"si vogliono aggiornare Marche, Fornitori", bv::mbYes},
                                         {"Articolo MAG'1\\X «Maglia d'autunno» non trasferito: è senza colore accanto ad altre righe", bv::mbOK}}));
    conn().exec(u"update prezziar set Giacenza = 0 where Id = 5"_qs);
    ASSERT_TRUE(disattiva());
    EXPECT_EQ(shop(QString::fromUtf8(kCombinazioni)),
              (QStringList{u"MAG'1\\X|S/Rosso|2|2|1|1"_qs, u"MAG'1\\X|M/Blu|3|3|0|0"_qs, u"MAG'1\\X|L'XL|4|4|0|0"_qs}));
}

// A code whose sizes have two prices: each combination sells at its own article's price, gross as
// the front office computes it (product price plus the combination's impact, taxed by the product's
// rule for Italy, to the cent), after a change of the last row, a size added dearer and a change of
// the code's lowest price.
TEST_F(PrestashopTest, EachSizeAndColourSellsAtItsOwnPriceAfterEveryChange)
{
    conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
        "insert into Taglie (Descrizione) values ('S'), ('M'), ('L');"
        "insert into Colori (Descrizione) values ('Rosso'), ('Blu');"
        "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
        " annullato) values (1, 'MAGLIA01', 'Maglia', 'S', 'Rosso', 40.98, 1, 5, 1, 1, 0),"
        " (2, 'MAGLIA01', 'Maglia', 'S', 'Blu', 40.98, 1, 5, 1, 1, 0), (3, 'MAGLIA01', 'Maglia', 'M', 'Rosso', 41.98, 1, 5, 1, 1, 0),"
        " (4, 'MAGLIA01', 'Maglia', 'M', 'Blu', 41.98, 1, 5, 1, 1, 0);"));
    const QString vetrina =
        u"SELECT GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR ' '), ps.price + pas.price, "
        " ROUND((ps.price + pas.price) * (1 + t.rate / 100), 2) "
        "FROM ps_product_attribute pa JOIN ps_product_shop ps ON ps.id_product = pa.id_product AND ps.id_shop = 1 "
        "JOIN ps_product_attribute_shop pas ON pas.id_product_attribute = pa.id_product_attribute AND pas.id_shop = 1 "
        "JOIN ps_tax_rule r ON r.id_tax_rules_group = ps.id_tax_rules_group AND r.id_country = 10 JOIN ps_tax t ON t.id_tax = r.id_tax "
        "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
        "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
        "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
        "WHERE pa.price = pas.price GROUP BY pa.id_product_attribute ORDER BY pa.id_product_attribute"_qs;
    const struct {
        const char* modifica;
        QStringList attese;
    } passi[] = {
        {"",
         {u"S Rosso|40.980000|50.00"_qs, u"S Blu|40.980000|50.00"_qs, u"M Rosso|41.980000|51.22"_qs, u"M Blu|41.980000|51.22"_qs}},
        {"update prezziar set Prezzo = 42.98 where Id = 4;"
         "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
         " annullato) values (5, 'MAGLIA01', 'Maglia', 'L', 'Rosso', 44.98, 1, 5, 1, 1, 0);",
         {u"S Rosso|40.980000|50.00"_qs, u"S Blu|40.980000|50.00"_qs, u"M Rosso|41.980000|51.22"_qs, u"M Blu|42.980000|52.44"_qs,
          u"L Rosso|44.980000|54.88"_qs}},
        {"update prezziar set Prezzo = 39.98 where Id = 1;",
         {u"S Rosso|39.980000|48.78"_qs, u"S Blu|40.980000|50.00"_qs, u"M Rosso|41.980000|51.22"_qs, u"M Blu|42.980000|52.44"_qs,
          u"L Rosso|44.980000|54.88"_qs}},
    };
    for (const auto& passo : passi) {
        if (*passo.modifica) conn().execScript(QString::fromUtf8(passo.modifica));
        avvia();
        ASSERT_TRUE(trasferisci(true)) << passo.modifica;
        EXPECT_EQ(shop(vetrina), passo.attese) << passo.modifica;
    }
    // The product shows the code's lowest price.
    EXPECT_EQ(shop(u"SELECT p.price, ps.price FROM ps_product p JOIN ps_product_shop ps USING (id_product)"_qs),
              QStringList{u"39.980000|39.980000"_qs});
    // Nothing changed: nothing written, whatever the prices of the sizes and colours (the plain
    // UPDATE that switches the products' registries back on runs every time and changes no row).
    const QStringList scritture = scrittureNelServer({u"COM_UPDATE"_qs});
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(scrittureNelServer({u"COM_UPDATE"_qs}), scritture);
}

TEST_F(PrestashopTest, TwoWorkstationsTransferringAtOnceMakeEachProductAndCombinationOnce)
{
    catalogo();
    conn().execScript(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 60) "
        "insert into prezziar (Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Marca_id, Categoria_id, Iva_Id, "
        " DaAggiornareWeb, annullato) "
        "select 'COD' || (i / 3), 'Articolo ' || i, case i % 3 when 0 then 'S' when 1 then 'M' else 'L''XL' end, 'Blu', "
        " 10, 1, 1, 5, 1, 1, 0 from n;"));
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(BV_TRASFERISCI_PRESTASHOP_HELPER), {db.path(), server().host(), QString::number(server().port()),
                                                                    QStringLiteral("negozio"), MariaDbServer::user(), MariaDbServer::password()});
    }
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // 21 generated codes and the two of the catalogue; each size and colour of a code once.
    EXPECT_EQ(shop(u"SELECT count(*), count(DISTINCT reference) FROM ps_product"_qs), QStringList{u"23|23"_qs});
    EXPECT_EQ(shop(u"SELECT count(*) FROM (SELECT pa.id_product, GROUP_CONCAT(c.id_attribute ORDER BY c.id_attribute) k "
                   "FROM ps_product_attribute pa JOIN ps_product_attribute_combination c USING (id_product_attribute) "
                   "GROUP BY pa.id_product_attribute HAVING count(*) > 0) x GROUP BY id_product, k HAVING count(*) > 1"_qs),
              QStringList());
    EXPECT_EQ(shop(u"SELECT count(*) FROM ps_product_attribute"_qs), QStringList{u"63"_qs});
    EXPECT_EQ(conteggi({u"manufacturer"_qs, u"category"_qs, u"tax"_qs, u"attribute"_qs}).join(u' '),
              u"manufacturer=2 category=5 tax=3 attribute=7"_qs);
}


// Each combination as the storefront sells it today, with its stock: the special price that applies
// (its combination's own, else the product's plus the impact; within its days), else the product's
// price plus the impact, taxed by the product's rule for Italy, to the cent.
const char* const kVetrina =
    "SELECT GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR ' '), sa.quantity, ROUND(IFNULL((SELECT s.price + "
    " IF(s.id_product_attribute = 0, pas.price, 0) FROM ps_specific_price s WHERE s.id_product = pa.id_product AND s.id_cart = 0 "
    " AND s.id_product_attribute IN (0, pa.id_product_attribute) AND s.price >= 0 AND s.from_quantity <= 1 "
    " AND (s.`from` = '0000-00-00 00:00:00' OR s.`from` <= NOW()) AND (s.`to` = '0000-00-00 00:00:00' OR s.`to` >= NOW()) "
    " ORDER BY s.id_product_attribute DESC LIMIT 1), ps.price + pas.price) * (1 + t.rate / 100), 2) "
    "FROM ps_product_attribute pa JOIN ps_product_shop ps ON ps.id_product = pa.id_product AND ps.id_shop = 1 "
    "JOIN ps_product_attribute_shop pas ON pas.id_product_attribute = pa.id_product_attribute AND pas.id_shop = 1 "
    "JOIN ps_stock_available sa ON sa.id_product_attribute = pa.id_product_attribute "
    "JOIN ps_tax_rule r ON r.id_tax_rules_group = ps.id_tax_rules_group AND r.id_country = 10 JOIN ps_tax t ON t.id_tax = r.id_tax "
    "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
    "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
    "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
    "GROUP BY pa.id_product_attribute ORDER BY pa.id_product_attribute";

// A product without combinations as the storefront sells it today.
const char* const kVetrinaSemplice =
    "SELECT p.reference, ROUND(IFNULL((SELECT s.price FROM ps_specific_price s WHERE s.id_product = p.id_product AND s.id_cart = 0 "
    " AND s.price >= 0 AND (s.`from` = '0000-00-00 00:00:00' OR s.`from` <= NOW()) AND (s.`to` = '0000-00-00 00:00:00' "
    " OR s.`to` >= NOW()) LIMIT 1), ps.price) * (1 + t.rate / 100), 2) FROM ps_product p "
    "JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 "
    "JOIN ps_tax_rule r ON r.id_tax_rules_group = ps.id_tax_rules_group AND r.id_country = 10 JOIN ps_tax t ON t.id_tax = r.id_tax "
    "WHERE NOT EXISTS (SELECT 1 FROM ps_product_attribute pa WHERE pa.id_product = p.id_product) ORDER BY p.reference";

class PrezziNegozioTest : public PrestashopFixture {
protected:
    void SetUp() override
    {
        PrestashopFixture::SetUp();
        conn().execScript(QStringLiteral(
            "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
            "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
            "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
            "insert into Taglie (Descrizione) values ('S'), ('M'), ('L'), ('39'), ('40');"
            "insert into Colori (Descrizione) values ('Rosso'), ('Blu');"));
    }
    void riga(int id, const char* codice, const char* taglia, const char* colore, double prezzo, double giacenza,
              const QDate& inserito = QDate(2026, 1, 10), const char* barre = "")
    {
        conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Barre, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, "
                    "DaAggiornareWeb, annullato, DataInserimento) values (?, ?, ?, ?, ?, ?, ?, ?, 5, 1, 1, 0, ?)"_qs,
                    {id, QString::fromUtf8(codice), QStringLiteral("Articolo %1").arg(QString::fromUtf8(codice)), QString::fromUtf8(barre),
                     QString::fromUtf8(taglia), QString::fromUtf8(colore), prezzo, giacenza, bv::dateText(inserito)});
    }
    // The list as the user filters it by "Da Data Inser." (empty: the whole list), then "Avanti" and
    // "Aggiorna Articoli", with the registries or not; the closing message contains `esito`.
    bool invia(const QDate& daData = {}, const char* esito = "Aggiornamento effettuato con successo", bool anagrafiche = true)
    {
        avvia();
        if (daData.isValid()) {
            Form1->maskDaData->setFocus();
            Form1->maskDaData->home(false);
            QTest::keyClicks(Form1->maskDaData, daData.toString(u"ddMMyyyy"));
            QTest::keyClick(Form1->maskDaData, Qt::Key_Return);
        }
        return avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", anagrafiche ? bv::mbYes : bv::mbNo}, {esito, bv::mbOK}});
    }
};

// A code's sizes and colours after whole-list runs and runs filtered as a user does to send only the
// new ones (a dearer size, then a cheaper one), a promotion of one size (another's not begun yet), a
// standing discount, a net of four decimals: each sells at its own row's price, whatever the run
// sent; a run with nothing changed writes nothing.
TEST_F(PrezziNegozioTest, EverySizeAndColourSellsAtItsArchivePriceWhateverTheRunSends)
{
    const QDate oggi = QDate::currentDate();
    riga(1, "MAGLIA01", "S", "Rosso", 50, 1);
    riga(2, "MAGLIA01", "S", "Blu", 50, 1);
    riga(3, "MAGLIA01", "M", "Rosso", 50, 1);
    riga(4, "MAGLIA01", "M", "Blu", 50, 2);
    riga(9, "GIACCA", "", "", 50, 1);
    const QStringList tutte{u"S Rosso|1|61.00"_qs, u"S Blu|1|61.00"_qs, u"M Rosso|1|61.00"_qs, u"M Blu|2|61.00"_qs};
    const struct {
        const char* nome;
        std::function<void()> modifica;
        QDate filtro;
        QStringList vetrina;
        QStringList semplici;
    } passi[] = {
        {"whole list", [] {}, {}, tutte, {u"GIACCA|61.00"_qs}},
        {"a dearer new size sent alone", [&] { riga(5, "MAGLIA01", "L", "Rosso", 55, 3, oggi); }, oggi,
         tutte + QStringList{u"L Rosso|3|67.10"_qs}, {u"GIACCA|61.00"_qs}},
        {"a cheaper new size sent with it", [&] { riga(6, "MAGLIA01", "L", "Blu", 45, 1, oggi); }, oggi,
         tutte + QStringList{u"L Rosso|3|67.10"_qs, u"L Blu|1|54.90"_qs}, {u"GIACCA|61.00"_qs}},
        {"M Blu on promotion, S Rosso from tomorrow",
         [&] {
             conn().exec(u"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
                         "(4, 48.80, 22, ?, ?, 1), (1, 30.50, 22, ?, ?, 1)"_qs,
                         {bv::dateText(oggi.addDays(-1)), bv::dateText(oggi.addDays(5)), bv::dateText(oggi.addDays(1)),
                          bv::dateText(oggi.addDays(5))});
         },
         {}, {u"S Rosso|1|61.00"_qs, u"S Blu|1|61.00"_qs, u"M Rosso|1|61.00"_qs, u"M Blu|2|48.80"_qs, u"L Rosso|3|67.10"_qs, u"L Blu|1|54.90"_qs},
         {u"GIACCA|61.00"_qs}},
        {"standing discounts and a net of four decimals",
         [&] { conn().execScript(u"update prezziar set Sconto = 20 where Id in (2, 9); update prezziar set Prezzo = 65.5656 where Id = 3"_qs); },
         {}, {u"S Rosso|1|61.00"_qs, u"S Blu|1|48.80"_qs, u"M Rosso|1|79.99"_qs, u"M Blu|2|48.80"_qs, u"L Rosso|3|67.10"_qs, u"L Blu|1|54.90"_qs},
         {u"GIACCA|48.80"_qs}},
    };
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.nome);
        passo.modifica();
        ASSERT_TRUE(invia(passo.filtro));
        EXPECT_EQ(shop(QString::fromUtf8(kVetrina)), passo.vetrina);
        EXPECT_EQ(shop(QString::fromUtf8(kVetrinaSemplice)), passo.semplici);
    }
    // The promotions are the sizes' own, one each.
    EXPECT_EQ(shop(u"SELECT count(*), sum(id_product_attribute > 0) FROM ps_specific_price"_qs), QStringList{u"2|2"_qs});
    // Nothing changed: the products cost nothing, whichever rows a run sends (the registries, sent or
    // not, are another matter).
    const QStringList scritture = scrittureNelServer({u"COM_UPDATE"_qs});
    const char* const fatto = "Aggiornamento effettuato con successo";
    ASSERT_TRUE(invia({}, fatto, false));
    ASSERT_TRUE(invia(oggi, fatto, false));
    EXPECT_EQ(scrittureNelServer({u"COM_UPDATE"_qs}), scritture);
}

// A size in two rows is one combination with their stock summed, at its first row's price; a row
// with neither size nor colour beside them is named, not offered; a withdrawn size is no longer
// sold, its promotion gone; the owner's own combination keeps its price while the code's lowest moves.
TEST_F(PrezziNegozioTest, ASizeInTwoRowsARowWithoutSizeAWithdrawnSizeAndTheOwnersCombination)
{
    riga(1, "SCARPA01", "39", "", 39.90, 2, QDate(2026, 1, 10), "8000000000011");
    riga(2, "SCARPA01", "39", "", 44.90, 3, QDate(2026, 1, 10), "8000000000028");
    riga(3, "SCARPA01", "40", "", 42.90, 1);
    riga(4, "SCARPA01", "", "", 49.90, 4, QDate(2026, 1, 10), "8000000000042");
    // 40 on promotion while the new product is written with others, its combination with them.
    conn().exec(u"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values (3, 45, 22, ?, ?, 1)"_qs,
                {bv::dateText(QDate::currentDate().addDays(-1)), bv::dateText(QDate::currentDate().addDays(5))});
    ASSERT_TRUE(invia({}, "Articolo SCARPA01 «Articolo SCARPA01» (8000000000042) non trasferito: è senza taglia accanto ad altre righe "
                          "del codice"));
    EXPECT_EQ(shop(QString::fromUtf8(kVetrina)), (QStringList{u"39|5|48.68"_qs, u"40|1|45.00"_qs}));
    const QString totale = u"SELECT quantity FROM ps_stock_available WHERE id_product_attribute = 0"_qs;
    EXPECT_EQ(shop(totale), QStringList{u"6"_qs});
    EXPECT_EQ(shop(u"SELECT ean13 FROM ps_product_attribute ORDER BY id_product_attribute"_qs),
              (QStringList{u"8000000000011"_qs, u""_qs}));

    // The owner sells a size of the shop's own, 41, at the product's price; the firm withdraws 40 and
    // lowers 39, the code's lowest.
    shopAdmin(u"INSERT INTO ps_attribute (id_attribute_group, position) SELECT a.id_attribute_group, 9 FROM ps_attribute a "
              " JOIN ps_attribute_lang l USING (id_attribute) WHERE l.name = '39' AND l.id_lang = 2;"
              "SET @a = LAST_INSERT_ID();"
              "INSERT INTO ps_attribute_lang (id_attribute, id_lang, name) VALUES (@a, 1, '41'), (@a, 2, '41');"
              "INSERT INTO ps_product_attribute (id_product, price, quantity) SELECT id_product, 0, 7 FROM ps_product;"
              "SET @k = LAST_INSERT_ID();"
              "INSERT INTO ps_product_attribute_shop (id_product, id_product_attribute, id_shop, price) SELECT id_product, @k, 1, 0 "
              " FROM ps_product;"
              "INSERT INTO ps_product_attribute_combination (id_attribute, id_product_attribute) VALUES (@a, @k);"
              "INSERT INTO ps_stock_available (id_product, id_product_attribute, id_shop, id_shop_group, quantity) "
              " SELECT id_product, @k, 1, 0, 7 FROM ps_product"_qs);
    conn().execScript(u"update prezziar set annullato = 1 where Id = 3; update prezziar set Prezzo = 35.90 where Id = 1"_qs);
    ASSERT_TRUE(invia({}, "(8000000000042) non trasferito: è senza taglia"));
    EXPECT_EQ(shop(QString::fromUtf8(kVetrina)), (QStringList{u"39|5|43.80"_qs, u"40|0|52.34"_qs, u"41|7|48.68"_qs}));
    EXPECT_EQ(shop(totale), QStringList{u"5"_qs});
    EXPECT_EQ(shop(u"SELECT count(*) FROM ps_specific_price"_qs), QStringList{u"0"_qs});

    const QStringList scritture = scrittureNelServer({u"COM_UPDATE"_qs});
    ASSERT_TRUE(invia({}, "(8000000000042) non trasferito: è senza taglia", false));
    EXPECT_EQ(scrittureNelServer({u"COM_UPDATE"_qs}), scritture);
}

// Without combinations, a row deleted and entered again under its code takes back the product the
// program made for it, with a user that may only write data: on sale at the new row's price, stock and
// barcode, the new row its marker. A second new row of the code is a product of its own; the shop
// owner's own product of that reference, priced otherwise in the shop, stays as the owner keeps it.
TEST_F(PrezziNegozioTest, ACodeEnteredAgainTakesBackTheProgramsProductNeverTheOwners)
{
    conn().exec(u"update Opzioni set GestioneTaglieColori = 0"_qs);
    riga(1, "TAZZA2", "", "", 10.2459, 5, QDate(2026, 1, 10), "801");
    riga(2, "TAZZA2", "", "", 10.2459, 3, QDate(2026, 1, 10), "802");
    ASSERT_TRUE(invia());
    // The second product becomes the owner's, its row gone from the archive.
    shopAdmin(u"UPDATE ps_product p JOIN ps_product_shop s USING (id_product) SET p.Brenvolt_id = 0, p.price = 12, s.price = 12 "
              "WHERE p.Brenvolt_id = 2"_qs);
    conn().exec(u"delete from prezziar where Id = 2"_qs);
    const QString prodotti = u"SELECT p.id_product, p.Brenvolt_id, p.active, s.active, s.price, q.quantity, p.ean13 FROM ps_product p "
                             "JOIN ps_product_shop s ON s.id_product = p.id_product AND s.id_shop = 1 JOIN ps_stock_available q "
                             "ON q.id_product = p.id_product AND q.id_product_attribute = 0 WHERE p.reference = 'TAZZA2' "
                             "ORDER BY p.id_product"_qs;

    conn().exec(u"delete from prezziar where Id = 1"_qs);
    ASSERT_TRUE(invia({}, "Prodotti tolti dalla vendita, perché nessuna riga dell'archivio per il web ha più il loro codice: TAZZA2.", false));
    EXPECT_EQ(shop(prodotti), (QStringList{u"1|1|0|0|10.245900|5|801"_qs, u"2|0|1|1|12.000000|3|802"_qs}));

    riga(20, "TAZZA2", "", "", 11.0656, 7, QDate(2026, 1, 10), "820");
    riga(21, "TAZZA2", "", "", 12.2951, 2, QDate(2026, 1, 10), "821");
    soloDati(true);
    ASSERT_TRUE(invia({}, "Aggiornamento effettuato con successo", false));
    EXPECT_EQ(shop(prodotti), (QStringList{u"1|20|1|1|11.065600|7|820"_qs, u"2|0|1|1|12.000000|3|802"_qs,
                                           u"3|21|1|1|12.295100|2|821"_qs}));
}

// The shop as PrestaShop 1.6.1 sells a code to its customers, and what it makes of the owner's own
// prices and settings.
class VenditaNegozioTest : public PrezziNegozioTest {
protected:
    void SetUp() override
    {
        PrezziNegozioTest::SetUp();
        conn().execScript(u"insert into Taglie (Descrizione) values ('XL'); insert into Colori (Descrizione) values ('Verde')"_qs);
    }
    // A row of POLO1 at `netto`, its price with VAT as the article form keeps it.
    void polo(int id, const char* taglia, const char* colore, double netto, double giacenza)
    {
        riga(id, "POLO1", taglia, colore, netto, giacenza);
        conn().exec(u"update prezziar set PrezzoCompleto = round(Prezzo * 1.22, 2) where Id = ?"_qs, {id});
    }
    // Each combination as the shop sells it: its name, stock and whether the cart takes one more
    // (stock left, or orders out of stock accepted by its own setting or, on "default", the shop's),
    // then the unit price product page, cart and order compute for a visitor buying 1 and 3 pieces
    // and for a customer of group 3 buying 1. The price: the special price that applies (of the
    // combination before the product's, then from the most pieces, then of no price rule, then the
    // most specific), its own price or else the product's plus the impact, taxed by the product's
    // rule for Italy, less the special price's reduction, to the cent.
    QStringList vetrina()
    {
        QStringList out;
        for (const QString& r : shop(
                 u"SELECT pa.id_product_attribute, pa.id_product, GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR ' '), "
                 " sa.quantity, (sa.quantity > 0 OR IF(sa.out_of_stock = 2, IFNULL((SELECT value FROM ps_configuration "
                 " WHERE name = 'PS_ORDER_OUT_OF_STOCK'), '0') = '1', sa.out_of_stock = 1)) AND ps.active, ps.price, pas.price, t.rate "
                 "FROM ps_product_attribute pa JOIN ps_product_shop ps ON ps.id_product = pa.id_product AND ps.id_shop = 1 "
                 "JOIN ps_product_attribute_shop pas ON pas.id_product_attribute = pa.id_product_attribute AND pas.id_shop = 1 "
                 "JOIN ps_stock_available sa ON sa.id_product_attribute = pa.id_product_attribute AND sa.id_shop = 1 "
                 "JOIN ps_tax_rule r ON r.id_tax_rules_group = ps.id_tax_rules_group AND r.id_country = 10 "
                 "JOIN ps_tax t ON t.id_tax = r.id_tax "
                 "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
                 "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
                 "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
                 "GROUP BY pa.id_product_attribute ORDER BY pa.id_product_attribute"_qs)) {
            const QStringList k = r.split(u'|');
            QStringList riga{k[2], k[3], k[4]};
            for (const auto& [pezzi, gruppo] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{1, 3}}) {
                const QStringList sp = shop(
                    u"SELECT id_product_attribute, price, reduction, reduction_type, reduction_tax FROM ps_specific_price "
                    "WHERE id_product = %1 AND id_cart = 0 AND id_product_attribute IN (0, %2) AND id_shop IN (0, 1) "
                    "AND id_shop_group IN (0, 1) AND id_currency IN (0, 1) AND id_country IN (0, 10) AND id_group IN (0, %4) "
                    "AND id_customer = 0 AND from_quantity <= %3 AND (`from` = '0000-00-00 00:00:00' OR `from` <= NOW()) "
                    "AND (`to` = '0000-00-00 00:00:00' OR `to` >= NOW()) ORDER BY id_product_attribute DESC, from_quantity DESC, "
                    "id_specific_price_rule, (id_shop > 0) * 8 + (id_currency > 0) * 4 + (id_country > 0) * 2 + (id_group > 0) DESC, "
                    "`to` DESC, `from` DESC LIMIT 1"_qs.arg(k[1], k[0]).arg(pezzi).arg(gruppo))
                                             .value(0)
                                             .split(u'|');
                const bool speciale = sp.size() == 5;
                const double aliquota = k[7].toDouble() / 100;
                double prezzo = speciale && sp[1].toDouble() >= 0 ? sp[1].toDouble() : k[5].toDouble();
                if (!speciale || sp[0] == u"0"_qs || sp[1].toDouble() < 0) prezzo += k[6].toDouble();
                prezzo *= 1 + aliquota;
                if (speciale && sp[3] == u"percentage"_qs) prezzo -= prezzo * sp[2].toDouble();
                else if (speciale) prezzo -= sp[2].toDouble() * (sp[4] == u"1"_qs ? 1 : 1 + aliquota);
                riga << QString::number(std::round(prezzo * 100) / 100, 'f', 2);
            }
            out << riga.join(u'|');
        }
        return out;
    }
};

// The owner gives the polo a quantity discount (10 % from 3 pieces) and a price for customers, beside
// the program's promotion of one size: an unchanged run and a changed one keep them, and each size
// sells at what they and the archive make of it.
TEST_F(VenditaNegozioTest, TheOwnersQuantityDiscountAndGroupPriceStay)
{
    polo(1, "S", "Blu", 40, 3);
    polo(2, "M", "Blu", 40, 2);
    conn().exec(u"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values (2, 42.70, 22, ?, ?, 1)"_qs,
                {bv::dateText(QDate::currentDate().addDays(-1)), bv::dateText(QDate::currentDate().addDays(5))});
    ASSERT_TRUE(invia());
    shopAdmin(u"INSERT INTO ps_specific_price (id_specific_price_rule, id_cart, id_product, id_shop, id_shop_group, id_currency, "
              " id_country, id_group, id_customer, id_product_attribute, price, from_quantity, reduction, reduction_tax, reduction_type, "
              " `from`, `to`) SELECT 0, 0, id_product, 0, 0, 0, 0, 0, 0, 0, -1, 3, 0.1, 1, 'percentage', '0000-00-00 00:00:00', "
              " '0000-00-00 00:00:00' FROM ps_product UNION ALL SELECT 0, 0, id_product, 0, 0, 0, 0, 3, 0, 0, 30, 1, 0, 1, 'amount', "
              " '0000-00-00 00:00:00', '0000-00-00 00:00:00' FROM ps_product"_qs);
    const QString delProprietario = u"SELECT from_quantity, id_group, price, reduction FROM ps_specific_price WHERE id_product_attribute = 0 "
                                    "ORDER BY 1, 2"_qs;
    const QStringList suoi = shop(delProprietario);
    ASSERT_EQ(suoi.size(), 2);
    // The promoted size sells at its promotion, the program's price of that size, whatever the owner's;
    // the customers' price is the product's, and a dearer size adds its difference to it.
    const struct {
        const char* nome;
        const char* modifica;
        QStringList vetrina;
    } passi[] = {
        {"unchanged", "", {u"S Blu|3|1|48.80|43.92|36.60"_qs, u"M Blu|2|1|42.70|42.70|42.70"_qs}},
        {"a size's price changed", "update prezziar set Prezzo = 45, PrezzoCompleto = 54.90 where Id = 1",
         {u"S Blu|3|1|54.90|49.41|42.70"_qs, u"M Blu|2|1|42.70|42.70|42.70"_qs}},
    };
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.nome);
        if (*passo.modifica) conn().exec(QString::fromUtf8(passo.modifica));
        ASSERT_TRUE(invia());
        EXPECT_EQ(vetrina(), passo.vetrina);
        EXPECT_EQ(shop(delProprietario), suoi);
    }
}

// The firm corrects a row's colour or size, deletes a row or takes it off the web, in a shop that
// takes orders for goods out of stock or not, where the owner had that combination take them: the
// combination no row names any more is sold no longer, and comes back with its stock and the
// owner's setting when the row does; an unchanged run writes nothing.
struct RigaCorretta {
    const char* nome;
    const char* modifica;
    const char* ripristino;
    const char* tolta;  // the combination the change takes off, as the storefront names it
    QStringList dopo, ripristinata;
};

class RigaCorrettaTest : public VenditaNegozioTest, public ::testing::WithParamInterface<std::tuple<RigaCorretta, bool>> {};

TEST_P(RigaCorrettaTest, TheCombinationNoRowNamesIsNoLongerSoldAndComesBack)
{
    const auto& [caso, ordini] = GetParam();
    shopAdmin(u"INSERT INTO ps_configuration (name, value, date_add, date_upd) VALUES ('PS_ORDER_OUT_OF_STOCK', '%1', now(), now())"_qs
                  .arg(ordini ? 1 : 0));
    polo(1, "S", "Blu", 40, 3);
    polo(2, "M", "Rosso", 40, 2);
    polo(3, "L", "Blu", 40, 1);
    ASSERT_TRUE(invia());
    const QString tolta = u"(SELECT pa.id_product_attribute FROM ps_product_attribute pa JOIN ps_product_attribute_combination c "
                          "USING (id_product_attribute) JOIN ps_attribute_lang l ON l.id_attribute = c.id_attribute AND l.id_lang = 2 "
                          "GROUP BY pa.id_product_attribute HAVING GROUP_CONCAT(l.name ORDER BY c.id_attribute SEPARATOR ' ') = '%1')"_qs
                              .arg(QString::fromUtf8(caso.tolta));
    const QString ordiniDellaTolta = u"SELECT out_of_stock FROM ps_stock_available WHERE id_product_attribute = "_qs + tolta;
    // The owner lets that combination take orders when sold out.
    shopAdmin(u"UPDATE ps_stock_available SET out_of_stock = 1 WHERE id_product_attribute = "_qs + tolta);

    conn().exec(QString::fromUtf8(caso.modifica));
    ASSERT_TRUE(invia());
    EXPECT_EQ(vetrina(), caso.dopo);
    const QStringList scritture = scrittureNelServer({u"COM_UPDATE"_qs});
    ASSERT_TRUE(invia({}, "Aggiornamento effettuato con successo", false));
    EXPECT_EQ(scrittureNelServer({u"COM_UPDATE"_qs}), scritture);

    if (*caso.ripristino) conn().exec(QString::fromUtf8(caso.ripristino));
    else polo(3, "L", "Blu", 40, 1);
    ASSERT_TRUE(invia());
    EXPECT_EQ(vetrina(), caso.ripristinata);
    EXPECT_EQ(shop(ordiniDellaTolta), QStringList{u"1"_qs});
}

void PrintTo(const RigaCorretta& caso, std::ostream* os) { *os << caso.nome; }

const QStringList kPoloIntera{u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs};

INSTANTIATE_TEST_SUITE_P(
    PrestashopTest, RigaCorrettaTest,
    ::testing::Combine(
        ::testing::Values(
            RigaCorretta{"colour", "update prezziar set Colore = 'Verde' where Id = 1", "update prezziar set Colore = 'Blu' where Id = 1",
                         "S Blu",
                         {u"S Blu|0|0|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs,
                          u"S Verde|3|1|48.80|48.80|48.80"_qs},
                         {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs,
                          u"S Verde|0|0|48.80|48.80|48.80"_qs}},
            RigaCorretta{"size", "update prezziar set Taglia = 'XL' where Id = 2", "update prezziar set Taglia = 'M' where Id = 2",
                         "M Rosso",
                         {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|0|0|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs,
                          u"XL Rosso|2|1|48.80|48.80|48.80"_qs},
                         {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs,
                          u"XL Rosso|0|0|48.80|48.80|48.80"_qs}},
            RigaCorretta{"deleted", "delete from prezziar where Id = 3", "", "L Blu",
                         {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|0|0|48.80|48.80|48.80"_qs},
                         kPoloIntera},
            RigaCorretta{"off the web", "update prezziar set DaAggiornareWeb = false where Id = 3",
                         "update prezziar set DaAggiornareWeb = true where Id = 3", "L Blu",
                         {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|0|0|48.80|48.80|48.80"_qs},
                         kPoloIntera}),
        ::testing::Bool()));

// Size S on two rows at two prices is one combination, named in the closing message; its first row
// sold out, the zero-stock button leaves it on sale with the other's pieces, and takes it off with
// the last of them.
TEST_F(VenditaNegozioTest, ASizeOnTwoRowsIsNamedAndGoesOffWithItsLastPiece)
{
    polo(1, "S", "Blu", 40, 2);
    polo(2, "S", "Blu", 45, 3);
    polo(3, "M", "Blu", 40, 1);
    ASSERT_TRUE(invia({}, "POLO1 taglia S colore Blu: 2 righe, nel negozio una sola scelta con la giacenza di tutte (5) e il prezzo "
                          "della prima (48,80 €)."));
    EXPECT_EQ(vetrina(), (QStringList{u"S Blu|5|1|48.80|48.80|48.80"_qs, u"M Blu|1|1|48.80|48.80|48.80"_qs}));
    conn().exec(u"update prezziar set Giacenza = 0 where Id = 1"_qs);
    ASSERT_TRUE(disattiva());
    EXPECT_EQ(vetrina(), (QStringList{u"S Blu|5|1|48.80|48.80|48.80"_qs, u"M Blu|1|1|48.80|48.80|48.80"_qs}));
    conn().exec(u"update prezziar set Giacenza = 0 where Id = 2"_qs);
    ASSERT_TRUE(disattiva());
    EXPECT_EQ(vetrina(), (QStringList{u"S Blu|0|0|48.80|48.80|48.80"_qs, u"M Blu|1|1|48.80|48.80|48.80"_qs}));
}

// A shop whose combinations lack the marker (sent to by an earlier version) and a user who may not
// add it: the transfer goes on as before, a new size is added and a withdrawn one emptied.
TEST_F(VenditaNegozioTest, AUserWithDataRightsOnlyTransfersWithoutTheCombinationsMarker)
{
    polo(1, "S", "Blu", 40, 3);
    polo(2, "M", "Blu", 40, 2);
    ASSERT_TRUE(invia());
    shopAdmin(u"ALTER TABLE ps_product_attribute DROP COLUMN Brenvolt_id"_qs);
    soloDati(true);
    conn().exec(u"update prezziar set annullato = true where Id = 2"_qs);
    polo(3, "L", "Blu", 40, 1);
    ASSERT_TRUE(invia());
    EXPECT_EQ(vetrina(), (QStringList{u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Blu|0|0|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM information_schema.columns WHERE table_schema = 'negozio' "
                   "AND table_name = 'ps_product_attribute' AND column_name = 'Brenvolt_id'"_qs),
              QStringList{u"0"_qs});
}

// A shop whose combinations lack the marker, and a user who may not add it: a combination that only
// a withdrawn row or one off the web names is still taken off sale, its orders when sold out refused
// and that said; one that no row names any more (a colour or size corrected, a row deleted) may be
// the owner's and stays, named with the right that is missing: never "con successo".
struct SenzaMarcatore {
    const char* nome;
    const char* modifica;
    const char* esito;        // the closing message, orders out of stock refused by the shop, and of any later run
    const char* esitoOrdini;  // accepted
    QStringList dopo;
};

void PrintTo(const SenzaMarcatore& caso, std::ostream* os) { *os << caso.nome; }

class SenzaMarcatoreTest : public VenditaNegozioTest, public ::testing::WithParamInterface<std::tuple<SenzaMarcatore, bool>> {};

TEST_P(SenzaMarcatoreTest, WhatCannotBeTakenOffSaleIsNamedWithTheMissingRight)
{
    const auto& [caso, ordini] = GetParam();
    shopAdmin(u"INSERT INTO ps_configuration (name, value, date_add, date_upd) VALUES ('PS_ORDER_OUT_OF_STOCK', '%1', now(), now())"_qs
                  .arg(ordini ? 1 : 0));
    polo(1, "S", "Blu", 40, 3);
    polo(2, "M", "Rosso", 40, 2);
    polo(3, "L", "Blu", 40, 1);
    ASSERT_TRUE(invia());
    shopAdmin(u"ALTER TABLE ps_product_attribute DROP COLUMN Brenvolt_id"_qs);
    soloDati(true);
    conn().exec(QString::fromUtf8(caso.modifica));
    const char* esito = ordini ? caso.esitoOrdini : caso.esito;
    ASSERT_TRUE(invia({}, esito));
    EXPECT_EQ(vetrina(), caso.dopo);
    // What stays on sale is said again; what went off stays off, and the run is then "con successo".
    ASSERT_TRUE(invia({}, caso.esito, false));
    EXPECT_EQ(vetrina(), caso.dopo);
}

const char* const kForseInVendita = "Combinazioni che nessuna riga dell'archivio nomina più, ma che il negozio può ancora vendere: "
                                    "POLO1 taglia %1. Il negozio non ha permesso di aggiungere alla tabella ps_product_attribute la "
                                    "colonna Brenvolt_id, con cui il programma riconosce le proprie combinazioni: l'utente del database "
                                    "non ha il diritto di modificare le tabelle (ALTER)";
const QByteArray kColoreCorretto = QString::fromUtf8(kForseInVendita).arg(u"S colore Blu"_qs).toUtf8();
const QByteArray kTagliaCorretta = QString::fromUtf8(kForseInVendita).arg(u"M colore Rosso"_qs).toUtf8();
const QByteArray kRigaCancellata = QString::fromUtf8(kForseInVendita).arg(u"L colore Blu"_qs).toUtf8();
const char* const kSenzaOrdini = "Combinazioni tolte dalla vendita che accettavano ordini senza giacenza: POLO1 taglia L colore Blu. "
                                 "Ora li rifiutano, anche quando tornano in vendita. Il negozio non ha permesso di aggiungere";

INSTANTIATE_TEST_SUITE_P(
    PrestashopTest, SenzaMarcatoreTest,
    ::testing::Combine(
        ::testing::Values(
            SenzaMarcatore{"colour", "update prezziar set Colore = 'Verde' where Id = 1", kColoreCorretto.constData(),
                           kColoreCorretto.constData(),
                           {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs,
                            u"S Verde|3|1|48.80|48.80|48.80"_qs}},
            SenzaMarcatore{"size", "update prezziar set Taglia = 'XL' where Id = 2", kTagliaCorretta.constData(),
                           kTagliaCorretta.constData(),
                           {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|1|1|48.80|48.80|48.80"_qs,
                            u"XL Rosso|2|1|48.80|48.80|48.80"_qs}},
            SenzaMarcatore{"deleted", "delete from prezziar where Id = 3", kRigaCancellata.constData(), kRigaCancellata.constData(),
                           kPoloIntera},
            SenzaMarcatore{"off the web", "update prezziar set DaAggiornareWeb = false where Id = 3",
                           "Aggiornamento effettuato con successo", kSenzaOrdini,
                           {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|0|0|48.80|48.80|48.80"_qs}},
            SenzaMarcatore{"withdrawn", "update prezziar set annullato = true where Id = 3", "Aggiornamento effettuato con successo",
                           kSenzaOrdini,
                           {u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Rosso|2|1|48.80|48.80|48.80"_qs, u"L Blu|0|0|48.80|48.80|48.80"_qs}}),
        ::testing::Bool()));

// A size's promotion without an end date is not sent, as the counter does not apply it, and is
// named; the other size's, dated, is its special price.
TEST_F(VenditaNegozioTest, APromotionWithoutAnEndIsNamedNotSent)
{
    polo(1, "S", "Blu", 40, 3);
    polo(2, "M", "Blu", 40, 2);
    conn().exec(u"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
                "(1, 36.60, 22, ?, null, 1), (2, 42.70, 22, ?, ?, 1)"_qs,
                {bv::dateText(QDate::currentDate().addDays(-1)), bv::dateText(QDate::currentDate().addDays(-1)),
                 bv::dateText(QDate::currentDate().addDays(5))});
    ASSERT_TRUE(invia({}, "Promozione di POLO1 «Articolo POLO1» taglia S colore Blu non inviata: non ha una data di fine"));
    EXPECT_EQ(vetrina(), (QStringList{u"S Blu|3|1|48.80|48.80|48.80"_qs, u"M Blu|2|1|42.70|42.70|42.70"_qs}));
}

}  // namespace
