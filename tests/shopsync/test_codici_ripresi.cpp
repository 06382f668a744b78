// A code that left the archive and comes back, in the four shops: deleted and entered again as it
// was (with sizes, and without as shipped), or renamed away and given to new rows, sized or not. One run sells
// it again at the new rows' price and stock, as one product under its code, no code twice in the
// shop and nothing of the old one left behind; an unchanged run afterwards writes nothing. Given
// back by correcting another row's code instead, it sells as that row within two runs, and the
// products left off sale keep no code of the archive.
#include "PannelloNegozi.h"

#include <QLineEdit>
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

// Magento with sizes on: a row corrected onto TE1 (in sizes S and M) in size L, DIARIO1's blue row
// or TAZZA2's row without size. Its product sells in L alone, its colour gone from it, and gives up
// its own page: TE1's, named after its first row now, takes the row's name at once; TAZZA2 then
// entered again in two sizes sells under a page of its own. Each run sells what the archive has,
// and an unchanged run writes nothing.
TEST_F(CodiciRipresiMagentoTest, ARowCorrectedOntoACodeInSizesSellsInItsSizeAloneAndGivesUpItsAddress)
{
    bool primo = true;
    for (const int riga : {4, 1}) {
        SCOPED_TRACE(riga == 4 ? "a colour's row" : "a row without size");
        daCapo(std::exchange(primo, false), true);
        conn().exec(u"insert into Taglie (Id, Descrizione) values (3, 'L')"_qs);
        conn().exec(u"update prezziar set Codice = 'TE1', Taglia = 'L', Colore = '' where Id = ?"_qs, {riga});
        invia(true);
        EXPECT_EQ(testo(vetrina().filter(u"TE1|"_qs)), u"TE1|l|%1\nTE1|m|6\nTE1|s|10"_qs.arg(riga == 4 ? 6 : 5).toStdString());
        nienteDaScrivere();
        if (riga != 1) continue;
        inserisci(conn(), {{20, "TAZZA2", "820", "Tazza", "S", "", 13.5, 7}, {21, "TAZZA2", "821", "Tazza", "M", "", 13.5, 4}});
        invia();
        EXPECT_EQ(testo(ordinate("SELECT CONCAT_WS('|', p.sku, u.request_path) FROM url_rewrite u JOIN catalog_product_entity p ON "
                             "p.entity_id = u.entity_id WHERE u.entity_type = 'product' AND u.metadata IS NULL AND u.store_id = 1 "
                             "AND u.request_path LIKE 'tazza%'")),
                  "TAZZA2|tazza-1.html\nTE1|tazza.html");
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

// TAZZA2's rows sold beside the shop owner's product of that code, in two sizes (or three), new or
// corrected onto it from a code of their own: with sizes on, as a configurable product under the
// code followed by the first row's id; as shipped, each row alone under the code followed by its
// own id. The rows dropping to fewer, the first of
// them gone (deleted, withdrawn, off the web, the first of three, or the other's size cleared with
// it), the rest sell on as the program's products they had, the configurable product with its sku
// and page while a sized row is left: one product of the program's for the code with sizes, never
// the owner's, which stays as it is. Each ends with a run that writes nothing.
TEST_F(CodiciRipresiMagentoTest, RowsBesideTheOwnersProductKeepTheirProductsAsTheFirstRowGoes)
{
    const struct {
        const char* nome;
        const char* via;  // none: the rows as entered
        bool tre;         // a third row, in L
        const char* conTaglie;
        const char* senzaTaglie;
    } casi[] = {
        {"the rows as entered", nullptr, false, "TAZZA2-20|m|2\nTAZZA2-20|s|7", "TAZZA2-20|-|7\nTAZZA2-21|-|2"},
        {"the first row deleted", "delete from prezziar where Id = 20", false, "TAZZA2-20|-|2", "TAZZA2-21|-|2"},
        {"the first row withdrawn", "update prezziar set annullato = 1 where Id = 20", false, "TAZZA2-20|-|2", "TAZZA2-21|-|2"},
        {"the first row off the web", "update prezziar set DaAggiornareWeb = 0 where Id = 20", false, "TAZZA2-20|-|2", "TAZZA2-21|-|2"},
        {"the first of three deleted", "delete from prezziar where Id = 20", true, "TAZZA2-20|l|3\nTAZZA2-20|m|2",
         "TAZZA2-21|-|2\nTAZZA2-22|-|3"},
        {"the first row deleted, the other's size cleared", "delete from prezziar where Id = 20; update prezziar set Taglia = '' where Id = 21",
         false, "TAZZA2-21|-|2", "TAZZA2-21|-|2"},
    };
    const QRegularExpression codici(u"^TAZZA2"_qs);
    const QString configurabile =
        u"SELECT entity_id, sku FROM catalog_product_entity WHERE type_id = 'configurable' AND sku LIKE 'TAZZA2%'"_qs;
    bool primo = true;
    for (const bool corretti : {false, true})
        for (const bool taglie : {true, false})
            for (const auto& caso : casi) {
                SCOPED_TRACE(std::string(corretti ? "corrected onto it, " : "new rows, ") + (taglie ? "sizes on: " : "as shipped: ")
                             + caso.nome);
                daCapo(std::exchange(primo, false), taglie);
                shopAdmin(QString::fromLatin1(Magento::diventaProprio).arg(u"TAZZA2"_qs));
                const QString suo = shop(u"SELECT entity_id FROM catalog_product_entity WHERE sku = 'TAZZA2'"_qs).value(0);
                const QStringList delProprietario = righeDelProdotto(suo);
                conn().exec(u"delete from prezziar where Codice = 'TAZZA2'"_qs);
                conn().exec(u"insert into Taglie (Id, Descrizione) values (3, 'L')"_qs);
                const char* codice = corretti ? "TE9" : "TAZZA2";
                std::vector<Riga> righe{{20, codice, "820", "Tazza", "S", "", 13.5, 7}, {21, codice, "821", "Tazza", "M", "", 14.5, 2}};
                if (caso.tre) righe.push_back({22, codice, "822", "Tazza", "L", "", 15.5, 3});
                inserisci(conn(), righe);
                aggiorna(true);
                if (corretti) {
                    conn().exec(u"update prezziar set Codice = 'TAZZA2' where Codice = 'TE9'"_qs);
                    aggiorna(false);
                }
                aggiorna(false);
                const QStringList pagina = shop(configurabile);
                ASSERT_EQ(pagina.size(), taglie ? 1 : 0) << testo(pagina);
                if (caso.via) {
                    conn().execScript(QString::fromUtf8(caso.via));
                    aggiorna(false);
                }

                EXPECT_EQ(testo(righeDelProdotto(suo)), testo(delProprietario));
                const std::string attesa = std::string(taglie ? caso.conTaglie : caso.senzaTaglie) + "\nTAZZA2|-|5";
                EXPECT_EQ(testo(vetrina().filter(codici)), attesa);
                // Each at its row's price (the rows' stocks tell them apart), the owner's at its own.
                const QHash<QString, QString> prezzoDi{
                    {u"7"_qs, u"13.50"_qs}, {u"2"_qs, u"14.50"_qs}, {u"3"_qs, u"15.50"_qs}, {u"5"_qs, u"12.50"_qs}};
                QStringList prezziAttesi;
                for (const QString& r : QString::fromStdString(attesa).split(u'\n'))
                    prezziAttesi << r.section(u'|', 0, 1) + u'|' + prezzoDi.value(r.section(u'|', 2, 2));
                EXPECT_EQ(testo(prezzi<Magento>(shop(Magento::prezzi(0))).filter(codici)), testo(prezziAttesi));
                // The configurable product of the rows, its sku and page, while a sized row is left.
                if (taglie && !QString::fromUtf8(caso.conTaglie).startsWith(u"TAZZA2-21|"_qs))
                    EXPECT_EQ(testo(shop(configurabile)), testo(pagina));
                EXPECT_EQ(testo(shop(u"SELECT count(*) FROM catalog_product_entity WHERE sku = 'TAZZA2'"_qs)), "1");
                const QStringList codiciNegozio = ordinate(Magento::codiciUnici);
                EXPECT_EQ(QSet<QString>(codiciNegozio.cbegin(), codiciNegozio.cend()).size(), codiciNegozio.size())
                    << testo(codiciNegozio);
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

// With sizes on, TE1 in sizes S and M is deleted; with sizes off, it is entered again as one row:
// the storefront sells it as a product alone at the row's price and stock, none of its old sizes
// again, and so once the sizes are on again; an unchanged run writes nothing.
TYPED_TEST(CodiciTagliatiTest, ACodeDeletedInSizesAndEnteredAgainWithSizesOffSellsAsAProductAlone)
{
    this->daCapo(true, true);
    this->conn().exec(u"delete from prezziar where Codice = 'TE1'"_qs);
    this->invia();
    this->conn().execScript(u"update Opzioni set GestioneTaglieColori = 0; update Ditta set PrezziarCampoUnico = 'Codice'; "
                            "delete from prezziar where Codice = 'DIARIO1'"_qs);
    this->invia();
    inserisci(this->conn(), {{20, "TE1", "820", "Tè verde", "", "", 5, 8}});
    this->invia();
    EXPECT_EQ(testo(this->vetrina().filter(u"TE1|"_qs)), "TE1|-|8");
    EXPECT_EQ(testo(prezziInVendita<TypeParam>(this->shop(TypeParam::prezzi(0)), this->shop(TypeParam::leggibile(QString::fromUtf8(TypeParam::vetrina))))
                        .filter(u"TE1|"_qs)),
              "TE1|-|5.00");
    this->nienteDaScrivere();
    // Sizes on again: the row's product alone, the old one left off sale.
    this->conn().execScript(u"update Opzioni set GestioneTaglieColori = 1; update Ditta set PrezziarCampoUnico = 'Barre'"_qs);
    this->invia();
    EXPECT_EQ(testo(this->vetrina().filter(u"TE1|"_qs)), "TE1|-|8");
    this->nienteDaScrivere();
}

// TAZZA2's row corrected to TAZZA9 while the sizes are on (after they were off once), then the sizes
// off: TAZZA9 sells once, on one product; an unchanged run writes nothing.
TYPED_TEST(CodiciTagliatiTest, ARowCorrectedWithSizesOnSellsOnceWithThemOff)
{
    const QString spente = u"update Opzioni set GestioneTaglieColori = 0; update Ditta set PrezziarCampoUnico = 'Codice'"_qs;
    const QString accese = u"update Opzioni set GestioneTaglieColori = 1; update Ditta set PrezziarCampoUnico = 'Barre'"_qs;
    this->daCapo(true, true);
    this->conn().exec(u"delete from prezziar where Codice in ('TE1', 'DIARIO1')"_qs);
    this->invia();
    for (const QString& passo : {spente, accese, u"update prezziar set Codice = 'TAZZA9' where Codice = 'TAZZA2'"_qs, spente}) {
        this->conn().execScript(passo);
        this->invia();
    }
    EXPECT_EQ(testo(this->vetrina().filter(u"TAZZA"_qs)), "TAZZA9|-|5");
    this->nienteDaScrivere();
}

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

// What the storefront's cart charges for each size of the lamps' products, "name|choice|price", as its
// product page shows them: by the product's name, which the shop's column cannot cut.
template <class Negozio>
QString prezziPerNome()
{
    if constexpr (std::is_same_v<Negozio, Prestashop>)
        return Negozio::prezzi(0).replace(u"SELECT p.reference,"_qs, u"SELECT (SELECT l.name FROM ps_product_lang l WHERE "
                                                                       "l.id_product = p.id_product AND l.id_lang = 2 AND l.id_shop = 1),"_qs);
    else
        return Negozio::prezzi(0).replace(u"SELECT p.products_model,"_qs, u"SELECT (SELECT d.products_name FROM products_description d "
                                                                            "WHERE d.products_id = p.products_id AND d.language_id = 4),"_qs);
}

// With sizes on, the 9 W lamp in S and M and the 12 W lamp in S and M at other prices: two products,
// each with its own sizes at its own prices, whether the lamps come together or one after the other;
// the 12 W lamp entered while the 9 W one is deleted is a product of its own, and the 9 W lamp
// entered again takes back its own; a product made before the shop kept the record of its code is
// the 9 W lamp's still. Each ends with a run that writes nothing.
TYPED_TEST(CodiciTagliatiTest, WithSizesTwoCodesAlikeInTheShopsColumnAreTwoProductsEachAtItsOwnPrices)
{
    using Negozio = TypeParam;
    const QString prodotti = std::is_same_v<Negozio, Prestashop> ? u"ps_product"_qs : u"products"_qs;
    const QString colonna = std::is_same_v<Negozio, Prestashop> ? u"reference"_qs : u"products_model"_qs;
    const std::vector<Riga> nove{{10, kLampada9, "810", "Lampada 9 W", "S", "", 9, 4}, {11, kLampada9, "811", "Lampada 9 W", "M", "", 10, 5}};
    const std::vector<Riga> dodici{{12, kLampada12, "812", "Lampada 12 W", "S", "", 12, 6},
                                   {13, kLampada12, "813", "Lampada 12 W", "M", "", 13, 7}};
    const QStringList prezziNove{u"Lampada 9 W|m|10.00"_qs, u"Lampada 9 W|s|9.00"_qs};
    const QStringList prezziDodici{u"Lampada 12 W|m|13.00"_qs, u"Lampada 12 W|s|12.00"_qs};
    const auto lampade = [&] {
        return testo(prezzi<Negozio>(this->shop(prezziPerNome<Negozio>())).filter(u"Lampada"_qs));
    };
    const auto quanti = [&] {
        return this->shop(u"SELECT count(*) FROM %1 WHERE %2 LIKE 'LAMPADA%'"_qs.arg(prodotti, colonna)).value(0);
    };
    enum class Caso { Insieme, UnaDopoLAltra, TornaLaPrima, VersionePrecedente };
    bool primo = true;
    for (const auto& [nome, caso] : {std::pair{"together", Caso::Insieme}, std::pair{"one after the other", Caso::UnaDopoLAltra},
                                     std::pair{"the first deleted, the second entered, the first entered again", Caso::TornaLaPrima},
                                     std::pair{"the first made before the shop kept the record of its code", Caso::VersionePrecedente}}) {
        SCOPED_TRACE(nome);
        if (!primo) TavolaNegozi<Negozio>::daCapo();
        primo = false;
        this->conn().execScript(QString::fromUtf8(kArchivio));
        this->conn().execScript(QString::fromUtf8(kTaglie));
        inserisci(this->conn(), nove);
        if (caso == Caso::Insieme) inserisci(this->conn(), dodici);
        this->aggiorna(true);
        if (caso == Caso::VersionePrecedente) {
            this->shopAdmin(u"ALTER TABLE %1 DROP COLUMN Brenvolt_codice"_qs.arg(prodotti));
            this->aggiorna(false, "Aggiornamento effettuato con successo");
            this->nienteDaScrivere();
        }
        if (caso == Caso::TornaLaPrima) {
            this->conn().exec(u"delete from prezziar where Id in (10, 11)"_qs);
            this->aggiorna(false);
        }
        if (caso != Caso::Insieme) {
            inserisci(this->conn(), dodici);
            this->aggiorna(false);
        }
        if (caso == Caso::TornaLaPrima) {
            EXPECT_EQ(lampade(), testo(prezziDodici));
            EXPECT_EQ(quanti(), u"2"_qs);
            this->nienteDaScrivere();
            inserisci(this->conn(), {{20, kLampada9, "820", "Lampada 9 W", "S", "", 9, 4}, {21, kLampada9, "821", "Lampada 9 W", "M", "", 10, 5}});
            this->aggiorna(false);
        }
        EXPECT_EQ(lampade(), testo(prezziDodici + prezziNove));
        // Two products: none made beside them.
        EXPECT_EQ(quanti(), u"2"_qs);
        this->nienteDaScrivere();
        EXPECT_EQ(lampade(), testo(prezziDodici + prezziNove));
    }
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
// row's id, as WooCommerce keeps a SKU once; the rows' old product goes off sale. The code's rows
// dropping to fewer, the first of them gone (to one later row, deleted, withdrawn or off the web, or
// to two of three), they sell on as that product, under its SKU and on its page: one product of the
// program's for the code, never the owner's. Each ends with a run that writes nothing.
using CodiciRipresiWcTest = CodiciRipresiTest<Woocommerce>;

// WooCommerce: the shop owner's sale on TE1's size M (8,00 to ten days on); TE1 deleted, then entered
// again in S and M under new barcodes. The size M sells again on its old variation, at the owner's
// sale, which stays as the owner set it; an unchanged run writes nothing.
TEST_F(CodiciRipresiWcTest, ASizeEnteredAgainTakesBackItsVariationWithTheOwnersSale)
{
    using Admin = Pannello<Woocommerce>;
    daCapo(true, true);
    shopAdmin(Admin::scegli(u"TE1"_qs, u"m"_qs, QString()) + Admin::saldo(Forma::Prezzo, 8, -1, 10));
    const QString variazione = shop(Admin::idSaldo(u"TE1"_qs, u"m"_qs, QString())).value(0);
    const QStringList saldo = shop(Admin::fotoSaldo(variazione));
    ASSERT_EQ(saldo.size(), 3);
    conn().exec(u"delete from prezziar where Codice = 'TE1'"_qs);
    invia();
    inserisci(conn(), {{20, "TE1", "820", "Tè verde", "S", "", 3.9, 4}, {21, "TE1", "821", "Tè verde", "M", "", 9.9, 5}});
    invia();
    EXPECT_EQ(shop(Admin::idSaldo(u"TE1"_qs, u"m"_qs, QString())).value(0).toStdString(), variazione.toStdString());
    EXPECT_EQ(testo(shop(Admin::fotoSaldo(variazione))), testo(saldo));
    EXPECT_EQ(testo(prezzi<Woocommerce>(shop(Woocommerce::prezzi(0))).filter(u"TE1|"_qs)), "TE1|m|8.00\nTE1|s|3.90");
    nienteDaScrivere();
}
TEST_F(CodiciRipresiWcTest, ACodeTheOwnersProductHasIsNeverTakenFromIt)
{
    const struct {
        const char* nome;
        const char* via;  // none: the code's rows as corrected
        bool tre;         // a third row, in L
    } casi[] = {
        {"the rows as corrected", nullptr, false},
        {"the first row deleted: a later one alone", "delete from prezziar where Id = 5", false},
        {"the first row withdrawn", "update prezziar set annullato = 1 where Id = 5", false},
        {"the first row off the web", "update prezziar set DaAggiornareWeb = 0 where Id = 5", false},
        {"the first of three deleted", "delete from prezziar where Id = 5", true},
        {"the first row deleted, the later one's size cleared", "delete from prezziar where Id = 5; update prezziar set Taglia = '' where Id = 6",
         false},
    };
    const QString delProprietario =
        u"SELECT p.post_title, p.post_content, p.Brenvolt_id, (SELECT GROUP_CONCAT(CONCAT(meta_key, '=', meta_value) ORDER BY meta_id) "
        "FROM wp_postmeta WHERE post_id = p.ID), (SELECT COUNT(*) FROM wp_posts v WHERE v.post_parent = p.ID) FROM wp_posts p "
        "WHERE p.post_name = 'zaino-del-negozio'"_qs;
    const QString gruppo = u"SELECT p.ID, p.post_name FROM wp_posts p JOIN wp_postmeta m ON m.post_id = p.ID AND m.meta_key = '_sku' "
                           "WHERE m.meta_value = 'ZAINO-5' AND p.post_type = 'product'"_qs;
    bool primo = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        daCapo(std::exchange(primo, false), true, {});
        if (caso.tre) {
            conn().exec(u"insert into Taglie (Id, Descrizione) values (3, 'L')"_qs);
            inserisci(conn(), {{9, "TE1", "809", "Tè verde", "L", "", 9.9, 2}});
            invia(true);
        }
        shopAdmin(u"INSERT INTO wp_posts (post_author, post_content, post_title, post_excerpt, post_status, post_name, post_type, to_ping, "
                  " pinged, post_content_filtered, guid, Brenvolt_id) VALUES (1, 'Zaino in tela', 'Zaino del negozio', '', 'publish', "
                  " 'zaino-del-negozio', 'product', '', '', '', '', 0);"
                  "SET @p = LAST_INSERT_ID();"
                  "INSERT INTO wp_postmeta (post_id, meta_key, meta_value) VALUES (@p, '_sku', 'ZAINO'), (@p, '_price', '30'), "
                  " (@p, '_regular_price', '30'), (@p, '_stock_status', 'instock'), (@p, '_manage_stock', 'no')"_qs);
        const QStringList prima = shop(delProprietario);
        conn().exec(u"update prezziar set Codice = 'ZAINO' where Codice = 'TE1'"_qs);
        aggiorna(false);
        aggiorna(false);
        const QStringList pagina = shop(gruppo), prodotti = ordinate(Woocommerce::prodotti);
        ASSERT_EQ(pagina.size(), 1);
        if (caso.via) {
            conn().execScript(QString::fromUtf8(caso.via));
            aggiorna(false);
        }

        EXPECT_EQ(testo(shop(delProprietario)), testo(prima));
        EXPECT_EQ(testo(shop(gruppo)), testo(pagina));
        EXPECT_EQ(testo(ordinate(Woocommerce::prodotti)), testo(prodotti));
        QStringList attesi = attesa<Woocommerce>(conn());
        for (QString& r : attesi) r.replace(u"ZAINO|"_qs, u"ZAINO-5|"_qs);
        attesi << u"ZAINO|-|senza limite"_qs;
        attesi.sort();
        EXPECT_EQ(testo(vetrina()), testo(attesi));
        // The rows' old product, off sale, aside.
        QStringList inVendita = prezzi<Woocommerce>(shop(Woocommerce::prezzi(0)));
        inVendita.removeIf([](const QString& r) { return r.startsWith(u"TE1|"_qs); });
        QStringList prezziAttesi = attesa<Woocommerce>(conn(), true);
        for (QString& r : prezziAttesi) r.replace(u"ZAINO|"_qs, u"ZAINO-5|"_qs);
        prezziAttesi << u"ZAINO|-|30.00"_qs;
        prezziAttesi.sort();
        EXPECT_EQ(testo(inVendita), testo(prezziAttesi));
        nienteDaScrivere();
    }
}

}  // namespace
