/*
 * Checks the price rows of one article, promotions and price lists, on the pages of Form3 and in
 * their editing dialogs, together with the saved grid layout and the calculation between net and
 * total price. RighePrezzo prepares V4 and opens the forms on it; the tests then pick a page,
 * queue dialog scripts and answers where needed, and call the button handlers. Rows written by SQL
 * need a requery before an open dataset shows them.
 */
#include "ArticoliFixture.h"

#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "articles/TfrmModificaListini.h"
#include "articles/TfrmModificaPromozioni.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/forms/BaseForm.h"
#include "core/Startup.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An article priced 10 + 22% = 12.20, open in the article form.
class RighePrezzo : public ArticoliTest {
public:
    // Order matters: the SQL changes come first, the tables are requeried to see them, Table1 is
    // placed on V4, and only then is Form2 made. Form3 comes with it, as the tests use it with no
    // other call.
    void SetUp() override
    {
        ArticoliTest::SetUp();
        conn().exec(u"insert into Iva (Descrizione, Iva) values ('Ordinaria', 22), ('Esente', 0)"_s);
        form_DB->TableIva->requery();
        iva = conn().scalar(u"select Id from Iva where Iva = 22"_s).toLongLong();
        id = idDi(u"V4"_s);
        conn().exec(u"update prezziar set Prezzo = 10, PrezzoCompleto = 12.2, AliquotaIva = 22, Iva_Id = ? where Id = ?"_s,
                    {iva, id});
        form_DB->Table1->requery();
        ASSERT_TRUE(form_DB->Table1->locate(u"Id"_s, id));
        istanza(Form2);
    }
    // Adds a promotion from dal to al, counted in days from today, priced 8 + 22% = 9.76. Attivo
    // is 1 whatever the dates, so promozione(-30, -10) gives an expired row that stays flagged
    // until the start-up step corrects it.
    void promozione(int dal, int al)
    {
        const QDate oggi = QDate::currentDate();
        conn().exec(u"insert into Promozioni (Articolo_ID, DataInizio, DataFine, Attivo, Prezzo, PrezzoCompleto, AliquotaIva,"
                    " Iva_ID) values (?, ?, ?, 1, 8, 9.76, 22, ?)"_s,
                    {id, bv::dateText(oggi.addDays(dal)), bv::dateText(oggi.addDays(al)), iva});
    }
    qint64 iva = 0, id = 0;
};

TEST_F(RighePrezzo, EveryPromotionIsListedAfterARestartAndCanBeEditedOrDeleted)
{
    promozione(-30, -10);  // expired
    promozione(-1, 1);     // current
    promozione(10, 20);    // future
    promozione(-5, 5);
    conn().exec(u"update Promozioni set Articolo_ID = ? where Id = 4"_s, {idDi(u"V8"_s)});  // another article's
    // The start-up sets the flags by date and reopens the queries.
    spostaStorico(conn(), LimitiStorico::perGiorno(QDate::currentDate()), true);
    // Two rows span today: -1 to 1, and -5 to 5, which now belongs to V8. This count covers all
    // articles, while the page below lists only V4's three rows.
    EXPECT_EQ(conn().scalar(u"select count(*) from Promozioni where Attivo = 1"_s).toInt(), 2);

    Form3->PageControl1->setCurrentIndex(2);
    bv::Dataset* p = form_DB->TablePromozioni;
    ASSERT_EQ(p->recordCount(), 3);
    // Newest start first; the expired one is last.
    p->last();
    EXPECT_FALSE(p->fieldByName(u"Attivo"_s).asBoolean());
    const qint64 scaduta = p->fieldByName(u"Id"_s).asLargeInt();
    dialogs.expectModal([](QDialog& d) {
        auto& f = static_cast<TfrmModificaPromozioni&>(d);
        f.DBEdit3->selectAll();
        QTest::keyClicks(f.DBEdit3, "7,5");
        // With RecordModificato set, going back is enough to store the row; no save button is
        // pressed.
        f.RecordModificato = 1;
        f.spdIndietroClick();
        return 0;
    });
    Form3->spdAvantiDettClick();
    EXPECT_DOUBLE_EQ(conn().scalar(u"select Prezzo from Promozioni where Id = ?"_s, {scaduta}).toDouble(), 7.5);

    // Deletion acts on the current record, so the row is found again by its Id instead of relying
    // on the position after the edit.
    ASSERT_TRUE(p->locate(u"Id"_s, scaduta));
    dialogs.expectMessage(u"Sei sicuro di voler eliminare la riga?"_s, bv::mbYes);
    Form3->spdEliminaDettClick();
    EXPECT_EQ(conn().scalar(u"select count(*) from Promozioni where Id = ?"_s, {scaduta}).toInt(), 0);
    EXPECT_EQ(p->recordCount(), 2);
}

TEST_F(RighePrezzo, AddingAPromotionStoresItFromTheArticleAndAnnullaRemovesIt)
{
    Form3->PageControl1->setCurrentIndex(2);
    const QString oggi = bv::dateText(QDate::currentDate());
    dialogs.expectModal([&](QDialog& d) {
        auto& f = static_cast<TfrmModificaPromozioni&>(d);
        EXPECT_TRUE(f.isSpeedButtonVisible(u"spdAnnulla"_s));
        // The row is already in the table while the dialog is open, so Annulla has to delete it,
        // not just drop an edit.
        EXPECT_EQ(righe("Promozioni"), 1);
        EXPECT_EQ(conn().scalar(u"select count(*) from Promozioni where Articolo_ID = ? and DataInizio = ? and DataFine = ?"
                                " and Attivo = 1 and Prezzo = 10 and PrezzoCompleto = 12.2 and AliquotaIva = 22"
                                " and Iva_ID = ?"_s,
                                {id, oggi, oggi, iva})
                      .toInt(),
                  1);
        f.spdAnnullaClick();  // No: stays
        EXPECT_EQ(righe("Promozioni"), 1);
        f.spdAnnullaClick();  // Yes
        return 0;
    });
    // Queued in the order the two spdAnnullaClick calls use them, and before the insert, because
    // both questions come up inside it.
    dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbNo);
    dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
    Form3->spdInserisciDettClick();
    EXPECT_EQ(righe("Promozioni"), 0);
    EXPECT_FALSE(frmModificaPromozioni->isSpeedButtonVisible(u"spdAnnulla"_s));
}

TEST_F(RighePrezzo, APriceListRowStartsWithoutCategoryAndSavesSo)
{
    Form3->PageControl1->setCurrentIndex(3);
    dialogs.expectModal([](QDialog& d) {
        auto& f = static_cast<TfrmModificaListini&>(d);
        f.DBEdit3->selectAll();
        QTest::keyClicks(f.DBEdit3, "9");
        f.RecordModificato = 1;
        f.spdIndietroClick();
        EXPECT_EQ(f.SalvataggioFallito, 0);
        return 0;
    });
    Form3->SpeedButton19Click();
    // ifnull accepts a category stored as null or as 0.
    EXPECT_EQ(conn().scalar(u"select count(*) from Listini where Articolo_ID = ? and Prezzo = 9"
                            " and ifnull(ClientiCategoria_id, 0) = 0"_s,
                            {id})
                  .toInt(),
              1);
    // Edit and delete on an empty page do nothing.
    conn().exec(u"delete from Listini"_s);
    form_DB->TableListini->requery();
    Form3->SpeedButton20Click();
    Form3->SpeedButton18Click();
}

TEST_F(RighePrezzo, ThePriceListGridDropsAColumnKeepsItsSavedLayoutAndResets)
{
    conn().exec(u"insert into Listini (Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva) values (?, 9, 10.98, 22)"_s, {id});
    RipristinaLayoutGriglie();  // the start-up, before the user touches the grid
    Form3->PageControl1->setCurrentIndex(3);
    // Menu and actions are looked up on each call, since the forms are destroyed and made again
    // halfway and kept pointers would dangle.
    const auto menu = [] {
        QMenu* m = Form3->DBGrid4->popupMenu();
        return m ? m->findChildren<QAction*>() : QList<QAction*>{};
    };
    const auto azione = [&](const char* nome) {
        for (QAction* a : menu())
            if (a->objectName() == QLatin1String(nome)) return a;
        return static_cast<QAction*>(nullptr);
    };
    for (const char* nome : {"SalvaGriglia1", "EliminaColonna1", "ResetGriglia1"}) ASSERT_NE(azione(nome), nullptr) << nome;
    const QVector<bv::GridColumn> disegno = Form3->DBGrid4->columns();
    ASSERT_EQ(disegno.size(), 4);

    // EliminaColonna1 removes the column of the current cell, so the grid needs a row; the insert
    // above provides it.
    Form3->DBGrid4->setCurrentIndex(Form3->DBGrid4->model()->index(0, 1));  // "Val. Unitario"
    azione("EliminaColonna1")->trigger();
    QVector<bv::GridColumn> senzaPrezzo = disegno;
    senzaPrezzo.remove(1);
    EXPECT_EQ(Form3->DBGrid4->columns(), senzaPrezzo);
    azione("SalvaGriglia1")->trigger();

    distruggiIstanze();  // the program ends; the next start restores the layouts, then the card is made
    RipristinaLayoutGriglie();
    istanza(Form2);
    EXPECT_EQ(Form3->DBGrid4->columns(), senzaPrezzo);

    azione("ResetGriglia1")->trigger();
    EXPECT_EQ(Form3->DBGrid4->columns(), disegno);
    // A second restart shows that the reset also discarded the saved layout, not only the columns
    // on screen.
    distruggiIstanze();
    RipristinaLayoutGriglie();
    istanza(Form2);
    EXPECT_EQ(Form3->DBGrid4->columns(), disegno);
}

TEST_F(RighePrezzo, TheTwoPricesFollowEachOther)
{
    Form3->PageControl1->setCurrentIndex(2);
    promozione(0, 0);
    form_DB->TablePromozioni->requery();
    TfrmModificaPromozioni& f = istanza(frmModificaPromozioni);
    bv::Dataset* p = form_DB->TablePromozioni;
    f.show();
    const qint64 esente = conn().scalar(u"select Id from Iva where Iva = 0"_s).toLongLong();
    // A valid completo is a total to convert back; an empty one means the total just calculated is
    // used. In the third case 8.2 + 22% = 10.004 becomes 10.00, and going back 10 / 1.22 = 8.1967,
    // yet 8.2 is expected. In the second a net price of 0 makes the total 0, then 12.2 / 1.22
    // gives 10.
    struct Caso {
        qint64 iva;
        double aliquota;
        QVariant prezzo, completo;
        double completoAtteso, prezzoAtteso;
    } casi[] = {
        {iva, 22, 10.0, QVariant(), 12.2, 10},
        {iva, 22, 0.0, 12.2, 0, 10},
        {iva, 22, 8.2, QVariant(), 10.0, 8.2},  // the typed unit value stays
        {esente, 0, 5.0, QVariant(), 5.0, 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.prezzo.toDouble());
        p->edit();
        p->fieldByName(u"Iva_ID"_s).setValue(c.iva);
        p->fieldByName(u"AliquotaIva"_s).setValue(c.aliquota);
        p->fieldByName(u"Prezzo"_s).setValue(c.prezzo);
        p->fieldByName(u"PrezzoCompleto"_s).setValue(c.completo);
        f.CalcoloClick();
        EXPECT_DOUBLE_EQ(p->fieldByName(u"PrezzoCompleto"_s).asFloat(), c.completoAtteso);
        // CalcoloClick has just overwritten the total, so the given one must be written again
        // before the way back.
        if (c.completo.isValid()) p->fieldByName(u"PrezzoCompleto"_s).setValue(c.completo);
        f.BitBtn1Click();
        EXPECT_DOUBLE_EQ(p->fieldByName(u"Prezzo"_s).asFloat(), c.prezzoAtteso);
    }
    // An empty total gives back 0.
    p->fieldByName(u"PrezzoCompleto"_s).clear();
    f.BitBtn1Click();
    EXPECT_DOUBLE_EQ(p->fieldByName(u"Prezzo"_s).asFloat(), 0);
    // Drops the pending edits, so the dataset does not stay in edit state.
    p->cancel();
    f.hide();
}

TEST_F(RighePrezzo, TheSaveStopsAtTheFirstMissingField)
{
    Form3->PageControl1->setCurrentIndex(2);
    // colonna is the field left empty; null means a complete row, which must be saved.
    struct Caso {
        const char* colonna;
        QString messaggio;  // "" : saved
    } casi[] = {
        {"DataInizio", u"Attenzione manca data di inizio"_s},
        {"DataFine", u"Attenzione manca data di fine"_s},
        {"Prezzo", u"Attenzione manca il Valore Unitario"_s},
        {"PrezzoCompleto", u"Attenzione manca il Prezzo Totale"_s},
        {"Iva_ID", u"Attenzione manca l'Aliquota Iva"_s},
        {nullptr, QString()},
    };
    TfrmModificaPromozioni& f = istanza(frmModificaPromozioni);
    bv::Dataset* p = form_DB->TablePromozioni;
    f.show();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        // One row at a time, so the select without a where clause below reads the row under test.
        conn().exec(u"delete from Promozioni"_s);
        promozione(5, -5);  // ends before it starts: accepted
        p->requery();
        p->edit();
        if (c.colonna) p->fieldByName(QLatin1String(c.colonna)).clear();
        // A new price of 3 tells the outcomes apart: 3 in the database means saved, 8 means the
        // row from promozione was left as it was. Only the Prezzo case keeps this field empty.
        p->fieldByName(u"Prezzo"_s).setValue(c.colonna && QLatin1String(c.colonna) == "Prezzo"_L1 ? QVariant() : 3.0);
        if (!c.messaggio.isEmpty()) dialogs.expectMessage(c.messaggio);
        f.spdSalvaClick();
        EXPECT_EQ(f.SalvataggioFallito, c.messaggio.isEmpty() ? 0 : 1);
        EXPECT_EQ(conn().scalar(u"select Prezzo from Promozioni"_s).toDouble(), c.messaggio.isEmpty() ? 3.0 : 8.0);
        // A refused save can leave the dataset in edit state, which is ended here before the next
        // case replaces the row.
        if (p->state() != bv::Dataset::State::Browse) p->cancel();
    }
    f.hide();
}

}  // namespace
