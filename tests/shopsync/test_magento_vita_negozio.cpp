// A Magento shop's everyday life beside the program's runs, read as its storefront reads it: the
// sale its owner sets in the admin stays, whatever the program sends; a code deleted and entered
// again, or given to new rows once its rows moved away, sells after one run as one product of its
// code; a configurable product whose taking-off the shop refused is taken off by the next run. An
// unchanged run afterwards writes nothing.
#include "VetrineNegozi.h"

#include <QDate>

#include <string>
#include <utility>

using namespace shopsync;
using namespace vetrine;

namespace {

QString attributo(const char* codice)
{
    return u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs.arg(QLatin1String(codice));
}

// What the cart charges today for each thing on sale, "code|choice|price": the special price while
// its days run (both included), the list price else; a variant's own.
QString prezzi()
{
    const auto prezzo = [&](const char* prodotto) {
        return u"(SELECT IF(sp.value IS NOT NULL AND (da.value IS NULL OR DATE(da.value) <= CURDATE()) AND (a.value IS NULL "
               "OR DATE(a.value) >= CURDATE()), LEAST(pr.value, sp.value), pr.value) FROM catalog_product_entity_decimal pr "
               "LEFT JOIN catalog_product_entity_decimal sp ON sp.entity_id = pr.entity_id AND sp.store_id = 0 AND sp.attribute_id = %2 "
               "LEFT JOIN catalog_product_entity_datetime da ON da.entity_id = pr.entity_id AND da.store_id = 0 AND da.attribute_id = %3 "
               "LEFT JOIN catalog_product_entity_datetime a ON a.entity_id = pr.entity_id AND a.store_id = 0 AND a.attribute_id = %4 "
               "WHERE pr.entity_id = %1 AND pr.store_id = 0 AND pr.attribute_id = %5)"_qs
            .arg(QLatin1String(prodotto), attributo("special_price"), attributo("special_from_date"), attributo("special_to_date"),
                 attributo("price"));
    };
    const auto colore = u"(SELECT o.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value o ON o.option_id = i.value "
                        "AND o.store_id = 0 WHERE i.entity_id = f.entity_id AND i.store_id = 0 AND i.attribute_id = %1)"_qs;
    return Magento::leggibile(
        u"SELECT p.sku, CONCAT_WS(' ', %1, %2), ROUND(%3, 4) FROM catalog_product_entity p "
        "JOIN catalog_product_super_link l ON l.parent_id = p.entity_id JOIN catalog_product_entity f ON f.entity_id = l.product_id "
        "WHERE p.type_id = 'configurable' AND @vendibile(p.entity_id) AND @vendibile(f.entity_id) AND @visibile(p.entity_id) "
        "UNION ALL SELECT p.sku, '', ROUND(%4, 4) FROM catalog_product_entity p WHERE p.type_id <> 'configurable' "
        "AND @vendibile(p.entity_id) AND @visibile(p.entity_id)"_qs
            .arg(colore.arg(attributo("size")), colore.arg(attributo("color")), prezzo("f.entity_id"), prezzo("p.entity_id")));
}

// The listing's price of each product the storefront lists, "code|lowest|highest", as its category
// pages read the price index.
QString listino()
{
    return Magento::leggibile(u"SELECT p.sku, ROUND(i.min_price, 4), ROUND(i.max_price, 4) FROM catalog_product_entity p "
                              "JOIN catalog_product_index_price i ON i.entity_id = p.entity_id AND i.customer_group_id = 0 "
                              "WHERE @vendibile(p.entity_id) AND @visibile(p.entity_id) ORDER BY 1"_qs);
}

// The special prices the shop holds, "code|price|from|to", of every product.
const QString kSpeciali =
    u"SELECT e.sku, ROUND(d.value, 4), IFNULL(DATE(da.value), '-'), IFNULL(DATE(a.value), '-') FROM catalog_product_entity e "
    "JOIN catalog_product_entity_decimal d ON d.entity_id = e.entity_id AND d.store_id = 0 AND d.attribute_id = %1 "
    "LEFT JOIN catalog_product_entity_datetime da ON da.entity_id = e.entity_id AND da.store_id = 0 AND da.attribute_id = %2 "
    "LEFT JOIN catalog_product_entity_datetime a ON a.entity_id = e.entity_id AND a.store_id = 0 AND a.attribute_id = %3 ORDER BY 1"_qs
        .arg(attributo("special_price"), attributo("special_from_date"), attributo("special_to_date"));

// Two products of one sku, which neither the admin nor the shop's interfaces can tell apart.
const QString kSkuDoppi = u"SELECT sku FROM catalog_product_entity GROUP BY sku HAVING count(*) > 1"_qs;

// Sizes and colours managed: MAGLIA01 alone at 12,50, DIARIO1 in two colours, TE1 in two sizes,
// TAZZA2 alone.
const char* const kConTaglie =
    "update Opzioni set GestioneTaglieColori = 1; update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680);"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'MAGLIA01', '801', 'Maglia', '', '', 10.2459, 12.5, 22, 4, 5, 'Varie', 1, 1, 0),"
    " (2, 'DIARIO1', '802', 'Diario', '', 'Rosso', 9.8361, 12, 22, 4, 5, 'Varie', 1, 1, 0),"
    " (3, 'DIARIO1', '803', 'Diario', '', 'Blu', 9.8361, 12, 22, 6, 5, 'Varie', 1, 1, 0),"
    " (4, 'TE1', '804', 'Tè verde', 'S', '', 3.1967, 3.9, 22, 10, 5, 'Varie', 1, 1, 0),"
    " (5, 'TE1', '805', 'Tè verde', 'M', '', 3.1967, 3.9, 22, 6, 5, 'Varie', 1, 1, 0),"
    " (6, 'TAZZA2', '806', 'Tazza', '', '', 10.2459, 12.5, 22, 5, 5, 'Varie', 1, 1, 0);";
// As shipped: no sizes and colours, no promotions, the code the unique field.
const char* const kSpedito =
    "update Opzioni set GestioneTaglieColori = 0, Promozioni = 0; update Ditta set PrezziarCampoUnico = 'Codice';"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, categoria, "
    " Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'MAGLIA01', '801', 'Maglia', 10.2459, 12.5, 22, 4, 5, 'Varie', 1, 1, 0),"
    " (6, 'TAZZA2', '806', 'Tazza', 10.2459, 12.5, 22, 5, 5, 'Varie', 1, 1, 0),"
    " (7, 'LIBRO1', '807', 'Libro', 8.1967, 10, 22, 3, 5, 'Varie', 1, 1, 0);";

class VitaNegozioMagentoTest : public MagentoFixture {
protected:
    // A shop afresh but for the first case, the archive of `righe` sent whole to it.
    void daCapo(bool primo, const char* righe)
    {
        if (!primo) {
            TearDown();
            SetUp();
        }
        conn().execScript(u"delete from prezziar; delete from Taglie; delete from Colori; delete from PrezziarCategorie; "
                          "delete from Promozioni; delete from Iva where Id = 1;"
                          "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                          "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Varie', 0, 1);"_qs);
        conn().execScript(QString::fromUtf8(righe));
        invia(true);
    }

    // A whole-list "Aggiorna Articoli", whose closing message contains `chiusura`.
    void invia(bool anagrafiche = false, const char* chiusura = "Aggiornamento effettuato")
    {
        avvia();
        ASSERT_TRUE(avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", anagrafiche ? bv::mbYes : bv::mbNo},
                                            {chiusura, bv::mbOK}}))
            << chiusura;
    }

    // Nothing changed since: the same run writes nothing.
    void nienteDaScrivere()
    {
        const QStringList scritture = scrittureNelServer();
        invia();
        EXPECT_EQ(testo(scrittureNelServer()), testo(scritture));
    }

    QStringList inVetrina() { return vetrina<Magento>(shop(Magento::leggibile(QString::fromUtf8(Magento::vetrina)))); }
    QStringList prezziInVetrina()
    {
        QStringList out = shop(prezzi());
        for (QString& r : out) r = r.section(u'|', 0, 0) + u'|' + scelta(r.section(u'|', 1, 1)) + u'|' + r.section(u'|', 2);
        out.sort();
        return out;
    }
    // The links agree and each configurable product's listing is its variants' on sale.
    std::string legamiDiscordi() { return testo(shop(Magento::leggibile(QString::fromUtf8(Magento::legami)))); }

    // The owner's special price in the admin, days "yyyy-MM-dd" or empty. The admin's save reindexes
    // the product's price: a sale running today is its listing's price, and lowers its configurable
    // product's lowest.
    void specialeDelProprietario(const char* sku, double prezzo, const QString& da, const QString& a)
    {
        const QString prodotto = u"(SELECT entity_id FROM catalog_product_entity WHERE sku = '%1')"_qs.arg(QLatin1String(sku));
        const QString netto = QString::number(prezzo, 'f', 4);
        shopAdmin(u"INSERT INTO catalog_product_entity_decimal (attribute_id, store_id, entity_id, value) VALUES (%1, 0, %2, %3)"_qs.arg(
            attributo("special_price"), prodotto, netto));
        for (const auto& [codice, giorno] : {std::pair{"special_from_date", da}, std::pair{"special_to_date", a}})
            if (!giorno.isEmpty())
                shopAdmin(u"INSERT INTO catalog_product_entity_datetime (attribute_id, store_id, entity_id, value) VALUES (%1, 0, %2, '%3')"_qs
                              .arg(attributo(codice), prodotto, giorno + u" 00:00:00"_qs));
        const QString oggi = QDate::currentDate().toString(Qt::ISODate);
        if ((!da.isEmpty() && da > oggi) || (!a.isEmpty() && a < oggi)) return;
        shopAdmin(u"UPDATE catalog_product_index_price SET final_price = LEAST(price, %2), min_price = LEAST(price, %2), "
                  "max_price = LEAST(price, %2) WHERE entity_id = %1"_qs.arg(prodotto, netto));
        shopAdmin(u"UPDATE catalog_product_index_price x JOIN catalog_product_super_link l ON l.parent_id = x.entity_id "
                  "JOIN catalog_product_index_price f ON f.entity_id = l.product_id AND f.customer_group_id = x.customer_group_id "
                  "SET x.min_price = LEAST(x.min_price, f.final_price), x.final_price = LEAST(x.final_price, f.final_price) "
                  "WHERE l.product_id = %1"_qs.arg(prodotto));
    }
};

QString giorno(int daOggi) { return QDate::currentDate().addDays(daOggi).toString(Qt::ISODate); }

// The owner sets a sale for the holidays on a product (10,00 with VAT, 8,1967 net, from yesterday to
// ten days on) and one from two days on, on a variant where the shop sells sizes: with the shipped
// options, and with sizes and promotions on while the program sends promotions of its own on both
// sizes of TE1, then ended, M's price changed by the owner meanwhile. An unchanged run and a price
// run keep the owner's sales as they are; the cart and the listing sell at the one that runs; the
// program's own promotion stops where it stands as sent.
TEST_F(VitaNegozioMagentoTest, TheOwnersDatedSaleStaysThroughTheProgramsRuns)
{
    const struct {
        const char* nome;
        const char* archivio;
        const char* variante;  // the product of the sale to come
        bool promozioneNostra;
    } casi[] = {
        {"as shipped", kSpedito, "TAZZA2", false},
        {"sizes and promotions on", kConTaglie, "DIARIO1-Blu", true},
    };
    bool primo = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        daCapo(std::exchange(primo, false), caso.archivio);
        if (caso.promozioneNostra) {
            conn().exec(u"update Opzioni set Promozioni = 1"_qs);
            for (const int articolo : {4, 5})
                conn().exec(u"insert into Promozioni (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) "
                            "values (?, 2.4590, 3, 22, ?, ?, 1)"_qs,
                            {articolo, giorno(-3) + u" 00:00:00"_qs, giorno(4) + u" 00:00:00"_qs});
            invia();
        }
        specialeDelProprietario("MAGLIA01", 8.1967, giorno(-1), giorno(10));
        specialeDelProprietario(caso.variante, 9.0164, giorno(2), giorno(12));
        const QStringList delProprietario = shop(kSpeciali).filter(QRegularExpression(u"^(MAGLIA01|%1)\\|"_qs.arg(QLatin1String(caso.variante))));
        ASSERT_EQ(delProprietario.size(), 2) << testo(delProprietario);

        invia();
        EXPECT_EQ(testo(shop(kSpeciali).filter(QRegularExpression(u"^(MAGLIA01|%1)\\|"_qs.arg(QLatin1String(caso.variante))))),
                  testo(delProprietario));
        EXPECT_TRUE(prezziInVetrina().contains(u"MAGLIA01|-|8.1967"_qs)) << testo(prezziInVetrina());
        EXPECT_TRUE(shop(listino()).contains(u"MAGLIA01|8.1967|8.1967"_qs)) << testo(shop(listino()));
        EXPECT_EQ(legamiDiscordi(), "");
        nienteDaScrivere();

        // A price run: the list price changes, the owner's sale stays and still sells; the program's
        // own promotion, ended, stops, but on M, whose price the owner changed.
        QStringList attese = delProprietario;
        if (caso.promozioneNostra) {
            shopAdmin(u"UPDATE catalog_product_entity_decimal SET value = 2 WHERE attribute_id = %1 AND entity_id = "
                      "(SELECT entity_id FROM catalog_product_entity WHERE sku = 'TE1-M')"_qs.arg(attributo("special_price")));
            attese = shop(kSpeciali).filter(QRegularExpression(u"^(MAGLIA01|DIARIO1-Blu|TE1-M)\\|"_qs));
            ASSERT_EQ(attese.size(), 3) << testo(attese);
        }
        conn().exec(u"update prezziar set Prezzo = Prezzo + 1, PrezzoCompleto = PrezzoCompleto + 1.22"_qs);
        conn().exec(u"delete from Promozioni"_qs);
        invia();
        EXPECT_EQ(testo(shop(kSpeciali)), testo(attese));
        const QStringList venduti = prezziInVetrina();
        EXPECT_TRUE(venduti.contains(u"MAGLIA01|-|8.1967"_qs)) << testo(venduti);
        const QStringList altri = caso.promozioneNostra ? QStringList{u"TE1|m|2.0000"_qs, u"TE1|s|4.1967"_qs} : QStringList{u"TAZZA2|-|11.2459"_qs};
        for (const QString& r : altri) EXPECT_TRUE(venduti.contains(r)) << qPrintable(r) << "\n" << testo(venduti);
        // The listing the program wrote for the new price still sells at the owner's sale.
        EXPECT_TRUE(shop(listino()).contains(u"MAGLIA01|8.1967|8.1967"_qs)) << testo(shop(listino()));
        EXPECT_EQ(legamiDiscordi(), "");
        nienteDaScrivere();
    }
}

// A code deleted by mistake (off sale, named) and entered again as new rows, in sizes and as
// shipped; a code whose sized rows were renamed away, given to new sized rows and to a row without
// size: one run later the storefront sells the new rows under the code, as one product of it, at
// their price; no two products share a sku.
TEST_F(VitaNegozioMagentoTest, ACodeEnteredAgainSellsAtOnceAsOneProduct)
{
    const char* const nuoveDiario =
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, "
        " Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values "
        " (12, 'DIARIO1', '812', 'Diario', '', 'Rosso', 10.6557, 13, 22, 4, 5, 'Varie', 1, 1, 0),"
        " (13, 'DIARIO1', '813', 'Diario', '', 'Blu', 10.6557, 13, 22, 6, 5, 'Varie', 1, 1, 0)";
    const struct {
        const char* nome;
        const char* archivio;
        const char* via;       // the code leaves the archive's rows for the web
        const char* tolti;     // as the run taking it off says
        const char* nuove;  // the code's new rows
        QStringList venduti;   // of the code, after one run
        const char* prezzo;    // of one of them, in the cart
        bool soloDati = false;  // the shop's user may only write data
    } casi[] = {
        {"a sized code deleted, entered again", kConTaglie, "delete from prezziar where Codice = 'DIARIO1'", "DIARIO1", nuoveDiario,
         {u"DIARIO1|blu|6"_qs, u"DIARIO1|rosso|4"_qs}, "DIARIO1|rosso|10.6557"},
        {"a sized code deleted, entered again, data-only user", kConTaglie, "delete from prezziar where Codice = 'DIARIO1'", "DIARIO1",
         nuoveDiario, {u"DIARIO1|blu|6"_qs, u"DIARIO1|rosso|4"_qs}, "DIARIO1|rosso|10.6557", true},
        {"a code deleted, entered again, as shipped", kSpedito, "delete from prezziar where Id = 6", "TAZZA2",
         "insert into prezziar (Id, Codice, Barre, Descrizione, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, categoria, "
         " Iva_Id, DaAggiornareWeb, annullato) values (16, 'TAZZA2', '816', 'Tazza', 11.0656, 13.5, 22, 7, 5, 'Varie', 1, 1, 0)",
         {u"TAZZA2|-|7"_qs}, "TAZZA2|-|11.0656"},
        {"a code withdrawn, entered again, as shipped", kSpedito, "update prezziar set annullato = 1 where Id = 6", "TAZZA2",
         "insert into prezziar (Id, Codice, Barre, Descrizione, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, categoria, "
         " Iva_Id, DaAggiornareWeb, annullato) values (16, 'TAZZA2', '816', 'Tazza', 11.0656, 13.5, 22, 7, 5, 'Varie', 1, 1, 0)",
         {u"TAZZA2|-|7"_qs}, "TAZZA2|-|11.0656"},
        {"sized rows renamed away, the code given to new sized rows", kConTaglie, "update prezziar set Codice = 'TE2' where Codice = 'TE1'",
         "TE1",
         "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, "
         " Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values "
         " (14, 'TE1', '814', 'Tè nero', 'S', '', 4.0984, 5, 22, 3, 5, 'Varie', 1, 1, 0),"
         " (15, 'TE1', '815', 'Tè nero', 'M', '', 4.0984, 5, 22, 2, 5, 'Varie', 1, 1, 0)",
         {u"TE1|m|2"_qs, u"TE1|s|3"_qs}, "TE1|s|4.0984"},
        {"sized rows renamed away, the code given to a row without size", kConTaglie,
         "update prezziar set Codice = 'TE2' where Codice = 'TE1'", "TE1",
         "insert into prezziar (Id, Codice, Barre, Descrizione, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, categoria, "
         " Iva_Id, DaAggiornareWeb, annullato) values (14, 'TE1', '814', 'Tè nero', 4.0984, 5, 22, 8, 5, 'Varie', 1, 1, 0)",
         {u"TE1|-|8"_qs}, "TE1|-|4.0984"},
    };
    bool primo = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        daCapo(std::exchange(primo, false), caso.archivio);
        soloDati(caso.soloDati);
        const QString codice = QString::fromLatin1(caso.tolti);
        const QRegularExpression delCodice(u"^%1\\|"_qs.arg(codice));
        conn().execScript(QString::fromUtf8(caso.via));
        const QByteArray tolti = u"ha più il loro codice: %1."_qs.arg(codice).toUtf8();
        invia(false, tolti.constData());
        EXPECT_EQ(testo(inVetrina().filter(delCodice)), "");

        conn().execScript(QString::fromUtf8(caso.nuove));
        invia(false, "Aggiornamento effettuato con successo");
        EXPECT_EQ(testo(inVetrina().filter(delCodice)), testo(caso.venduti));
        EXPECT_TRUE(prezziInVetrina().contains(QString::fromLatin1(caso.prezzo))) << testo(prezziInVetrina());
        EXPECT_EQ(shop(u"SELECT count(*) FROM catalog_product_entity WHERE sku = '%1'"_qs.arg(codice)), QStringList{u"1"_qs});
        EXPECT_EQ(testo(shop(kSkuDoppi)), "");
        EXPECT_EQ(legamiDiscordi(), "");
        nienteDaScrivere();
    }
}

// TE1's sizes renamed to TE2, and the shop refuses to take TE1's emptied configurable product off
// sale (rolled back, told): the next run takes it off and names it, whether this version made it or
// an earlier one, which marked none.
TEST_F(VitaNegozioMagentoTest, AConfigurableLeftEmptyByARefusedRunIsTakenOffByTheNext)
{
    bool primo = true;
    for (const bool anteriore : {false, true}) {
        SCOPED_TRACE(anteriore ? "made by an earlier version" : "made by this version");
        daCapo(std::exchange(primo, false), kConTaglie);
        if (anteriore)
            shopAdmin(u"DELETE i FROM catalog_product_entity_int i JOIN catalog_product_entity e ON e.entity_id = i.entity_id "
                      "WHERE e.type_id = 'configurable' AND i.attribute_id = %1"_qs.arg(attributo("brenvolt_id")));
        conn().exec(u"update prezziar set Codice = 'TE2' where Codice = 'TE1'"_qs);
        shopAdmin(u"CREATE TRIGGER rifiuta BEFORE UPDATE ON catalog_product_entity_int FOR EACH ROW "
                  "IF NEW.attribute_id = %1 AND NEW.value = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rifiutato'; END IF"_qs.arg(
                      attributo("status")));
        invia(false, "Query di disattivazione prodotti fallita; Errore:rifiutato");
        shopAdmin(u"DROP TRIGGER rifiuta"_qs);
        EXPECT_EQ(testo(inVetrina().filter(QRegularExpression(u"^TE2\\|"_qs))), "TE2|m|6\nTE2|s|10");

        invia(false, "Prodotti tolti dalla vendita, perché nessuna riga dell'archivio per il web ha più il loro codice: TE1.");
        EXPECT_EQ(testo(inVetrina().filter(QRegularExpression(u"^TE1\\|"_qs))), "");
        nienteDaScrivere();
    }
}

}  // namespace
