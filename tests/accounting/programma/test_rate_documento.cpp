/*
 * Drives the instalment buttons of a document editor end to end, once for a sales invoice and once
 * for a purchase. The list's insert command opens the editor and the editor's small buttons open
 * the instalment detail on top of it, so each script is queued with expectModal before the click
 * that runs it. Both levels share the TableFatturaScadenze dataset, and results are checked there
 * and again by SQL in the database.
 */
#include "accounting/forms/ScadenziarioFixture.h"

#include "accounting/forms/TfrmScadenziarioDettaglio.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class RateDocumento : public ScadenziarioTest {
protected:
    void SetUp() override
    {
        ScadenziarioTest::SetUp();
        // The finanzia checks below need DuplicaFatturazioneInPrimaNota on, the option under which
        // an instalment's entry goes away with it.
        conn().exec("update opzioni set ModPagamento_Id = 1, Carico_ModPagamento_Id = 1, DuplicaFatturazioneInPrimaNota = 1");
        riapriQuery(*dm);
        // The hook is static and outlives the fixture, so TearDown clears it for the tests that
        // follow.
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    void TearDown() override { TForm7::sceltaCliente = nullptr; }
    // A new document of the list with its editor shown while `azione` runs.
    void nuovo(ListForm& lista, const std::function<void(QDialog&)>& azione)
    {
        dialogs.expectModal([azione](QDialog& f) {
            // A widget receives keyboard focus only in the active window, so the dialog is
            // activated before `azione` types into it.
            QApplication::setActiveWindow(&f);
            azione(f);
            return int(QDialog::Accepted);
        });
        lista.spdInserisciClick();
    }
    // The editor's small button, with the detail shown while `azione` runs.
    void piccolo(QDialog& editor, const char* pulsante, const std::function<void(TfrmScadenziarioDettaglio&)>& azione)
    {
        dialogs.expectModal([azione](QDialog& d) {
            QApplication::setActiveWindow(&d);
            azione(static_cast<TfrmScadenziarioDettaglio&>(d));
            return int(QDialog::Accepted);
        });
        clic(editor.findChild<QToolButton*>(QLatin1String(pulsante)));
    }
};

// "Aggiungi" beside the instalments stores the next instalment of the document on its side, opens
// it with "Annulla", and "Annulla" takes it back with its payment entry; "Modifica" edits the current
// one; "Elimina" deletes it after the question.
TEST_F(RateDocumento, SmallButtonsAddEditAndDeleteTheDocumentsInstalments)
{
    const struct {
        const char* nome;
        ListForm* lista;
        const char* tipo;
        const char* parte;
    } casi[] = {{"fattura", &istanza(frmGrigliaFatture), "F", "Cliente"},
                {"acquisto", &istanza(frmGrigliaCarico), "C", "Fornitore"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        nuovo(*c.lista, [&](QDialog& editor) {
            bv::Dataset* rate = form_DB->TableFatturaScadenze;
            // Counted once the editor is open, so it covers the instalments the new document
            // already has: with 1, the added one must be number 2 and "Annulla" must bring the
            // count back to 1.
            const int prima = rate->recordCount();
            piccolo(editor, "spdInserisciPiccolo", [&](TfrmScadenziarioDettaglio& d) {
                EXPECT_TRUE(d.isSpeedButtonVisible("spdAnnulla"));
                EXPECT_EQ(d.Label2->text(), QLatin1String(c.parte));
                EXPECT_EQ(rate->fieldByName("Numero").asInteger(), prima + 1);
                EXPECT_EQ(rate->fieldByName("Tipo").asString(), QLatin1String(c.tipo));
                EXPECT_EQ(rate->fieldByName("Importo").asFloat(), 0.0);
                clic(d.Button1);
                d.DBEdit3->setFocus();
                QTest::keyClicks(d.DBEdit3, "Acconto");
                d.spdSalvaClick();
                EXPECT_EQ(valore("select count(*) from finanzia where FatturaScadenze_Id = ?", {rate->fieldByName("Id").value()})
                              .toInt(),
                          1);
                dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
                clic(d.speedButton("spdAnnulla"));
            });
            // The edit that follows uses the same detail form, so "Annulla" must not stay visible
            // from the insertion.
            EXPECT_FALSE(istanza(frmScadenziarioDettaglio).isSpeedButtonVisible("spdAnnulla"));
            EXPECT_EQ(rate->recordCount(), prima);
            EXPECT_EQ(valore("select count(*) from FatturaScadenze where Operazione = 'Acconto'").toInt(), 0);
            EXPECT_EQ(valore("select count(*) from finanzia where Operazione = 'Acconto'").toInt(), 0);

            // Edit and delete need an instalment from before the addition; a failure here leaves
            // only this lambda, and the loop goes on to the next case.
            ASSERT_GT(prima, 0);
            rate->first();
            piccolo(editor, "spdModificaPiccolo", [&](TfrmScadenziarioDettaglio& d) {
                EXPECT_FALSE(d.isSpeedButtonVisible("spdAnnulla"));
                d.DBEdit7->setFocus();
                QTest::keyClicks(d.DBEdit7, "nota");
                clic(d.speedButton("spdIndietro"));
            });
            EXPECT_EQ(valore("select Note from FatturaScadenze where Id = ?", {rate->fieldByName("Id").value()}).toString(), "nota");

            dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbYes);
            clic(editor.findChild<QToolButton*>("spdEliminaPiccolo"));
            EXPECT_EQ(rate->recordCount(), prima - 1);
            // The note typed above marks the row, so zero shows that the edited instalment was the
            // one deleted, not a neighbour.
            EXPECT_EQ(valore("select count(*) from FatturaScadenze where Note = 'nota'").toInt(), 0);
        });
    }
}

}  // namespace
