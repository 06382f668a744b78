// A promotion the firm ends before its end date, in the four shops: deleted, switched off, or its
// end moved to yesterday. The next whole-list run sells each row at its list price again, as the
// storefront's cart reads it; a run with nothing changed since writes nothing.
#include "MagentoFixture.h"
#include "NomeNegozio.h"
#include "OscommerceFixture.h"
#include "PrestashopFixture.h"
#include "VetrineNegozi.h"
#include "WoocommerceFixture.h"
#include "platform/Connection.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

using namespace shopsync;

namespace {

std::string testo(const QStringList& righe) { return righe.join(u'\n').toStdString(); }

// Each shop: its fixture, the words of its registries question, the writes an unchanged run may
// make, and the price its cart charges today for each thing on sale, "code|choice|price" (in the
// shop's own terms, with or without VAT): a configurable or variable product's by its variants, a
// combination's or an option value's with what it adds, a product alone "code||price".
struct Magento {
    using Fixture = MagentoFixture;
    static constexpr const char* domanda = "Marche, Fornitori";
    static QStringList scrittureAmmesse() { return {}; }
    static QString prezzi() { return vetrine::Magento::prezzi(0); }
};

struct Woocommerce {
    using Fixture = WoocommerceFixture;
    static constexpr const char* domanda = "si vogliono aggiornare le categorie";
    static QStringList scrittureAmmesse() { return {u"COM_UPDATE"_qs}; }
    static QString prezzi() { return vetrine::Woocommerce::prezzi(0); }
};

struct Prestashop {
    using Fixture = PrestashopFixture;
    static constexpr const char* domanda = "Marche, Fornitori";
    static QStringList scrittureAmmesse() { return {u"COM_UPDATE"_qs}; }
    static QString prezzi() { return vetrine::Prestashop::prezzi(0); }
};

struct Oscommerce {
    using Fixture = OscommerceFixture;
    static constexpr const char* domanda = "Marche, Categorie";
    static QStringList scrittureAmmesse() { return {}; }
    static QString prezzi() { return vetrine::Oscommerce::prezzi(0); }
};

// MAGLIA01 alone, TE1 in two sizes at two prices, DIARIO1 in two colours; promotions on MAGLIA01, on
// both sizes of TE1 and on the red DIARIO1, running from last week to five days ahead.
const char* const kArchivio =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1; update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Varie', 0, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680);"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'MAGLIA01', '801', 'Maglia', '', '', 40.9836, 50, 22, 4, 5, 'Varie', 1, 1, 0),"
    " (2, 'TE1', '802', 'Tè verde', 'S', '', 3.1967, 3.9, 22, 10, 5, 'Varie', 1, 1, 0),"
    " (3, 'TE1', '803', 'Tè verde', 'M', '', 8.1148, 9.9, 22, 6, 5, 'Varie', 1, 1, 0),"
    " (4, 'DIARIO1', '804', 'Diario', '', 'Rosso', 9.8361, 12, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (5, 'DIARIO1', '805', 'Diario', '', 'Blu', 9.8361, 12, 22, 5, 5, 'Varie', 1, 1, 0);";

template <class Negozio>
class PromozioniFiniteTest : public Negozio::Fixture {
protected:
    // A whole-list "Aggiorna Articoli".
    void invia(bool anagrafiche)
    {
        this->avvia();
        ASSERT_TRUE(this->avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes},
                                                  {Negozio::domanda, anagrafiche ? bv::mbYes : bv::mbNo},
                                                  {"Aggiornamento effettuato", bv::mbOK}}));
    }
    void promozioni()
    {
        const QDate oggi = QDate::currentDate();
        this->conn().exec(u"delete from Promozioni"_qs);
        for (const auto& [articolo, netto, completo] : {std::tuple{1, 36.8852, 45.0}, std::tuple{2, 2.7459, 3.35},
                                                         std::tuple{3, 7.3361, 8.95}, std::tuple{4, 8.1148, 9.9}})
            this->conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                              "values (?, ?, ?, 22, ?, ?, 1)"_qs,
                              {articolo, netto, completo, bv::dateText(oggi.addDays(-7)), bv::dateText(oggi.addDays(5))});
    }
    QStringList prezzi()
    {
        QStringList out;
        for (const QString& r : this->shop(Negozio::prezzi())) {
            const QStringList c = r.split(u'|');
            QStringList scelta = c.value(1).toLower().split(u' ', Qt::SkipEmptyParts);
            scelta.sort();
            out << c.value(0) + u'|' + scelta.join(u' ') + u'|' + QString::number(c.value(2).toDouble(), 'f', 4);
        }
        out.sort();
        return out;
    }
};


using Negozi = ::testing::Types<Magento, Woocommerce, Prestashop, Oscommerce>;
TYPED_TEST_SUITE(PromozioniFiniteTest, Negozi, NomeNegozio);

TYPED_TEST(PromozioniFiniteTest, APromotionEndedEarlyGivesBackTheListPrice)
{
    using Negozio = TypeParam;
    this->conn().execScript(QString::fromUtf8(kArchivio));
    this->invia(true);
    const QStringList listino = this->prezzi();
    ASSERT_EQ(listino.size(), 5) << testo(listino);

    const QString ieri = bv::dateText(QDate::currentDate().addDays(-1));
    const struct {
        const char* nome;
        QString fine;
    } casi[] = {
        {"deleted", u"delete from Promozioni"_qs},
        {"switched off", u"update Promozioni set Attivo = 0"_qs},
        {"ended yesterday", u"update Promozioni set DataFine = '%1'"_qs.arg(ieri)},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        this->promozioni();
        this->invia(false);
        const QStringList inPromozione = this->prezzi();
        // MAGLIA01 at its promotion's price; a row without one (the blue DIARIO1) as before; a
        // size's or colour's own promotion where the shop sells one.
        ASSERT_EQ(inPromozione.size(), listino.size()) << testo(inPromozione);
        for (qsizetype i = 0; i < listino.size(); ++i) {
            const double prima = listino[i].section(u'|', 2).toDouble(), ora = inPromozione[i].section(u'|', 2).toDouble();
            if (listino[i].startsWith(u"MAGLIA01|"_qs)) EXPECT_LT(ora, prima);
            else if (listino[i].startsWith(u"DIARIO1|blu|"_qs)) EXPECT_EQ(inPromozione[i], listino[i]);
            else EXPECT_LE(ora, prima) << qPrintable(listino[i]);
        }

        this->conn().exec(caso.fine);
        this->invia(false);
        EXPECT_EQ(testo(this->prezzi()), testo(listino));

        // Nothing changed since: the same run writes nothing.
        const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
        this->invia(false);
        EXPECT_EQ(testo(this->scrittureNelServer(Negozio::scrittureAmmesse())), testo(scritture));
    }
}

// The special prices the program did not send stay: one on a product the shop's owner made (dates
// and all), one without an end on a product of the program's.
using PromozioniMagentoTest = PromozioniFiniteTest<Magento>;
TEST_F(PromozioniMagentoTest, TheOwnersSpecialPricesStay)
{
    conn().execScript(QString::fromUtf8(kArchivio));
    invia(true);
    const QString attributo = u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs;
    const QString prodotto = u"(SELECT entity_id FROM catalog_product_entity WHERE sku = '%1')"_qs;
    shopAdmin(u"DELETE FROM catalog_product_entity_int WHERE attribute_id = %1 AND entity_id = %2;"
              "INSERT INTO catalog_product_entity_decimal (attribute_id, store_id, entity_id, value) VALUES (%3, 0, %2, 30), (%3, 0, %4, 8);"
              "INSERT INTO catalog_product_entity_datetime (attribute_id, store_id, entity_id, value) VALUES (%5, 0, %2, '2026-01-01'), "
              " (%6, 0, %2, '2099-01-01'), (%5, 0, %4, '2026-01-01')"_qs
                  .arg(attributo.arg(u"brenvolt_id"_qs), prodotto.arg(u"MAGLIA01"_qs), attributo.arg(u"special_price"_qs),
                       prodotto.arg(u"DIARIO1-Blu"_qs), attributo.arg(u"special_from_date"_qs), attributo.arg(u"special_to_date"_qs)));
    const QString speciali = u"SELECT e.sku, d.value FROM catalog_product_entity_decimal d JOIN catalog_product_entity e USING (entity_id) "
                             "WHERE d.attribute_id = %1 UNION ALL SELECT e.sku, t.value FROM catalog_product_entity_datetime t "
                             "JOIN catalog_product_entity e USING (entity_id) ORDER BY 1, 2"_qs.arg(attributo.arg(u"special_price"_qs));
    const QStringList delProprietario = shop(speciali);
    ASSERT_EQ(delProprietario.size(), 5) << testo(delProprietario);
    invia(false);
    EXPECT_EQ(testo(shop(speciali)), testo(delProprietario));
}

}  // namespace
