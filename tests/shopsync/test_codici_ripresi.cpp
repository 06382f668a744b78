// A code that left the archive and comes back, in the four shops: deleted and entered again as it
// was (with sizes, and without as shipped), or renamed away and given to new rows, sized or not. One run sells
// it again at the new rows' price and stock, as one product under its code, no code twice in the
// shop and nothing of the old one left behind; an unchanged run afterwards writes nothing.
#include "VetrineNegozi.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>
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
};

const Caso kCasi[] = {
    {"deleted then entered again, with sizes", true, "delete from prezziar where Codice in ('TAZZA2', 'DIARIO1')",
     {{20, "TAZZA2", "801", "Tazza", "", "", 13.5, 7}, {21, "DIARIO1", "803", "Diario", "", "Rosso", 12, 4},
      {22, "DIARIO1", "804", "Diario", "", "Blu", 12, 6}}},
    {"deleted then entered again, without sizes as shipped", false, "delete from prezziar where Codice = 'TAZZA2'",
     {{20, "TAZZA2", "801", "Tazza", "", "", 13.5, 7}}},
    {"renamed away, then given to new sized rows", true, "update prezziar set Codice = 'TE1X' where Codice = 'TE1'",
     {{20, "TE1", "820", "Tè nero", "S", "", 5, 3}, {21, "TE1", "821", "Tè nero", "M", "", 5, 4}}},
    {"renamed away, then given to a row without size", true, "update prezziar set Codice = 'TE1X' where Codice = 'TE1'",
     {{20, "TE1", "820", "Tè nero", "", "", 5, 8}}},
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
    void daCapo(bool primo, bool taglie)
    {
        if (!primo) TavolaNegozi<Negozio>::daCapo();
        this->conn().execScript(QString::fromUtf8(kArchivio));
        if (taglie) this->conn().execScript(QString::fromUtf8(kTaglie));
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
        SCOPED_TRACE(caso.nome);
        this->daCapo(std::exchange(primo, false), caso.taglie);
        this->conn().execScript(QString::fromUtf8(caso.via));
        this->invia();
        inserisci(this->conn(), caso.ritorno);
        this->invia();

        // At the new rows' prices; each product the shop's search finds is one on sale, once.
        EXPECT_EQ(testo(prezzi<Negozio>(this->shop(Negozio::prezzi(0)))), testo(attesa<Negozio>(this->conn(), true)));
        QStringList inVendita;
        for (const QString& r : this->vetrina()) inVendita << r.section(u'|', 0, 0);
        inVendita.removeDuplicates();
        inVendita.sort();
        EXPECT_EQ(testo(this->ordinate(Negozio::prodotti)), testo(inVendita));
        const QStringList codici = this->ordinate(Negozio::codiciUnici);
        EXPECT_EQ(QSet<QString>(codici.cbegin(), codici.cend()).size(), codici.size()) << testo(codici);
        this->nienteDaScrivere();
    }
}

class CodiciRipresiMagentoTest : public CodiciRipresiTest<Magento> {
protected:
    // Every row of the shop's catalogue tables that hangs on the product `id` (its stock row by its
    // sku), as the shop owner's admin and storefront read them.
    QStringList righeDelProdotto(const QString& id)
    {
        QStringList out;
        for (const char* tabella : {"int", "decimal", "varchar", "datetime", "text"})
            out << shop(u"SELECT CONCAT_WS('|', '%2', attribute_id, store_id, value) FROM catalog_product_entity_%2 WHERE entity_id = %1 "
                          "ORDER BY attribute_id, store_id"_qs.arg(id, QLatin1String(tabella)));
        for (const char* sql :
             {"SELECT CONCAT_WS('|', sku, type_id, has_options) FROM catalog_product_entity WHERE entity_id = %1",
              "SELECT CONCAT_WS('|', 'scorta', qty, is_in_stock) FROM cataloginventory_stock_item WHERE product_id = %1",
              "SELECT CONCAT_WS('|', 'stato', qty, stock_status) FROM cataloginventory_stock_status WHERE product_id = %1",
              "SELECT CONCAT_WS('|', 'fonte', quantity, status) FROM inventory_source_item WHERE sku = (SELECT sku FROM catalog_product_entity "
              " WHERE entity_id = %1)",
              "SELECT CONCAT_WS('|', 'categoria', category_id, position) FROM catalog_category_product WHERE product_id = %1 ORDER BY category_id",
              "SELECT CONCAT_WS('|', 'sito', website_id) FROM catalog_product_website WHERE product_id = %1",
              "SELECT CONCAT_WS('|', 'indirizzo', store_id, request_path, target_path) FROM url_rewrite WHERE entity_type = 'product' "
              " AND entity_id = %1 ORDER BY store_id, request_path",
              "SELECT CONCAT_WS('|', 'padre', parent_id) FROM catalog_product_super_link WHERE product_id = %1",
              "SELECT CONCAT_WS('|', 'figlio', child_id) FROM catalog_product_relation WHERE parent_id = %1 OR child_id = %1",
              "SELECT CONCAT_WS('|', 'prezzo', customer_group_id, price, final_price) FROM catalog_product_index_price WHERE entity_id = %1 "
              " ORDER BY customer_group_id"})
            out << shop(QString::fromLatin1(sql).arg(id));
        return out;
    }
    // "Aggiorna Articoli" on the list a search narrows to the codes that begin with `filtro`.
    void cerca(const char* filtro, const char* chiusura)
    {
        avvia();
        QTest::keyClicks(shopsync::Form1->Edit1, QString::fromLatin1(filtro));
        QTest::keyClick(shopsync::Form1->Edit1, Qt::Key_Return);
        ASSERT_TRUE(avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {Magento::domanda, bv::mbNo}, {chiusura, bv::mbOK}})) << chiusura;
    }
};

// Magento: TAZZA2 deleted (its product off sale), then LIBRO1's row corrected to TAZZA2, with the
// shipped options and with sizes on. One run sells the row under TAZZA2 at its price and stock, as
// the one product of the program's the code has; the row's old code is on sale no more.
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


// A row new to the shop whose code TAZZA2 the shop owner's own product holds (the program's made
// the owner's): entered at once, or after the code's old row was deleted and a run went by; with
// the shipped options and with sizes on, where the code also comes back in two sizes, or gains a
// second size later, or a code in two colours is corrected onto it. The owner's product stays as it is, every row and link of it, on sale at its
// price; the row is sold beside it under its code followed by its id, or in its sizes under such a
// sku; an unchanged run writes nothing, a run of another code names none of them as a code the
// archive lost, and "Disattiva" with the code's stock at zero takes the rows' products off sale
// and leaves the owner's.
TEST_F(CodiciRipresiMagentoTest, ANewRowWhoseCodeTheOwnersProductHoldsLeavesIt)
{
    const Riga tazza{20, "TAZZA2", "820", "Tazza", "", "", 13.5, 7};
    const char* const accanto = "TAZZA2-20|-|7\nTAZZA2|-|5";
    const char* const prezziAccanto = "TAZZA2-20|-|13.50\nTAZZA2|-|12.50";
    const char* const inTaglie = "TAZZA2-20|m|2\nTAZZA2-20|s|7\nTAZZA2|-|5";
    const char* const prezziInTaglie = "TAZZA2-20|m|14.50\nTAZZA2-20|s|13.50\nTAZZA2|-|12.50";
    const struct {
        const char* nome;
        bool taglie, runPrima;
        std::vector<Riga> righe;
        std::vector<Riga> poi;  // after a run: row 20 in size S, and these rows
        const char* vetrina;
        const char* prezzi;
        const char* correzione = "";  // with the rows, before the run
    } casi[] = {
        {"a new row, as shipped", false, false, {tazza}, {}, accanto, prezziAccanto},
        {"a code entered again, as shipped", false, true, {tazza}, {}, accanto, prezziAccanto},
        {"a new row, sizes on", true, false, {tazza}, {}, accanto, prezziAccanto},
        {"a code entered again, sizes on", true, true, {tazza}, {}, accanto, prezziAccanto},
        {"a code entered again in two sizes", true, true,
         {{20, "TAZZA2", "820", "Tazza", "S", "", 13.5, 7}, {21, "TAZZA2", "821", "Tazza", "M", "", 14.5, 2}}, {}, inTaglie,
         prezziInTaglie},
        {"a new row given a second size", true, false, {tazza}, {{21, "TAZZA2", "821", "Tazza", "M", "", 14.5, 2}}, inTaglie,
         prezziInTaglie},
        {"a code in two colours corrected onto it", true, false, {}, {}, "TAZZA2-3|blu|6\nTAZZA2-3|rosso|4\nTAZZA2|-|5",
         "TAZZA2-3|blu|12.00\nTAZZA2-3|rosso|12.00\nTAZZA2|-|12.50", "update prezziar set Codice = 'TAZZA2' where Codice = 'DIARIO1'"},
    };
    bool primo = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        daCapo(std::exchange(primo, false), caso.taglie);
        shopAdmin(QString::fromLatin1(Magento::diventaProprio).arg(u"TAZZA2"_qs));
        const QString suo = shop(u"SELECT entity_id FROM catalog_product_entity WHERE sku = 'TAZZA2'"_qs).value(0);
        const QStringList prima = righeDelProdotto(suo);
        ASSERT_FALSE(prima.filter(u"categoria|"_qs).isEmpty() || prima.filter(u"indirizzo|"_qs).isEmpty()) << testo(prima);
        conn().exec(u"delete from prezziar where Codice = 'TAZZA2'"_qs);
        if (caso.runPrima) aggiorna(false);
        inserisci(conn(), caso.righe);
        if (*caso.correzione) conn().exec(QString::fromUtf8(caso.correzione));
        aggiorna(false);
        if (!caso.poi.empty()) {
            conn().exec(u"update prezziar set Taglia = 'S' where Id = 20"_qs);
            inserisci(conn(), caso.poi);
            aggiorna(false);
        }

        EXPECT_EQ(testo(righeDelProdotto(suo)), testo(prima));
        const QRegularExpression codici(u"^TAZZA2"_qs);
        EXPECT_EQ(testo(vetrina().filter(codici)), caso.vetrina);
        EXPECT_EQ(testo(prezzi<Magento>(shop(Magento::prezzi(0))).filter(codici)), caso.prezzi);
        EXPECT_EQ(testo(shop(u"SELECT count(*) FROM catalog_product_entity WHERE sku = 'TAZZA2'"_qs)), "1");
        nienteDaScrivere();
        // A run of another code does not take the row's product for one whose code left the archive.
        cerca("LIBRO", "Aggiornamento effettuato con successo");

        conn().exec(u"update prezziar set Giacenza = 0 where Codice = 'TAZZA2'"_qs);
        avvia();
        ASSERT_TRUE(esegui(*shopsync::Form2->BitBtn2, {{"Records con giacenza a zero disattivati con successo !", bv::mbOK}}));
        EXPECT_EQ(testo(vetrina().filter(codici)), "TAZZA2|-|5");
        EXPECT_EQ(testo(righeDelProdotto(suo)), testo(prima));
    }
}

}  // namespace
