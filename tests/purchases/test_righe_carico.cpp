/*
 * Exercises the rows of purchase invoices and supplier credit notes through the form, checking
 * what each action does to stock, materials and totals. A test opens a document from its list and
 * acts inside the modal form, where further questions, pickers and editors are answered by a
 * script queued before the click that needs them. An invoice row raises the article's stock and a
 * credit note row lowers it. Results are mostly read from the database, so they show what was
 * stored and not just what the form displays.
 */
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmModificaRigheAcquisto.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Invoice 50 of supplier 7, empty; an article with a bill of materials.
class RigheCarico : public DataModuleTest {
protected:
    // Article 1 is the yardstick for most figures: 10 less 10 % and 5 % is 8.55 net. Each piece is
    // tied to 2 units of material 1, so one row moves both stocks.
    void SetUp() override
    {
        conn().execScript(
            "insert into Iva (Id, Descrizione, Iva) values (90, 'Iva 22', 22);"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Fornitore_ID, Fornitore_ValoreUnitario,"
            " Fornitore_Iva_id, Fornitore_AliquotaIva, Fornitore_Sconto1, Fornitore_Sconto2, annullato)"
            " values (1, 'A1', 'Bullone', '800123', 10, 7, 10, 90, 22, 10, 5, 0);"
            "insert into Materiali (Id, Giacenza) values (1, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 2);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore) values (50, 1, 0, 4, '123', '2024-03-05 00:00:00', '2024-03-06 00:00:00', 7, 'Bianchi');"
            "update opzioni set AliquotaIva = 22, Iva_Id = 90, Spese_di_Trasporto = 12.2;");
        // The inserts bypass the datasets, so the queries are reopened before the list looks for
        // the invoice.
        riapriQuery(*dm);
    }
    // Opens invoice 50 from the list and runs the given action while the form is up. The action
    // returns nothing, which lets a test use fatal ASSERT checks inside it; such a failure leaves
    // the action, not the whole test.
    void apri(std::function<void(TfrmCarico&)> azione)
    {
        TfrmGrigliaCarico& lista = istanza(frmGrigliaCarico);
        ASSERT_TRUE(lista.query()->locate("ID", 50));
        // Queued before the click, because the click does not return until the form has closed.
        // The action is captured by value, so the queued callback owns its copy.
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(static_cast<TfrmCarico&>(form));
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }
    // These three read the database and not the form's datasets, so a change shown on screen but
    // never stored would be caught. A null reads as 0.
    double giacenza() { return conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(); }
    double materiale() { return conn().scalar("select Giacenza from Materiali where Id = 1").toDouble(); }
    double totale() { return conn().scalar("select TotFattura from fattura where ID = 50").toDouble(); }

    ScriptedDialogs dialogs;
};

// Follows the two stocks and the total through adding, refusing, cancelling and deleting. After
// the last deletion the stocks must be back at 10 and 100, so each deletion has to undo exactly
// what its row did.
TEST_F(RigheCarico, ScanCodeChargeAndDeleteOnTheRowsPage)
{
    apri([&](TfrmCarico& f) {
        f.txtCodiceBarre->setText("800123");
        // The handler is called directly instead of through a key event. It must empty the field,
        // ready for the next scan.
        f.txtCodiceBarreKeyPress();
        EXPECT_TRUE(f.txtCodiceBarre->text().isEmpty());
        f.Edit1->setText("A1");
        f.Edit1KeyPress();
        EXPECT_EQ(f.righe()->recordCount(), 2);
        // Two rows of one piece: the article goes from 10 to 12, and the material from 100 to 104
        // at 2 units per piece.
        EXPECT_DOUBLE_EQ(giacenza(), 12);
        EXPECT_DOUBLE_EQ(materiale(), 104);
        // Twice 8.55 is 17.10, tax at 22 % is 3.76, so 20.86.
        EXPECT_DOUBLE_EQ(totale(), 20.86);  // two rows of 10 less 10 % and 5 %, plus 22 %

        dialogs.expectMessage("Attenzione il codice a barre non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?",
                              bv::mbNo);
        f.txtCodiceBarre->setText("nessuno");
        f.txtCodiceBarreKeyPress();
        EXPECT_EQ(f.righe()->recordCount(), 2);
        // With "No" neither a row nor an article comes into being.
        EXPECT_EQ(conn().scalar("select count(*) from prezziar").toInt(), 1);

        // The charge row opens its editor, which withdraws it on "Annulla".
        dialogs.expectModal([&](QDialog& e) {
            // Queued from inside the editor because the question appears there, while the editor's
            // own dialog is still running.
            dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
            static_cast<TfrmModificaRigheAcquisto&>(e).spdAnnullaClick();
            return int(QDialog::Rejected);
        });
        f.SpeedButton18Click();
        EXPECT_EQ(f.righe()->recordCount(), 2);
        // The cancelled charge leaves no trace in the total, although its row was on the invoice
        // while the editor was open.
        EXPECT_DOUBLE_EQ(totale(), 20.86);

        dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbNo);
        f.spdEliminaDettClick();
        EXPECT_EQ(f.righe()->recordCount(), 2);
        // One question per row: each deletion needs its own scripted answer.
        for (int i = 0; i < 2; ++i) {
            dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbYes);
            f.spdEliminaDettClick();
        }
        EXPECT_TRUE(f.righe()->isEmpty());
        EXPECT_DOUBLE_EQ(giacenza(), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
        EXPECT_DOUBLE_EQ(totale(), 0);
        // Clears the form's mark for changes still to be saved, so the action ends with nothing
        // pending.
        f.RecordModificato = 0;
    });
}

// Yes to the question: the article takes the code and the invoice's supplier, its card opens,
// then it is on the invoice with its stock raised.
TEST_F(RigheCarico, AnUnknownCodeCreatesTheArticleOnTheInvoice)
{
    // The barcode field and the code field share one path, so each case names the column where the
    // typed text must end up, the question asked and how the text is entered.
    const struct {
        const char* colonna;
        const char* domanda;
        std::function<void(TfrmCarico&)> invio;
    } casi[] = {
        {"Barre", "Attenzione il codice a barre non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?",
         [](TfrmCarico& f) {
             f.txtCodiceBarre->setText("999000");
             f.txtCodiceBarreKeyPress();
         }},
        {"Codice", "Attenzione il codice articolo non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?",
         [](TfrmCarico& f) {
             f.Edit1->setText("999000");
             f.Edit1KeyPress();
         }},
    };
    for (const auto& c : casi) {
        apri([&](TfrmCarico& f) {
            // The order of the queue is the order of events: first the question, then the card of
            // the new article.
            dialogs.expectMessage(c.domanda, bv::mbYes);
            // Set by the callback, so a card that never opened is reported on its own and not only
            // through later figures.
            bool scheda = false;
            dialogs.expectModal([&](QDialog&) {
                scheda = true;
                return int(QDialog::Accepted);
            });
            c.invio(f);
            EXPECT_TRUE(scheda) << c.colonna;
            // A column name cannot be a bound parameter, so it is put into the text. It comes from
            // the fixed table above.
            const QSqlRecord nuovo = conn().firstRow(QStringLiteral("select Id, Fornitore_ID, Fornitore, Giacenza from prezziar"
                                                                    " where %1 = '999000'").arg(QLatin1String(c.colonna)));
            ASSERT_FALSE(nuovo.isEmpty()) << c.colonna;
            EXPECT_EQ(nuovo.value(1).toInt(), 7);
            EXPECT_EQ(nuovo.value(2).toString(), "Bianchi");
            // The new article starts from nothing, and the one piece on the invoice brings it to
            // 1.
            EXPECT_DOUBLE_EQ(nuovo.value(3).toDouble(), 1);
            ASSERT_EQ(f.righe()->recordCount(), 1);
            EXPECT_EQ(f.righe()->fieldByName("Articolo_ID").asLargeInt(), nuovo.value(0).toLongLong());
            f.RecordModificato = 0;
        });
        // Both cases type the same text and expect exactly one row, so the row and the article of
        // the first case have to go before the second opens the form.
        conn().exec("delete from Movimenti");
        conn().exec("delete from prezziar where Id <> 1");
        riapriQuery(*dm);
    }
}

}  // namespace

namespace {

// The buttons beside the rows open the row's article and a new one; the instalment delete asks
// and takes the instalment with its cash-book entry, leaving the others and the totals.
TEST_F(RigheCarico, ArticleButtonsAndTheInstalmentDeleteDoTheirWork)
{
    // Two instalments of 50, each with a cash-book entry pointing at it, so a deletion can be seen
    // to take the matching entry and spare the other.
    conn().execScript(
        "update opzioni set DuplicaFatturazioneInPrimaNota = 1;"
        "update fattura set TotFattura = 100 where ID = 50;"
        "insert into FatturaScadenze (Id, Fattura_ID, Tipo, Numero, DataScadenza, Importo) values"
        " (1, 50, 'C', 1, '2024-04-05 00:00:00', 50), (2, 50, 'C', 2, '2024-05-05 00:00:00', 50);"
        "insert into finanzia (Tipo, Fattura_ID, FatturaScadenze_Id) values ('C', 50, 1), ('C', 50, 2);");
    riapriQuery(*dm);
    apri([&](TfrmCarico& f) {
        f.PageControl1->setCurrentIndex(1);
        f.txtCodiceBarre->setText("800123");
        f.txtCodiceBarreKeyPress();
        // Clicks a button and tells which article was current when the dialog opened. The pointer
        // starts as null, so a click that opens nothing fails the comparison with the article
        // card.
        const auto apre = [&](QToolButton* b) {
            QDialog* aperto = nullptr;
            int articolo = 0;
            dialogs.expectModal([&](QDialog& d) {
                aperto = &d;
                articolo = form_DB->Table1->fieldByName("Id").asInteger();
                return int(QDialog::Rejected);
            });
            // Qt ignores mouse clicks on a disabled button, so this check tells that case from a
            // button that does nothing.
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(aperto, static_cast<QDialog*>(Form3)) << b->objectName().toStdString();
            return articolo;
        };
        EXPECT_EQ(apre(f.SpeedButton6), 1);
        // Counted just before the click. The card is then rejected and the article is still there,
        // so it is stored before the card opens.
        const int prima = conn().scalar("select count(*) from prezziar").toInt();
        EXPECT_NE(apre(f.SpeedButton7), 1);  // the new article
        EXPECT_EQ(conn().scalar("select count(*) from prezziar").toInt(), prima + 1);

        f.PageControl1->setCurrentIndex(0);
        auto* elimina = f.findChild<QToolButton*>("spdEliminaPiccolo");
        // A fatal check, because the button is used through its pointer below and findChild gives
        // null when the name is not found.
        ASSERT_TRUE(elimina && elimina->isEnabled());
        // Read here and not assumed to be the seeded 100, because the scanned row has been added
        // since then.
        const double totale = conn().scalar("select TotFattura from fattura where ID = 50").toDouble();
        // The deletion acts on the current instalment, so the first one is made current before
        // clicking.
        ASSERT_TRUE(form_DB->TableFatturaScadenze->locate("Id", 1));
        dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbNo);
        QTest::mouseClick(elimina, Qt::LeftButton);
        EXPECT_EQ(conn().scalar("select count(*) from FatturaScadenze where Fattura_ID = 50").toInt(), 2);
        dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbYes);
        QTest::mouseClick(elimina, Qt::LeftButton);
        // The surviving ids are listed and not just counted, so removing the wrong instalment
        // would show.
        EXPECT_EQ(conn().scalar("select group_concat(Id) from FatturaScadenze where Fattura_ID = 50").toString(), "2");
        EXPECT_EQ(conn().scalar("select group_concat(FatturaScadenze_Id) from finanzia").toString(), "2");
        // The grid's dataset has to follow the deletion without the test reopening it.
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 1);
        EXPECT_DOUBLE_EQ(conn().scalar("select TotFattura from fattura where ID = 50").toDouble(), totale);
        f.RecordModificato = 0;
    });
}

}  // namespace

namespace {

// "Aggiungi" on the purchase invoice: under CaricoFiltraFornitore only the invoice supplier's
// articles, withdrawn ones too, and for a supplier with none the message in place of the picker;
// without the option the whole archive.
TEST_F(RigheCarico, TheInvoicesPickerOffersTheSuppliersArticlesOrSaysThereAreNone)
{
    // Supplier 8 has one article and supplier 9 has none. Article 3 is a withdrawn one of the
    // invoice's supplier, which tells a filter by supplier from the usual filter on withdrawn
    // articles.
    conn().execScript(
        "insert into Fornitor (Id, Fornitore, Annullato) values (8, 'Rossi', 0), (9, 'Neri', 0);"
        "insert into prezziar (Id, Codice, Descrizione, Giacenza, Fornitore_ID, annullato) values"
        " (2, 'B2', 'Dado', 0, 8, 0), (3, 'A3', 'Rondella', 0, 7, 1);");
    riapriQuery(*dm);
    // With the option on, supplier 7 offers 1 and 3 but not 2, which belongs to supplier 8.
    // Supplier 9 gets the message with the option on and the whole archive with it off.
    const struct {
        bool opzione;
        int fornitore;
        QList<int> offerti;  // empty: the message, no picker
    } casi[] = {{true, 7, {1, 3}}, {true, 9, {}}, {false, 9, {1, 2, 3}}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.fornitore) + (c.opzione ? " filtra" : ""));
        conn().exec("update opzioni set CaricoFiltraFornitore = ?", {c.opzione});
        conn().exec("update fattura set Fornitore_ID = ? where ID = 50", {c.fornitore});
        riapriQuery(*dm);
        apri([&](TfrmCarico& f) {
            f.PageControl1->setCurrentIndex(1);
            // Rows stay on the invoice from one case to the next, so the check is on the increase
            // and not on a fixed count.
            const int righe = f.righe()->recordCount();
            if (c.offerti.isEmpty()) {
                dialogs.expectMessage("Attenzione non ci sono articoli per il Fornitore Selezionato");
            } else {
                dialogs.expectModal([&](QDialog&) {
                    bv::Dataset* articoli = form_DB->Table1;
                    QList<int> offerti;
                    int scelta = -1;
                    for (int r = 0; r < articoli->recordCount(); ++r) {
                        offerti << articoli->valueAt(r, articoli->fieldIndex("Id")).toInt();
                        // The last id expected is the one to pick. In both cases with a picker
                        // that is the withdrawn article 3, which therefore ends with a stock of 2.
                        if (offerti.last() == c.offerti.last()) scelta = r;
                    }
                    // The picker has its own sort order, while the expected ids are ascending.
                    std::sort(offerti.begin(), offerti.end());
                    EXPECT_EQ(offerti, c.offerti);
                    Form2->DBGrid1->selectRow(scelta);
                    QTest::mouseClick(Form2->speedButton("spdAvanti"), Qt::LeftButton);
                    return int(QDialog::Accepted);
                });
            }
            QTest::mouseClick(f.spdInserisciDett, Qt::LeftButton);
            EXPECT_EQ(f.righe()->recordCount(), righe + (c.offerti.isEmpty() ? 0 : 1));
            if (!c.offerti.isEmpty())
                EXPECT_EQ(f.righe()->fieldByName("Articolo_ID").asInteger(), c.offerti.last());
            // The article dataset is shared with other forms, so its usual filter has to be back
            // after the picker and also after the message.
            EXPECT_EQ(form_DB->Table1->filter(), "annullato = 0");
            f.RecordModificato = 0;
        });
    }
    // The withdrawn article taken in stock like any other.
    EXPECT_DOUBLE_EQ(conn().scalar("select Giacenza from prezziar where Id = 3").toDouble(), 2);
}

// "Aggiungi" on the supplier credit note opens the row editor on the row just added, marked to be
// saved, without "Annulla"; a picker left without a choice opens nothing.
TEST_F(RigheCarico, TheCreditNotesAggiungiOpensTheRowEditorOnTheRowAdded)
{
    // FattNota 1 makes this document a credit note. It is opened from the credit notes' list but
    // edited in the same form class as an invoice.
    conn().exec("insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
                " Fornitore_ID, Fornitore) values (60, 1, 1, 1, 'NC1', '2024-03-07 00:00:00', '2024-03-07 00:00:00', 7, 'Bianchi')");
    riapriQuery(*dm);
    TfrmGrigliaNoteCreditoFornitori& lista = istanza(frmGrigliaNoteCreditoFornitori);
    ASSERT_TRUE(lista.query()->locate("ID", 60));
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        auto& f = static_cast<TfrmCarico&>(form);
        f.PageControl1->setCurrentIndex(1);
        // Queues the picker's answer: leave without a choice, or select article 1 and confirm. It
        // only prepares the script, so it must come before the click on "Aggiungi".
        const auto picker = [&](bool sceglie) {
            dialogs.expectModal([sceglie](QDialog&) {
                if (!sceglie) {
                    QTest::mouseClick(Form2->speedButton("spdIndietro"), Qt::LeftButton);
                    return int(QDialog::Rejected);
                }
                bv::Dataset* articoli = form_DB->Table1;
                for (int r = 0; r < articoli->recordCount(); ++r)
                    if (articoli->valueAt(r, articoli->fieldIndex("Id")).toInt() == 1) Form2->DBGrid1->selectRow(r);
                QTest::mouseClick(Form2->speedButton("spdAvanti"), Qt::LeftButton);
                return int(QDialog::Accepted);
            });
        };
        picker(false);
        QTest::mouseClick(f.spdInserisciDett, Qt::LeftButton);  // no editor is scripted
        EXPECT_TRUE(f.righe()->isEmpty());

        // Two dialogs follow from one click, and they are queued in the order they appear: the
        // picker, then the row editor.
        picker(true);
        dialogs.expectModal([&](QDialog& d) {
            auto& e = static_cast<TfrmModificaRigheAcquisto&>(d);
            // Compares addresses, because the editor for credit notes is another object of the
            // class used for invoices and the cast alone would accept either.
            EXPECT_EQ(&d, static_cast<QDialog*>(frmModificaNotaCreditoFornitoreRighe));
            EXPECT_EQ(e.RecordModificato, 1);
            EXPECT_FALSE(e.isSpeedButtonVisible("spdAnnulla"));
            EXPECT_EQ(f.righe()->fieldByName("Articolo_ID").asInteger(), 1);
            // The row is already stored with one piece when the editor opens, so the stock is down
            // from 10 to 9 before anything is typed.
            EXPECT_DOUBLE_EQ(giacenza(), 9);
            QApplication::setActiveWindow(&d);
            e.DBEdit2->setFocus();
            e.DBEdit2->selectAll();
            QTest::keyClicks(e.DBEdit2, "3");
            QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.spdInserisciDett, Qt::LeftButton);
        EXPECT_EQ(f.righe()->recordCount(), 1);
        f.RecordModificato = 0;
        return int(QDialog::Accepted);
    });
    // Everything above was only queued; this click opens the credit note and runs it.
    lista.spdAvantiClick();
    EXPECT_DOUBLE_EQ(conn().scalar("select Um from NotaCreditoCaricoRighe where NotaCredito_ID = 60").toDouble(), 3);
    // Three pieces returned from 10 leave 7. The save replaces the first piece's effect instead of
    // adding to it, which would have left 6.
    EXPECT_DOUBLE_EQ(giacenza(), 7);
}

// An article with no purchase rate, read by barcode into an invoice and a supplier credit note:
// at the standard rate and its record where the options have one; with the shipped options (none)
// the row's editor asks for the rate and stores the one chosen. A row left without one (as an
// import leaves it) is named on leaving the document, and "Sì" goes back to it.
TEST_F(RigheCarico, AScannedArticleWithoutAPurchaseRateTakesOneOrIsAskedFor)
{
    conn().execScript(
        "insert into prezziar (Id, Codice, Descrizione, Barre, Fornitore_ValoreUnitario, annullato)"
        " values (2, 'A2', 'Rondella', '800999', 0.6, 0);"
        "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
        " Fornitore) values (60, 1, 1, 1, 'NC1', '2024-03-07 00:00:00', '2024-03-07 00:00:00', 7, 'Bianchi');");
    // Each kind of document is tried with and without a standard rate. The table of its rows is
    // named too, since invoices and credit notes keep their rows apart.
    const struct {
        qint64 documento;
        bool standard;
        const char* righe;
    } casi[] = {{50, true, "Movimenti"}, {50, false, "Movimenti"}, {60, true, "NotaCreditoCaricoRighe"},
                {60, false, "NotaCreditoCaricoRighe"}};
    for (const auto& k : casi) {
        // Labels a failure with the document and the option: 501 is invoice 50 with a standard
        // rate, 600 is credit note 60 without.
        SCOPED_TRACE(k.documento * 10 + k.standard);
        conn().exec(k.standard ? "update opzioni set AliquotaIva = 22, Iva_Id = 90" : "update opzioni set AliquotaIva = null, Iva_Id = null");
        // Emptied before each case, because the checks expect a single row and later read the
        // table without a condition.
        conn().exec(QStringLiteral("delete from %1").arg(QLatin1String(k.righe)));
        riapriQuery(*dm);
        TfrmGrigliaCarico* lista = k.documento == 50 ? &istanza(frmGrigliaCarico) : &istanza(frmGrigliaNoteCreditoFornitori);
        ASSERT_TRUE(lista->query()->locate("ID", k.documento));
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            auto& f = static_cast<TfrmCarico&>(form);
            f.PageControl1->setCurrentIndex(1);
            // The editor is scripted only where no standard rate exists. With one, the scan must
            // add the row without opening a dialog.
            if (!k.standard)
                dialogs.expectModal([&](QDialog& d) {
                    QApplication::setActiveWindow(&d);
                    auto& e = static_cast<TfrmModificaRigheAcquisto&>(d);
                    // The first attempt to leave is refused while the rate is missing, and the
                    // editor stays open for the choice.
                    dialogs.expectMessage("Attenzione manca l'Aliquota Iva");
                    QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
                    EXPECT_TRUE(d.isVisible());
                    e.DBLookupComboBox1->setCurrentIndex(e.DBLookupComboBox1->findText("Iva 22"));
                    // A Qt combo box emits this signal when a user picks an entry, not when the
                    // index is set in code, so the test emits it for the editor to take over the
                    // rate.
                    Q_EMIT e.DBLookupComboBox1->activated(e.DBLookupComboBox1->currentIndex());
                    QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
                    EXPECT_FALSE(d.isVisible());
                    return int(QDialog::Accepted);
                });
            f.txtCodiceBarre->setFocus();
            QTest::keyClicks(f.txtCodiceBarre, "800999");
            QTest::keyClick(f.txtCodiceBarre, Qt::Key_Return);
            EXPECT_EQ(f.righe()->recordCount(), 1);
            // No message is queued here: once the row has its rate, the document closes without a
            // question.
            QTest::mouseClick(f.speedButton("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        lista->spdAvantiClick();
        const QSqlRecord r = conn().firstRow(QStringLiteral("select AliquotaIva, Iva_ID from %1").arg(QLatin1String(k.righe)));
        EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 22);
        EXPECT_EQ(r.value(1).toInt(), 90);
        // Tax on 0.60 at 22 % is 0.132, stored as 0.13. It is the same whether the rate came from
        // the options or from the editor.
        EXPECT_DOUBLE_EQ(conn().scalar("select TotImposta from fattura where ID = ?", {k.documento}).toDouble(), 0.13);
    }

    // Written straight into the table without a rate, as row 2. The row scanned in the second case
    // is still on the invoice with its rate, so the question names this one.
    conn().exec("insert into Movimenti (Fattura_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario)"
                " values (50, 2, 'D', 'Importata', 1, 5)");
    apri([&](TfrmCarico& f) {
        const char* domanda = "Attenzione manca l'Aliquota Iva: riga 2 «Importata».";
        dialogs.expectMessage(domanda, bv::mbYes);
        QTest::mouseClick(f.speedButton("spdIndietro"), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // The action never changes page itself, so the rows page comes from the form taking the
        // user back to the row.
        EXPECT_EQ(f.PageControl1->currentIndex(), 1);
        // The row still has no rate, so the same question returns. "No" lets the document close as
        // it is.
        dialogs.expectMessage(domanda, bv::mbNo);
        QTest::mouseClick(f.speedButton("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
}

}  // namespace
