// Magento sells what the archive's web rows still have: a code no such row has any more leaves the
// storefront at a whole-list run, named in the closing message, and a filtered run that leaves it
// names it; a code sold in sizes that falls to one row without size or colour sells that row alone.
// The shop owner's products stay as they are; a run with nothing changed writes nothing.
#include "MagentoFixture.h"
#include "platform/Connection.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"

#include <QLineEdit>

#include <string>

using namespace shopsync;

namespace {

std::string testo(const QStringList& righe) { return righe.join(u'\n').toStdString(); }

QString attributo(const char* codice)
{
    return u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs.arg(QLatin1String(codice));
}
QString intero(const char* codice, const char* prodotto)
{
    return u"(SELECT value FROM catalog_product_entity_int WHERE entity_id = %1 AND store_id = 0 AND attribute_id = %2)"_qs.arg(
        QLatin1String(prodotto), attributo(codice));
}
// Enabled, in the website and in stock.
QString vendibile(const char* prodotto)
{
    return u"(%1 = 1 AND EXISTS (SELECT 1 FROM cataloginventory_stock_status WHERE product_id = %2 AND stock_status = 1) "
           "AND EXISTS (SELECT 1 FROM catalog_product_website WHERE product_id = %2))"_qs.arg(intero("status", prodotto), QLatin1String(prodotto));
}

// "code|size colour|stock" of each thing a customer can buy: a visible configurable product's
// variants on sale, a visible product alone "code||stock".
QString vetrina()
{
    const auto opzione = [](const char* codice) {
        return u"(SELECT o.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value o ON o.option_id = i.value "
               "AND o.store_id = 0 WHERE i.entity_id = f.entity_id AND i.store_id = 0 AND i.attribute_id = %1)"_qs.arg(attributo(codice));
    };
    return u"SELECT p.sku, CONCAT_WS(' ', %1, %2), ROUND(s.qty) FROM catalog_product_entity p "
           "JOIN catalog_product_super_link l ON l.parent_id = p.entity_id JOIN catalog_product_entity f ON f.entity_id = l.product_id "
           "JOIN cataloginventory_stock_item s ON s.product_id = f.entity_id "
           "WHERE p.type_id = 'configurable' AND %3 AND %4 AND %5 = 4 "
           "UNION ALL SELECT p.sku, '', ROUND(s.qty) FROM catalog_product_entity p JOIN cataloginventory_stock_item s ON s.product_id = p.entity_id "
           "WHERE p.type_id <> 'configurable' AND %6 AND %5 = 4 ORDER BY 1, 2"_qs
        .arg(opzione("size"), opzione("color"), vendibile("p.entity_id"), vendibile("f.entity_id"), intero("visibility", "p.entity_id"),
             vendibile("p.entity_id"));
}

// POLO1 in six sizes and colours of 3 pieces, POLO2 of one row, LIBRO1 and PENNA1 without sizes,
// POLO4 in two sizes, POLO5 in two.
const char* const kArchivio =
    "update Opzioni set GestioneTaglieColori = 1, Promozioni = 0; update Ditta set PrezziarCampoUnico = 'Barre';"
    "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
    "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Varie', 0, 1);"
    "insert into Taglie (Id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L');"
    "insert into Colori (Id, Descrizione, NumeroColore) values (1, 'Rosso', 255), (2, 'Blu', 16711680);"
    "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, Categoria_id, "
    " categoria, Iva_Id, DaAggiornareWeb, annullato) values "
    " (1, 'POLO1', '801', 'Polo', 'S', 'Rosso', 30, 36.6, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (2, 'POLO1', '802', 'Polo', 'M', 'Rosso', 30, 36.6, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (3, 'POLO1', '803', 'Polo', 'L', 'Rosso', 30, 36.6, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (4, 'POLO1', '804', 'Polo', 'S', 'Blu', 30, 36.6, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (5, 'POLO1', '805', 'Polo', 'M', 'Blu', 30, 36.6, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (6, 'POLO1', '806', 'Polo', 'L', 'Blu', 30, 36.6, 22, 3, 5, 'Varie', 1, 1, 0),"
    " (7, 'POLO2', '807', 'Polo piquet', 'M', 'Rosso', 30, 36.6, 22, 2, 5, 'Varie', 1, 1, 0),"
    " (8, 'LIBRO1', '808', 'Libro', '', '', 10, 12.2, 22, 4, 5, 'Varie', 1, 1, 0),"
    " (9, 'PENNA1', '809', 'Penna', '', '', 2, 2.44, 22, 9, 5, 'Varie', 1, 1, 0),"
    " (10, 'POLO4', '810', 'Polo estiva', 'S', 'Blu', 16.3115, 19.9, 22, 5, 5, 'Varie', 1, 1, 0),"
    " (11, 'POLO4', '811', 'Polo estiva', 'M', 'Blu', 16.3115, 19.9, 22, 6, 5, 'Varie', 1, 1, 0),"
    " (12, 'POLO5', '812', 'Polo lunga', 'S', 'Rosso', 30, 36.6, 22, 7, 5, 'Varie', 1, 1, 0),"
    " (13, 'POLO5', '813', 'Polo lunga', 'M', 'Rosso', 30, 36.6, 22, 1, 5, 'Varie', 1, 1, 0);";

class CodiciScomparsiMagentoTest : public MagentoFixture {
protected:
    void SetUp() override
    {
        MagentoFixture::SetUp();
        conn().execScript(QString::fromUtf8(kArchivio));
        invia("", true, u"Aggiornamento effettuato con successo"_qs);
    }

    // "Aggiorna Articoli" on the list filtered by the start of the code ("" the whole list), to its
    // closing message, which contains `chiusura`.
    void invia(const char* filtro, bool anagrafiche, const QString& attesa)
    {
        const QByteArray chiusura = attesa.toUtf8();
        avvia();
        if (*filtro) {
            QTest::keyClicks(Form1->Edit1, QString::fromLatin1(filtro));
            QTest::keyClick(Form1->Edit1, Qt::Key_Return);
        }
        ASSERT_TRUE(avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", anagrafiche ? bv::mbYes : bv::mbNo},
                                            {chiusura.constData(), bv::mbOK}}))
            << filtro << " " << chiusura.constData();
    }

    // Nothing changed since: the same run writes nothing and names no product again.
    void nienteDaScrivere()
    {
        const QStringList scritture = scrittureNelServer();
        invia("", false, u"Aggiornamento effettuato"_qs);
        EXPECT_EQ(testo(scrittureNelServer()), testo(scritture));
        EXPECT_EQ(testo(Stato().AvvisiTrasferimento.filter(u"Prodotti"_qs)), "");
    }

    QStringList venduti(const QString& sku) { return shop(vetrina()).filter(QRegularExpression(u"^%1\\|"_qs.arg(sku))); }
};

const QStringList kPolo1 = {u"|L Blu|3"_qs, u"|L Rosso|3"_qs, u"|M Blu|3"_qs, u"|M Rosso|3"_qs, u"|S Blu|3"_qs, u"|S Rosso|3"_qs};

QStringList conCodice(const QString& codice, const QStringList& scelte)
{
    QStringList out;
    for (const QString& s : scelte) out << codice + s;
    return out;
}

// A code corrected in all its rows, in sizes and without; a one-row code merged into another's size;
// a row moved on from the code it had been moved to: the old products leave the storefront, named
// once; the owner's product whose code the archive lost stays on sale.
TEST_F(CodiciScomparsiMagentoTest, ACodeNoWebRowHasLeavesTheStorefrontAndIsNamed)
{
    ASSERT_EQ(testo(venduti(u"POLO1"_qs)), testo(conCodice(u"POLO1"_qs, kPolo1)));
    // PENNA1 becomes the owner's: its marker goes.
    shopAdmin(u"DELETE i FROM catalog_product_entity_int i JOIN catalog_product_entity e ON e.entity_id = i.entity_id "
              "WHERE e.sku = 'PENNA1' AND i.attribute_id = %1"_qs.arg(attributo("brenvolt_id")));

    conn().execScript(u"update prezziar set Codice = 'POLO1X' where Codice = 'POLO1';"
                      "update prezziar set Codice = 'LIBRO2' where Id = 8;"
                      "delete from prezziar where Id = 9;"
                      "update prezziar set Codice = 'POLO6' where Id = 13;"_qs);
    const char* const tolti = "Prodotti tolti dalla vendita, perché nessuna riga dell'archivio per il web ha più il loro codice: %1.";
    invia("", false, QString::fromUtf8(tolti).arg(u"POLO1"_qs));
    EXPECT_EQ(testo(venduti(u"POLO1"_qs)), "");
    EXPECT_EQ(testo(venduti(u"POLO1X"_qs)), testo(conCodice(u"POLO1X"_qs, kPolo1)));
    // The row moved on: POLO6 sold, then moved again to POLO7.
    EXPECT_EQ(testo(venduti(u"POLO6"_qs)), "POLO6||1");
    conn().execScript(u"update prezziar set Codice = 'POLO7' where Id = 13; update prezziar set Codice = 'POLO1X' where Id = 7"_qs);
    invia("", false, QString::fromUtf8(tolti).arg(u"POLO2"_qs));
    EXPECT_EQ(testo(shop(vetrina())),
              testo(QStringList{u"LIBRO2||4"_qs, u"PENNA1||9"_qs} + conCodice(u"POLO1X"_qs, {u"|L Blu|3"_qs, u"|L Rosso|3"_qs, u"|M Blu|3"_qs,
                                                                                             u"|M Rosso|5"_qs, u"|S Blu|3"_qs, u"|S Rosso|3"_qs})
                    + QStringList{u"POLO4|M Blu|6"_qs, u"POLO4|S Blu|5"_qs, u"POLO5|S Rosso|7"_qs, u"POLO7||1"_qs}));
    // Off sale as a withdrawn size is: disabled and out of stock.
    EXPECT_EQ(shop(u"SELECT e.sku, %1, s.is_in_stock FROM catalog_product_entity e JOIN cataloginventory_stock_item s "
                   "ON s.product_id = e.entity_id WHERE e.sku IN ('POLO1', 'POLO2') ORDER BY 1"_qs.arg(intero("status", "e.entity_id"))),
              (QStringList{u"POLO1|2|0"_qs, u"POLO2|2|0"_qs}));
    nienteDaScrivere();
}

// A filtered run that leaves the old product names it; the whole list then takes it off.
TEST_F(CodiciScomparsiMagentoTest, AFilteredRunNamesTheOldProductItLeaves)
{
    conn().exec(u"update prezziar set Codice = 'POLO1' where Id = 7"_qs);
    invia("POLO1", false, u"Prodotti ancora in vendita nel negozio, benché nessuna riga dell'archivio per il web abbia più il loro "
                          "codice: POLO2. Li toglie dalla vendita l'aggiornamento di tutti gli articoli, senza ricerca."_qs);
    EXPECT_EQ(testo(venduti(u"POLO2"_qs)), "POLO2||2");
    invia("", false, u"ha più il loro codice: POLO2."_qs);
    EXPECT_EQ(testo(venduti(u"POLO2"_qs)), "");
    nienteDaScrivere();
}

// POLO4 falls to its S Blu row, its size and colour cleared, M Blu withdrawn: that row is sold alone
// with its 5 pieces, and no size of the old configurable product can be bought.
TEST_F(CodiciScomparsiMagentoTest, ACodeFallenToOneRowWithoutSizeSellsThatRow)
{
    conn().execScript(u"update prezziar set annullato = 1 where Id = 11; update prezziar set Taglia = '', Colore = '' where Id = 10"_qs);
    invia("", false, u"Aggiornamento effettuato"_qs);
    EXPECT_EQ(testo(shop(vetrina()).filter(QRegularExpression(u"^POLO4"_qs))), "POLO4||5");
    // The old sizes: disabled, out of stock, in no configurable product on sale.
    EXPECT_EQ(shop(u"SELECT COUNT(*) FROM catalog_product_entity e JOIN cataloginventory_stock_item s ON s.product_id = e.entity_id "
                   "WHERE e.sku LIKE 'POLO4%' AND e.sku <> 'POLO4' AND (%1 <> 2 OR s.is_in_stock <> 0 OR s.qty <> 0)"_qs.arg(
                       intero("status", "e.entity_id"))),
              QStringList{u"0"_qs});
    nienteDaScrivere();

    // Sizes again: sold through a configurable product once more.
    conn().execScript(u"update prezziar set annullato = 0 where Id = 11; update prezziar set Taglia = 'S', Colore = 'Blu' where Id = 10"_qs);
    invia("", false, u"Aggiornamento effettuato"_qs);
    EXPECT_EQ(testo(venduti(u"POLO4"_qs)), "POLO4|M Blu|6\nPOLO4|S Blu|5");
    nienteDaScrivere();
}

}  // namespace
