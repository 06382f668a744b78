#include "AssistenzaFixture.h"

#include "BrenvoltPaths.h"

#include "articles/TForm2.h"
#include "core/Arithmetic.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "support/RecordingLauncher.h"
#include "till/Ricambi.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "till/TfrmAssistenza.h"
#include "till/TfrmAssistenzaDettaglio.h"
#include "till/TfrmAssistenzaElenco.h"
#include "till/TfrmModificaAssistenza_Ricambi.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class Dettaglio : public AssistenzaTest {
protected:
    // The ticket's detail form, opened by "Avanti" of its list (itself opened from the start
    // window) on the ticket `id`, while `azione` runs.
    void suDettaglio(qint64 id, bool consegnato, const std::function<void(TfrmAssistenzaDettaglio&)>& azione)
    {
        dialogs.expectModal([=, this](QDialog& lista) {
            auto& l = static_cast<TfrmAssistenzaElenco&>(lista);
            EXPECT_TRUE(l.query()->locate("Id", id));
            dialogs.expectModal([azione](QDialog& d) {
                QApplication::setActiveWindow(&d);
                azione(static_cast<TfrmAssistenzaDettaglio&>(d));
                return int(QDialog::Accepted);
            });
            clic(l.speedButton("spdAvanti"));
            return int(QDialog::Accepted);
        });
        TfrmAssistenza& menu = istanza(frmAssistenza);
        clic(consegnato ? menu.BitBtn1 : menu.BitBtn2);
    }
    QVariant campo(qint64 id, const char* colonna)
    {
        return valore(QStringLiteral("select %1 from Assistenza where Id = ?").arg(QLatin1String(colonna)), {id});
    }
    bv::Dataset* righe() { return form_DB->TableAssistenza_Ricambi; }
};

// The save's checks in each form's order, each refusal saying why and keeping the form open on its
// field; with everything in place "Indietro" stores and closes.
TEST_F(Dettaglio, SaveChecksComeInEachFormsOrder)
{
    const QDate ieri = QDate::currentDate().addDays(-1);
    const struct {
        bool consegnato;
        const char* articolo;
        const char* codice;
        int cliente;
        QVariant iva;
        QStringList messaggi;  // in the order the user meets them, mending each in turn
    } casi[] = {
        {false, "", "", 0, 1,
         {"Attenzione manca l'Articolo", "Attenzione manca Il Cliente", "Attenzione Manca il Codice Articolo"}},
        {true, "", "", 0, {},
         {"Attenzione manca l'IVA", "Attenzione Manca l'articolo", "Attenzione Manca il Codice Articolo",
          "Attenzione manca Il Cliente", "Attenzione manca Prezzo Ivato"}},
    };
    for (const auto& c : casi) {
        conn().exec("delete from Assistenza");
        const qint64 id = ticket(c.articolo, c.codice, c.cliente, ieri, c.consegnato ? ieri : QDate());
        conn().exec("update Assistenza set Iva_ID = ?, AliquotaIva = ?, Cliente_ID = null where Id = ?",
                    {c.iva, c.iva.isNull() ? QVariant() : QVariant(22), id});
        suDettaglio(id, c.consegnato, [&](TfrmAssistenzaDettaglio& d) {
            const auto mendi = [&](const QString& messaggio) {
                if (messaggio.contains("IVA")) {
                    d.DBLookupComboBox3->setKeyValue(1);
                    Q_EMIT d.DBLookupComboBox3->keyValueChanged(1);
                } else if (messaggio.contains("Cliente")) {
                    d.DBLookupComboBox2->setKeyValue(1);
                    Q_EMIT d.DBLookupComboBox2->keyValueChanged(1);
                } else if (messaggio.contains("Codice")) {
                    scrivi(d.DBEdit10, "C-1");
                } else if (messaggio.contains("Prezzo")) {
                    scrivi(d.DBEdit8, "61");
                } else {
                    scrivi(d.DBEdit9, "Trapano");
                }
            };
            d.RecordModificato = 1;
            for (const QString& m : c.messaggi) {
                dialogs.expectMessage(m);
                clic(d.speedButton("spdIndietro"));
                EXPECT_TRUE(d.isVisible()) << m.toStdString();
                EXPECT_EQ(d.SalvataggioFallito, 1);
                EXPECT_EQ(d.PageControl1->currentIndex(), 0);
                mendi(m);
            }
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(campo(id, "Articolo").toString(), "Trapano");
        EXPECT_EQ(campo(id, "Cliente_ID").toInt(), 1);
    }
}

// The price: the total from the unit value on leaving its fields and at the save; the unit value
// worked back from the total (the delivered form reading the discount in whole per cent); a
// discount of 100 % refused with a message; a total typed without a unit value kept.
TEST_F(Dettaglio, PriceFromUnitValueAndBack)
{
    const qint64 aperto = ticket("Trapano", "T", 1, QDate::currentDate());
    suDettaglio(aperto, false, [&](TfrmAssistenzaDettaglio& d) {
        scrivi(d.DBEdit5, "100");
        scrivi(d.DBEdit7, "10");
        d.DBEdit9->setFocus();
        EXPECT_EQ(d.DBEdit8->text(), "109,80");
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_DOUBLE_EQ(campo(aperto, "ValoreTotale").toDouble(), 109.8);
    EXPECT_DOUBLE_EQ(campo(aperto, "TotaleImponibile").toDouble(), 90);

    const struct {
        bool consegnato;
        const char *totale, *sconto;
        int iva;  // 1: 22 %, 2: 0 %
        const char* atteso;  // the unit value shown; empty: refused
    } casi[] = {
        {false, "122", "", 1, "100,00"},    {false, "122", "20", 1, "125,00"}, {false, "122", "", 2, "122,00"},
        {false, "100", "12,4", 2, "114,16"}, {true, "100", "12,4", 2, "113,64"}, {false, "100", "100", 1, ""},
    };
    const QDate ieri = QDate::currentDate().addDays(-1);
    for (const auto& c : casi) {
        const qint64 id = ticket("Flex", "F", 1, ieri, c.consegnato ? ieri : QDate(), {}, 0, c.iva == 1 ? 22 : 0);
        suDettaglio(id, c.consegnato, [&](TfrmAssistenzaDettaglio& d) {
            scrivi(d.DBEdit7, c.sconto);
            scrivi(d.DBEdit8, c.totale);
            if (!*c.atteso) dialogs.expectMessage("inferiore al 100%");
            clic(d.BitBtn1);
            EXPECT_EQ(d.DBEdit5->text(), c.atteso) << c.totale << " " << c.sconto;
            d.RecordModificato = 0;
            clic(d.speedButton("spdIndietro"));
        });
    }

    // Delivered with its price typed and no unit value: the price stays, its taxable part beside it.
    const qint64 consegnato = ticket("Flex", "F", 1, ieri, ieri);
    suDettaglio(consegnato, true, [&](TfrmAssistenzaDettaglio& d) {
        scrivi(d.DBEdit8, "61");
        d.RecordModificato = 1;
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_TRUE(campo(consegnato, "ValoreUnitario").isNull());
    EXPECT_DOUBLE_EQ(campo(consegnato, "ValoreTotale").toDouble(), 61);
    EXPECT_DOUBLE_EQ(campo(consegnato, "TotaleImponibile").toDouble(), 50);
}

// Spare parts by barcode (internal barcode padded with zeros), by the picker of spare parts, edited
// in the row editor and deleted: every move of stock is given back, and the ticket's spare-part total
// follows each change.
TEST_F(Dettaglio, SparePartsMoveStockAndAllOfItComesBack)
{
    const qint64 id = ticket("Trapano", "T", 1, QDate::currentDate());
    suDettaglio(id, false, [&](TfrmAssistenzaDettaglio& d) {
        d.PageControl1->setCurrentIndex(1);
        ASSERT_TRUE(d.pnlRicambi->isVisible());
        d.Edit1->setText("800001");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        d.Edit1->setText("42");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        dialogs.expectMessage("codice a barre non risulta");
        d.Edit1->setText("999");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        EXPECT_TRUE(d.Edit1->text().isEmpty());
        ASSERT_EQ(righe()->recordCount(), 2);
        EXPECT_DOUBLE_EQ(giacenza(1), 9);
        EXPECT_DOUBLE_EQ(giacenza(2), 4);
        // 12.2 + 4.06626, not rounded row by row while the item is in the shop.
        EXPECT_NEAR(campo(id, "TotaleRicambi").toDouble(), 12.2 + 3.333 * 1.22, 1e-9);
        EXPECT_DOUBLE_EQ(d.query()->fieldByName("TotaleRicambi").asFloat(), campo(id, "TotaleRicambi").toDouble());

        // The picker offers spare parts only; two chosen, two rows.
        dialogs.expectModal([](QDialog&) {
            EXPECT_EQ(form_DB->Table1->recordCount(), 2);
            auto* grid = Form2->DBGrid1;
            grid->clearSelection();
            for (int articolo : {1, 2})
                grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(articolo), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        clic(d.spdInserisciDett);
        EXPECT_EQ(righe()->recordCount(), 4);
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        EXPECT_DOUBLE_EQ(giacenza(2), 3);

        // Quantity 1 to 3 takes two more; back to 1 gives them back.
        ASSERT_TRUE(righe()->locate("Articolo_ID", 1));
        for (const char* quantita : {"3", "1"}) {
            dialogs.expectModal([&](QDialog&) {
                TfrmModificaAssistenza_Ricambi& e = *frmModificaAssistenza_Ricambi;
                scrivi(e.DBEdit2, quantita);
                clic(e.speedButton("spdIndietro"));
                return int(QDialog::Accepted);
            });
            clic(d.spdAvantiDett);
            EXPECT_DOUBLE_EQ(giacenza(1), QByteArray(quantita) == "3" ? 6 : 8);
        }
        // The editor's checks keep it open on a missing quantity.
        dialogs.expectModal([&](QDialog&) {
            TfrmModificaAssistenza_Ricambi& e = *frmModificaAssistenza_Ricambi;
            scrivi(e.DBEdit2, "");
            dialogs.expectMessage("Attenzione manca la quantità");
            clic(e.speedButton("spdIndietro"));
            EXPECT_TRUE(e.isVisible());
            scrivi(e.DBEdit2, "1");
            clic(e.speedButton("spdIndietro"));
            return int(QDialog::Accepted);
        });
        clic(d.spdAvantiDett);

        while (!righe()->isEmpty()) {
            dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbYes);
            clic(d.spdEliminaDett);
        }
        EXPECT_DOUBLE_EQ(campo(id, "TotaleRicambi").toDouble(), 0);
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_DOUBLE_EQ(giacenza(2), 5);
}

// The spare parts hang on a stored ticket: entering their tab saves it, and a refusal hides them.
TEST_F(Dettaglio, SparePartsTabSavesTheTicketFirst)
{
    const qint64 id = ticket("Trapano", "", 1, QDate::currentDate());
    suDettaglio(id, false, [&](TfrmAssistenzaDettaglio& d) {
        dialogs.expectMessage("Attenzione Manca il Codice Articolo");
        d.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(d.PageControl1->currentIndex(), 0);
        EXPECT_FALSE(d.pnlRicambi->isVisibleTo(&d));
        scrivi(d.DBEdit10, "T-1");
        d.PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(d.pnlRicambi->isVisibleTo(&d));
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_EQ(campo(id, "Codice").toString(), "T-1");
}

// Worked out from each row's columns: rounded per row once the item is delivered, unrounded while
// it is in the shop; the sum never rounded, and exact: 250 parts of 93,9007 are 23.475,175, which
// reads 23.475,18 where the doubles' own sum would read 23.475,17.
TEST_F(Dettaglio, SparePartTotalRoundsRowsOfDeliveredTickets)
{
    const QDate oggi = QDate::currentDate();
    const struct {
        QDate consegna;
        int righe;
        double prezzo, aliquota;
        double atteso;
    } casi[] = {{{}, 2, 3.333, 22, 2 * 3.333 * 1.22}, {oggi, 2, 3.333, 22, 4.07 * 2}, {{}, 250, 93.9007, 0, 23475.175},
                {oggi, 250, 93.9007, 0, 23475}};
    for (const auto& c : casi) {
        const qint64 id = ticket("Trapano", "T", 1, oggi, c.consegna);
        conn().exec("insert into Assistenza_Ricambi (Assistenza_ID, Articolo_ID, TipoRiga, Um, ValoreUnitario, Sconto,"
                    " AliquotaIva, ValoreTotale) with recursive n(i) as (select 1 union all select i + 1 from n where i < ?)"
                    " select ?, 2, 'N', 1, ?, 0, ?, iif(i = 1, 999, 0) from n",
                    {c.righe, id, c.prezzo, c.aliquota});
        const double totale = TotaleRicambi(conn(), id);
        EXPECT_NEAR(totale, c.atteso, 1e-9) << c.consegna.isValid() << c.righe;
        EXPECT_EQ(ArrotondaDueDecimali(totale), ArrotondaDueDecimali(c.atteso)) << c.consegna.isValid() << c.righe;
    }
}

// Delivering an open ticket ("oggi") or reopening a delivered one (its date emptied) takes it out of
// its list; the save on entering "   Ricambi   " keeps the form on it, and the part scanned there
// lands on it, its stock moved, while the ticket beside it stays untouched.
TEST_F(Dettaglio, ATicketLeavingItsListKeepsTheFormAndTheScannedPart)
{
    const QDate oggi = QDate::currentDate();
    for (const bool consegnato : {false, true}) {
        SCOPED_TRACE(consegnato ? "delivered" : "open");
        conn().exec("delete from Assistenza_Ricambi");
        conn().exec("delete from Assistenza");
        const QDate consegna = consegnato ? oggi.addDays(-5) : QDate();
        const qint64 primo = ticket("Trapano", "T1", 1, oggi.addDays(-10), consegna);
        const qint64 secondo = ticket("Flex", "F1", 2, oggi.addDays(-8), consegnato ? oggi.addDays(-4) : QDate());
        conn().exec("update Assistenza set ValoreUnitario = 50, ValoreTotale = 61");
        const double prima = giacenza(1);
        suDettaglio(primo, consegnato, [&](TfrmAssistenzaDettaglio& d) {
            if (consegnato) scrivi(d.DBEdit4, "");
            else clic(d.btnOggi);
            d.PageControl1->setCurrentIndex(1);
            ASSERT_TRUE(d.pnlRicambi->isVisible());
            EXPECT_EQ(d.query()->fieldByName("Id").asLargeInt(), primo);
            EXPECT_EQ(d.DBText2->text(), QString::number(primo));
            d.Edit1->setText("800001");
            QTest::keyClick(d.Edit1, Qt::Key_Return);
            EXPECT_EQ(d.query()->fieldByName("Id").asLargeInt(), primo);
            EXPECT_DOUBLE_EQ(d.query()->fieldByName("TotaleRicambi").asFloat(), campo(primo, "TotaleRicambi").toDouble());
            clic(d.speedButton("spdIndietro"));
        });
        EXPECT_EQ(campo(primo, "DataConsegnaCliente").isNull(), consegnato);
        EXPECT_EQ(valore("select count(*) from Assistenza_Ricambi where Assistenza_ID = ?", {primo}).toInt(), 1);
        EXPECT_EQ(valore("select count(*) from Assistenza_Ricambi where Assistenza_ID = ?", {secondo}).toInt(), 0);
        EXPECT_GT(campo(primo, "TotaleRicambi").toDouble(), 0);
        EXPECT_DOUBLE_EQ(campo(secondo, "TotaleRicambi").toDouble(), 0);
        EXPECT_EQ(campo(secondo, "Articolo").toString(), "Flex");
        EXPECT_DOUBLE_EQ(giacenza(1), prima - 1);
    }
}

// Another workstation adds a spare part to the same ticket just as this form would write the ticket
// back: the stored total stays the sum of every stored row, and the form shows what is stored.
TEST_F(Dettaglio, TheSparePartTotalIsNeverWrittenBackFromAnEarlierRead)
{
    const qint64 id = ticket("Trapano", "T", 1, QDate::currentDate());
    bv::Connection altra;
    altra.open(db.path());
    suDettaglio(id, false, [&](TfrmAssistenzaDettaglio& d) {
        d.PageControl1->setCurrentIndex(1);
        bool aggiunta = false;
        const auto mentre = QObject::connect(d.query(), &bv::Dataset::updateRecord, [&] {
            if (aggiunta) return;
            aggiunta = true;
            ASSERT_GT(AggiungiRigaPerBarre(altra, ricambiAssistenza(), id, "00000042"), 0);
        });
        d.Edit1->setText("800001");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        QObject::disconnect(mentre);
        EXPECT_NEAR(campo(id, "TotaleRicambi").toDouble(), TotaleRicambi(conn(), id), 1e-9);

        // A part added elsewhere while this form shows the ticket: the next scan shows every part's total.
        ASSERT_GT(AggiungiRigaPerBarre(altra, ricambiAssistenza(), id, "00000042"), 0);
        d.Edit1->setText("800001");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        EXPECT_NEAR(campo(id, "TotaleRicambi").toDouble(), TotaleRicambi(conn(), id), 1e-9);
        EXPECT_DOUBLE_EQ(d.query()->fieldByName("TotaleRicambi").asFloat(), campo(id, "TotaleRicambi").toDouble());
        EXPECT_EQ(righe()->recordCount(), int(valore("select count(*) from Assistenza_Ricambi").toInt()));
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_NEAR(campo(id, "TotaleRicambi").toDouble(), TotaleRicambi(conn(), id), 1e-9);
}

// The prints: the menu's lists whatever the lists show, the ticket's request and card of the form's
// query, each after storing what is on screen.
TEST_F(Dettaglio, PrintsOfTheMenuAndOfTheTicket)
{
    RecordingLauncher launcher;
    const auto report = [&] { return valore("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString(); };
    const auto query = [&] { return valore("select Query from TempStampa where NomeComputer = 'PROVA'").toString(); };
    TfrmStampaAssistenza& menu = istanza(frmStampaAssistenza);
    for (const auto& [pulsante, nome] : {std::pair{menu.BitBtn1, "AssistenzaConsegnati.rpt"},
                                         std::pair{menu.BitBtn2, "AssistenzaDaConsegnare.rpt"},
                                         std::pair{menu.BitBtn3, "AssistenzaRicambi.rpt"}}) {
        clic(pulsante);
        EXPECT_TRUE(report().endsWith(nome)) << report().toStdString();
    }
    const QDate ieri = QDate::currentDate().addDays(-1);
    const qint64 aperto = ticket("Trapano", "T", 1, ieri);
    const qint64 consegnato = ticket("Flex", "F", 1, ieri, ieri);
    suDettaglio(aperto, false, [&](TfrmAssistenzaDettaglio& d) {
        scrivi(d.DBEdit1, "Non parte");
        clic(d.speedButton("SpeedButton8"));
        EXPECT_TRUE(report().endsWith("AssistenzaRichiestaRiparazione.rpt"));
        EXPECT_TRUE(query().contains(QStringLiteral("Assistenza.ID = %1").arg(aperto))) << query().toStdString();
        EXPECT_EQ(campo(aperto, "Guasto").toString(), "Non parte");
        clic(d.speedButton("SpeedButton1"));
        EXPECT_TRUE(report().endsWith("AssistenzaDaConsegnareScheda.rpt"));
        clic(d.speedButton("spdIndietro"));
    });
    suDettaglio(consegnato, true, [&](TfrmAssistenzaDettaglio& d) {
        EXPECT_EQ(d.speedButton("SpeedButton8"), nullptr);
        clic(d.speedButton("SpeedButton1"));
        EXPECT_TRUE(report().endsWith("AssistenzaConsegnatiScheda.rpt"));
        EXPECT_TRUE(query().contains(QStringLiteral("Assistenza.ID = %1").arg(consegnato))) << query().toStdString();
        clic(d.speedButton("spdIndietro"));
    });
    EXPECT_EQ(launcher.calls().size(), 6u);
}

// A ticket deleted at another workstation while its form is open: a part scanned on "Ricambi" adds
// nothing and moves no stock; the form says the ticket is gone and closes.
TEST_F(Dettaglio, AScanOnATicketDeletedAtAnotherWorkstationAddsNothingAndClosesTheForm)
{
    const qint64 id = ticket("Trapano", "T", 1, QDate::currentDate());
    ticket("Flex", "F", 2, QDate::currentDate());
    suDettaglio(id, false, [&](TfrmAssistenzaDettaglio& d) {
        d.PageControl1->setCurrentIndex(1);
        ASSERT_TRUE(d.pnlRicambi->isVisible());
        QProcess altra;
        altra.start(QStringLiteral(BV_ELIMINA_HELPER), {db.path(), QStringLiteral("Assistenza"), QString::number(id)});
        ASSERT_TRUE(altra.waitForFinished(30000));
        ASSERT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
        dialogs.expectMessage("Attenzione la scheda non è più in archivio: è stata eliminata da un'altra postazione");
        d.Edit1->setText("800001");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(valore("select count(*) from Assistenza_Ricambi").toInt(), 0);
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_EQ(valore("select Articolo from Assistenza").toString(), "Flex");
}

// "oggi" delivers an open ticket: once its form closes, the open tickets' list reads again and
// shows it no more; the ticket beside it stays.
TEST_F(Dettaglio, ATicketDeliveredByOggiLeavesTheOpenListWhenItsFormCloses)
{
    const qint64 primo = ticket("Trapano", "T1", 1, QDate::currentDate().addDays(-3));
    const qint64 secondo = ticket("Flex", "F1", 2, QDate::currentDate().addDays(-2));
    conn().exec("update Assistenza set ValoreUnitario = 50, ValoreTotale = 61");
    dialogs.expectModal([&](QDialog& lista) {
        auto& l = static_cast<TfrmAssistenzaElenco&>(lista);
        EXPECT_TRUE(l.query()->locate("Id", primo));
        dialogs.expectModal([](QDialog& d) {
            auto& f = static_cast<TfrmAssistenzaDettaglio&>(d);
            clic(f.btnOggi);
            clic(f.speedButton("spdIndietro"));
            EXPECT_FALSE(f.isVisible());
            return int(QDialog::Accepted);
        });
        clic(l.speedButton("spdAvanti"));
        EXPECT_EQ(l.query()->rowOfKey(primo), -1);
        EXPECT_GE(l.query()->rowOfKey(secondo), 0);
        return int(QDialog::Accepted);
    });
    clic(istanza(frmAssistenza).BitBtn2);
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(campo(primo, "DataConsegnaCliente").isNull());
}

}  // namespace
