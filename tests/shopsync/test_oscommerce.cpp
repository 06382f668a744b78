#include "BrenvoltPaths.h"
#include "OscommerceFixture.h"
#include "platform/ComputerName.h"
#include "platform/DialogService.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"
#include "shopsync/oscommerce/PrezziOpzioni.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Avvio.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "support/MariaDbServer.h"
#include "support/ScriptedDialogs.h"

#include <QMap>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace shopsync;

namespace {

// Three articles of two codes with sizes and colours, their brands, categories (a parent listed
// after its child), VAT rates, a promotion of a whole code that started yesterday; texts that break
// naive quoting.
const char* const kCatalogo =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%'), (3, 4.5, 'Agevolata 4,5%');"
    "insert into Marche (Id, Descrizione, Immagine) values (1, 'L''Oréal', 'C:\\foto\\loreal.jpg'), (2, 'Brio', '');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values "
    " (40, 'Gamma', 0, 1), (5, 'Alfa', 30, 1), (30, 'Beta', 40, 1);"
    "insert into Taglie (Descrizione) values ('S'), ('M'), ('L''XL');"
    "insert into Colori (Descrizione) values ('Rosso'), ('Blu'), ('Verde 🌿');"
    "insert into prezziar (Id, Codice, Descrizione, DescrizioneDettagliata, Immagine, Taglia, Colore, Prezzo, Sconto, "
    " Peso, Giacenza, Marca_id, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'MAG''1-AUTUNNO', 'Maglia d''autunno S', 'Cotone \\ 100%', '/foto/mag1.jpg', 'S', 'Rosso', 20, 10, 0.5, 2, "
    "  1, 5, 1, 1, 0),"
    " (2, 'MAG''1-AUTUNNO', 'Maglia d''autunno M', '', '/foto/mag1.jpg', 'M', 'Blu', 20, 10, 0.5, 3, 1, 5, 1, 1, 0),"
    " (3, 'LIB1', 'Libro 😀', '', '', '', '', 10.125, 0, 1.25, 1.5, 2, 30, 3, 1, 0);"
    "insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
    " (1, 9.90, 22, :ieri, :fra30, 1), (2, 9.90, 22, :ieri, :fra30, 1);";

// The book's promotion, from tomorrow.
const char* const kPromozioneDiDomani =
    "insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
    " (3, 10.45, 4.5, :domani, :fra30, 1);";

QString catalogo(bool promozioneDiDomani = false)
{
    const QDate oggi = QDate::currentDate();
    QString script = QString::fromUtf8(kCatalogo);
    if (promozioneDiDomani) script += QString::fromUtf8(kPromozioneDiDomani);
    return script
        .replace(QLatin1String(":ieri"), oggi.addDays(-1).toString(u"''yyyy-MM-dd 00:00:00''"))
        .replace(QLatin1String(":domani"), oggi.addDays(1).toString(u"''yyyy-MM-dd 00:00:00''"))
        .replace(QLatin1String(":fra30"), oggi.addDays(30).toString(u"''yyyy-MM-dd 00:00:00''"));
}

// The catalogue as the shop's pages show it: each product in its category, in Italian.
const char* const kProdotti =
    "SELECT p.products_model, pd.products_name, pd.products_description, p.products_price, p.products_quantity, "
    " p.products_weight, p.products_status, tc.tax_class_title, m.manufacturers_name, p.products_image, cd.categories_name, "
    " IFNULL(s.specials_new_products_price, '-') "
    "FROM products p JOIN products_description pd ON pd.products_id = p.products_id AND pd.language_id = 4 "
    "JOIN products_to_categories pc ON pc.products_id = p.products_id "
    "JOIN categories_description cd ON cd.categories_id = pc.categories_id AND cd.language_id = 4 "
    "LEFT JOIN tax_class tc ON tc.tax_class_id = p.products_tax_class_id "
    "LEFT JOIN manufacturers m ON m.manufacturers_id = p.manufacturers_id "
    "LEFT JOIN specials s ON s.products_id = p.products_id AND s.status = 1 ORDER BY p.products_model";

const char* const kAttributi =
    "SELECT p.products_model, po.products_options_name, pov.products_options_values_name FROM products_attributes pa "
    "JOIN products p ON p.products_id = pa.products_id "
    "JOIN products_options po ON po.products_options_id = pa.options_id AND po.language_id = 4 "
    "JOIN products_options_values pov ON pov.products_options_values_id = pa.options_values_id AND pov.language_id = 4 "
    "ORDER BY 1, 2, 3";

// The shop's tep_round: the number as PHP prints it (14 significant digits), cut after one decimal
// more than asked, and that one rounding half up.
double tepRound(double numero, int decimali)
{
    QString n = QString::number(numero, 'g', 14);
    const qsizetype punto = n.indexOf(u'.');
    if (punto < 0 || n.size() - punto - 1 <= decimali) return n.toDouble();
    n.truncate(punto + 2 + decimali);
    const bool su = n.back().digitValue() >= 5;
    n.chop(1);
    return n.toDouble() + (su ? std::pow(10.0, -decimali) : 0);
}

// The shop's price with VAT of `pezzi` pieces at a price without it, as its currencies class
// calculates it: tep_round(price + price * tax / 100, 2) * quantity.
double prezzoNegozio(double netto, double aliquota, int pezzi = 1) { return tepRound(netto + netto * aliquota / 100, 2) * pezzi; }

class OscommerceTest : public OscommerceFixture {
protected:
    // What the shop sells of the product of `modello`: every choice of one value per option, "values|price
    // with VAT" as the product page shows it (the product's price, or its running special's, and each
    // chosen value's, taxed and rounded apart). The cart's total adds those parts for 1, 3 and 7 pieces;
    // its line and the order tax and round their sum: each must come to the page's price times the pieces.
    QStringList vendite(const QString& modello)
    {
        const QStringList prodotto = shop(u"SELECT IFNULL((SELECT s.specials_new_products_price FROM specials s WHERE s.products_id = "
                                          "p.products_id AND s.status = 1 AND (s.expires_date IS NULL OR s.expires_date > now()) "
                                          "ORDER BY s.specials_id LIMIT 1), p.products_price), r.tax_rate FROM products p "
                                          "JOIN tax_rates r ON r.tax_class_id = p.products_tax_class_id WHERE p.products_model = '"_qs
                                          + modello + u"'"_qs).value(0).split(u'|');
        const double aliquota = prodotto.value(1).toDouble();
        QMap<int, QList<std::pair<QString, double>>> opzioni;
        for (const QString& r : shop(u"SELECT po.products_options_id, pov.products_options_values_name, "
                                     " IF(pa.price_prefix = '-', -1, 1) * pa.options_values_price "
                                     "FROM products_attributes pa JOIN products p ON p.products_id = pa.products_id "
                                     "JOIN products_options po ON po.products_options_id = pa.options_id AND po.language_id = 4 "
                                     "JOIN products_options_values pov ON pov.products_options_values_id = pa.options_values_id "
                                     " AND pov.language_id = 4 WHERE p.products_model = '"_qs + modello
                                     + u"' ORDER BY pa.products_attributes_id"_qs)) {
            const QStringList c = r.split(u'|');
            opzioni[-c[0].toInt()].push_back({c[1], c[2].toDouble()});
        }
        struct Scelta {
            QString nome;
            std::vector<double> parti;  // without VAT: the product's, each value's
        };
        QList<Scelta> scelte{{QString(), {prodotto.value(0).toDouble()}}};
        for (const auto& valori : std::as_const(opzioni)) {
            QList<Scelta> altre;
            for (const Scelta& s : scelte)
                for (const auto& [valore, prezzo] : valori) {
                    altre.push_back({(s.nome + u' ' + valore).trimmed(), s.parti});
                    altre.back().parti.push_back(prezzo);
                }
            scelte = altre;
        }
        QStringList out;
        for (const Scelta& s : scelte) {
            double pagina = 0, somma = 0;
            for (const double parte : s.parti) {
                pagina += prezzoNegozio(parte, aliquota);
                somma += parte;
            }
            for (const int pezzi : {1, 3, 7}) {
                double carrello = 0;
                for (const double parte : s.parti) carrello += prezzoNegozio(parte, aliquota, pezzi);
                EXPECT_EQ(qRound64(carrello * 100), qRound64(pagina * 100) * pezzi) << qPrintable(modello + u' ' + s.nome) << " cart";
                EXPECT_EQ(qRound64(prezzoNegozio(somma, aliquota, pezzi) * 100), qRound64(pagina * 100) * pezzi)
                    << qPrintable(modello + u' ' + s.nome) << " order";
            }
            out << s.nome + u'|' + QString::number(pagina, 'f', 2);
        }
        out.sort();
        return out;
    }
};

TEST_F(OscommerceTest, CheckAddsTheMarkersAfterTheIdsAndFindsLanguageAndOptions)
{
    conn().exec(QStringLiteral("update Opzioni set GestioneTaglieColori = 1"));
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Records con giacenza a zero disattivati", bv::mbOK}}));
    const std::pair<const char*, const char*> marcatori[] = {
        {"products", "products_id"}, {"categories", "categories_id"}, {"manufacturers", "manufacturers_id"},
        {"tax_class", "date_added"}, {"products_options", "products_options_name"}};
    for (const auto& [tabella, prima] : marcatori) {
        const QStringList colonne = shop(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                        "table_schema = 'negozio' AND table_name = '%1' ORDER BY ordinal_position")
                                             .arg(QLatin1String(tabella)));
        EXPECT_EQ(colonne.indexOf(u"Brenvolt_id"_qs), colonne.indexOf(QLatin1String(prima)) + 1) << tabella;
    }
    EXPECT_EQ(Stato().ErroreVerifica, 0);
    EXPECT_EQ(Stato().IdLingua, 4);
    EXPECT_EQ(Stato().IdOpzioneTaglie, 2);
    EXPECT_EQ(Stato().IdOpzioneColori, 1);

    // A wrong password: the server's reason, and the transfer goes no further.
    conn().exec(QStringLiteral("update Ditta set PasswordDbOnline = 'sbagliata'"));
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Non ci si può connettere al Database OnLine: Errore:Access denied", bv::mbOK}}));
    EXPECT_EQ(Stato().ErroreVerifica, 1);
}

TEST_F(OscommerceTest, TransferWritesTheCatalogueOnceAndPropagatesChanges)
{
    conn().execScript(catalogo(true));
    avvia();
    // The shop's special has no first day: tomorrow's promotion waits, and is named with its day.
    const QByteArray domani = ("Promozione di LIB1 «Libro 😀» non inviata: comincia il "
                               + QDate::currentDate().addDays(1).toString(u"dd/MM/yyyy")).toUtf8();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                         {"si vogliono aggiornare Marche, Categorie", bv::mbYes}, {domani.constData(), bv::mbOK}}));

    // Net prices: 20 less 10 %, 10.125 as the column's 4 decimals keep it; the special without its 22 %
    // VAT to those decimals, so the shop shows 9.90 again; tomorrow's promotion is not on sale today.
    // The emoji the shop's utf8mb3 cannot hold is replaced.
    EXPECT_EQ(shop(QString::fromUtf8(kProdotti)),
              (QStringList{u"LIB1|Libro \uFFFD|Libro \uFFFD|10.1250|2|1.25|1|Agevolata 4,5%|Brio||Beta|-"_qs,
                           u"MAG'1-AUTUNN|Maglia d'autunno S|Cotone \\ 100%|18.0000|5|0.50|1|Ordinaria 22%|L'Oréal|"
                           "mag1.jpg|Alfa|8.1148"_qs}));
    // The special runs from its first day to the end of its last.
    const QString ieri = QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd 00:00:00");
    EXPECT_EQ(shop(QStringLiteral("SELECT specials_date_added, specials_last_modified, expires_date FROM specials")),
              (QStringList{ieri + u'|' + ieri + u'|' + QDate::currentDate().addDays(30).toString(u"yyyy-MM-dd 23:59:59")}));
    // Every language of the shop has the texts.
    EXPECT_EQ(shop(QStringLiteral("SELECT language_id, count(*) FROM products_description GROUP BY 1 ORDER BY 1")),
              (QStringList{u"1|2"_qs, u"4|2"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT language_id, count(*) FROM categories_description GROUP BY 1 ORDER BY 1")),
              (QStringList{u"1|3"_qs, u"4|3"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT language_id, count(*) FROM products_options_values GROUP BY 1 ORDER BY 1")),
              (QStringList{u"1|8"_qs, u"4|8"_qs}));
    // Its two pairs are not every size in every colour: the sweater is sold by pair, S Blu and M Rosso not at all.
    EXPECT_EQ(shop(QString::fromUtf8(kAttributi)),
              (QStringList{u"MAG'1-AUTUNN|Taglia/Colore|M Blu"_qs, u"MAG'1-AUTUNN|Taglia/Colore|S Rosso"_qs}));
    // A child listed before its parent finds it once every category is in.
    EXPECT_EQ(shop(QStringLiteral("SELECT cd.categories_name, IFNULL(pd.categories_name, '-') FROM categories c "
                                  "JOIN categories_description cd ON cd.categories_id = c.categories_id AND cd.language_id = 4 "
                                  "LEFT JOIN categories_description pd ON pd.categories_id = c.parent_id AND pd.language_id = 4 "
                                  "ORDER BY 1")),
              (QStringList{u"Alfa|Beta"_qs, u"Beta|Gamma"_qs, u"Gamma|-"_qs}));
    // Each rate applies in a geo zone of Italy, the store's country, made since the shop had none.
    EXPECT_EQ(shop(QStringLiteral("SELECT tc.tax_class_title, tr.tax_rate, z.zone_country_id, IFNULL(z.zone_id, 0) FROM tax_rates tr "
                                  "JOIN tax_class tc ON tc.tax_class_id = tr.tax_class_id "
                                  "JOIN zones_to_geo_zones z ON z.geo_zone_id = tr.tax_zone_id WHERE tc.Brenvolt_id > 0 ORDER BY 2")),
              (QStringList{u"Agevolata 4,5%|4.5000|105|0"_qs, u"Ordinaria 22%|22.0000|105|0"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT m.manufacturers_name, m.manufacturers_image, GROUP_CONCAT(i.languages_id ORDER BY 1) "
                                  "FROM manufacturers m JOIN manufacturers_info i ON i.manufacturers_id = m.manufacturers_id "
                                  "GROUP BY m.manufacturers_id ORDER BY 1")),
              (QStringList{u"Brio||1,4"_qs, u"L'Oréal|loreal.jpg|1,4"_qs}));
    // Sizes and colours become values of their options, ids in one sequence, the sweater's pairs after them.
    EXPECT_EQ(shop(QStringLiteral("SELECT o.products_options_name, v.products_options_values_id, v.products_options_values_name "
                                  "FROM products_options_values v JOIN products_options_values_to_products_options l "
                                  "ON l.products_options_values_id = v.products_options_values_id "
                                  "JOIN products_options o ON o.products_options_id = l.products_options_id AND o.language_id = 4 "
                                  "WHERE v.language_id = 4 ORDER BY 2")),
              (QStringList{u"Size|1|L'XL"_qs, u"Size|2|M"_qs, u"Size|3|S"_qs, u"Color|4|Blu"_qs, u"Color|5|Rosso"_qs,
                           u"Color|6|Verde \uFFFD"_qs, u"Taglia/Colore|7|S Rosso"_qs, u"Taglia/Colore|8|M Blu"_qs}));

    const QStringList tabelle = {u"products"_qs, u"products_description"_qs, u"products_images"_qs, u"products_attributes"_qs,
                                 u"products_to_categories"_qs, u"specials"_qs, u"manufacturers"_qs, u"manufacturers_info"_qs,
                                 u"categories"_qs, u"categories_description"_qs, u"tax_class"_qs, u"tax_rates"_qs,
                                 u"products_options_values"_qs, u"products_options_values_to_products_options"_qs};
    const QStringList prima = conteggi(tabelle);
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                         {"si vogliono aggiornare Marche, Categorie", bv::mbYes}, {domani.constData(), bv::mbOK}}));
    EXPECT_EQ(conteggi(tabelle), prima);

    // A new price and stock reach the shop; an emptied detailed description keeps the shop's text.
    // S Rosso dearer and no longer on promotion: M Blu's alone the shop could not end, so it is
    // named, and the special of the whole product goes; the product has the code's lowest price.
    conn().execScript(QStringLiteral("update prezziar set Prezzo = 25 where Id = 1; update prezziar set Giacenza = 7 where Id = 2;"
                                     "update prezziar set DescrizioneDettagliata = ''; update Promozioni set Attivo = 0 where Articolo_ID = 1;"));
    shopAdmin(QStringLiteral("update products set products_status = 0"));
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes},
                                         {"si vogliono aggiornare Marche, Categorie", bv::mbNo},
                                         {"Promozione di MAG'1-AUTUNNO M Blu non inviata", bv::mbOK}}));
    EXPECT_EQ(shop(QStringLiteral("SELECT products_model, products_price, products_quantity, products_status, products_description "
                                  "FROM products p JOIN products_description d USING (products_id) ORDER BY 1")),
              (QStringList{u"LIB1|10.1250|2|1|Libro \uFFFD"_qs, u"LIB1|10.1250|2|1|Libro \uFFFD"_qs,
                           u"MAG'1-AUTUNN|18.0000|9|1|Cotone \\ 100%"_qs, u"MAG'1-AUTUNN|18.0000|9|1|Cotone \\ 100%"_qs}));
    EXPECT_EQ(vendite(u"MAG''1-AUTUNN"_qs), (QStringList{u"M Blu|21.96"_qs, u"S Rosso|27.45"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM specials"_qs), QStringList{u"0"_qs});
    // Nothing else is added: the products' rows stay as many.
    EXPECT_EQ(conteggi(tabelle).mid(0, 3), prima.mid(0, 3));
    EXPECT_EQ(conteggi(tabelle).at(4), prima.at(4));
    EXPECT_EQ(conteggi(tabelle).mid(6, 6), prima.mid(6, 6));
}

// A code sold in colours alone: the product page offers each of them from the first transfer, and
// the next one has nothing left to add.
TEST_F(OscommerceTest, ACodeInColoursWithoutSizesOffersEveryColourFromItsFirstTransfer)
{
    conn().execScript(u"update Opzioni set GestioneTaglieColori = 1;"
                      "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                      "insert into Colori (Descrizione) values ('Rosso'), ('Blu'), ('Verde');"
                      "insert into prezziar (Id, Codice, Descrizione, Colore, Prezzo, Giacenza, Iva_Id, DaAggiornareWeb, annullato) values "
                      " (1, 'TAZZA1', 'Tazza', 'Rosso', 5, 2, 1, 1, 0), (2, 'TAZZA1', 'Tazza', 'Blu', 5, 1, 1, 1, 0),"
                      " (3, 'TAZZA1', 'Tazza', 'Verde', 5, 3, 1, 1, 0);"_qs);
    avvia();
    ASSERT_TRUE(trasferisci(true));
    const QStringList colori = {u"TAZZA1|Color|Blu"_qs, u"TAZZA1|Color|Rosso"_qs, u"TAZZA1|Color|Verde"_qs};
    EXPECT_EQ(shop(QString::fromUtf8(kAttributi)), colori);
    // The next transfer finds the product as it would write it: as many statements as the one after.
    avvia();
    ASSERT_TRUE(trasferisci(false));
    const quint64 seconda = Stato().ConnessioneMySql.istruzioniInviate();
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(Stato().ConnessioneMySql.istruzioniInviate(), seconda);
    EXPECT_EQ(shop(QString::fromUtf8(kAttributi)), colori);
}

TEST_F(OscommerceTest, AChangedPictureARenameAndAPromotionsLastDayReachTheShopAsItShowsThem)
{
    conn().execScript(catalogo());
    avvia();
    ASSERT_TRUE(trasferisci(true));
    // The shop owner translates the book's name into English.
    shopAdmin(u"UPDATE products_description d JOIN products p USING (products_id) SET d.products_name = 'Book' "
              "WHERE p.products_model = 'LIB1' AND d.language_id = 1"_qs);
    const QString domani = QDate::currentDate().addDays(1).toString(u"yyyy-MM-dd");
    conn().execScript(u"update prezziar set Immagine = '/foto/mag2.jpg' where Id in (1, 2);"
                      "update prezziar set Descrizione = case Id when 3 then 'Libro nuovo' else 'Maglia invernale' end;"
                      "update Promozioni set DataFine = '%1 00:00:00' where Articolo_ID in (1, 2)"_qs.arg(domani));
    avvia();
    ASSERT_TRUE(trasferisci(false));
    // The product page's pictures: the new one alone.
    EXPECT_EQ(shop(u"SELECT p.products_image, i.image FROM products p JOIN products_images i USING (products_id) "
                   "WHERE p.products_model LIKE 'MAG%' ORDER BY i.sort_order"_qs),
              QStringList{u"mag2.jpg|mag2.jpg"_qs});
    EXPECT_EQ(shop(u"SELECT p.products_model, d.language_id, d.products_name FROM products p JOIN products_description d "
                   "USING (products_id) ORDER BY 1, 2"_qs),
              (QStringList{u"LIB1|1|Book"_qs, u"LIB1|4|Libro nuovo"_qs, u"MAG'1-AUTUNN|1|Maglia invernale"_qs,
                           u"MAG'1-AUTUNN|4|Maglia invernale"_qs}));
    // The shop expires a special once its date has passed: the last day still sells at its price.
    EXPECT_EQ(shop(u"SELECT expires_date FROM specials"_qs), QStringList{domani + u" 23:59:59"_qs});
}

TEST_F(OscommerceTest, TheCheckSaysWhenTheStoresCountryIsNotItaly)
{
    shopAdmin(u"UPDATE configuration SET configuration_value = '223' WHERE configuration_key = 'STORE_COUNTRY'"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"il paese del negozio è \"United States\", non l'Italia", bv::mbOK},
                                         {"Records con giacenza a zero disattivati", bv::mbOK}}));
    shopAdmin(u"UPDATE configuration SET configuration_value = '105' WHERE configuration_key = 'STORE_COUNTRY'"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Records con giacenza a zero disattivati", bv::mbOK}}));
}

TEST_F(OscommerceTest, AShopWithoutItalianGetsTheTextsInItsDefaultLanguage)
{
    shopAdmin(QStringLiteral("DELETE FROM languages WHERE languages_id = 4; DELETE FROM products_options WHERE language_id = 4"));
    conn().execScript(catalogo());
    avvia();
    ASSERT_TRUE(trasferisci(true));
    EXPECT_EQ(Stato().IdLingua, 1);
    EXPECT_EQ(shop(QStringLiteral("SELECT language_id FROM products_description UNION SELECT language_id FROM categories_description "
                                  "UNION SELECT languages_id FROM manufacturers_info UNION SELECT language_id FROM products_options_values")),
              QStringList{u"1"_qs});
    EXPECT_EQ(shop(QStringLiteral("SELECT pd.products_name, count(*) FROM products_attributes a JOIN products_description pd "
                                  "USING (products_id) GROUP BY 1")),
              QStringList{u"Maglia d'autunno S|2"_qs});
}

TEST_F(OscommerceTest, TwoWorkstationsTransferringAtOnceMakeEachProductAndValueOnce)
{
    conn().execScript(catalogo());
    conn().execScript(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 60) "
        "insert into prezziar (Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Marca_id, Categoria_id, Iva_Id, "
        " DaAggiornareWeb, annullato) "
        "select 'COD' || (i / 3), 'Articolo ' || i, case i % 3 when 0 then 'S' when 1 then 'M' else 'L''XL' end, 'Blu', "
        " 10, 1, 1, 5, 1, 1, 0 from n;"));
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(BV_TRASFERISCI_OSCOMMERCE_HELPER),
                 {db.path(), server().host(), QString::number(server().port()), QStringLiteral("negozio"),
                  MariaDbServer::user(), MariaDbServer::password()});
    }
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // 21 codes of three sizes, and the two codes of the catalogue.
    EXPECT_EQ(shop(QStringLiteral("SELECT count(*), count(DISTINCT products_model) FROM products")), (QStringList{u"23|23"_qs}));
    // Each code's sizes and its colour once: 19 codes of four, two of three and two, the catalogue's two
    // pairs; the six sizes and colours and those two pairs as values.
    EXPECT_EQ(shop(QStringLiteral("SELECT count(*), count(DISTINCT products_id, options_values_id) FROM products_attributes")),
              (QStringList{u"83|83"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT count(*), count(DISTINCT products_options_values_name) FROM products_options_values "
                                  "WHERE language_id = 4")),
              (QStringList{u"8|8"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT (SELECT count(*) FROM manufacturers), (SELECT count(*) FROM categories), "
                                  "(SELECT count(*) FROM tax_class WHERE Brenvolt_id > 0)")),
              (QStringList{u"2|3|2"_qs}));
}

TEST_F(OscommerceTest, ARefusedStatementStopsTheTransferAndKeepsWhatWasWritten)
{
    conn().execScript(catalogo());
    // The shop cannot take a weight above 999.99: the article fails whole, the one before stays.
    conn().exec(QStringLiteral("update prezziar set Peso = 5000 where Id in (1, 2)"));
    conn().exec(QStringLiteral("insert into prezziar (Id, Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
                               "annullato) values (4, 'PASTA1', 'Pasta', 2, 5, 5, 1, 1, 0)"));
    avvia();
    // Named, with the articles not sent: its product's other one and the one after it.
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbYes},
                                        {"Articolo MAG'1-AUTUNNO «Maglia d'autunno S» non trasferito.\nQuery di Inserimento articolo fallita; "
                                         "Errore:Out of range value for column 'products_weight' at row 1\nNon trasferiti neanche gli "
                                         "articoli successivi (2): MAG'1-AUTUNNO «Maglia d'autunno M», PASTA1 «Pasta».", bv::mbOK}}));
    EXPECT_EQ(shop(QStringLiteral("SELECT products_model FROM products")), (QStringList{u"LIB1"_qs}));
    EXPECT_EQ(shop(QStringLiteral("SELECT language_id FROM products_description ORDER BY 1")), (QStringList{u"1"_qs, u"4"_qs}));
}

// Changed products go to the shop together: one it refuses is named with the articles after it,
// goes back whole, and the ones before it are stored and counted.
TEST_F(OscommerceTest, ARefusedUpdateIsNamedAndTheChangesBeforeItAreKept)
{
    conn().execScript(catalogo());
    avvia();
    ASSERT_TRUE(trasferisci(true));
    conn().exec(QStringLiteral("update prezziar set Prezzo = 30, Giacenza = 9"));
    shopAdmin(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON products FOR EACH ROW BEGIN IF NEW.products_model LIKE 'MAG%' "
                             "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rifiutato'; END IF; END"));
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbNo},
                                        {"Articolo MAG'1-AUTUNNO «Maglia d'autunno S» non trasferito.\nQuery di Aggiornamento articolo "
                                         "fallita; Errore:rifiutato\nNon trasferiti neanche gli articoli successivi (1): MAG'1-AUTUNNO "
                                         "«Maglia d'autunno M».", bv::mbOK}}));
    EXPECT_EQ(shop(QStringLiteral("SELECT products_model, products_price, products_quantity FROM products ORDER BY 1")),
              (QStringList{u"LIB1|30.0000|9"_qs, u"MAG'1-AUTUNN|18.0000|5"_qs}));
    EXPECT_EQ(Form2->avanzamento->testo(), u"1 di 3"_qs);
}

// Another workstation adds a VAT rate and moves the book to it while the transfer window is open:
// without the registries the book is not sent untaxed but named, with them it is taxed at its rate.
TEST_F(OscommerceTest, AVatRateAddedJustBeforeTheTransferTaxesItsArticleOrItIsNamed)
{
    conn().execScript(catalogo());
    avvia();
    ASSERT_TRUE(trasferisci(true));
    avvia();
    ASSERT_TRUE(avantiEAggiorna(
        [&] { conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (4, 5, 'Ridotta 5%'); update prezziar set Iva_Id = 4, Prezzo = 11 where Id = 3"_qs); },
        {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbNo},
         {"Articolo LIB1 «Libro 😀» non trasferito.\nL'aliquota IVA «Ridotta 5%» non è nel negozio: aggiornare le anagrafiche con gli "
          "articoli.\nNon trasferiti neanche gli articoli successivi (2): MAG'1-AUTUNNO «Maglia d'autunno M», MAG'1-AUTUNNO «Maglia "
          "d'autunno S».", bv::mbOK}}));
    const QString iva = u"SELECT p.products_price, IFNULL(tc.tax_class_title, '-'), IFNULL(r.tax_rate, '-') FROM products p "
                        "LEFT JOIN tax_class tc ON tc.tax_class_id = p.products_tax_class_id "
                        "LEFT JOIN tax_rates r ON r.tax_class_id = tc.tax_class_id WHERE p.products_model = 'LIB1'"_qs;
    EXPECT_EQ(shop(iva), (QStringList{u"10.1250|Agevolata 4,5%|4.5000"_qs}));
    avvia();
    ASSERT_TRUE(avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbYes},
                                        {"Aggiornamento effettuato con successo", bv::mbOK}}));
    EXPECT_EQ(shop(iva), (QStringList{u"11.0000|Ridotta 5%|5.0000"_qs}));
}

// Another workstation makes a category, a size or a colour and gives it to an article while the
// transfer window is open: without the registries the article is named with what to do, not put in
// no category or sold without its size or colour; with them it has it.
struct AnagraficaNuova {
    const char* altrove;    // what the other workstation does
    const char* messaggio;  // the refusal, without the registries
    const char* verifica;   // a query of the shop
    const char* prima;      // its rows after the refusal
    const char* dopo;       // and with the registries
};

void PrintTo(const AnagraficaNuova& caso, std::ostream* os)
{
    *os << caso.messaggio;
}

class AnagraficaNuovaTest : public OscommerceTest, public ::testing::WithParamInterface<AnagraficaNuova> {};

TEST_P(AnagraficaNuovaTest, ItsArticleIsNamedWithoutTheRegistriesAndHasItWithThem)
{
    const AnagraficaNuova& caso = GetParam();
    conn().execScript(catalogo());
    avvia();
    ASSERT_TRUE(trasferisci(true));
    avvia();
    ASSERT_TRUE(avantiEAggiorna([&] { conn().execScript(QString::fromUtf8(caso.altrove)); },
                                {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbNo}, {caso.messaggio, bv::mbOK}}));
    EXPECT_EQ(shop(QString::fromUtf8(caso.verifica)).join(u' '), QString::fromUtf8(caso.prima));
    avvia();
    ASSERT_TRUE(avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbYes},
                                        {"Aggiornamento effettuato con successo", bv::mbOK}}));
    EXPECT_EQ(shop(QString::fromUtf8(caso.verifica)).join(u' '), QString::fromUtf8(caso.dopo));
}

const char* const kAttributiMaglia =
    "SELECT GROUP_CONCAT(pov.products_options_values_name ORDER BY pov.products_options_values_name) FROM products_attributes pa "
    "JOIN products_options_values pov ON pov.products_options_values_id = pa.options_values_id AND pov.language_id = 4";

INSTANTIATE_TEST_SUITE_P(
    OscommerceTest, AnagraficaNuovaTest,
    ::testing::Values(
        AnagraficaNuova{"insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (60, 'Novità', 0, 1);"
                        "update prezziar set Categoria_id = 60 where Id = 3",
                        "Articolo LIB1 «Libro 😀» non trasferito.\nLa categoria «Novità» non è nel negozio: segnarla per il web e "
                        "aggiornare le anagrafiche con gli articoli.\nNon trasferiti neanche gli articoli successivi (2)",
                        "SELECT cd.categories_name FROM products p JOIN products_to_categories pc USING (products_id) "
                        "JOIN categories_description cd ON cd.categories_id = pc.categories_id AND cd.language_id = 4 "
                        "WHERE p.products_model = 'LIB1'",
                        "Beta", "Novità"},
        AnagraficaNuova{"insert into Taglie (Descrizione) values ('XL');"
                        "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Sconto, Giacenza, Categoria_id, Iva_Id, "
                        " DaAggiornareWeb, annullato) values (4, 'MAG''1-AUTUNNO', 'Maglia d''autunno XL', 'XL', 'Rosso', 20, 10, 1, 5, 1, 1, 0);"
                        "insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                        " select 4, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo from Promozioni where Articolo_ID = 1",
                        "Articolo MAG'1-AUTUNNO «Maglia d'autunno XL» non trasferito.\nLa taglia «XL» non è nel negozio: aggiornare le "
                        "anagrafiche con gli articoli.\nNon trasferiti neanche gli articoli successivi (2)",
                        kAttributiMaglia, "M Blu,S Rosso", "M Blu,S Rosso,XL Rosso"},
        AnagraficaNuova{"insert into Colori (Descrizione) values ('Nero');"
                        "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Sconto, Giacenza, Categoria_id, Iva_Id, "
                        " DaAggiornareWeb, annullato) values (4, 'MAG''1-AUTUNNO', 'Maglia d''autunno N', 'M', 'Nero', 20, 10, 1, 5, 1, 1, 0);"
                        "insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                        " select 4, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo from Promozioni where Articolo_ID = 1",
                        "Articolo MAG'1-AUTUNNO «Maglia d'autunno N» non trasferito.\nIl colore «Nero» non è nel negozio: aggiornare le "
                        "anagrafiche con gli articoli.\nNon trasferiti neanche gli articoli successivi (2)",
                        kAttributiMaglia, "M Blu,S Rosso", "M Blu,M Nero,S Rosso"}));

TEST_F(OscommerceTest, ZeroStockSwitchesOffExactlyTheCodesWithoutStock)
{
    conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 1;"
        "insert into prezziar (Id, Codice, Giacenza, DaAggiornareWeb, annullato) values "
        " (1, 'ALTRA', 0, 1, 0), (2, 'ALTRA', 4, 1, 0),"          // another size still in stock
        " (3, 'NEGATIVA', -2, 1, 0),"                             // negative stock counts as none
        " (4, 'DECIMALI', 0, 1, 0), (5, 'DECIMALI', 2.5, 1, 0),"  // stock with decimals
        " (6, 'RITIRATA', 0, 1, 1), (7, 'RITIRATA', 6, 1, 1),"    // withdrawn rows never count
        " (8, 'ASSENTE', 0, 1, 0),"                               // not in the shop
        " (9, 'NONWEB', 0, 0, 0);"));
    avvia();
    // The check gives the shop the program's marker; the program's products carry a row of their
    // code, the shop owner's own none.
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Records con giacenza a zero disattivati con successo !", bv::mbOK}}));
    for (const auto& [modello, riga] : {std::pair{"ALTRA", 1}, std::pair{"NEGATIVA", 3}, std::pair{"DECIMALI", 4}, std::pair{"RITIRATA", 6},
                                        std::pair{"NONWEB", 9}, std::pair{"PROPRIO", 0}})
        shopAdmin(QStringLiteral("insert into products (products_quantity, products_model, products_price, products_date_added, "
                                 "products_weight, products_status, products_tax_class_id, Brenvolt_id) values (9, '%1', 1, now(), 0, 1, 1, %2)")
                      .arg(QLatin1String(modello))
                      .arg(riga));
    ASSERT_TRUE(esegui(*Form2->BitBtn2, {{"Records con giacenza a zero disattivati con successo !", bv::mbOK}}));
    EXPECT_EQ(shop(QStringLiteral("SELECT products_model, products_status, products_quantity FROM products ORDER BY 1")),
              (QStringList{u"ALTRA|1|4"_qs, u"DECIMALI|1|3"_qs, u"NEGATIVA|0|0"_qs, u"NONWEB|1|9"_qs, u"PROPRIO|1|9"_qs,
                           u"RITIRATA|0|0"_qs}));
}

// A code whose sizes have two prices, then changes of one size and colour: every choice the pages
// offer sells at its article's price with VAT, none the archive lacks. Prices that add up (a size
// dearer, a colour dearer) go as the size's and the colour's; others as one option of both, and back.
TEST_F(OscommerceTest, EachSizeAndColourSellsAtItsOwnPriceAfterEveryChange)
{
    conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
        "insert into Taglie (Descrizione) values ('S'), ('M');"
        "insert into Colori (Descrizione) values ('Rosso'), ('Blu');"
        "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
        " annullato) values (1, 'MAGLIA01', 'Maglia', 'S', 'Rosso', 40.98, 1, 5, 1, 1, 0),"
        " (2, 'MAGLIA01', 'Maglia', 'S', 'Blu', 40.98, 1, 5, 1, 1, 0), (3, 'MAGLIA01', 'Maglia', 'M', 'Rosso', 41.98, 1, 5, 1, 1, 0),"
        " (4, 'MAGLIA01', 'Maglia', 'M', 'Blu', 41.98, 1, 5, 1, 1, 0),"
        " (5, 'GONNA01', 'Gonna', 'S', 'Rosso', 30, 1, 5, 1, 1, 0), (6, 'GONNA01', 'Gonna', 'S', 'Blu', 30, 1, 5, 1, 1, 0),"
        " (7, 'GONNA01', 'Gonna', 'M', 'Rosso', 31, 1, 5, 1, 1, 0);"));
    // No M Blu skirt: sold apart, its size and colour would offer one at a price the archive lacks.
    const QStringList gonna{u"M Rosso|37.82"_qs, u"S Blu|36.60"_qs, u"S Rosso|36.60"_qs};
    const struct {
        const char* modifica;
        QStringList attese;
        const char* opzioni;  // the options the product's rows use
    } passi[] = {
        {"", {u"M Blu|51.22"_qs, u"M Rosso|51.22"_qs, u"S Blu|50.00"_qs, u"S Rosso|50.00"_qs}, "Color,Size"},
        // M Blu dearer alone: no sum of a size's and a colour's.
        {"update prezziar set Prezzo = 42.98 where Id = 4",
         {u"M Blu|52.44"_qs, u"M Rosso|51.22"_qs, u"S Blu|50.00"_qs, u"S Rosso|50.00"_qs}, "Taglia/Colore"},
        // Back to a sum, the colour priced too: S Blu and M Blu 1,00 dearer than Rosso.
        {"update prezziar set Prezzo = 41.98 where Id = 2",
         {u"M Blu|52.44"_qs, u"M Rosso|51.22"_qs, u"S Blu|51.22"_qs, u"S Rosso|50.00"_qs}, "Color,Size"},
        // The code's lowest price changes.
        {"update prezziar set Prezzo = Prezzo - 1.5 where Codice = 'MAGLIA01'",
         {u"M Blu|50.61"_qs, u"M Rosso|49.39"_qs, u"S Blu|49.39"_qs, u"S Rosso|48.17"_qs}, "Color,Size"},
    };
    for (const auto& passo : passi) {
        if (*passo.modifica) conn().execScript(QString::fromUtf8(passo.modifica));
        avvia();
        ASSERT_TRUE(trasferisci(true)) << passo.modifica;
        EXPECT_EQ(vendite(u"MAGLIA01"_qs), passo.attese) << passo.modifica;
        EXPECT_EQ(vendite(u"GONNA01"_qs), gonna) << passo.modifica;
        EXPECT_EQ(shop(u"SELECT p.products_model, GROUP_CONCAT(DISTINCT po.products_options_name ORDER BY 1) FROM products_attributes pa "
                       "JOIN products p USING (products_id) "
                       "JOIN products_options po ON po.products_options_id = pa.options_id AND po.language_id = 4 GROUP BY 1 ORDER BY 1"_qs),
                  (QStringList{u"GONNA01|Taglia/Colore"_qs, u"MAGLIA01|"_qs + QString::fromUtf8(passo.opzioni)})) << passo.modifica;
    }
    // Nothing changed: nothing written, whatever the prices of the sizes and colours.
    const QStringList scritture = scrittureNelServer();
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(scrittureNelServer(), scritture);
}

// Every price from 1,00 to 199,99 at 4, 10 and 22 %, its net as the archive keeps it (4 decimals),
// sells to the cent on the product page, in the cart and in the order, at 1, 3 and 7 pieces: alone,
// and as a size 1,23 dearer than the code's lowest.
TEST(OscommercePrezziTest, EveryPriceSellsToTheCentOnPageCartAndOrder)
{
    using namespace shopsync::oscommerce;
    const auto netto = [](qint64 lordo, double aliquota) { return std::round(double(lordo) / (1 + aliquota / 100) * 100) / 10000; };
    QStringList sbagliati;
    // The choice's parts without VAT sell at `lordo` cents a piece every way the shop adds them.
    const auto verifica = [&](const std::vector<double>& parti, double aliquota, qint64 lordo, const QString& caso) {
        double pagina = 0, somma = 0;
        for (const double parte : parti) {
            pagina += prezzoNegozio(parte, aliquota);
            somma += parte;
        }
        bool giusto = qRound64(pagina * 100) == lordo;
        for (const int pezzi : {1, 3, 7}) {
            double carrello = 0;
            for (const double parte : parti) carrello += prezzoNegozio(parte, aliquota, pezzi);
            giusto = giusto && qRound64(carrello * 100) == lordo * pezzi && qRound64(prezzoNegozio(somma, aliquota, pezzi) * 100) == lordo * pezzi;
        }
        if (!giusto && sbagliati.size() < 10) sbagliati << caso;
    };
    for (const double aliquota : {4.0, 10.0, 22.0})
        for (qint64 lordo = 100; lordo < 20000; ++lordo) {
            const QString caso = QString::number(lordo / 100.0, 'f', 2) + u" al "_qs + QString::number(aliquota) + u'%';
            Articolo solo;
            solo.prezzo = netto(lordo, aliquota);
            verifica({prezziOpzioni({&solo}, aliquota).base}, aliquota, lordo, caso);

            Articolo s, m;
            s.id = 1;
            s.taglia = u"S"_qs;
            s.prezzo = solo.prezzo;
            m.id = 2;
            m.taglia = u"M"_qs;
            m.prezzo = netto(lordo + 123, aliquota);
            const PrezziOpzioni p = prezziOpzioni({&s, &m}, aliquota);
            ASSERT_EQ(p.valori.size(), 2u) << qPrintable(caso);
            verifica({p.base, p.valori[0].netto}, aliquota, lordo, u"S "_qs + caso);
            verifica({p.base, p.valori[1].netto}, aliquota, lordo + 123, u"M "_qs + caso);
        }
    EXPECT_TRUE(sbagliati.isEmpty()) << qPrintable(sbagliati.join(u", "_qs));
}

// Whatever a run sends of a code, every size and colour sells at its archive price: a run filtered
// to one new size, a promotion of one size, a size in two rows, a row without size, a withdrawn size;
// what the shop cannot sell as the archive has it is named at the end.
TEST_F(OscommerceTest, EverySizeAndColourSellsAtItsArchivePriceWhateverTheRunSends)
{
    conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
        "insert into Taglie (Descrizione) values ('S'), ('M'), ('L');"
        "insert into Colori (Descrizione) values ('Rosso'), ('Nero');"
        "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
        " annullato, DataInserimento) values "
        " (1, 'MAGLIA01', 'Maglia', 'S', 'Rosso', 40.9836, 1, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        " (2, 'MAGLIA01', 'Maglia', 'S', 'Nero', 40.9836, 1, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        " (3, 'MAGLIA01', 'Maglia', 'M', 'Rosso', 40.9836, 1, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        " (4, 'MAGLIA01', 'Maglia', 'M', 'Nero', 40.9836, 1, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        // 79,99 at 22 %: a net of four decimals.
        " (5, 'FELPA01', 'Felpa', '', '', 65.5656, 1, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        // Size M in two rows (two barcodes, 39,90 and 44,90), L, and a row without size.
        " (6, 'POLO01', 'Polo', 'M', '', 32.7049, 2, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        " (7, 'POLO01', 'Polo', 'M', '', 36.8033, 3, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        " (8, 'POLO01', 'Polo', 'L', '', 32.7049, 1, 5, 1, 1, 0, '2020-01-10 00:00:00'),"
        " (9, 'POLO01', 'Polo senza taglia', '', '', 40.9016, 1, 5, 1, 1, 0, '2020-01-10 00:00:00');"));
    const QString oggi = QDate::currentDate().toString(u"dd/MM/yyyy");
    const QString senzaTaglia = u"Articolo POLO01 «Polo senza taglia» non trasferito"_qs;
    const QStringList maglia{u"M Nero|50.00"_qs, u"M Rosso|50.00"_qs, u"S Nero|50.00"_qs, u"S Rosso|50.00"_qs};
    const struct {
        const char* modifica;
        bool soloDiOggi;  // the list filtered by "Da Data Inser." = today
        QString chiusura;
        QStringList attese;      // MAGLIA01
        const char* opzioni;     // the options MAGLIA01's rows use
        QStringList polo;
    } passi[] = {
        {"", false, senzaTaglia, maglia, "Color,Size", {u"L|39.90"_qs, u"M|39.90"_qs}},
        // A new size at 55,00 sent alone: the others keep their price.
        {"insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
         " annullato, DataInserimento) values (10, 'MAGLIA01', 'Maglia', 'L', 'Rosso', 45.082, 1, 5, 1, 1, 0, :oggi)",
         true, u"Aggiornamento effettuato con successo"_qs, QStringList{u"L Rosso|55.00"_qs} + maglia, "Taglia/Colore",
         {u"L|39.90"_qs, u"M|39.90"_qs}},
        // M Nero at 45,00 for some days: the shop would sell every choice 5,00 off and could not end it.
        {"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
         " (4, 45, 22, :ieri, :fra3giorni, 1)",
         false, u"Promozione di MAGLIA01 M Nero non inviata"_qs, QStringList{u"L Rosso|55.00"_qs} + maglia, "Taglia/Colore",
         {u"L|39.90"_qs, u"M|39.90"_qs}},
        // Without an end, as the counter does not sell it: named, M Nero at its price.
        {"update Promozioni set DataFine = null", false, u"Promozione di MAGLIA01 «Maglia» taglia M colore Nero non inviata: non ha una data di fine"_qs,
         QStringList{u"L Rosso|55.00"_qs} + maglia, "Taglia/Colore", {u"L|39.90"_qs, u"M|39.90"_qs}},
        // The promotion over, L withdrawn from both codes: no longer sold.
        {"update Promozioni set Attivo = 0; update prezziar set annullato = 1 where Taglia = 'L'", false, senzaTaglia, maglia,
         "Color,Size", {u"M|39.90"_qs}},
    };
    for (const auto& passo : passi) {
        const QDate g = QDate::currentDate();
        const auto giorno = [](const QDate& d) { return d.toString(u"''yyyy-MM-dd 00:00:00''"); };
        if (*passo.modifica)
            conn().execScript(QString::fromUtf8(passo.modifica)
                                  .replace(u":oggi"_qs, giorno(g))
                                  .replace(u":ieri"_qs, giorno(g.addDays(-1)))
                                  .replace(u":fra3giorni"_qs, giorno(g.addDays(3))));
        avvia();
        const QByteArray chiusura = passo.chiusura.toUtf8();
        const std::vector<std::pair<const char*, int>> r{
            {"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbYes}, {chiusura.constData(), bv::mbOK}};
        if (passo.soloDiOggi) {
            Form1->show();
            QTest::keyClicks(Form1->maskDaData, oggi);
            QTest::keyClick(Form1->maskDaData, Qt::Key_Return);
            ASSERT_TRUE(avantiEAggiorna([] {}, r)) << passo.modifica;
        } else {
            ASSERT_TRUE(esegui(*Form2->BitBtn1, r)) << passo.modifica;
        }
        EXPECT_EQ(vendite(u"MAGLIA01"_qs).join(u", "_qs).toStdString(), passo.attese.join(u", "_qs).toStdString()) << passo.modifica;
        EXPECT_EQ(vendite(u"POLO01"_qs).join(u", "_qs).toStdString(), passo.polo.join(u", "_qs).toStdString()) << passo.modifica;
        EXPECT_EQ(vendite(u"FELPA01"_qs), QStringList{u"|79.99"_qs}) << passo.modifica;
        EXPECT_EQ(shop(u"SELECT GROUP_CONCAT(DISTINCT po.products_options_name ORDER BY 1) FROM products_attributes pa "
                       "JOIN products p USING (products_id) JOIN products_options po ON po.products_options_id = pa.options_id "
                       "AND po.language_id = 4 WHERE p.products_model = 'MAGLIA01'"_qs),
                  QStringList{QString::fromUtf8(passo.opzioni)}) << passo.modifica;
        EXPECT_EQ(shop(u"SELECT count(*) FROM specials"_qs), QStringList{u"0"_qs}) << passo.modifica;
    }
    // Nothing changed: nothing written.
    const QStringList scritture = scrittureNelServer();
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", bv::mbNo}, {"Polo senza taglia", bv::mbOK}}));
    EXPECT_EQ(scrittureNelServer(), scritture);
}

// The shop's owner gives a polo a special; a size of it then gets a promotion of some days, which
// the shop could not end on that size alone: it is named and the owner's special stays. A promotion
// of the whole code is this program's special in the owner's place, and goes when the promotion does,
// giving the owner's back. A size in two rows at two prices sells at its first row's and is named.
TEST_F(OscommerceTest, TheOwnersSpecialStaysBesideAPromotionOfOneSize)
{
    conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
        "insert into Taglie (Descrizione) values ('S'), ('M');"
        "insert into prezziar (Id, Codice, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, Giacenza, Categoria_id, Iva_Id, "
        " DaAggiornareWeb, annullato) values (1, 'POLO01', 'Polo', 'S', '', 32.7049, 39.9, 2, 5, 1, 1, 0),"
        " (2, 'POLO01', 'Polo', 'M', '', 32.7049, 39.9, 2, 5, 1, 1, 0), (3, 'POLO01', 'Polo', 'M', '', 36.8033, 44.9, 3, 5, 1, 1, 0);"));
    const QString dueRighe =
        u"POLO01 taglia M: 2 righe, nel negozio una sola scelta con la giacenza di tutte (5) e il prezzo della prima (39,90 €)"_qs;
    const auto aggiorna = [&](const QString& chiusura, int anagrafiche = bv::mbNo) {
        avvia();
        const QByteArray c = chiusura.toUtf8();
        return esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Categorie", anagrafiche}, {c.constData(), bv::mbOK}});
    };
    ASSERT_TRUE(aggiorna(dueRighe, bv::mbYes));
    EXPECT_EQ(vendite(u"POLO01"_qs), (QStringList{u"M|39.90"_qs, u"S|39.90"_qs}));

    // The owner's special, as the shop's admin makes it: added now, never changed, ending at a day's start.
    const QString fine = QDate::currentDate().addDays(10).toString(u"yyyy-MM-dd");
    shopAdmin(u"INSERT INTO specials (products_id, specials_new_products_price, specials_date_added, expires_date, status) "
              "SELECT products_id, 30, now(), '%1', 1 FROM products WHERE products_model = 'POLO01'"_qs.arg(fine));
    const QStringList delProprietario = shop(u"SELECT specials_id, specials_new_products_price, expires_date FROM specials"_qs);
    const auto giorno = [](int n) { return QDate::currentDate().addDays(n).toString(u"yyyy-MM-dd 00:00:00"); };
    conn().exec(u"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values (1, 35, 22, ?, ?, 1)"_qs,
                {giorno(-1), giorno(3)});
    ASSERT_TRUE(aggiorna(u"Promozione di POLO01 S non inviata"_qs));
    EXPECT_EQ(shop(u"SELECT specials_id, specials_new_products_price, expires_date FROM specials"_qs), delProprietario);
    EXPECT_EQ(vendite(u"POLO01"_qs), (QStringList{u"M|36.60"_qs, u"S|36.60"_qs}));
    // Nothing changed: nothing written, the owner's special included.
    const QStringList scritture = scrittureNelServer();
    ASSERT_TRUE(aggiorna(u"Promozione di POLO01 S non inviata"_qs));
    EXPECT_EQ(scrittureNelServer(), scritture);

    // The same 4,90 off every size: this program's special of the whole product, in the owner's place.
    conn().exec(u"insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values (2, 35, 22, ?, ?, 1)"_qs,
                {giorno(-1), giorno(3)});
    ASSERT_TRUE(aggiorna(dueRighe));
    EXPECT_EQ(vendite(u"POLO01"_qs), (QStringList{u"M|35.00"_qs, u"S|35.00"_qs}));
    EXPECT_EQ(shop(u"SELECT count(*) FROM specials"_qs), QStringList{u"1"_qs});
    // Its promotions over before their day: the special goes with them, and the owner's is back.
    conn().exec(u"update Promozioni set Attivo = 0"_qs);
    ASSERT_TRUE(aggiorna(dueRighe));
    EXPECT_EQ(vendite(u"POLO01"_qs), (QStringList{u"M|36.60"_qs, u"S|36.60"_qs}));
    EXPECT_EQ(shop(u"SELECT specials_new_products_price, expires_date FROM specials"_qs),
              QStringList{delProprietario.value(0).section(u'|', 1)});
}

// Without sizes, a row deleted and entered again under its model takes back the product the program
// made for it, with a user that may only write data: on sale at the new row's price, stock and name,
// the new row its marker. The shop owner's own product of that model, dearer in the shop, stays as
// the owner keeps it through both runs.
TEST_F(OscommerceTest, ACodeEnteredAgainTakesBackTheProgramsProductNeverTheOwners)
{
    conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 0;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Varie', 0, 1);"
        "insert into prezziar (Id, Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) values "
        " (1, 'TAZZA2', 'Tazza', 10.2459, 5, 5, 1, 1, 0);"));
    avvia();
    ASSERT_TRUE(trasferisci(true));
    shopAdmin(u"INSERT INTO products (products_id, products_quantity, products_model, products_price, products_date_added, "
              "products_weight, products_status, products_tax_class_id) VALUES (50, 3, 'TAZZA2', 15, now(), 0, 1, 1);"
              "INSERT INTO products_description (products_id, language_id, products_name, products_description, products_url, "
              "products_viewed) VALUES (50, 4, 'Tazza del negozio', '', '', 0)"_qs);
    const QString prodotti = u"SELECT p.products_id, IFNULL(p.Brenvolt_id, '-'), p.products_status, p.products_quantity, p.products_price, "
                             "d.products_name FROM products p JOIN products_description d ON d.products_id = p.products_id "
                             "AND d.language_id = 4 WHERE p.products_model = 'TAZZA2' ORDER BY p.products_id"_qs;

    conn().exec(u"delete from prezziar where Id = 1"_qs);
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro di voler aggiornare", bv::mbYes}, {"Marche, Categorie", bv::mbNo},
                                         {"Prodotti tolti dalla vendita, perché nessuna riga dell'archivio per il web ha più il loro "
                                          "codice: TAZZA2.", bv::mbOK}}));
    EXPECT_EQ(shop(prodotti), (QStringList{u"1|1|0|5|10.2459|Tazza"_qs, u"50|-|1|3|15.0000|Tazza del negozio"_qs}));

    conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Prezzo, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, annullato) "
                "values (20, 'TAZZA2', 'Tazza grande', 11.0656, 7, 5, 1, 1, 0)"_qs);
    soloDati(true);
    avvia();
    ASSERT_TRUE(trasferisci(false));
    EXPECT_EQ(shop(prodotti), (QStringList{u"1|20|1|7|11.0656|Tazza grande"_qs, u"50|-|1|3|15.0000|Tazza del negozio"_qs}));
}

}  // namespace
