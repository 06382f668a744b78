// A row whose code the firm corrects, to a new code or to one it already sells, in the four shops:
// whole-list runs and runs filtered as a user sends a few codes, the moved row among them or not.
// The storefront sells each row under the code it was last sent with, once, with its own stock: a
// code sent without it no longer offers it; an unchanged run writes nothing.
#include "MagentoFixture.h"
#include "OscommerceFixture.h"
#include "PrestashopFixture.h"
#include "WoocommerceFixture.h"
#include "shopsync/shell/TForm1.h"

#include <QLineEdit>
#include <QMap>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

using namespace shopsync;

namespace {

std::string testo(const QStringList& righe) { return righe.join(u'\n').toStdString(); }

// "m rosso": the words of a size and colour, whatever order and case a shop keeps them in.
QString scelta(const QString& testo)
{
    QStringList parole = testo.toLower().split(u' ', Qt::SkipEmptyParts);
    std::sort(parole.begin(), parole.end());
    return parole.isEmpty() ? u"-"_qs : parole.join(u' ');
}

// Each shop: its fixture, the words of its registries question, and what its storefront offers as
// "code|size colour|stock" rows: a product sold in sizes and colours one row per choice on sale, a
// product alone "code||stock". `scortaDelProdotto`: the shop keeps one stock for a product, whatever
// the choice. `righeTracciate`: the shop knows the product each row was sent to, so a row sent under
// its new code leaves the old one's product, sent or not.
struct Magento {
    using Fixture = MagentoFixture;
    static constexpr const char* domanda = "Marche, Fornitori";
    static constexpr bool scortaDelProdotto = false;
    // Enabled, in the website and in stock: a configurable product visible in the catalogue with
    // each variant it links; a product visible on its own.
    static constexpr const char* vetrina =
        "SELECT p.sku, CONCAT_WS(' ', (SELECT o.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value o "
        "  ON o.option_id = i.value AND o.store_id = 0 WHERE i.entity_id = f.entity_id AND i.store_id = 0 AND i.attribute_id = @taglia), "
        " (SELECT o.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value o ON o.option_id = i.value AND o.store_id = 0 "
        "  WHERE i.entity_id = f.entity_id AND i.store_id = 0 AND i.attribute_id = @colore)), s.qty "
        "FROM catalog_product_entity p JOIN catalog_product_super_link l ON l.parent_id = p.entity_id "
        "JOIN catalog_product_entity f ON f.entity_id = l.product_id JOIN cataloginventory_stock_item s ON s.product_id = f.entity_id "
        "WHERE p.type_id = 'configurable' AND @vendibile(p.entity_id) AND @vendibile(f.entity_id) AND @visibile(p.entity_id) "
        "UNION ALL SELECT p.sku, '', s.qty FROM catalog_product_entity p JOIN cataloginventory_stock_item s ON s.product_id = p.entity_id "
        "WHERE p.type_id <> 'configurable' AND @vendibile(p.entity_id) AND @visibile(p.entity_id)";
    static QString leggibile(QString sql)
    {
        const auto attributo = [](const char* codice) {
            return u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs.arg(QLatin1String(codice));
        };
        const auto valore = [&](const char* codice, const QString& prodotto) {
            return u"(SELECT value FROM catalog_product_entity_int WHERE entity_id = %1 AND store_id = 0 AND attribute_id = %2)"_qs
                .arg(prodotto, attributo(codice));
        };
        for (const char* funzione : {"@vendibile(", "@visibile("})
            for (qsizetype i = sql.indexOf(QLatin1String(funzione)); i >= 0; i = sql.indexOf(QLatin1String(funzione))) {
                const qsizetype fine = sql.indexOf(u')', i);
                const QString prodotto = sql.mid(i + qstrlen(funzione), fine - i - qstrlen(funzione));
                const QString condizione =
                    QLatin1String(funzione) == QLatin1String("@visibile(")
                        ? valore("visibility", prodotto) + u" = 4"_qs
                        : u"(%1 = 1 AND EXISTS (SELECT 1 FROM cataloginventory_stock_status WHERE product_id = %2 AND stock_status = 1) "
                          "AND EXISTS (SELECT 1 FROM catalog_product_website WHERE product_id = %2))"_qs.arg(valore("status", prodotto), prodotto);
                sql.replace(i, fine - i + 1, condizione);
            }
        return sql.replace(u"@taglia"_qs, attributo("size")).replace(u"@colore"_qs, attributo("color"));
    }
    // The two link tables agree on every variant; a configurable product is in stock while a variant
    // is on sale, its price index the range of those on sale.
    static constexpr const char* legami =
        "SELECT product_id, parent_id FROM catalog_product_super_link l WHERE NOT EXISTS (SELECT 1 FROM catalog_product_relation r "
        " WHERE r.parent_id = l.parent_id AND r.child_id = l.product_id) "
        "UNION ALL SELECT child_id, parent_id FROM catalog_product_relation r WHERE NOT EXISTS (SELECT 1 FROM catalog_product_super_link l "
        " WHERE r.parent_id = l.parent_id AND r.child_id = l.product_id) "
        "UNION ALL SELECT sku, CONCAT_WS(' ', stato, min_price, max_price, minimo, massimo) FROM (SELECT p.sku, s.stock_status AS stato, "
        " i.min_price, i.max_price, (SELECT MIN(f.final_price) FROM catalog_product_super_link l JOIN catalog_product_index_price f "
        "  ON f.entity_id = l.product_id AND f.customer_group_id = i.customer_group_id WHERE l.parent_id = p.entity_id "
        "  AND @vendibile(l.product_id)) AS minimo, (SELECT MAX(f.final_price) FROM catalog_product_super_link l "
        "  JOIN catalog_product_index_price f ON f.entity_id = l.product_id AND f.customer_group_id = i.customer_group_id "
        "  WHERE l.parent_id = p.entity_id AND @vendibile(l.product_id)) AS massimo "
        " FROM catalog_product_entity p JOIN cataloginventory_stock_status s ON s.product_id = p.entity_id "
        " JOIN catalog_product_index_price i ON i.entity_id = p.entity_id WHERE p.type_id = 'configurable') x "
        "WHERE NOT (stato = (minimo IS NOT NULL) AND (minimo IS NULL OR (min_price = minimo AND max_price = massimo)))";
    static constexpr bool righeTracciate = true;
    static QStringList scrittureAmmesse() { return {}; }
};

struct Woocommerce {
    using Fixture = WoocommerceFixture;
    static constexpr const char* domanda = "si vogliono aggiornare le categorie";
    static constexpr bool scortaDelProdotto = false;
    // Published and in stock: each published variation of a published product, a product without any.
    static constexpr const char* vetrina =
        "SELECT (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_sku'), "
        " CONCAT_WS(' ', (SELECT meta_value FROM wp_postmeta WHERE post_id = v.ID AND meta_key = 'attribute_pa_taglia'), "
        "  (SELECT meta_value FROM wp_postmeta WHERE post_id = v.ID AND meta_key = 'attribute_pa_colore')), "
        " (SELECT meta_value FROM wp_postmeta WHERE post_id = v.ID AND meta_key = '_stock') "
        "FROM wp_posts v JOIN wp_posts p ON p.ID = v.post_parent AND p.post_type = 'product' AND p.post_status = 'publish' "
        "WHERE v.post_type = 'product_variation' AND v.post_status = 'publish' "
        " AND EXISTS (SELECT 1 FROM wp_postmeta WHERE post_id = v.ID AND meta_key = '_stock_status' AND meta_value = 'instock') "
        "UNION ALL SELECT (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_sku'), '', "
        " (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_stock') FROM wp_posts p "
        "WHERE p.post_type = 'product' AND p.post_status = 'publish' "
        " AND EXISTS (SELECT 1 FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_stock_status' AND meta_value = 'instock') "
        " AND NOT EXISTS (SELECT 1 FROM wp_posts v WHERE v.post_parent = p.ID AND v.post_type = 'product_variation' "
        "  AND v.post_status = 'publish')";
    static QString leggibile(const QString& sql) { return sql; }
    static constexpr const char* legami = nullptr;
    static constexpr bool righeTracciate = true;
    // As its own tests take it: an unchanged run may update a row in place.
    static QStringList scrittureAmmesse() { return {u"COM_UPDATE"_qs}; }
};

struct Prestashop {
    using Fixture = PrestashopFixture;
    static constexpr const char* domanda = "Marche, Fornitori";
    static constexpr bool scortaDelProdotto = false;
    // An active product's combinations with the stock of each; a product without any, its own.
    static constexpr const char* vetrina =
        "SELECT p.reference, GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR ' '), sa.quantity "
        "FROM ps_product_attribute pa JOIN ps_product p ON p.id_product = pa.id_product "
        "JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 AND ps.active = 1 "
        "JOIN ps_product_attribute_shop pas ON pas.id_product_attribute = pa.id_product_attribute AND pas.id_shop = 1 "
        "JOIN ps_stock_available sa ON sa.id_product_attribute = pa.id_product_attribute AND sa.quantity > 0 "
        "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
        "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
        "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
        "GROUP BY pa.id_product_attribute, p.reference, sa.quantity "
        "UNION ALL SELECT p.reference, '', sa.quantity FROM ps_product p "
        "JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 AND ps.active = 1 "
        "JOIN ps_stock_available sa ON sa.id_product = p.id_product AND sa.id_product_attribute = 0 AND sa.quantity > 0 "
        "WHERE NOT EXISTS (SELECT 1 FROM ps_product_attribute pa WHERE pa.id_product = p.id_product)";
    static QString leggibile(const QString& sql) { return sql; }
    static constexpr const char* legami = nullptr;
    static constexpr bool righeTracciate = false;
    // As its own tests take it: an unchanged run may update a row in place.
    static QStringList scrittureAmmesse() { return {u"COM_UPDATE"_qs}; }
};

struct Oscommerce {
    using Fixture = OscommerceFixture;
    static constexpr const char* domanda = "Marche, Categorie";
    static constexpr bool scortaDelProdotto = true;
    // Each value of each option of an active product in stock, "model|option|value|stock"; a product
    // without options, "model|||stock".
    static constexpr const char* vetrina =
        "SELECT p.products_model, IFNULL(pa.options_id, ''), IFNULL(pov.products_options_values_name, ''), p.products_quantity "
        "FROM products p LEFT JOIN products_attributes pa ON pa.products_id = p.products_id "
        "LEFT JOIN products_options_values pov ON pov.products_options_values_id = pa.options_values_id AND pov.language_id = 4 "
        "WHERE p.products_status = 1 AND p.products_quantity > 0";
    static QString leggibile(const QString& sql) { return sql; }
    static constexpr const char* legami = nullptr;
    static constexpr bool righeTracciate = false;
    static QStringList scrittureAmmesse() { return {}; }
};

// POLO1 in four sizes, L dearer, MAGLIA01 in two; each row its own stock.
const char* const kArchivio =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 0; update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglie', 0, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L'), (4, 'XL');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255);"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'POLO1', '801', 'Polo', 'S', 'Rosso', 30, 36.6, 22, 1, 5, 'Maglie', 1, 1, 0),"
    " (2, 'POLO1', '802', 'Polo', 'M', 'Rosso', 30, 36.6, 22, 3, 5, 'Maglie', 1, 1, 0),"
    " (3, 'POLO1', '803', 'Polo', 'L', 'Rosso', 35, 42.7, 22, 2, 5, 'Maglie', 1, 1, 0),"
    " (4, 'POLO1', '804', 'Polo', 'XL', 'Rosso', 30, 36.6, 22, 4, 5, 'Maglie', 1, 1, 0),"
    " (5, 'MAGLIA01', '805', 'Maglia', 'S', 'Rosso', 40, 48.8, 22, 5, 5, 'Maglie', 1, 1, 0),"
    " (6, 'MAGLIA01', '806', 'Maglia', 'M', 'Rosso', 40, 48.8, 22, 6, 5, 'Maglie', 1, 1, 0);";
const char* const kSvuota =
    "delete from prezziar; delete from Taglie; delete from Colori; delete from PrezziarCategorie; delete from Iva where Id = 1";

struct Riga {
    int id;
    QString codice, taglia;
    int giacenza;
};

// M moves to POLO2, a code of its own; L to MAGLIA01, a code already in the shop. After the moves,
// the runs of each case in turn, each filtered by the start of the code ("" the whole list).
struct Caso {
    const char* nome;
    std::vector<const char*> filtri;
    bool righeTracciate = false;  // only in a shop that knows where each row was sent
};
const Caso kCasi[] = {
    {"whole list", {""}},
    {"a filter with the old code and a new one, then the existing one", {"POLO", "MAGLIA"}},
    {"filters with the moved rows alone", {"POLO2", "MAGLIA"}, true},
    {"a filter leaving the moved rows out, then the whole list, then that filter again", {"POLO1", "", "POLO1"}},
};

template <class Negozio>
class RigheSpostateTest : public Negozio::Fixture {
protected:
    // The list filtered by code as the user types it, "Avanti" and "Aggiorna Articoli".
    void invia(const char* filtro, bool anagrafiche)
    {
        this->avvia();
        if (*filtro) {
            QTest::keyClicks(Form1->Edit1, QString::fromLatin1(filtro));
            QTest::keyClick(Form1->Edit1, Qt::Key_Return);
        }
        ASSERT_TRUE(this->avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes},
                                                  {Negozio::domanda, anagrafiche ? bv::mbYes : bv::mbNo},
                                                  {"Aggiornamento effettuato", bv::mbOK}}))
            << filtro;
    }

    // A shop afresh but for the first case, the archive of POLO1 and MAGLIA01 sent whole to it.
    void daCapo(bool primo)
    {
        if (!primo) {
            this->TearDown();
            this->SetUp();
        }
        this->conn().execScript(QString::fromUtf8(kSvuota));
        this->conn().execScript(QString::fromUtf8(kArchivio));
        invia("", true);
    }

    // The storefront sells each row of `negozio` under its code, its links agreeing.
    void inVetrina(const std::vector<Riga>& negozio)
    {
        EXPECT_EQ(testo(vetrina()), testo(attesa(negozio)));
        if (Negozio::legami) EXPECT_EQ(testo(this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::legami)))), "");
    }

    // Nothing changed since: the same run writes nothing.
    void nienteDaScrivere(const char* filtro)
    {
        const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
        invia(filtro, false);
        EXPECT_EQ(testo(this->scrittureNelServer(Negozio::scrittureAmmesse())), testo(scritture));
    }

    // What the storefront offers, "code|choice|stock", sorted.
    QStringList vetrina()
    {
        QStringList out;
        const QStringList righe = this->shop(Negozio::leggibile(QString::fromUtf8(Negozio::vetrina)));
        if constexpr (std::is_same_v<Negozio, Oscommerce>) {
            // The choices are every value of one option with every value of the others.
            QMap<QString, QMap<QString, QStringList>> opzioni;
            QMap<QString, QString> scorte;
            for (const QString& r : righe) {
                const QStringList c = r.split(u'|');
                scorte[c[0]] = c[3];
                if (!c[1].isEmpty()) opzioni[c[0]][c[1]] << c[2];
            }
            for (auto p = scorte.cbegin(); p != scorte.cend(); ++p) {
                QStringList scelte{QString()};
                for (const QStringList& valori : opzioni.value(p.key())) {
                    QStringList prodotto;
                    for (const QString& s : std::as_const(scelte))
                        for (const QString& v : valori) prodotto << s + u' ' + v;
                    scelte = prodotto;
                }
                for (const QString& s : std::as_const(scelte)) out << p.key() + u'|' + scelta(s) + u'|' + QString::number(p->toDouble());
            }
        } else {
            for (const QString& r : righe) {
                const QStringList c = r.split(u'|');
                out << c[0] + u'|' + scelta(c[1]) + u'|' + QString::number(c[2].toDouble());
            }
        }
        // A product of one choice is a product alone, however the shop keeps it.
        QMap<QString, int> perCodice;
        for (const QString& r : std::as_const(out)) ++perCodice[r.section(u'|', 0, 0)];
        for (QString& r : out)
            if (perCodice.value(r.section(u'|', 0, 0)) == 1) r = r.section(u'|', 0, 0) + u"|-|"_qs + r.section(u'|', 2, 2);
        out.sort();
        return out;
    }

    // What the storefront should offer: each row under the code it was sent with, a code of one row
    // as a product alone.
    static QStringList attesa(const std::vector<Riga>& negozio)
    {
        QMap<QString, std::vector<const Riga*>> codici;
        for (const Riga& r : negozio)
            if (!r.codice.isEmpty()) codici[r.codice].push_back(&r);
        QStringList out;
        for (auto c = codici.cbegin(); c != codici.cend(); ++c) {
            int totale = 0;
            for (const Riga* r : *c) totale += r->giacenza;
            for (const Riga* r : *c)
                out << c.key() + u'|' + (c->size() > 1 ? scelta(r->taglia + u" Rosso"_qs) : u"-"_qs) + u'|'
                           + QString::number(Negozio::scortaDelProdotto ? totale : r->giacenza);
        }
        out.sort();
        return out;
    }
};

class NomeNegozio {
public:
    template <class Negozio>
    static std::string GetName(int)
    {
        if (std::is_same_v<Negozio, Magento>) return "Magento";
        if (std::is_same_v<Negozio, Woocommerce>) return "Woocommerce";
        if (std::is_same_v<Negozio, Prestashop>) return "Prestashop";
        return "Oscommerce";
    }
};

using Negozi = ::testing::Types<Magento, Woocommerce, Prestashop, Oscommerce>;
TYPED_TEST_SUITE(RigheSpostateTest, Negozi, NomeNegozio);

TYPED_TEST(RigheSpostateTest, AMovedRowIsSoldUnderTheCodeItWasLastSentWithOnly)
{
    using Negozio = TypeParam;
    const std::vector<Riga> archivio = {{1, u"POLO1"_qs, u"S"_qs, 1},    {2, u"POLO1"_qs, u"M"_qs, 3},
                                        {3, u"POLO1"_qs, u"L"_qs, 2},    {4, u"POLO1"_qs, u"XL"_qs, 4},
                                        {5, u"MAGLIA01"_qs, u"S"_qs, 5}, {6, u"MAGLIA01"_qs, u"M"_qs, 6}};
    bool primo = true;
    for (const Caso& caso : kCasi) {
        if (caso.righeTracciate && !Negozio::righeTracciate) continue;
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false));
        std::vector<Riga> negozio = archivio, attuale = archivio;
        ASSERT_EQ(testo(this->vetrina()), testo(this->attesa(negozio)));

        this->conn().execScript(u"update prezziar set Codice = 'POLO2' where Id = 2; update prezziar set Codice = 'MAGLIA01' where Id = 3"_qs);
        attuale[1].codice = u"POLO2"_qs;
        attuale[2].codice = u"MAGLIA01"_qs;
        for (const char* filtro : caso.filtri) {
            SCOPED_TRACE(filtro);
            this->invia(filtro, false);
            // A row the run sent is sold under its code; one whose old code it sent without it, nowhere.
            const QString inizio = QString::fromLatin1(filtro);
            for (size_t i = 0; i < attuale.size(); ++i) {
                if (attuale[i].codice.startsWith(inizio)) negozio[i].codice = attuale[i].codice;
                else if (negozio[i].codice.startsWith(inizio)) negozio[i].codice.clear();
            }
            this->inVetrina(negozio);
        }
        this->nienteDaScrivere(caso.filtri.back());
    }
}

// Without sizes and colours, an article whose code is corrected is sold under its new code alone,
// with its stock once.
TYPED_TEST(RigheSpostateTest, AnArticleWithoutSizesIsSoldUnderItsCorrectedCodeOnly)
{
    this->conn().execScript(u"update Opzioni set GestioneTaglieColori = 0, Promozioni = 0;"
                            "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                            "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Libri', 0, 1);"
                            "insert into prezziar (Id, Codice, Barre, Descrizione, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, "
                            " Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values "
                            " (1, 'LIBRO1', '801', 'Libro', 10, 12.2, 22, 4, 5, 'Libri', 1, 1, 0),"
                            " (2, 'PENNA1', '802', 'Penna', 2, 2.44, 22, 9, 5, 'Libri', 1, 1, 0);"_qs);
    this->invia("", true);
    this->conn().exec(u"update prezziar set Codice = 'LIBRO2' where Id = 1"_qs);
    this->invia("", false);
    EXPECT_EQ(testo(this->vetrina()), "LIBRO2|-|4\nPENNA1|-|9");
}

// POLO1 falls to one live row, its other sizes moved to another code or withdrawn, with the shop's
// full user and with one that may only write data: the storefront sells S alone under POLO1, the
// moved sizes under their code alone; an unchanged run writes nothing.
TYPED_TEST(RigheSpostateTest, ACodeLeftWithOneRowSellsThatRowAlone)
{
    // The other sizes' code after the change: POLO2, or none when withdrawn.
    struct Caduta {
        const char* nome;
        const char* modifica;
        bool soloDati;
        QString codice;
    };
    const char* const sposta = "update prezziar set Codice = 'POLO2' where Id in (2, 3, 4)";
    const char* const ritira = "update prezziar set annullato = 1 where Id in (2, 3, 4)";
    const Caduta casi[] = {
        {"moved", sposta, false, u"POLO2"_qs},
        {"moved, data-only user", sposta, true, u"POLO2"_qs},
        {"withdrawn", ritira, false, {}},
        {"withdrawn, data-only user", ritira, true, {}},
    };
    bool primo = true;
    for (const Caduta& caso : casi) {
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false));
        this->soloDati(caso.soloDati);
        this->conn().execScript(QString::fromUtf8(caso.modifica));
        this->invia("", false);
        std::vector<Riga> negozio = {{1, u"POLO1"_qs, u"S"_qs, 1},     {2, caso.codice, u"M"_qs, 3},
                                     {3, caso.codice, u"L"_qs, 2},      {4, caso.codice, u"XL"_qs, 4},
                                     {5, u"MAGLIA01"_qs, u"S"_qs, 5}, {6, u"MAGLIA01"_qs, u"M"_qs, 6}};
        this->inVetrina(negozio);
        this->nienteDaScrivere("");
    }
}

}  // namespace
