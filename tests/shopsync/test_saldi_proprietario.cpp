// A sale the shop's owner sets in the shop's admin, in the four shops: on a product of the
// program's from yesterday, and on one of its sizes from two days on. A run with nothing changed
// and a run with new list prices leave it selling as the owner set it, whether the program sends
// promotions or not, and the cart charges it on each day it runs; an unchanged run writes nothing.
#include "VetrineNegozi.h"

#include <QThread>

#include <cmath>
#include <utility>
#include <vector>

using namespace shopsync;
using namespace vetrine;

namespace {

// How the shop's admin writes the owner's sale of `prezzo` (with VAT) from `da` days to `a` days from
// today, on the product of `codice` or on its size `taglia`; "" for a sale the shop cannot set.
// `percentuale`: the owner gives a percentage off, and the sale follows the list price.
template <class Negozio>
struct Proprietario;

template <>
struct Proprietario<Woocommerce> {
    static constexpr bool percentuale = false;
    // The sale keys, the price the admin saves while the sale runs, the product's lookup row.
    static QString saldo(const QString& codice, const QString& taglia, double prezzo, int da, int a)
    {
        QString sql = u"SET @p = (SELECT m.post_id FROM wp_postmeta m JOIN wp_posts x ON x.ID = m.post_id AND x.post_type = 'product' "
                      "WHERE m.meta_key = '_sku' AND m.meta_value = '%1' ORDER BY m.post_id LIMIT 1);"_qs.arg(codice);
        if (!taglia.isEmpty())
            sql += u"SET @p = (SELECT v.ID FROM wp_posts v JOIN wp_postmeta t ON t.post_id = v.ID AND t.meta_key = 'attribute_pa_taglia' "
                   "WHERE v.post_parent = @p AND v.post_type = 'product_variation' AND t.meta_value = '%1');"_qs.arg(taglia.toLower());
        return sql + saldoWoocommerce(prezzo, da, a);
    }
};

template <>
struct Proprietario<Magento> {
    static constexpr bool percentuale = false;
    // Advanced Pricing: the special price without VAT and its days, on the product or its child.
    static QString saldo(const QString& codice, const QString& taglia, double prezzo, int da, int a)
    {
        const auto attributo = [](const char* codice) {
            return u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs.arg(QLatin1String(codice));
        };
        QString sql = u"SET @e = (SELECT entity_id FROM catalog_product_entity WHERE sku = '%1' LIMIT 1);"_qs.arg(codice);
        if (!taglia.isEmpty())
            sql += u"SET @e = (SELECT l.product_id FROM catalog_product_super_link l JOIN catalog_product_entity_int i "
                   "ON i.entity_id = l.product_id AND i.store_id = 0 AND i.attribute_id = %1 JOIN eav_attribute_option_value o "
                   "ON o.option_id = i.value AND o.store_id = 0 WHERE l.parent_id = @e AND o.value = '%2' LIMIT 1);"_qs.arg(attributo("size"), taglia);
        return sql + u"SET @sp = %1, @da = %2, @a = %3;"
                     "DELETE FROM catalog_product_entity_decimal WHERE entity_id = @e AND attribute_id = @sp;"
                     "DELETE FROM catalog_product_entity_datetime WHERE entity_id = @e AND attribute_id IN (@da, @a);"
                     "INSERT INTO catalog_product_entity_decimal (attribute_id, store_id, entity_id, value) VALUES (@sp, 0, @e, %4);"
                     "INSERT INTO catalog_product_entity_datetime (attribute_id, store_id, entity_id, value) VALUES "
                     " (@da, 0, @e, CURDATE() + INTERVAL %5 DAY), (@a, 0, @e, CURDATE() + INTERVAL %6 DAY)"_qs
                         .arg(attributo("special_price"), attributo("special_from_date"), attributo("special_to_date"),
                              QString::number(prezzo / 1.22, 'f', 4))
                         .arg(da)
                         .arg(a);
    }
};

template <>
struct Proprietario<Prestashop> {
    static constexpr bool percentuale = true;
    // A specific price of 20 % off for every shop and customer, on the product or its combination.
    static QString saldo(const QString& codice, const QString& taglia, double, int da, int a)
    {
        QString sql = u"SET @p = (SELECT id_product FROM ps_product WHERE reference = '%1' LIMIT 1), @k = 0;"_qs.arg(codice);
        if (!taglia.isEmpty())
            sql += u"SET @k = (SELECT pa.id_product_attribute FROM ps_product_attribute pa JOIN ps_product_attribute_combination c "
                   "ON c.id_product_attribute = pa.id_product_attribute JOIN ps_attribute_lang al ON al.id_attribute = c.id_attribute "
                   "AND al.id_lang = 2 WHERE pa.id_product = @p AND al.name = '%1' LIMIT 1);"_qs.arg(taglia);
        return sql + u"INSERT INTO ps_specific_price (id_specific_price_rule, id_cart, id_product, id_shop, id_shop_group, id_currency, "
                     "id_country, id_group, id_customer, id_product_attribute, price, from_quantity, reduction, reduction_tax, "
                     "reduction_type, `from`, `to`) VALUES (0, 0, @p, 0, 0, 0, 0, 0, 0, @k, -1, 1, 0.2, 1, 'percentage', "
                     "CURDATE() + INTERVAL %1 DAY, TIMESTAMP(CURDATE() + INTERVAL %2 DAY, '23:59:59'))"_qs.arg(da).arg(a);
    }
};

template <>
struct Proprietario<Oscommerce> {
    static constexpr bool percentuale = false;
    // A special without VAT until its expiry day; the shop has none of a size, nor a first day.
    static QString saldo(const QString& codice, const QString& taglia, double prezzo, int, int a)
    {
        if (!taglia.isEmpty()) return {};
        return u"INSERT INTO specials (products_id, specials_new_products_price, specials_date_added, expires_date, status) "
               "SELECT products_id, %1, NOW(), CURDATE() + INTERVAL %2 DAY, 1 FROM products WHERE products_model = '%3'"_qs
            .arg(QString::number(prezzo / 1.22, 'f', 4))
            .arg(a)
            .arg(codice);
    }
};

// TAZZA alone at 12,50, MAGLIA in S and M at 20,00, PENNA at 5,00 with the archive's promotion at
// 4,00 from last week to five days on.
const char* const kArchivio =
    "update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Varie', 0, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M');"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'TAZZA', '801', 'Tazza', '', '', 10.2459, 12.5, 22, 5, 5, 'Varie', 1, 1, 0),"
    " (2, 'MAGLIA', '802', 'Maglia', 'S', '', 16.3934, 20, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (3, 'MAGLIA', '803', 'Maglia', 'M', '', 16.3934, 20, 22, 4, 5, 'Varie', 1, 1, 0),"
    " (4, 'PENNA', '804', 'Penna', '', '', 4.0984, 5, 22, 9, 5, 'Varie', 1, 1, 0);";

// The owner's sales: 20 % off, TAZZA from yesterday to ten days on, MAGLIA M from two days on.
struct SaldoProprietario {
    const char* codice;
    const char* taglia;
    double listino;  // the list price the owner took 20 % off
    int da, a;
};
const SaldoProprietario kSaldi[] = {{"TAZZA", "", 12.5, -1, 10}, {"MAGLIA", "M", 20, 2, 10}};

// Every way the archive's promotions (all but PENNA's, article 4) stop being sent.
struct FinePromozioni {
    const char* nome;
    QString sql;
};
std::vector<FinePromozioni> finiDellePromozioni(const QDate& oggi)
{
    return {
        {"deleted", u"delete from Promozioni where Articolo_ID <> 4"_qs},
        {"ended early", u"update Promozioni set DataFine = '%1' where Articolo_ID <> 4"_qs.arg(bv::dateText(oggi.addDays(-1)))},
        {"switched off", u"update Promozioni set Attivo = 0 where Articolo_ID <> 4"_qs},
        {"promotions no longer sent", u"update Opzioni set Promozioni = 0"_qs},
    };
}

template <class Negozio>
class SaldiProprietarioTest : public TavolaNegozi<Negozio> {
protected:
    // How the owner sets the sales: as Proprietario says, unless a case sets another of the admin's forms.
    QString (*m_saldo)(const QString&, const QString&, double, int, int) = &Proprietario<Negozio>::saldo;
    bool m_percentuale = Proprietario<Negozio>::percentuale;

    // A shop afresh, the archive with the promotions on or off sent whole to it, then the owner's sales.
    void daCapo(bool primo, bool promozioni)
    {
        if (!primo) TavolaNegozi<Negozio>::daCapo();
        this->conn().execScript(QString::fromUtf8(kArchivio));
        const QDate oggi = QDate::currentDate();
        this->conn().exec(u"update Opzioni set GestioneTaglieColori = 1, Promozioni = ?"_qs, {promozioni ? 1 : 0});
        this->conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                          "values (4, 3.2787, 4, 22, ?, ?, 1)"_qs,
                          {bv::dateText(oggi.addDays(-7)), bv::dateText(oggi.addDays(5))});
        this->aggiorna(true);
        for (const SaldoProprietario& s : kSaldi) {
            const QString sql = m_saldo(QLatin1String(s.codice), QLatin1String(s.taglia), s.listino * 0.8, s.da, s.a);
            if (!sql.isEmpty()) this->shopAdmin(sql);
        }
    }
    QStringList prezzi(int giorni)
    {
        const QStringList righe = this->shop(Negozio::prezzi(giorni));
        EXPECT_FALSE(righe.isEmpty()) << qPrintable(this->server().error());
        return vetrine::prezzi<Negozio>(righe);
    }
    // What the cart charges `giorni` days from today: the archive's prices, less the sales running then.
    QStringList attesi(int giorni, bool promozioni)
    {
        QStringList out = attesa<Negozio>(this->conn(), true);
        for (QString& r : out) {
            const double listino = r.section(u'|', 2).toDouble();
            double prezzo = listino;
            for (const SaldoProprietario& s : kSaldi) {
                const bool suo = r.startsWith(QLatin1String(s.codice) + u'|')
                                 && r.section(u'|', 1, 1) == (*s.taglia ? scelta(QLatin1String(s.taglia)) : u"-"_qs);
                const bool possibile = !m_saldo(QLatin1String(s.codice), QLatin1String(s.taglia), 1, 0, 1).isEmpty();
                if (suo && possibile && s.da <= giorni && giorni <= s.a) prezzo = m_percentuale ? listino * 0.8 : s.listino * 0.8;
            }
            // The archive's own promotion, where the program sends it.
            if (r.startsWith(u"PENNA|"_qs) && promozioni && giorni <= 5) prezzo = 4;
            r = r.section(u'|', 0, 1) + u'|' + QString::number(prezzo, 'f', 2);
        }
        return out;
    }
    // Today, and three days on, when the sale of the size runs too.
    void controllaPrezzi(bool promozioni)
    {
        for (const int giorni : {0, 3}) {
            SCOPED_TRACE(giorni);
            EXPECT_EQ(testo(prezzi(giorni)), testo(attesi(giorni, promozioni)));
        }
    }
    // The owner's sales as the owner set them, through a run with nothing changed (which writes
    // nothing) and one with new list prices, whether the program sends promotions or not.
    void restanoNeiDueGiri()
    {
        bool primo = true;
        for (const bool promozioni : {true, false}) {
            SCOPED_TRACE(promozioni ? "promotions on" : "promotions off");
            daCapo(std::exchange(primo, false), promozioni);
            controllaPrezzi(promozioni);

            this->nienteDaScrivere();
            controllaPrezzi(promozioni);

            this->conn().exec(u"update prezziar set PrezzoCompleto = PrezzoCompleto * 1.2, Prezzo = Prezzo * 1.2 where Codice <> 'PENNA'"_qs);
            this->aggiorna(false);
            controllaPrezzi(promozioni);
        }
    }
};

using Negozi = ::testing::Types<Magento, Woocommerce, Prestashop, Oscommerce>;
TYPED_TEST_SUITE(SaldiProprietarioTest, Negozi, NomeNegozio);

TYPED_TEST(SaldiProprietarioTest, TheOwnersSaleStaysThroughAnUnchangedRunAndAPriceRun)
{
    this->restanoNeiDueGiri();
}

// PrestaShop's "Prezzi specifici" the plain way: a price typed (without VAT) for every customer from
// one piece, no discount, dated, which the admin writes in the very shape the program gives its own
// promotions. It is the owner's, on the product and on its combination alike.
struct PrezzoDigitato {
    static QString saldo(const QString& codice, const QString& taglia, double prezzo, int da, int a)
    {
        return Proprietario<Prestashop>::saldo(codice, taglia, prezzo, da, a)
            .replace(u"-1, 1, 0.2, 1, 'percentage'"_qs, u"%1, 1, 0, 1, 'amount'"_qs.arg(QString::number(prezzo / 1.22, 'f', 6)));
    }
};

using SaldiPrestashopTest = SaldiProprietarioTest<Prestashop>;
TEST_F(SaldiPrestashopTest, TheOwnersTypedPriceStaysThroughAnUnchangedRunAndAPriceRun)
{
    m_saldo = &PrezzoDigitato::saldo;
    m_percentuale = false;
    restanoNeiDueGiri();
}

// PrestaShop keeps the owner's specific prices beside the program's: an archive promotion on TAZZA,
// to five days on, is what the cart charges while it runs, over the owner's sale in either form
// that ends later; the owner's sale after it, to its own end. An unchanged run writes nothing.
TEST_F(SaldiPrestashopTest, TheArchivesPromotionIsChargedOverTheOwnersSaleWhileItRuns)
{
    bool primo = true;
    for (const bool digitato : {false, true}) {
        SCOPED_TRACE(digitato ? "a typed price" : "a percentage");
        m_saldo = digitato ? &PrezzoDigitato::saldo : &Proprietario<Prestashop>::saldo;
        m_percentuale = !digitato;
        daCapo(std::exchange(primo, false), true);
        conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                    "values (1, 9.0164, 11, 22, ?, ?, 1)"_qs,
                    {bv::dateText(QDate::currentDate()), bv::dateText(QDate::currentDate().addDays(5))});
        aggiorna(false);
        for (const int giorni : {0, 3}) EXPECT_EQ(prezzi(giorni).filter(u"TAZZA|"_qs), QStringList{u"TAZZA|-|11.00"_qs}) << giorni;
        EXPECT_EQ(prezzi(7).filter(u"TAZZA|"_qs), QStringList{u"TAZZA|-|10.00"_qs});
        nienteDaScrivere();
    }
}

// The owner's 10 % off PENNA in "Prezzi specifici", for every customer from one piece, on the very
// days of the archive's promotion, set before the program sends it. Made for the shop, as the
// program writes its own, the shop keeps one such price a product and days: the promotion is not
// sent and each run names it, writing nothing; the cart charges the owner's. Made for every shop,
// the program's for the shop is kept beside it and charged while it runs.
TEST_F(SaldiPrestashopTest, APromotionTheShopWouldRefuseBesideTheOwnersPriceOfItsDaysIsNamed)
{
    const char* const rifiutata = "Promozioni dell'archivio non inviate: il negozio ha già, per gli stessi giorni, un prezzo specifico "
                                  "per tutti i clienti da 1 pezzo impostato dal proprietario, e non ne tiene un secondo: PENNA.";
    bool primo = true;
    for (const bool perIlNegozio : {true, false}) {
        SCOPED_TRACE(perIlNegozio ? "for the shop" : "for every shop");
        daCapo(std::exchange(primo, false), false);
        shopAdmin(Proprietario<Prestashop>::saldo(u"PENNA"_qs, {}, 0, -7, 5)
                      .replace(u"-1, 1, 0.2, 1, 'percentage'"_qs, u"-1, 1, 0.1, 1, 'percentage'"_qs)
                      .replace(u"VALUES (0, 0, @p, 0,"_qs, perIlNegozio ? u"VALUES (0, 0, @p, 1,"_qs : u"VALUES (0, 0, @p, 0,"_qs));
        conn().exec(u"update Opzioni set Promozioni = 1"_qs);
        const char* const atteso = perIlNegozio ? rifiutata : "Aggiornamento effettuato con successo";
        aggiorna(false, atteso);
        EXPECT_EQ(prezzi(0).filter(u"PENNA|"_qs), QStringList{perIlNegozio ? u"PENNA|-|4.50"_qs : u"PENNA|-|4.00"_qs});
        const QStringList scritture = scrittureNelServer(Prestashop::scrittureAmmesse());
        aggiorna(false, atteso);
        EXPECT_EQ(testo(scrittureNelServer(Prestashop::scrittureAmmesse())), testo(scritture));
    }
}

// A shop that keeps one sale a product: an archive promotion takes the place of the owner's sale,
// and the closing message names it; the promotion's end (deleted, or ended early) gives the owner's
// back while it has not run out, none once it has. The owner's change of the program's running sale
// is put back and named; its record lost, the program's sale stays and is named. The cart read on
// the days that tell, the prices the shop lists and ranges by as its cart's, and an unchanged run
// writes nothing.
template <class Negozio>
struct UnSaldo;

template <>
struct UnSaldo<Woocommerce> {
    // The owner's admin changes the sale the program sent on the product of `codice`: its price, or its
    // last day `a` days from today.
    static QString cambia(const QString& codice, const QString& prezzo, int a)
    {
        return u"SET @p = (SELECT m.post_id FROM wp_postmeta m JOIN wp_posts x ON x.ID = m.post_id AND x.post_type = 'product' "
               "WHERE m.meta_key = '_sku' AND m.meta_value = '%1' ORDER BY m.post_id LIMIT 1);"
               "UPDATE wp_postmeta SET meta_value = IF('%2' = '', meta_value, '%2') WHERE post_id = @p AND meta_key IN ('_sale_price', '_price');"
               "UPDATE wp_postmeta SET meta_value = IF(%3 < 0, meta_value, UNIX_TIMESTAMP(CURDATE() + INTERVAL %3 DAY) + 86399) "
               " WHERE post_id = @p AND meta_key = '_sale_price_dates_to';"
               "UPDATE wp_wc_product_meta_lookup SET min_price = IF('%2' = '', min_price, '%2'), max_price = IF('%2' = '', max_price, '%2') "
               " WHERE product_id = @p"_qs.arg(codice, prezzo).arg(a);
    }
    // The program's record of what it sent to the product of `codice`, lost (a plugin, a restored table).
    static QString perdiRegistro(const QString& codice)
    {
        return u"DELETE r FROM wp_postmeta r JOIN wp_postmeta m ON m.post_id = r.post_id AND m.meta_key = '_sku' AND m.meta_value = '%1' "
               "WHERE r.meta_key = '_brenvolt_saldi'"_qs.arg(codice);
    }
    // The owner's sale of `prezzo` on MAGLIA's size S, from yesterday to the moment `fine` (Unix time).
    static QString saldoBreve(double prezzo, const QString& fine)
    {
        return Proprietario<Woocommerce>::saldo(u"MAGLIA"_qs, u"S"_qs, prezzo, -1, 0)
            .replace(u"@a = UNIX_TIMESTAMP(CURDATE() + INTERVAL 0 DAY) + 86399"_qs, u"@a = "_qs + fine);
    }
    // The products, variations and variable products whose listed price (the lookup row the shop's
    // lists sort and filter by) is not the one the cart charges: a variable product's the range of
    // its variations', and its price rows one for each of them.
    static constexpr const char* incoerenti =
        "SELECT (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_sku') FROM wp_posts p "
        "JOIN wp_wc_product_meta_lookup l ON l.product_id = p.ID "
        "WHERE p.post_type IN ('product', 'product_variation') AND p.post_status = 'publish' AND NOT EXISTS (SELECT 1 FROM wp_posts v "
        " WHERE v.post_parent = p.ID AND v.post_type = 'product_variation') AND (SELECT meta_value + 0 FROM wp_postmeta "
        " WHERE post_id = p.ID AND meta_key = '_price') NOT IN (l.min_price + 0, l.max_price + 0) "
        "UNION ALL SELECT (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_sku') FROM wp_posts p "
        "JOIN wp_wc_product_meta_lookup l ON l.product_id = p.ID WHERE p.post_type = 'product' AND EXISTS (SELECT 1 FROM wp_posts v "
        " WHERE v.post_parent = p.ID AND v.post_type = 'product_variation') AND (l.min_price + 0 <> (SELECT MIN(m.meta_value + 0) "
        " FROM wp_posts v JOIN wp_postmeta m ON m.post_id = v.ID AND m.meta_key = '_price' WHERE v.post_parent = p.ID "
        " AND v.post_type = 'product_variation') OR l.max_price + 0 <> (SELECT MAX(m.meta_value + 0) FROM wp_posts v "
        " JOIN wp_postmeta m ON m.post_id = v.ID AND m.meta_key = '_price' WHERE v.post_parent = p.ID AND v.post_type = 'product_variation') "
        " OR (SELECT GROUP_CONCAT(DISTINCT meta_value + 0 ORDER BY meta_value + 0) FROM wp_postmeta WHERE post_id = p.ID "
        "  AND meta_key = '_price') <> (SELECT GROUP_CONCAT(DISTINCT m.meta_value + 0 ORDER BY m.meta_value + 0) FROM wp_posts v "
        "  JOIN wp_postmeta m ON m.post_id = v.ID AND m.meta_key = '_price' WHERE v.post_parent = p.ID "
        "  AND v.post_type = 'product_variation'))";
};

template <class Negozio>
class UnSaldoTest : public SaldiProprietarioTest<Negozio> {
protected:
    using Shop = UnSaldo<Negozio>;
    // The archive's promotion of `prezzo` on the article, from `da` days to `fine` days from today.
    void promozione(int articolo, double prezzo, int fine, int da = 0)
    {
        this->conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                          "values (?, ?, ?, 22, ?, ?, 1)"_qs,
                          {articolo, prezzo / 1.22, prezzo, bv::dateText(QDate::currentDate().addDays(da)),
                           bv::dateText(QDate::currentDate().addDays(fine))});
    }
    // The cart on each day that tells: the owner's sales and PENNA's promotion, and in place of them
    // `promozioni` ("code|choice" → price to five days on).
    void controlla(const QMap<QString, double>& promozioni = {})
    {
        for (const int giorni : {0, 3, 5}) {
            SCOPED_TRACE(giorni);
            QStringList attesi = this->attesi(giorni, true);
            for (QString& r : attesi)
                if (const auto p = promozioni.constFind(r.section(u'|', 0, 1)); p != promozioni.cend() && giorni <= 5)
                    r = p.key() + u'|' + QString::number(*p, 'f', 2);
            EXPECT_EQ(testo(this->prezzi(giorni)), testo(attesi));
        }
        EXPECT_EQ(testo(this->shop(QString::fromUtf8(Shop::incoerenti))), "");
    }
    // A run with nothing changed: it closes with `chiusura` and writes nothing.
    void senzaScritture(const char* chiusura = "Aggiornamento effettuato con successo")
    {
        const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
        this->aggiorna(false, chiusura);
        EXPECT_EQ(testo(this->scrittureNelServer(Negozio::scrittureAmmesse())), testo(scritture));
    }
};

using NegoziUnSaldo = ::testing::Types<Woocommerce>;
TYPED_TEST_SUITE(UnSaldoTest, NegoziUnSaldo, NomeNegozio);

TYPED_TEST(UnSaldoTest, ThePromotionInPlaceOfTheOwnersSaleIsNamedAndItsEndGivesTheOwnersBack)
{
    const char* const sostituiti = "sostituiti dalla promozione dell'archivio, alla cui fine tornano se ancora in corso: MAGLIA M, TAZZA.";
    const QMap<QString, double> inPromozione = {{u"TAZZA|-"_qs, 11}, {u"MAGLIA|m"_qs, 18}};
    bool primo = true;
    for (const char* fine : {"delete from Promozioni where Articolo_ID <> 4", "update Promozioni set DataFine = '%1' where Articolo_ID <> 4"}) {
        SCOPED_TRACE(fine);
        this->daCapo(std::exchange(primo, false), true);
        // TAZZA's owner's sale runs, MAGLIA M's begins in two days: the archive's promotions to five
        // days on take their places.
        this->promozione(1, 11, 5);
        this->promozione(3, 18, 5);
        this->aggiorna(false, sostituiti);
        this->controlla(inPromozione);
        this->senzaScritture();

        this->conn().exec(QString::fromUtf8(fine).arg(bv::dateText(QDate::currentDate().addDays(-1))));
        this->aggiorna(false, "Aggiornamento effettuato con successo");
        this->controlla();
        this->senzaScritture();
    }

    // The owner changes the program's running sale: its price, then its last day. Each goes back to
    // the promotion's, named; the owner's own sale comes back at the promotion's end all the same.
    this->promozione(1, 11, 5);
    this->aggiorna(false, "sostituiti dalla promozione dell'archivio, alla cui fine tornano se ancora in corso: TAZZA.");
    for (const auto& [prezzo, giorno] : {std::pair{u"10.5"_qs, -1}, std::pair{QString(), 4}, std::pair{QString(), 8}}) {
        this->shopAdmin(TestFixture::Shop::cambia(u"TAZZA"_qs, prezzo, giorno));
        this->aggiorna(false, "Prezzi scontati della promozione dell'archivio cambiati o tolti nel negozio, rimessi come nella promozione: TAZZA.");
        this->controlla({{u"TAZZA|-"_qs, 11}});
        this->senzaScritture();
    }
    this->conn().exec(u"delete from Promozioni where Articolo_ID = 1"_qs);
    this->aggiorna(false, "Aggiornamento effettuato con successo");
    this->controlla();

    // An owner's sale that runs out while the promotion in its place runs: none at the promotion's end.
    const QString fine = this->shop(u"SELECT UNIX_TIMESTAMP() + 2"_qs).value(0);
    this->shopAdmin(TestFixture::Shop::saldoBreve(15, fine));
    this->promozione(2, 17, 5);
    this->aggiorna(false, "Aggiornamento effettuato");
    const QDateTime limite = QDateTime::currentDateTime().addSecs(60);
    while (this->shop(u"SELECT UNIX_TIMESTAMP() > "_qs + fine) != QStringList{u"1"_qs} && QDateTime::currentDateTime() < limite)
        QThread::msleep(200);
    this->conn().exec(u"delete from Promozioni where Articolo_ID = 2"_qs);
    this->aggiorna(false, "Aggiornamento effettuato con successo");
    this->controlla();
    this->senzaScritture();

    // The record of PENNA's promotion lost in the shop as the promotion ends: the sale stays, as the
    // program cannot tell it from one the owner set, and is named once.
    this->shopAdmin(TestFixture::Shop::perdiRegistro(u"PENNA"_qs));
    this->conn().exec(u"delete from Promozioni where Articolo_ID = 4"_qs);
    this->aggiorna(false, "Prezzi scontati nel negozio senza la registrazione di quelli inviati dal programma, lasciati come sono fino "
                          "alla loro fine (se non sono stati impostati nel negozio, toglierli dal suo pannello): PENNA.");
    this->controlla();
    this->senzaScritture();
}

// A promotion that begins later, where the owner's sale sells before its first day (TAZZA's running,
// MAGLIA M's from two days on), is not sent until that day: the owner's sale is charged until then,
// and the closing message names the promotion with its day. A run from that day (its first day
// come: brought to today) sends it in place of the owner's; postponed again, the owner's comes back
// until then. MAGLIA S, without a sale of the owner's, is sent its promotion with its days at once,
// and the shop begins it by itself. The cart read on days 0 to 3; an unchanged run writes nothing.
TYPED_TEST(UnSaldoTest, APromotionFromALaterDayWaitsForItWhileTheOwnersSaleSellsBeforeIt)
{
    const QDate oggi = QDate::currentDate();
    const QByteArray rinviate = u"Promozioni dell'archivio non inviate prima del loro primo giorno, perché fino ad allora resta il prezzo "
                                "scontato impostato nel negozio; le invia il primo aggiornamento fatto da quel giorno: MAGLIA M (dal %1), "
                                "TAZZA (dal %2)."_qs.arg(oggi.addDays(3).toString(u"dd/MM/yyyy"_qs), oggi.addDays(2).toString(u"dd/MM/yyyy"_qs))
                                    .toUtf8();
    // The cart on days 0 to 3: the owner's sales and PENNA's promotion, and in place of them the
    // archive's promotions `promozioni` ("code|choice" → the first day it is charged, its price).
    const auto controlla = [this](const QMap<QString, std::pair<int, double>>& promozioni) {
        for (const int giorni : {0, 1, 2, 3}) {
            SCOPED_TRACE(giorni);
            QStringList attesi = this->attesi(giorni, true);
            for (QString& r : attesi)
                if (const auto p = promozioni.constFind(r.section(u'|', 0, 1)); p != promozioni.cend() && p->first <= giorni)
                    r = p.key() + u'|' + QString::number(p->second, 'f', 2);
            EXPECT_EQ(testo(this->prezzi(giorni)), testo(attesi));
        }
        EXPECT_EQ(testo(this->shop(QString::fromUtf8(TestFixture::Shop::incoerenti))), "");
    };
    const QMap<QString, std::pair<int, double>> inAttesa = {{u"MAGLIA|s"_qs, {2, 17}}};
    this->daCapo(true, true);
    this->promozione(1, 11, 5, 2);
    this->promozione(2, 17, 5, 2);
    this->promozione(3, 18, 5, 3);
    this->aggiorna(false, rinviate.constData());
    controlla(inAttesa);
    this->senzaScritture(rinviate.constData());

    const auto inizio = [this](int tazza, int maglia) {
        this->conn().exec(u"update Promozioni set DataInizio = ? where Articolo_ID = 1"_qs, {bv::dateText(QDate::currentDate().addDays(tazza))});
        this->conn().exec(u"update Promozioni set DataInizio = ? where Articolo_ID = 3"_qs, {bv::dateText(QDate::currentDate().addDays(maglia))});
    };
    inizio(0, 0);
    this->aggiorna(false, "sostituiti dalla promozione dell'archivio, alla cui fine tornano se ancora in corso: MAGLIA M, TAZZA.");
    controlla({{u"MAGLIA|s"_qs, {2, 17}}, {u"TAZZA|-"_qs, {0, 11}}, {u"MAGLIA|m"_qs, {0, 18}}});
    this->senzaScritture();

    inizio(2, 3);
    this->aggiorna(false, rinviate.constData());
    controlla(inAttesa);
    this->senzaScritture(rinviate.constData());

    this->conn().exec(u"delete from Promozioni where Articolo_ID <> 4"_qs);
    this->aggiorna(false, "Aggiornamento effettuato con successo");
    controlla({});
    this->senzaScritture();
}

// Magento keeps one special price a product too: the archive's promotion takes the place of the
// owner's sales (TAZZA's running, MAGLIA M's to come; MAGLIA S's, already over, is no sale), which
// the closing message names; however the promotion ends, the owner's sales come back while they
// still have days to run, the one over does not.
using SaldiMagentoTest = SaldiProprietarioTest<Magento>;
TEST_F(SaldiMagentoTest, APromotionSentInPlaceOfTheOwnersSaleIsNamedAndGivesItBackAtItsEnd)
{
    const QDate oggi = QDate::currentDate();
    const auto fini = finiDellePromozioni(oggi);
    bool primo = true;
    for (const auto& fine : fini) {
        SCOPED_TRACE(fine.nome);
        daCapo(std::exchange(primo, false), true);
        shopAdmin(Proprietario<Magento>::saldo(u"MAGLIA"_qs, u"S"_qs, 15, -6, -1));
        for (const auto& [articolo, prezzo] : {std::pair{1, 11.0}, std::pair{2, 17.0}, std::pair{3, 18.0}})
            conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                        "values (?, ?, ?, 22, ?, ?, 1)"_qs,
                        {articolo, std::round(prezzo / 1.22 * 10000) / 10000, prezzo, bv::dateText(oggi), bv::dateText(oggi.addDays(5))});
        aggiorna(false, "Prezzi speciali impostati nel negozio sostituiti dalla promozione dell'archivio, rimessi alla sua fine se "
                        "ancora validi: MAGLIA M, TAZZA.");
        for (const int giorni : {0, 3}) {
            SCOPED_TRACE(giorni);
            EXPECT_EQ(testo(prezzi(giorni)), "MAGLIA|m|18.00\nMAGLIA|s|17.00\nPENNA|-|4.00\nTAZZA|-|11.00");
        }
        nienteDaScrivere();

        conn().exec(fine.sql);
        aggiorna(false, "Aggiornamento effettuato con successo");
        const bool penna = QString::fromLatin1(fine.nome) != u"promotions no longer sent"_qs;
        const QString conPenna = penna ? u"4.00"_qs : u"5.00"_qs;
        EXPECT_EQ(testo(prezzi(0)), testo({u"MAGLIA|m|20.00"_qs, u"MAGLIA|s|20.00"_qs, u"PENNA|-|"_qs + conPenna, u"TAZZA|-|10.00"_qs}));
        EXPECT_EQ(testo(prezzi(3)), testo({u"MAGLIA|m|16.00"_qs, u"MAGLIA|s|20.00"_qs, u"PENNA|-|"_qs + conPenna, u"TAZZA|-|10.00"_qs}));
        EXPECT_EQ(testo(prezzi(11)), "MAGLIA|m|20.00\nMAGLIA|s|20.00\nPENNA|-|5.00\nTAZZA|-|12.50");
        nienteDaScrivere();
    }
}

// The owner changes the program's running special (PENNA's 4,00 to five days on) in the admin: its
// price, its end, or takes it away. The next run puts it back as the archive has it and names it.
TEST_F(SaldiMagentoTest, TheOwnersEditOfTheProgramsRunningSpecialIsNamedAndPutBack)
{
    daCapo(true, true);
    const struct {
        const char* nome;
        QString sql;
    } modifiche[] = {
        {"price", Proprietario<Magento>::saldo(u"PENNA"_qs, {}, 3.5, -7, 5)},
        {"end moved", Proprietario<Magento>::saldo(u"PENNA"_qs, {}, 4, -7, 9)},
        {"taken away", u"DELETE d FROM catalog_product_entity_decimal d JOIN catalog_product_entity e ON e.entity_id = d.entity_id "
                       "JOIN eav_attribute a ON a.attribute_id = d.attribute_id AND a.attribute_code = 'special_price' WHERE e.sku = 'PENNA'"_qs},
    };
    for (const auto& modifica : modifiche) {
        SCOPED_TRACE(modifica.nome);
        shopAdmin(modifica.sql);
        aggiorna(false, "Prezzi speciali della promozione dell'archivio cambiati o tolti nel negozio, riportati come nell'archivio: PENNA.");
        EXPECT_EQ(prezzi(0).filter(u"PENNA|"_qs), QStringList{u"PENNA|-|4.00"_qs});
        EXPECT_EQ(prezzi(7).filter(u"PENNA|"_qs), QStringList{u"PENNA|-|5.00"_qs});
        nienteDaScrivere();
    }
}

// The program's record of PENNA's special lost in the shop. While the promotion runs, the run knows
// the special as its own again; lost again and the promotion switched off, the shop cannot tell the
// special from the owner's: it is left, and named as the archive's promotion no longer running.
TEST_F(SaldiMagentoTest, AProgramsSpecialWhoseRecordTheShopLostIsNamedWhenItsPromotionEnds)
{
    daCapo(true, true);
    const QString perso = u"DELETE v FROM catalog_product_entity_varchar v JOIN catalog_product_entity e ON e.entity_id = v.entity_id "
                          "JOIN eav_attribute a ON a.attribute_id = v.attribute_id AND a.attribute_code = 'brenvolt_promozione' "
                          "WHERE e.sku = 'PENNA'"_qs;
    shopAdmin(perso);
    aggiorna(false, "Aggiornamento effettuato con successo");
    conn().exec(u"update Promozioni set Attivo = 0 where Articolo_ID = 4"_qs);
    aggiorna(false, "Aggiornamento effettuato con successo");
    EXPECT_EQ(prezzi(0).filter(u"PENNA|"_qs), QStringList{u"PENNA|-|5.00"_qs});

    conn().exec(u"update Promozioni set Attivo = 1 where Articolo_ID = 4"_qs);
    aggiorna(false, "Aggiornamento effettuato con successo");
    shopAdmin(perso);
    conn().exec(u"update Promozioni set Attivo = 0 where Articolo_ID = 4"_qs);
    const char* const lasciato = "Prezzi speciali come una promozione dell'archivio non più in corso, ma che il negozio non registra più "
                                 "come inviati dal programma: lasciati, da togliere nel negozio se non sono del proprietario: PENNA.";
    aggiorna(false, lasciato);
    EXPECT_EQ(prezzi(0).filter(u"PENNA|"_qs), QStringList{u"PENNA|-|4.00"_qs});
    const QStringList scritture = scrittureNelServer();
    aggiorna(false, lasciato);
    EXPECT_EQ(testo(scrittureNelServer()), testo(scritture));
}

// osCommerce sells one special a product: the archive's promotion of TAZZA at 11,00 to five days on
// takes the place of the owner's special at 10,00 to ten days on, which the closing message names;
// the owner's change of the program's special is put back; however the promotion ends, the owner's
// special comes back for its days left. One that runs out while the promotion runs does not.
using SaldiOscommerceTest = SaldiProprietarioTest<Oscommerce>;
TEST_F(SaldiOscommerceTest, APromotionInPlaceOfTheOwnersSpecialNamesItAndItsEndGivesItBackWhileItRuns)
{
    const QDate oggi = QDate::currentDate();
    const auto promozione = [&](int articolo, double prezzo) {
        conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                    "values (?, ?, ?, 22, ?, ?, 1)"_qs,
                    {articolo, std::round(prezzo / 1.22 * 10000) / 10000, prezzo, bv::dateText(oggi), bv::dateText(oggi.addDays(5))});
    };
    const char* const sostituito = "Prezzi scontati impostati nel negozio sostituiti dalla promozione dell'archivio, alla cui fine "
                                   "tornano se ancora in corso: TAZZA.";
    const QString speciali = u"SELECT count(*) FROM specials s JOIN products p ON p.products_id = s.products_id WHERE p.products_model = 'TAZZA'"_qs;
    const auto fini = finiDellePromozioni(oggi);
    bool primo = true;
    for (const auto& fine : fini) {
        SCOPED_TRACE(fine.nome);
        daCapo(std::exchange(primo, false), true);
        promozione(1, 11);
        aggiorna(false, sostituito);
        for (const int giorni : {0, 3}) {
            SCOPED_TRACE(giorni);
            EXPECT_EQ(testo(prezzi(giorni)), "MAGLIA|m|20.00\nMAGLIA|s|20.00\nPENNA|-|4.00\nTAZZA|-|11.00");
        }
        nienteDaScrivere();
        // The owner's change of the program's special goes back to the promotion's, which still keeps
        // the owner's own.
        shopAdmin(u"UPDATE specials s JOIN products p ON p.products_id = s.products_id SET s.specials_new_products_price = 9.0164, "
                  "s.specials_last_modified = NOW() WHERE p.products_model = 'TAZZA'"_qs);
        aggiorna(false, "Promozioni dell'archivio modificate nel negozio, rimesse come nell'archivio: TAZZA.");
        EXPECT_EQ(prezzi(0).filter(u"TAZZA|"_qs), QStringList{u"TAZZA|-|11.00"_qs});
        nienteDaScrivere();

        conn().exec(fine.sql);
        aggiorna(false, "Aggiornamento effettuato con successo");
        const QString penna = QString::fromLatin1(fine.nome) != u"promotions no longer sent"_qs ? u"4.00"_qs : u"5.00"_qs;
        EXPECT_EQ(testo(prezzi(0)), testo({u"MAGLIA|m|20.00"_qs, u"MAGLIA|s|20.00"_qs, u"PENNA|-|"_qs + penna, u"TAZZA|-|10.00"_qs}));
        EXPECT_EQ(testo(prezzi(11)), "MAGLIA|m|20.00\nMAGLIA|s|20.00\nPENNA|-|5.00\nTAZZA|-|12.50");
        EXPECT_EQ(shop(speciali), QStringList{u"1"_qs});
        nienteDaScrivere();
    }

    // The owner's special runs out while the promotion in its place runs: none at the promotion's end.
    conn().exec(u"update Opzioni set Promozioni = 1"_qs);
    conn().exec(u"delete from Promozioni where Articolo_ID = 1"_qs);
    aggiorna(false, "Aggiornamento effettuato");
    shopAdmin(u"UPDATE specials s JOIN products p ON p.products_id = s.products_id SET s.expires_date = NOW() + INTERVAL 2 SECOND "
              "WHERE p.products_model = 'TAZZA'"_qs);
    const QString scade = shop(u"SELECT UNIX_TIMESTAMP() + 2"_qs).value(0);
    promozione(1, 11);
    aggiorna(false, sostituito);
    const QDateTime limite = QDateTime::currentDateTime().addSecs(60);
    while (shop(u"SELECT UNIX_TIMESTAMP() > "_qs + scade) != QStringList{u"1"_qs} && QDateTime::currentDateTime() < limite) QThread::msleep(200);
    conn().exec(u"delete from Promozioni where Articolo_ID = 1"_qs);
    aggiorna(false, "Aggiornamento effettuato con successo");
    EXPECT_EQ(prezzi(0).filter(u"TAZZA|"_qs), QStringList{u"TAZZA|-|12.50"_qs});
    EXPECT_EQ(shop(speciali), QStringList{u"0"_qs});
    nienteDaScrivere();
}

// How the shop's admin changes the program's running promotion of PENNA (4,00 to five days on): its
// price (with VAT), or its end moved to `giorni` days on.
template <class Negozio>
struct Modifica;

template <>
struct Modifica<Prestashop> {
    // A shop an earlier version sent to: its special prices without the program's record.
    static constexpr const char* senzaRegistro = "ALTER TABLE ps_specific_price DROP COLUMN Brenvolt_promozione";
    static QString prezzo(double lordo)
    {
        return u"UPDATE ps_specific_price s JOIN ps_product p ON p.id_product = s.id_product SET s.price = %1 WHERE p.reference = 'PENNA'"_qs
            .arg(QString::number(lordo / 1.22, 'f', 6));
    }
    static QString fine(int giorni)
    {
        return u"UPDATE ps_specific_price s JOIN ps_product p ON p.id_product = s.id_product "
               "SET s.`to` = TIMESTAMP(CURDATE() + INTERVAL %1 DAY, '23:59:59') WHERE p.reference = 'PENNA'"_qs.arg(giorni);
    }
};

template <>
struct Modifica<Oscommerce> {
    static constexpr const char* senzaRegistro = "ALTER TABLE specials DROP COLUMN Brenvolt_promozione";
    // The specials page saves the price, the expiry as a day (its start) and the time of the change.
    static QString prezzo(double lordo)
    {
        return u"UPDATE specials s JOIN products p ON p.products_id = s.products_id SET s.specials_new_products_price = %1, "
               "s.expires_date = DATE(s.expires_date), s.specials_last_modified = NOW() WHERE p.products_model = 'PENNA'"_qs
            .arg(QString::number(lordo / 1.22, 'f', 4));
    }
    static QString fine(int giorni)
    {
        return u"UPDATE specials s JOIN products p ON p.products_id = s.products_id SET s.expires_date = CURDATE() + INTERVAL %1 DAY, "
               "s.specials_last_modified = NOW() WHERE p.products_model = 'PENNA'"_qs.arg(giorni);
    }
};

template <class Negozio>
using ModificaProprietarioTest = SaldiProprietarioTest<Negozio>;
using NegoziConRegistroPrezzi = ::testing::Types<Prestashop, Oscommerce>;
TYPED_TEST_SUITE(ModificaProprietarioTest, NegoziConRegistroPrezzi, NomeNegozio);

// The owner's change of the program's running promotion is put back by the next run, which names
// it, while the archive runs that promotion; once the archive's promotion is gone the change is the
// owner's sale, and stays. Each ends with a run that writes nothing.
TYPED_TEST(ModificaProprietarioTest, TheOwnersChangeOfTheProgramsPromotionIsPutBackNamedOrStaysOnceItEnded)
{
    using Negozio = TypeParam;
    const QString rimessa = u"Promozioni dell'archivio modificate nel negozio, rimesse come nell'archivio: PENNA."_qs;
    const struct {
        const char* nome;
        QString modifica;
        bool finita;  // the archive's promotion deleted before the run
    } casi[] = {
        {"its price", Modifica<Negozio>::prezzo(3.5), false},
        {"its end moved on", Modifica<Negozio>::fine(20), false},
        {"its price, then the promotion deleted", Modifica<Negozio>::prezzo(3.5), true},
    };
    bool primo = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false), true);
        this->shopAdmin(caso.modifica);
        if (caso.finita) {
            this->conn().exec(u"delete from Promozioni where Articolo_ID = 4"_qs);
            this->aggiorna(false, "Aggiornamento effettuato con successo");
            QStringList attesi = this->attesi(0, false);
            attesi.replaceInStrings(u"PENNA|-|5.00"_qs, u"PENNA|-|3.50"_qs);
            EXPECT_EQ(testo(this->prezzi(0)), testo(attesi));
        } else {
            const QByteArray chiusura = rimessa.toUtf8();
            this->aggiorna(false, chiusura.constData());
            this->controllaPrezzi(true);
            // The promotion's own end: the list price from its sixth day.
            EXPECT_EQ(testo(this->prezzi(7)), testo(this->attesi(7, true)));
        }
        const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
        this->aggiorna(false, "Aggiornamento effettuato con successo");
        EXPECT_EQ(testo(this->scrittureNelServer(Negozio::scrittureAmmesse())), testo(scritture));
    }
}

// A shop an earlier version sent PENNA's promotion to, without the record: once the archive's
// promotion is deleted, a user who may not add the record leaves its special on sale and names it
// with the right that is missing; a user with every right adds the record, and the special of the
// earlier version is taken for the owner's and stays. Neither touches the owner's sale of TAZZA.
TYPED_TEST(ModificaProprietarioTest, WithoutTheRecordAnEarlierVersionsPromotionIsLeftNamedOrTakenForTheOwners)
{
    using Negozio = TypeParam;
    bool primo = true;
    for (const bool soloDati : {true, false}) {
        SCOPED_TRACE(soloDati ? "a user with the data rights alone" : "a user with every right");
        this->daCapo(std::exchange(primo, false), true);
        this->shopAdmin(QString::fromLatin1(Modifica<Negozio>::senzaRegistro));
        this->soloDati(soloDati);
        this->conn().exec(u"delete from Promozioni where Articolo_ID = 4"_qs);
        this->aggiorna(false, soloDati ? "che il programma può aver inviato e non riconosce, lasciati come sono: PENNA. Il negozio non ha "
                                         "permesso di aggiungere"
                                       : "Aggiornamento effettuato con successo");
        // PENNA at its promotion still, until its end.
        EXPECT_EQ(testo(this->prezzi(0)), testo(this->attesi(0, true)));
        EXPECT_EQ(testo(this->prezzi(7)), testo(this->attesi(7, true)));
    }
}

}  // namespace
