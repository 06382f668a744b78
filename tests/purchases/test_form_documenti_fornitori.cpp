/*
 * Drives the supplier document forms through their own widgets and then checks the database as
 * well as what the forms show. A test queues the dialogs it expects, clicks a button on a list
 * form, and the queued handler runs inside the modal form that the click opens. Handlers nest,
 * because a document form opens row editors, pickers and questions of its own, so an expectation
 * has to be queued before the action that raises it. Stock in `prezziar.Giacenza` is the figure
 * most checks come back to: transport documents raise it, returns lower it, and refused or
 * withdrawn changes must leave it where it was.
 */
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/TfrmDocumentiFornitori.h"
#include "purchases/TfrmModificaRigheFornitori.h"
#include "purchases/TfrmOrdini.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QSqlRecord>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Suppliers 7 Alfa and 8 Gamma; article 1 Vite (barcode 123, stock 10) of Alfa at 10 less 10 %
// and 5 % at 22 %. Current transport documents: Alfa's progressive 9, Gamma's 4.
class FormDocumentiFornitori : public DataModuleTest {
protected:
    void SetUp() override
    {
        // PrezzoFornitore agrees with the other columns: 10 less 10 % is 9, less 5 % is 8.55, plus
        // 22 % is 10.431, stored as 10.43. The returns test relies on the 8.55.
        conn().execScript(
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Alfa', 0), (8, 'Gamma', 0);"
            "insert into Iva (ID, Descrizione, Iva) values (91, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, annullato, Fornitore_ID, Giacenza,"
            " Fornitore_ValoreUnitario, Fornitore_Sconto1, Fornitore_Sconto2, Fornitore_Iva_id, Fornitore_AliquotaIva,"
            " PrezzoFornitore) values (1, 'V1', 'Vite', '123', 0, 7, 10, 10, 10, 5, 91, 22, 10.43);"
            "insert into DdtFornitori (Id, Progressivo, Numero, Data, DataRegistrazione, Fornitore_ID, Fornitore, Storico) values"
            " (1, 9, 'A9', '2026-02-01 00:00:00', '2026-02-01 00:00:00', 7, 'Alfa', 0),"
            " (2, 4, 'G4', '2026-02-02 00:00:00', '2026-02-02 00:00:00', 8, 'Gamma', 0);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 91;");
        // The script writes straight to the tables, so the data module's queries are reopened to
        // read the new rows and options.
        riapriQuery(*dm);
    }
    double numero(const char* sql, const QVariantList& p = {}) { return conn().scalar(QString::fromLatin1(sql), p).toDouble(); }
    // Types as a user or a barcode reader would, key by key with a closing Return, so that the
    // field's own handlers run and not just a change of text.
    static void scrivi(QLineEdit* campo, const char* testo)
    {
        QTest::keyClicks(campo, QString::fromUtf8(testo));
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // Picks a supplier in the lookup called `nome`, which has to exist on the form because the
    // search result is used unchecked. The signal is emitted by hand so that whatever listens for
    // a user's choice reacts to it.
    static void sceltaFornitore(QWidget& f, const char* nome, int id)
    {
        auto* l = f.findChild<bv::DBLookupComboBox*>(QString::fromLatin1(nome));
        l->setKeyValue(id);
        emit l->keyValueChanged(id);
    }

    // Holds the expected messages and modal handlers. A handler's return value stands for the
    // result of the dialog it was run in.
    ScriptedDialogs dialogs;
};

// From a list filtered on Gamma, "Aggiungi" numbers over every document; the header's checks hold
// the rows back; rows by barcode raise the stock, an unknown code offers a new article; the row
// editor moves the stock by the change; "Annulla" withdraws the document and its stock.
TEST_F(FormDocumentiFornitori, ATransportDocumentReceivesGoodsRowByRow)
{
    TfrmGrigliaDDTFornitori& lista = istanza(frmGrigliaDDTFornitori);
    sceltaFornitore(lista, "DBLookupComboBox1", 8);
    // Of the two transport documents in the fixture only Gamma's is left in the list, which makes
    // the numbering check below meaningful.
    EXPECT_EQ(form_DB->TableDdtTestataFornitori->recordCount(), 1);
    dialogs.expectModal([this](QDialog& d) {
        // Qt gives keyboard focus only within the active window, so each handler activates its
        // dialog before it sets focus or types.
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<TfrmDDTFornitori&>(d);
        bv::Dataset* t = form_DB->TableDdtTestataFornitori;
        bv::Dataset* r = form_DB->TableDdtRigheFornitori;
        // The highest progressive in the table is Alfa's 9, so the new one is 10. Numbering from
        // the filtered list, which shows only Gamma's 4, would have given 5.
        EXPECT_EQ(t->fieldByName("Progressivo").asInteger(), 10);
        EXPECT_EQ(t->fieldByName("Numero").asString(), "10");
        EXPECT_TRUE(f.isSpeedButtonVisible("spdAnnulla"));

        auto* numeroFornitore = f.findChild<QLineEdit*>("DBEdit1");
        numeroFornitore->setFocus();
        numeroFornitore->selectAll();
        // The form proposes "10" as the number, so it has to be deleted before the check for a
        // missing number can fire.
        QTest::keyClick(numeroFornitore, Qt::Key_Delete);
        dialogs.expectMessage("Attenzione manca il numero del D.D.T.");
        f.PageControl1->setCurrentIndex(1);
        // A refused change of page puts the form back on the header, and the rows' group box stays
        // hidden.
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        EXPECT_TRUE(f.GroupBox1->isHidden());
        QTest::keyClicks(numeroFornitore, "BOL-77");
        // With the number filled in, the next check in line is the supplier, still unset on a new
        // document.
        dialogs.expectMessage("Attenzione manca il Fornitore della merce");
        f.PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(f.GroupBox1->isHidden());
        sceltaFornitore(f, "DBLookupComboBox1", 7);
        f.PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(f.GroupBox1->isHidden());
        // Moving on to the rows has saved the header: the number is read from the table here, not
        // from the form's dataset.
        EXPECT_EQ(conn().scalar("select Numero from DdtFornitori where Progressivo = 10").toString(), "BOL-77");

        // Scanning the same barcode twice adds two rows of one piece, not one row of two. Stock
        // goes 10 + 1 + 1 = 12.
        scrivi(f.campoBarre, "123");
        scrivi(f.campoBarre, "123");
        // An accepted code empties the field for the next scan; the invoiced document test shows
        // that a refused one stays.
        EXPECT_TRUE(f.campoBarre->text().isEmpty());
        EXPECT_EQ(r->recordCount(), 2);
        EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 12);
        // Answering "No" to the offer of a new article leaves the document with its two rows.
        dialogs.expectMessage("Attenzione il codice articolo non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?",
                              bv::mbNo);
        scrivi(f.campoCodice, "ZZ9");
        EXPECT_EQ(r->recordCount(), 2);

        // Quantity 1 to 4 in the row editor: three more pieces received.
        dialogs.expectModal([](QDialog& e) {
            auto& ed = static_cast<TfrmModificaDDTRigheFornitori&>(e);
            QApplication::setActiveWindow(&ed);
            ed.DBEdit2->setFocus();
            ed.DBEdit2->selectAll();
            QTest::keyClicks(ed.DBEdit2, "4");
            // Going back from the editor is what stores the typed quantity and closes the window.
            ed.findChild<QToolButton*>("spdIndietro")->click();
            EXPECT_FALSE(ed.isVisible());
            return int(QDialog::Accepted);
        });
        f.findChild<QToolButton*>("spdAvantiDett")->click();
        // Only the difference is moved: 12 + (4 - 1) = 15. Adding the whole new quantity would
        // give 16.
        EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 15);

        // Withdrawing the document takes back the stock of both rows, one at 4 pieces and one at
        // 1, so 15 returns to 10.
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.findChild<QToolButton*>("spdAnnulla")->click();
        return int(QDialog::Accepted);
    });
    // The click does not return until the handler above has finished, so the checks that follow
    // see the final state.
    lista.findChild<QToolButton*>("spdInserisci")->click();
    // The two documents of the fixture remain, and the new header has gone together with its rows.
    EXPECT_EQ(numero("select count(*) from DdtFornitori"), 2);
    EXPECT_EQ(numero("select count(*) from DDTRigheFornitori"), 0);
    EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 10);
}

// A return priced at the supplier's side: totals on the header as rows come and go; an unknown
// code is only a warning. Its delete from the list is refused once a credit note imported it.
TEST_F(FormDocumentiFornitori, AReturnIsPricedTotalledAndKeptWhileACreditNoteHoldsIt)
{
    TfrmGrigliaResi& lista = istanza(frmGrigliaResi);
    dialogs.expectModal([this](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<TfrmResiDettaglio&>(d);
        bv::Dataset* t = form_DB->TableResiTestata;
        // There are no returns in the fixture, so numbering starts at 1.
        EXPECT_EQ(t->fieldByName("Numero").asInteger(), 1);
        sceltaFornitore(f, "DBLookupComboBox1", 7);
        f.PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(f.GroupBox1->isHidden());
        scrivi(f.campoBarre, "123");
        scrivi(f.campoBarre, "123");
        // A return sends goods away, so two scans lower the stock from 10 to 8, the opposite of a
        // transport document.
        EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 8);
        // Two pieces at 8.55 make 17.10; 22 % of that is 3.762, rounded to 3.76; together 20.86.
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImponibile").asFloat(), 17.1);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImposta").asFloat(), 3.76);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotReso").asFloat(), 20.86);
        EXPECT_EQ(f.findChild<QLineEdit*>("DBEdit16")->text(), "2 PZ");
        dialogs.expectMessage("Attenzione il codice non risulta in archivio!!!");
        scrivi(f.campoCodice, "ZZ9");
        // Deleting a row gives its piece back to the stock, 8 + 1 = 9, and the header falls to the
        // 8.55 of the row that is left.
        f.findChild<QToolButton*>("spdEliminaDett")->click();
        EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 9);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImponibile").asFloat(), 8.55);
        EXPECT_EQ(f.findChild<QLineEdit*>("DBEdit16")->text(), "1 PZ");
        f.findChild<QToolButton*>("spdIndietro")->click();
        return int(QDialog::Accepted);
    });
    lista.findChild<QToolButton*>("spdInserisci")->click();
    // No filter is needed, since the return just entered is the only one in the table.
    const qint64 reso = conn().scalar("select Id from ResiTestata").toLongLong();
    ASSERT_GT(reso, 0);

    // Invoice 51 has FattNota set to 1, which makes it a credit note. The link row in the next
    // statement is what ties the return to it.
    conn().exec("insert into fattura (Id, Carico, FattNota, NumeroCarico, Data, Fornitore_ID) values (51, 1, 1, 'NC-3', '2026-03-06 00:00:00', 7)");
    conn().exec("insert into NotaCreditoFornitoriResiRighe (Fattura_ID, Reso_Id) values (51, ?)", {reso});
    // The delete button works on the list's current row, so the cursor is put on the return first.
    ASSERT_TRUE(form_DB->TableResiTestata->locate("Id", reso));
    // Two messages come in turn: the confirmation, then the refusal naming the credit note, with
    // 2026-03-06 written as 06/03/2026.
    dialogs.expectMessage("Sei sicuro di voler eliminare il Reso??", bv::mbYes);
    dialogs.expectMessage("n° NC-3 del 06/03/2026");
    lista.findChild<QToolButton*>("spdElimina")->click();
    EXPECT_EQ(numero("select count(*) from ResiRighe where Reso_ID = ?", {reso}), 1);
    EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 9);

    // Once the link is gone the same click succeeds. The remaining piece comes back too, 9 + 1 =
    // 10.
    conn().exec("delete from NotaCreditoFornitoriResiRighe");
    dialogs.expectMessage("Sei sicuro di voler eliminare il Reso??", bv::mbYes);
    lista.findChild<QToolButton*>("spdElimina")->click();
    EXPECT_EQ(numero("select count(*) from ResiTestata"), 0);
    EXPECT_DOUBLE_EQ(numero("select Giacenza from prezziar where Id = 1"), 10);
}

// Both pickers offer the header supplier's articles in use, the withdrawn ones left out, and for
// a supplier with none say so in place of an empty picker.
TEST_F(FormDocumentiFornitori, PickersOfferTheSuppliersArticlesInUseOrSayThereAreNone)
{
    // Supplier 7 now has article 1 in use and article 2 withdrawn, while supplier 8 has only a
    // withdrawn one. The option switches on the picker's filter by supplier.
    conn().execScript("insert into prezziar (Id, Codice, Descrizione, annullato, Fornitore_ID) values"
                      " (2, 'V2', 'Vite vecchia', 1, 7), (4, 'G4', 'Gancio', 1, 8);"
                      "update opzioni set CaricoFiltraFornitore = 1;");
    // Enters one document from `lista` and asks for an article. Capturing by reference is sound
    // because the handlers run during the click at the end of the lambda, while its parameters are
    // still alive.
    const auto conIlPicker = [&](QWidget& lista, int fornitore, bool nessuno) {
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            // The transport document form and the return form are both reached through this common
            // base, so one handler serves the two lists.
            auto& f = static_cast<TfrmDocumentoCliente&>(d);
            sceltaFornitore(f, "DBLookupComboBox1", fornitore);
            f.PageControl1->setCurrentIndex(1);
            // A supplier without articles must raise the message and no picker, so exactly one of
            // the two expectations is queued before the click.
            if (nessuno) {
                dialogs.expectMessage("Attenzione non ci sono articoli per il Fornitore Selezionato");
            } else {
                dialogs.expectModal([](QDialog&) {
                    bv::Dataset* articoli = form_DB->Table1;
                    EXPECT_EQ(articoli->recordCount(), 1);
                    EXPECT_EQ(articoli->fieldByName("Id").asInteger(), 1);
                    // Selecting the row and going forward is how the picker hands its article to
                    // the document.
                    Form2->DBGrid1->selectRow(0);
                    Form2->spdAvantiClick();
                    return int(QDialog::Accepted);
                });
            }
            f.findChild<QToolButton*>("spdInserisciDett")->click();
            // The row arrives in the document's own dataset without a barcode; after the message
            // nothing is added.
            EXPECT_EQ(f.scheda().righe->recordCount(), nessuno ? 0 : 1);
            f.findChild<QToolButton*>("spdIndietro")->click();
            return int(QDialog::Accepted);
        });
        lista.findChild<QToolButton*>("spdInserisci")->click();
    };
    conIlPicker(istanza(frmGrigliaDDTFornitori), 7, false);
    conIlPicker(istanza(frmGrigliaDDTFornitori), 8, true);
    conIlPicker(istanza(frmGrigliaResi), 7, false);
    conIlPicker(istanza(frmGrigliaResi), 8, true);
    // Two documents of each kind were entered, and just the one for supplier 7 carries the
    // article.
    EXPECT_EQ(numero("select count(*) from DDTRigheFornitori where Articolo_ID = 1"), 1);
    EXPECT_EQ(numero("select count(*) from ResiRighe where Articolo_ID = 1"), 1);
}

// An article with no purchase rate read by barcode into a return and a supplier order: at the
// standard rate and its record where the options have one; with the shipped options (none) the
// row's editor asks for the rate before it lets the row go.
TEST_F(FormDocumentiFornitori, AScannedArticleWithoutAPurchaseRateTakesOneOrIsAskedFor)
{
    // Fornitore_Iva_id and Fornitore_AliquotaIva are left out on purpose, so the article has no
    // purchase rate of its own to offer.
    conn().exec("insert into prezziar (Id, Codice, Descrizione, Barre, annullato, Fornitore_ID, Giacenza, Fornitore_ValoreUnitario)"
                " values (5, 'R5', 'Rondella', '777', 0, 7, 10, 0.6)");
    const struct {
        bool reso, standard;
    } casi[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& k : casi) {
        // Labels a failure with two digits, return then standard rate: 11, 10, 1 and 0 for the
        // four cases in order.
        SCOPED_TRACE(k.reso * 10 + k.standard);
        // The rate and the record it comes from are set or emptied together, since the row has to
        // end up with both.
        conn().exec(k.standard ? "update opzioni set AliquotaIva = 22, Iva_Id = 91" : "update opzioni set AliquotaIva = null, Iva_Id = null");
        riapriQuery(*dm);
        // The two lists are different classes, so one branch is cast to QWidget to give the
        // conditional a common type.
        QWidget& lista = k.reso ? static_cast<QWidget&>(istanza(frmGrigliaResi)) : istanza(frmGrigliaOrdini);
        dialogs.expectModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto& f = static_cast<TfrmDocumentoCliente&>(d);
            sceltaFornitore(f, "DBLookupComboBox1", 7);
            f.PageControl1->setCurrentIndex(1);
            // With a standard rate no editor is expected, as the row is complete on arrival.
            // Without one the scan itself opens the editor.
            if (!k.standard)
                dialogs.expectModal([&](QDialog& e) {
                    QApplication::setActiveWindow(&e);
                    auto& ed = static_cast<TfrmModificaRigheDocumento&>(e);
                    dialogs.expectMessage("Attenzione manca l'Aliquota Iva");
                    ed.findChild<QToolButton*>("spdIndietro")->click();
                    // The missing rate keeps the editor open, so the row cannot be left
                    // incomplete.
                    EXPECT_TRUE(e.isVisible());
                    ed.DBLookupComboBox1->setCurrentIndex(ed.DBLookupComboBox1->findText("Iva 22"));
                    // Qt emits `activated` only for a user's choice, not for setCurrentIndex, so
                    // it is emitted here to make the form take the rate.
                    Q_EMIT ed.DBLookupComboBox1->activated(ed.DBLookupComboBox1->currentIndex());
                    ed.findChild<QToolButton*>("spdIndietro")->click();
                    EXPECT_FALSE(e.isVisible());
                    return int(QDialog::Accepted);
                });
            scrivi(f.campoBarre, "777");
            f.findChild<QToolButton*>("spdIndietro")->click();
            EXPECT_FALSE(d.isVisible());
            return int(QDialog::Accepted);
        });
        lista.findChild<QToolButton*>("spdInserisci")->click();
        const char* sql = k.reso ? "select AliquotaIva, Iva_ID from ResiRighe where Articolo_ID = 5"
                                 : "select AliquotaIva, Iva_ID from OrdiniRighe where Articolo_ID = 5";
        // Both ways end alike: rate 22 and tax record 91 on the row, whether taken from the
        // options or picked in the editor.
        const QSqlRecord r = conn().firstRow(QString::fromLatin1(sql));
        EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 22);
        EXPECT_EQ(r.value(1).toInt(), 91);
        // Rows are cleared after each case so that the next one of the same kind does not read
        // this one's row.
        conn().exec("delete from ResiRighe");
        conn().exec("delete from OrdiniRighe");
    }
}

// A supplier's transport document a purchase invoice bills, changed through its form as a user does:
// a change of its goods asks first, naming the invoice; "No" leaves rows and stock as they are, "Sì"
// stores the change.
TEST_F(FormDocumentiFornitori, AnInvoicedTransportDocumentChangesItsGoodsOnlyWithAWord)
{
    // The row of 3 pieces is inserted by SQL and moves no stock, so the count starts at 10. The
    // last insert links document 1 to invoice 60 and so makes it invoiced.
    conn().execScript(
        "insert into DDTRigheFornitori (ID, DDTFornitori_ID, TipoRiga, Articolo_ID, Codice, Descrizione, Um)"
        " values (1, 1, 'N', 1, 'V1', 'Vite', 3);"
        "insert into fattura (Id, Carico, FattNota, NumeroCarico, Data, Fornitore_ID)"
        " values (60, 1, 0, 'F-88', '2026-02-05 00:00:00', 7);"
        "insert into FatturaCaricoDDTRighe (FatturaCarico_ID, DDTFornitori_ID) values (60, 1);");
    const QString domanda = QStringLiteral("Attenzione il DDT n° A9 del 01/02/2026 è già stato fatturato con la fattura"
                                           " n° F-88 del 05/02/2026: con questa modifica il DDT e il magazzino non"
                                           " corrispondono più a quanto la fattura addebita.");
    // Reads the stored quantity from the table; the checks on the dataset's `Um` field tell
    // separately what the form shows.
    const auto um = [this] { return numero("select Um from DDTRigheFornitori where ID = 1"); };
    const auto giacenza = [this] { return numero("select Giacenza from prezziar where Id = 1"); };
    TfrmGrigliaDDTFornitori& lista = istanza(frmGrigliaDDTFornitori);
    // The forward button opens the list's current document, so the cursor must be on the invoiced
    // one.
    ASSERT_TRUE(form_DB->TableDdtTestataFornitori->locate("Id", 1));
    dialogs.expectModal([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto& f = static_cast<TfrmDDTFornitori&>(d);
        f.PageControl1->setCurrentIndex(1);
        // Quantity 3 to 5 in the row editor, answered `risposta`: "No" shows the row as stored, and the
        // next "Indietro" leaves.
        const auto aCinque = [&](int risposta) {
            dialogs.expectModal([&, risposta](QDialog& e) {
                auto& ed = static_cast<TfrmModificaDDTRigheFornitori&>(e);
                QApplication::setActiveWindow(&ed);
                ed.DBEdit2->setFocus();
                ed.DBEdit2->selectAll();
                QTest::keyClicks(ed.DBEdit2, "5");
                dialogs.expectMessage(domanda, risposta);
                ed.findChild<QToolButton*>("spdIndietro")->click();
                // After "No" the row is back at 3, so the second click finds nothing changed and
                // closes without asking again.
                if (risposta == bv::mbNo) {
                    EXPECT_TRUE(ed.isVisible());
                    EXPECT_DOUBLE_EQ(form_DB->TableDdtRigheFornitori->fieldByName("Um").asFloat(), 3);
                    ed.findChild<QToolButton*>("spdIndietro")->click();
                }
                EXPECT_FALSE(ed.isVisible());
                return int(QDialog::Accepted);
            });
            f.findChild<QToolButton*>("spdAvantiDett")->click();
        };
        aCinque(bv::mbNo);
        EXPECT_DOUBLE_EQ(um(), 3);
        EXPECT_DOUBLE_EQ(form_DB->TableDdtRigheFornitori->fieldByName("Um").asFloat(), 3);
        EXPECT_DOUBLE_EQ(giacenza(), 10);

        // Adding a row by barcode and deleting one are changes of goods as well, and each asks the
        // same question.
        dialogs.expectMessage(domanda, bv::mbNo);
        scrivi(f.campoBarre, "123");
        EXPECT_EQ(f.campoBarre->text(), "123");  // nothing added: the code stays
        dialogs.expectMessage(domanda, bv::mbNo);
        f.findChild<QToolButton*>("spdEliminaDett")->click();
        EXPECT_EQ(numero("select count(*) from DDTRigheFornitori where DDTFornitori_ID = 1"), 1);
        EXPECT_DOUBLE_EQ(giacenza(), 10);

        // With "Sì" the change from 3 to 5 is stored and the stock takes the difference, 10 + 2 =
        // 12.
        aCinque(bv::mbYes);
        EXPECT_DOUBLE_EQ(um(), 5);
        EXPECT_DOUBLE_EQ(giacenza(), 12);
        f.findChild<QToolButton*>("spdIndietro")->click();
        return int(QDialog::Accepted);
    });
    lista.findChild<QToolButton*>("spdAvanti")->click();
    // Confirms that no scripted dialog is left over, so each question queued above was really
    // asked.
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
