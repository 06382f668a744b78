// A code that left the archive and comes back, in the four shops: deleted and entered again as it
// was (with sizes, and without as shipped), or renamed away and given to new rows, sized or not. One run sells
// it again at the new rows' price and stock, as one product under its code, no code twice in the
// shop and nothing of the old one left behind; an unchanged run afterwards writes nothing. Given
// back by correcting another row's code instead, it sells as that row within two runs, and the
// products left off sale keep no code of the archive.
#include "VetrineNegozi.h"

#include <QRegularExpression>

#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

using namespace shopsync;
using namespace vetrine;

namespace {

// TAZZA2 alone at 12,50, LIBRO1 alone at 10,00.
const char* const kArchivio =
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Varie', 0, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680);"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'TAZZA2', '801', 'Tazza', '', '', 10.2459, 12.5, 22, 5, 5, 'Varie', 1, 1, 0),"
    " (2, 'LIBRO1', '802', 'Libro', '', '', 8.1967, 10, 22, 3, 5, 'Varie', 1, 1, 0);";
// With sizes: DIARIO1 in two colours, TE1 in two sizes at two prices.
const char* const kTaglie =
    "update Opzioni set GestioneTaglieColori = 1; update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (3, 'DIARIO1', '803', 'Diario', '', 'Rosso', 9.8361, 12, 22, 4, 5, 'Varie', 1, 1, 0),"
    " (4, 'DIARIO1', '804', 'Diario', '', 'Blu', 9.8361, 12, 22, 6, 5, 'Varie', 1, 1, 0),"
    " (5, 'TE1', '805', 'Tè verde', 'S', '', 3.1967, 3.9, 22, 10, 5, 'Varie', 1, 1, 0),"
    " (6, 'TE1', '806', 'Tè verde', 'M', '', 8.1148, 9.9, 22, 6, 5, 'Varie', 1, 1, 0);";

// A new row of the archive, its net price worked back from the price with VAT.
struct Riga {
    int id;
    const char* codice;
    const char* barre;
    const char* descrizione;
    const char* taglia;
    const char* colore;
    double prezzo;
    int giacenza;
};
void inserisci(bv::Connection& db, const std::vector<Riga>& righe)
{
    for (const Riga& r : righe)
        db.exec(u"insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, "
                "Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values (?, ?, ?, ?, ?, ?, ?, ?, 22, ?, 5, 'Varie', 1, 1, 0)"_qs,
                {r.id, QString::fromUtf8(r.codice), QString::fromUtf8(r.barre), QString::fromUtf8(r.descrizione), QString::fromUtf8(r.taglia),
                 QString::fromUtf8(r.colore), std::round(r.prezzo / 1.22 * 10000) / 10000, r.prezzo, r.giacenza});
}

struct Caso {
    const char* nome;
    bool taglie;
    const char* via;            // the code leaves the archive: one run
    std::vector<Riga> ritorno;  // and comes back: one run
    // Or it comes back by a correction of another row, which the shop had from the start: two runs.
    // The product the code's old row had stays off sale, under a code no row has.
    std::vector<Riga> prima = {};
    const char* correzione = nullptr;
    const char* negozi = nullptr;  // the shops whose case it is, by name; all when none
};

const Caso kCasi[] = {
    {"deleted then entered again, with sizes", true, "delete from prezziar where Codice in ('TAZZA2', 'DIARIO1')",
     {{20, "TAZZA2", "801", "Tazza", "", "", 13.5, 7}, {21, "DIARIO1", "803", "Diario", "", "Rosso", 12, 4},
      {22, "DIARIO1", "804", "Diario", "", "Blu", 12, 6}}},
    {"deleted then entered again, without sizes as shipped", false, "delete from prezziar where Codice = 'TAZZA2'",
     {{20, "TAZZA2", "801", "Tazza", "", "", 13.5, 7}}},
    {"deleted without sizes, then entered again in two", true, "delete from prezziar where Codice = 'TAZZA2'",
     {{20, "TAZZA2", "820", "Tazza", "S", "", 13.5, 7}, {21, "TAZZA2", "821", "Tazza", "M", "", 13.5, 4}}},
    {"renamed away, then given to new sized rows", true, "update prezziar set Codice = 'TE1X' where Codice = 'TE1'",
     {{20, "TE1", "820", "Tè nero", "S", "", 5, 3}, {21, "TE1", "821", "Tè nero", "M", "", 5, 4}}},
    {"renamed away, then given to a row without size", true, "update prezziar set Codice = 'TE1X' where Codice = 'TE1'",
     {{20, "TE1", "820", "Tè nero", "", "", 5, 8}}},
    {"renamed, then one of its sizes corrected to a code of its own", true, "update prezziar set Codice = 'TE1X' where Codice = 'TE1'", {}, {},
     "update prezziar set Codice = 'TE2' where Id = 5"},
    {"deleted, then given by correction to another row, without sizes as shipped", false, "delete from prezziar where Codice = 'TAZZA2'",
     {}, {{7, "TAZZA3", "8000000000150", "Tazza grande", "", "", 14, 6}}, "update prezziar set Codice = 'TAZZA2' where Codice = 'TAZZA3'",
     "Woocommerce"},
    {"deleted, then given by correction to another row, with sizes", true, "delete from prezziar where Codice in ('TAZZA2', 'DIARIO1')",
     {}, {{7, "TAZZA3", "8000000000150", "Tazza grande", "", "", 14, 6}},
     "update prezziar set Codice = 'TAZZA2' where Codice = 'TAZZA3'; update prezziar set Codice = 'DIARIO1' where Codice = 'TE1'",
     "Woocommerce"},
};

template <class Negozio>
class CodiciRipresiTest : public TavolaNegozi<Negozio> {
protected:
    // A whole-list run, the storefront then as the archive says.
    void invia(bool anagrafiche = false)
    {
        this->aggiorna(anagrafiche);
        EXPECT_EQ(testo(vetrina()), testo(attesa<Negozio>(this->conn())));
    }
    void daCapo(bool primo, bool taglie, const std::vector<Riga>& prima = {})
    {
        if (!primo) TavolaNegozi<Negozio>::daCapo();
        this->conn().execScript(QString::fromUtf8(kArchivio));
        if (taglie) this->conn().execScript(QString::fromUtf8(kTaglie));
        inserisci(this->conn(), prima);
        invia(true);
    }
    QStringList vetrina() { return vetrine::vetrina<Negozio>(this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::vetrina)))); }
    QStringList ordinate(const char* sql)
    {
        QStringList r = this->shop(QString::fromUtf8(sql));
        r.sort();
        return r;
    }
};

using Negozi = ::testing::Types<Magento, Woocommerce, Prestashop, Oscommerce>;
TYPED_TEST_SUITE(CodiciRipresiTest, Negozi, NomeNegozio);

TYPED_TEST(CodiciRipresiTest, ACodeThatCameBackSellsAsOneProductUnderItsCode)
{
    using Negozio = TypeParam;
    bool primo = true;
    for (const Caso& caso : kCasi) {
        if (caso.negozi && !QString::fromUtf8(caso.negozi).split(u' ').contains(QString::fromStdString(NomeNegozio::GetName<Negozio>(0))))
            continue;
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false), caso.taglie, caso.prima);
        this->conn().execScript(QString::fromUtf8(caso.via));
        this->invia();
        inserisci(this->conn(), caso.ritorno);
        if (caso.correzione) {
            this->conn().execScript(QString::fromUtf8(caso.correzione));
            this->invia();
        }
        this->invia();

        // At the new rows' prices; each product the shop's search finds under a code of the archive
        // is one on sale, once (and, but for a correction, it finds no other).
        QStringList vivi;
        for (const QString& r : attesa<Negozio>(this->conn())) vivi << r.section(u'|', 0, 0);
        const auto dellArchivio = [&](QStringList righe) {
            if (caso.correzione) righe.removeIf([&](const QString& r) { return !vivi.contains(r.section(u'|', 0, 0), Qt::CaseInsensitive); });
            return righe;
        };
        EXPECT_EQ(testo(dellArchivio(prezziInVendita<Negozio>(this->shop(Negozio::prezzi(0)), this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::vetrina)))))),
                  testo(attesa<Negozio>(this->conn(), true)));
        QStringList inVendita;
        for (const QString& r : this->vetrina()) inVendita << r.section(u'|', 0, 0);
        inVendita.removeDuplicates();
        inVendita.sort();
        EXPECT_EQ(testo(dellArchivio(this->ordinate(Negozio::prodotti))), testo(inVendita));
        const QStringList codici = this->ordinate(Negozio::codiciUnici);
        EXPECT_EQ(QSet<QString>(codici.cbegin(), codici.cend()).size(), codici.size()) << testo(codici);
        this->nienteDaScrivere();
    }
}

// Magento: TAZZA2 deleted (its product off sale), then LIBRO1's row corrected to TAZZA2, with the
// shipped options and with sizes on. One run sells the row under TAZZA2 at its price and stock, as
// the one product of the program's the code has; the row's old code is on sale no more.
using CodiciRipresiMagentoTest = CodiciRipresiTest<Magento>;
TEST_F(CodiciRipresiMagentoTest, ACodeGivenByCorrectionToAnotherRowSellsUnderIt)
{
    bool primo = true;
    for (const bool taglie : {false, true}) {
        SCOPED_TRACE(taglie ? "sizes on" : "as shipped");
        daCapo(std::exchange(primo, false), taglie);
        conn().exec(u"delete from prezziar where Codice = 'TAZZA2'"_qs);
        invia();
        conn().exec(u"update prezziar set Codice = 'TAZZA2' where Codice = 'LIBRO1'"_qs);
        invia();

        EXPECT_EQ(testo(prezzi<Magento>(shop(Magento::prezzi(0)))), testo(attesa<Magento>(conn(), true)));
        EXPECT_EQ(testo(vetrina().filter(QRegularExpression(u"^(TAZZA2|LIBRO1)\\|"_qs))), "TAZZA2|-|3");
        EXPECT_EQ(testo(ordinate(Magento::prodotti).filter(QRegularExpression(u"^(TAZZA2|LIBRO1)"_qs))), "TAZZA2");
        EXPECT_EQ(testo(shop(u"SELECT count(*) FROM catalog_product_entity WHERE sku = 'TAZZA2'"_qs)), "1");
        nienteDaScrivere();
    }
}

// The same correction onto TAZZA2 where the shop owner's own product holds the code (the program's
// made the owner's, and the row deleted): the owner's product stays as it is, on sale; the row is
// sold under its code followed by its id, with the shipped options and with sizes on.
TEST_F(CodiciRipresiMagentoTest, ACodeGivenByCorrectionThatTheOwnersProductHoldsLeavesIt)
{
    bool primo = true;
    for (const bool taglie : {false, true}) {
        SCOPED_TRACE(taglie ? "sizes on" : "as shipped");
        daCapo(std::exchange(primo, false), taglie);
        shopAdmin(QString::fromLatin1(Magento::diventaProprio).arg(u"TAZZA2"_qs));
        conn().exec(u"delete from prezziar where Codice = 'TAZZA2'"_qs);
        aggiorna(false);
        conn().exec(u"update prezziar set Codice = 'TAZZA2' where Codice = 'LIBRO1'"_qs);
        aggiorna(false);

        const QRegularExpression codici(u"^(TAZZA2|LIBRO1)"_qs);
        EXPECT_EQ(testo(vetrina().filter(codici)), "TAZZA2-2|-|3\nTAZZA2|-|5");
        EXPECT_EQ(testo(prezzi<Magento>(shop(Magento::prezzi(0))).filter(codici)), "TAZZA2-2|-|10.00\nTAZZA2|-|12.50");
        EXPECT_EQ(testo(ordinate(Magento::prodotti).filter(codici)), "TAZZA2\nTAZZA2-2");
        nienteDaScrivere();
    }
}

// PrestaShop keeps a code's first 32 characters, osCommerce its first 12: two codes alike in them,
// a lamp of 9 W and one of 12 W.
const char* const kLampada9 = "LAMPADA-LED-ATTACCO-E27-LUCE-CALDA-9W";
const char* const kLampada12 = "LAMPADA-LED-ATTACCO-E27-LUCE-CALDA-12W";

// The shop owner's sale as the shop's admin gives it to the product the program made for the archive
// row `riga`: a specific price of 20 % off in PrestaShop, a special of 20 % off its price in osCommerce.
template <class Negozio>
QString saldoDelProprietario(int riga);
template <>
QString saldoDelProprietario<Prestashop>(int riga)
{
    return u"INSERT INTO ps_specific_price (id_specific_price_rule, id_cart, id_product, id_shop, id_shop_group, id_currency, id_country, "
           "id_group, id_customer, id_product_attribute, price, from_quantity, reduction, reduction_tax, reduction_type, `from`, `to`) "
           "SELECT 0, 0, id_product, 0, 0, 0, 0, 0, 0, 0, -1, 1, 0.2, 1, 'percentage', CURDATE() - INTERVAL 1 DAY, "
           "TIMESTAMP(CURDATE() + INTERVAL 10 DAY, '23:59:59') FROM ps_product WHERE Brenvolt_id = %1"_qs.arg(riga);
}
template <>
QString saldoDelProprietario<Oscommerce>(int riga)
{
    return u"INSERT INTO specials (products_id, specials_new_products_price, specials_date_added, expires_date, status) "
           "SELECT products_id, ROUND(products_price * 0.8, 4), NOW(), CURDATE() + INTERVAL 10 DAY, 1 FROM products WHERE Brenvolt_id = %1"_qs
        .arg(riga);
}

template <class Negozio>
using CodiciTagliatiTest = CodiciRipresiTest<Negozio>;
using NegoziACodiceTagliato = ::testing::Types<Prestashop, Oscommerce>;
TYPED_TEST_SUITE(CodiciTagliatiTest, NegoziACodiceTagliato, NomeNegozio);

// The 9 W lamp, with the owner's sale on its product, leaves the archive, and the 12 W one is entered:
// one run sells the 12 W lamp as a product of its own at its own price, never the 9 W's with the
// owner's sale; the 9 W lamp back sells as its own product again, at the owner's sale. Each ends
// with a run that writes nothing.
TYPED_TEST(CodiciTagliatiTest, ACodeAlikeInTheShopsColumnIsAProductOfItsOwn)
{
    using Negozio = TypeParam;
    const QString tagliato = QString::fromLatin1(kLampada9).left(std::is_same_v<Negozio, Prestashop> ? 32 : 12);
    const QString prodotti = std::is_same_v<Negozio, Prestashop> ? u"ps_product"_qs : u"products"_qs;
    const struct {
        const char* nome;
        const char* via;
        std::vector<Riga> ritorno;  // none: `rimessa`
        const char* rimessa;
        bool versionePrecedente;    // the lamps' products made by an earlier version, without the record of their code
    } casi[] = {
        {"deleted, then entered again", "delete from prezziar where Id = 10", {{30, kLampada9, "830", "Lampada 9 W", "", "", 9, 4}}, "", false},
        {"withdrawn, then put back", "update prezziar set annullato = true where Id = 10", {}, "update prezziar set annullato = false where Id = 10",
         false},
        {"taken off the web, then back", "update prezziar set DaAggiornareWeb = false where Id = 10", {},
         "update prezziar set DaAggiornareWeb = true where Id = 10", false},
        {"made by an earlier version, deleted, then entered again", "delete from prezziar where Id = 10",
         {{30, kLampada9, "830", "Lampada 9 W", "", "", 9, 4}}, "", true},
    };
    const auto lampade = [&](QStringList prezzi) {
        const QStringList altri{u"LIBRO1|-|10.00"_qs, u"TAZZA2|-|12.50"_qs};
        prezzi << altri;
        prezzi.sort();
        return testo(prezzi);
    };
    bool primo = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        if (!primo) TavolaNegozi<Negozio>::daCapo();
        primo = false;
        this->conn().execScript(QString::fromUtf8(kArchivio));
        inserisci(this->conn(), {{10, kLampada9, "810", "Lampada 9 W", "", "", 9, 4}});
        this->aggiorna(true);
        this->shopAdmin(saldoDelProprietario<Negozio>(10));
        ASSERT_EQ(testo(prezzi<Negozio>(this->shop(Negozio::prezzi(0)))), lampade({tagliato + u"|-|7.20"_qs}));
        if (caso.versionePrecedente) {
            // This version's first run records each code once.
            this->shopAdmin(u"ALTER TABLE %1 DROP COLUMN Brenvolt_codice"_qs.arg(prodotti));
            this->aggiorna(false, "Aggiornamento effettuato con successo");
            this->nienteDaScrivere();
        }

        this->conn().exec(QString::fromUtf8(caso.via));
        inserisci(this->conn(), {{31, kLampada12, "831", "Lampada 12 W", "", "", 12, 6}});
        this->aggiorna(false);
        EXPECT_EQ(testo(prezzi<Negozio>(this->shop(Negozio::prezzi(0)))), lampade({tagliato + u"|-|12.00"_qs}));
        this->nienteDaScrivere();

        if (caso.ritorno.empty()) this->conn().exec(QString::fromUtf8(caso.rimessa));
        else inserisci(this->conn(), caso.ritorno);
        this->aggiorna(false);
        EXPECT_EQ(testo(prezzi<Negozio>(this->shop(Negozio::prezzi(0)))), lampade({tagliato + u"|-|7.20"_qs, tagliato + u"|-|12.00"_qs}));
        // Two products, one a lamp: none made beside them.
        EXPECT_EQ(this->shop(u"SELECT count(*) FROM %1 WHERE %2 LIKE 'LAMPADA%'"_qs.arg(
                      prodotti, std::is_same_v<Negozio, Prestashop> ? u"reference"_qs : u"products_model"_qs)),
                  QStringList{u"2"_qs});
        this->nienteDaScrivere();
    }
}

// With sizes and colours the two lamps are sold as one product, in the sizes of both, with the stock
// of both (osCommerce keeps one stock a product); an unchanged run then writes nothing.
TYPED_TEST(CodiciTagliatiTest, CodesAlikeInTheShopsColumnSoldAsOneProductCountTheStockOfBoth)
{
    using Negozio = TypeParam;
    this->daCapo(true, true);
    inserisci(this->conn(), {{10, kLampada9, "810", "Lampada", "S", "", 9, 4}, {11, kLampada12, "811", "Lampada", "M", "", 9, 6}});
    this->aggiorna(false);
    const QString tagliato = QString::fromLatin1(kLampada9).left(std::is_same_v<Negozio, Prestashop> ? 32 : 12);
    const QString m = std::is_same_v<Negozio, Prestashop> ? u"6"_qs : u"10"_qs, s = std::is_same_v<Negozio, Prestashop> ? u"4"_qs : u"10"_qs;
    EXPECT_EQ(testo(this->vetrina().filter(tagliato)), testo({tagliato + u"|m|"_qs + m, tagliato + u"|s|"_qs + s}));
    this->nienteDaScrivere();
}

// The 12 W lamp as one row without size beside the 9 W lamp's sizes: the product of both cannot offer
// it, and the closing message names it.
TYPED_TEST(CodiciTagliatiTest, ARowLeftOutOfTheProductOfCodesAlikeIsNamed)
{
    using Negozio = TypeParam;
    this->daCapo(true, true);
    inserisci(this->conn(), {{10, kLampada9, "810", "Lampada", "S", "", 9, 4}, {11, kLampada12, "811", "Lampada", "", "", 9, 6}});
    this->aggiorna(false, "Articolo LAMPADA-LED-ATTACCO-E27-LUCE-CALDA-12W «Lampada» (811) non trasferito");
    const QString tagliato = QString::fromLatin1(kLampada9).left(std::is_same_v<Negozio, Prestashop> ? 32 : 12);
    EXPECT_EQ(testo(this->vetrina().filter(tagliato)), testo({tagliato + (std::is_same_v<Negozio, Prestashop> ? u"|-|4"_qs : u"|-|10"_qs)}));
}

// TAZZA2 deleted (its product off sale), then LIBRO1's row corrected to TAZZA2: the row sells under
// TAZZA2 as one product of the program's, with its own price and stock, and no other keeps the code
// (without sizes the off-sale product gives it up, with sizes the row takes that product back). An
// unchanged run then writes nothing.
TYPED_TEST(CodiciTagliatiTest, ACodeGivenByCorrectionToAnotherRowIsOneProduct)
{
    using Negozio = TypeParam;
    bool primo = true;
    for (const bool taglie : {false, true}) {
        SCOPED_TRACE(taglie ? "with sizes" : "without sizes, as shipped");
        this->daCapo(std::exchange(primo, false), taglie);
        this->conn().exec(u"delete from prezziar where Codice = 'TAZZA2'"_qs);
        this->invia();
        this->conn().exec(u"update prezziar set Codice = 'TAZZA2' where Codice = 'LIBRO1'"_qs);
        this->invia();
        this->invia();

        EXPECT_EQ(testo(prezzi<Negozio>(this->shop(Negozio::prezzi(0)))), testo(attesa<Negozio>(this->conn(), true)));
        const QStringList codici = this->ordinate(Negozio::codiciUnici);
        EXPECT_EQ(QSet<QString>(codici.cbegin(), codici.cend()).size(), codici.size()) << testo(codici);
        this->nienteDaScrivere();
    }
}

}  // namespace
namespace {

// A code the shop owner's own product has, given by correction to rows in sizes: the owner's product
// stays as the owner made it, and the code's rows sell beside it under the code followed by the first
// row's id, as WooCommerce keeps a SKU once; the rows' old product goes off sale.
using CodiciRipresiWcTest = CodiciRipresiTest<Woocommerce>;
TEST_F(CodiciRipresiWcTest, ACodeTheOwnersProductHasIsNeverTakenFromIt)
{
    daCapo(true, true, {});
    shopAdmin(u"INSERT INTO wp_posts (post_author, post_content, post_title, post_excerpt, post_status, post_name, post_type, to_ping, "
              " pinged, post_content_filtered, guid, Brenvolt_id) VALUES (1, 'Zaino in tela', 'Zaino del negozio', '', 'publish', "
              " 'zaino-del-negozio', 'product', '', '', '', '', 0);"
              "SET @p = LAST_INSERT_ID();"
              "INSERT INTO wp_postmeta (post_id, meta_key, meta_value) VALUES (@p, '_sku', 'ZAINO'), (@p, '_price', '30'), "
              " (@p, '_regular_price', '30'), (@p, '_stock_status', 'instock'), (@p, '_manage_stock', 'no')"_qs);
    const QString delProprietario =
        u"SELECT p.post_title, p.post_content, p.Brenvolt_id, (SELECT GROUP_CONCAT(CONCAT(meta_key, '=', meta_value) ORDER BY meta_id) "
        "FROM wp_postmeta WHERE post_id = p.ID), (SELECT COUNT(*) FROM wp_posts v WHERE v.post_parent = p.ID) FROM wp_posts p "
        "WHERE p.post_name = 'zaino-del-negozio'"_qs;
    const QStringList prima = shop(delProprietario);
    conn().exec(u"update prezziar set Codice = 'ZAINO' where Codice = 'TE1'"_qs);
    aggiorna(false);
    aggiorna(false);

    EXPECT_EQ(testo(shop(delProprietario)), testo(prima));
    QStringList attesi = attesa<Woocommerce>(conn());
    for (QString& r : attesi) r.replace(u"ZAINO|"_qs, u"ZAINO-5|"_qs);
    attesi << u"ZAINO|-|senza limite"_qs;
    attesi.sort();
    EXPECT_EQ(testo(vetrina()), testo(attesi));
    nienteDaScrivere();
}

}  // namespace
