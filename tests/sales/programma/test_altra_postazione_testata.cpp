/*
 * Opens invoice 1 from its list, then its customer's card from the invoice, while a separate
 * process writes to the same header. Each step runs inside the handler of the dialog it concerns:
 * the card's handler is queued from within the invoice's, and the other process runs inside the
 * card's. What the forms show is read from their fields, what is stored from the database with
 * testata(), so a value typed but not yet saved can be told from a saved one.
 */
#include "apps/Brenvolt/QuotesOrdersWiring.h"
#include "apps/Brenvolt/SalesWiring.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "registries/TfrmClientiDett.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

// Invoice 1 of customer 1, and the program's wiring of the invoice's customer buttons.
class TestataAltraPostazione : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The rows are stored before riapriQuery, so the reopened datasets find them. Both wirings
        // come last and need form1.
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Contanti', 0);"
            "insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti, IdPaese, Sede_Nazione, Citta, Cap,"
            " Via, Iva, Codice, Annullato) values (1, 'Rossi', 'Rossi', 'Rossi', 'IT', 'IT', 'Roma', '00184', 'Via Nazionale',"
            " '01234567897', '', 0);"
            "update opzioni set ModPagamento_Id = 1;");
        conn().exec("insert into fattura (ID, Carico, FattNota, NonNumerare, Storico, Num, Data, Cliente_ID, Cliente,"
                    " ModPagamento_Id) values (1, 0, 0, 0, 0, 1, ?, 1, 'Rossi', 1)",
                    {bv::dateText(QDate::currentDate())});
        riapriQuery(*dm);
        collegaFatture(form1);
        collegaPreventiviOrdini(form1);
    }
    void TearDown() override
    {
        // These hooks are static and would outlive form1; left set, they would still be in place
        // for the next test.
        TForm7::anagrafiche = {};
        TForm7::sceltaCliente = nullptr;
        TForm7::apriOrdineCliente = nullptr;
        TfrmDocumentoCliente::sceltaCliente = nullptr;
    }
    // The invoice's header as stored: customer, note, reason.
    std::string testata()
    {
        // In SQL a null joined with || makes the whole result null, hence ifnull: a header with
        // neither note nor reason reads "Rossi Srl||".
        return conn().scalar("select Cliente || '|' || ifnull(Note, '') || '|' || ifnull(Causale, '') from fattura where ID = 1")
            .toString()
            .toStdString();
    }
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        // A field on a hidden page cannot take the focus, so each tab widget of the window is
        // turned to the page that holds it.
        for (QTabWidget* pagine : e->window()->findChildren<QTabWidget*>())
            for (int i = 0; i < pagine->count(); ++i)
                if (pagine->widget(i)->isAncestorOf(e)) pagine->setCurrentIndex(i);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    ScriptedDialogs dialogs;
    TForm1 form1;
};

// A note typed into invoice 1; from the invoice, its customer renamed with "..." (the card copies the
// name into the header and re-reads the documents); meanwhile another workstation stores its own note
// and reason into the same header. The invoice's "Indietro" is refused and the other's values stay;
// the second, once the user has seen them, stores the note typed here over them. Alone, the first
// "Indietro" stores at once with no message.
TEST_F(TestataAltraPostazione, AHeaderChangedElsewhereIsReportedAfterItsCustomerIsRenamedFromIt)
{
    for (const bool altra : {true, false}) {
        SCOPED_TRACE(altra ? "due postazioni" : "una postazione");
        // The first pass leaves a renamed customer and a stored note; both go back to the start so
        // that the second pass stands alone.
        conn().execScript("update fattura set Cliente = 'Rossi', Note = null, Causale = null;"
                          "update Clienti set Cliente = 'Rossi', NominativoVisualizzato = 'Rossi', NominativoDocumenti = 'Rossi';");
        // The SQL above went round the datasets, which would still hold the earlier values.
        form_DB->Table7->requery();
        TfrmGrigliaFatture& lista = istanza(frmGrigliaFatture);
        lista.query()->requery();
        ASSERT_TRUE(lista.query()->locate("ID", 1));
        dialogs.expectModal([&](QDialog& documento) {
            QApplication::setActiveWindow(&documento);
            scrivi(Form7->DBEdit3, u"Nota di qui"_s);
            dialogs.expectModal([&](QDialog& scheda) {
                QApplication::setActiveWindow(&scheda);
                scrivi(frmClientiDett->DBEdit1, u"Rossi Srl"_s);
                // The other's write falls between the typing of the note and the card's
                // "Indietro", so the invoice has an unsaved change while its stored header moves
                // on.
                if (altra) {
                    QProcess modifica;
                    // Database, table and record, then pairs of column and value.
                    modifica.start(QCoreApplication::applicationDirPath() + u"/modifica_record"_s,
                                   {db.path(), u"fattura"_s, u"1"_s, u"Note"_s, u"Nota dell'altra"_s, u"Causale"_s, u"Reso"_s});
                    EXPECT_TRUE(modifica.waitForFinished(30000));
                    EXPECT_EQ(modifica.exitCode(), 0) << modifica.readAllStandardError().toStdString();
                }
                clic(scheda.findChild<QAbstractButton*>("spdIndietro"));
                EXPECT_FALSE(scheda.isVisible());
                return int(QDialog::Accepted);
            });
            clic(documento.findChild<QAbstractButton*>("SpeedButton2"));
            // The new name is in the header, the note typed here is not: it still waits in the
            // form.
            EXPECT_EQ(testata(), altra ? "Rossi Srl|Nota dell'altra|Reso" : "Rossi Srl||");
            if (altra) {
                dialogs.expectMessage(u"modificato da un'altra postazione"_s);
                clic(documento.findChild<QAbstractButton*>("spdIndietro"));
                EXPECT_TRUE(documento.isVisible());
                EXPECT_EQ(testata(), "Rossi Srl|Nota dell'altra|Reso");
                // The field typed here keeps its text, while the untouched reason already shows
                // the other's value.
                EXPECT_EQ(Form7->DBEdit3->text().toStdString(), "Nota di qui");
                EXPECT_EQ(Form7->DBEdit6->text().toStdString(), "Reso");
            }
            clic(documento.findChild<QAbstractButton*>("spdIndietro"));
            EXPECT_FALSE(documento.isVisible());
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
        EXPECT_TRUE(dialogs.done());
        // "Reso" survives the second "Indietro": the note was typed here and replaces the other's,
        // the reason was not.
        EXPECT_EQ(testata(), altra ? "Rossi Srl|Nota di qui|Reso" : "Rossi Srl|Nota di qui|");
    }
}

}  // namespace
