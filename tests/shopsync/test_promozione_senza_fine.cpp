/*
 * Runs the article transfer twice over one archive and reads ps_specific_price after each run. The
 * first run must raise a warning and write no row; the second starts from the same data with only
 * the end date filled in, so the two steps depend on their order.
 */
#include "PrestashopFixture.h"
#include "platform/Connection.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace shopsync;

namespace {

// A promotion without an end date is left out of PrestaShop and named, as the other shops leave it
// (the counter does not apply it either); given an end, it is the product's specific price.
class PromozioneSenzaFinePsTest : public PrestashopFixture {};

TEST_F(PromozioneSenzaFinePsTest, ItIsNamedAndNotSoldUntilItHasAnEnd)
{
    // The net 40.9836 plus 22% VAT gives the full 50, and the promotion sells at 45. It is active
    // and began in 2020, so the null DataFine is all that holds it back.
    conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1;"
        "insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
        "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Libri', 0, 1);"
        "insert into prezziar (Id, Codice, Descrizione, Prezzo, PrezzoCompleto, Giacenza, Categoria_id, Iva_Id, DaAggiornareWeb, "
        " annullato) values (1, 'LIB1', 'Libro', 40.9836, 50, 3, 5, 1, 1, 0);"
        "insert into Promozioni (Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine, Attivo) values "
        " (1, 45, 22, '2020-01-01 00:00:00', null, 1);"));
    const char* const senzaFine = "Promozione di LIB1 «Libro» non inviata: non ha una data di fine";
    const QString prezzi = u"SELECT p.reference, s.price, s.`to` FROM ps_specific_price s JOIN ps_product p USING (id_product)"_qs;
    avvia();
    ASSERT_TRUE(esegui(*Form2->BitBtn1, {{"Sei sicuro", bv::mbYes}, {"Marche, Fornitori", bv::mbYes}, {senzaFine, bv::mbOK}}));
    EXPECT_EQ(shop(prezzi), QStringList{});

    const QDate fine = QDate::currentDate().addDays(5);
    // No where clause is needed, as the table holds a single promotion.
    conn().exec(u"update Promozioni set DataFine = ?"_qs, {bv::dateText(fine)});
    avvia();
    ASSERT_TRUE(trasferisci(false));
    const QStringList scritte = shop(prezzi);
    // Stops here on an empty list, since front() below needs a row.
    ASSERT_EQ(scritte.size(), 1);
    EXPECT_TRUE(scritte.front().startsWith(u"LIB1|"_qs)) << qPrintable(scritte.front());
    // The end day counts in full: an end of 10 June must reach the shop as 10 June at 23:59:59,
    // not midnight.
    EXPECT_TRUE(scritte.front().endsWith(fine.toString(u"yyyy-MM-dd") + u" 23:59:59"_qs)) << qPrintable(scritte.front());
}

}  // namespace
