/*
 * Checks that the registry buttons inside the four sales documents open the right form on the
 * right row. The fixture seeds one document of each kind and wires the main window; the test then
 * goes through a table of documents, each with its own table of buttons. For a document it places
 * the list's cursor, opens the editor, and from inside that dialog clicks the buttons one by one,
 * so a second dialog runs nested in the first. The wiring has to come before the forms are made,
 * and its static hooks are cleared after each test.
 */
#include "apps/Brenvolt/QuotesOrdersWiring.h"
#include "apps/Brenvolt/SalesWiring.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/forms/ListForm.h"
#include "mainwin/TForm1.h"
#include "platform/Dataset.h"
#include "registries/TfrmFornitDett.h"
#include "registries/TfrmPersonaleDettaglio.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// An invoice, a credit note, a quote and an order of customer 1, each with agent (supplier) 7,
// carrier (staff member) 3 and a row of article 1.
class PulsantiAnagrafiche : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Invoice and credit note are both rows of `fattura`, told apart by FattNota, so the
        // credit note has ID 2 although its Num is also 1. Their article rows live in separate
        // tables, linked by NumFatt and by NotaCredito_ID. The ids 7, 3 and 1 of agent, carrier
        // and article differ, so a form opened on the wrong registry's id would show.
        conn().execScript(
            "insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi', 'Mario Rossi');"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Agenzia Bianchi', 0);"
            "insert into Personale (ID, Personale, Annullato) values (3, 'Trasporti Neri', 0);"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, AliquotaIva, annullato)"
            " values (1, 'A1', 'Bullone', 10, 10, 22, 0);"
            "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, Agente_id, Personale_ID) values"
            " (1, 0, 0, 1, '2026-03-02 00:00:00', 1, 7, 3), (2, 0, 1, 1, '2026-03-02 00:00:00', 1, 7, 3);"
            "insert into fattdett (NumFatt, TipoRiga, Articolo_ID, Codice, Descrizione) values (1, 'N', 1, 'A1', 'Bullone');"
            "insert into NotaCreditoRighe (NotaCredito_ID, TipoRiga, Articolo_ID, Codice, Descrizione)"
            " values (2, 'N', 1, 'A1', 'Bullone');"
            "insert into PreventiTestata (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1);"
            "insert into PreventiRighe (Prev_ID, TipoRiga, Articolo_ID, Codice, Descrizione) values (1, 'N', 1, 'A1', 'Bullone');"
            "insert into OrdiniClientiTestata (Id, Numero, NumeroInterno, Data, Cliente_ID)"
            " values (1, 1, 1, '2026-03-02 00:00:00', 1);"
            "insert into OrdiniClientiRighe (Ordine_ID, TipoRiga, Articolo_ID, Codice, Descrizione)"
            " values (1, 'N', 1, 'A1', 'Bullone');");
        // Shows the seeded rows to the datasets, which the lists and registry forms below read.
        riapriQuery(*dm);
        // The start-up wires the forms before any of them is made.
        collegaFatture(form1);
        collegaPreventiviOrdini(form1);
    }
    // The hooks are static members and would outlive `form1`, which is destroyed with the fixture.
    void TearDown() override
    {
        TForm7::anagrafiche = {};
        TForm7::sceltaCliente = nullptr;
        TForm7::apriOrdineCliente = nullptr;
        TfrmDocumentoCliente::sceltaCliente = nullptr;
    }

    ScriptedDialogs dialogs;
    // googletest builds a new fixture for each test, so the wiring starts from a fresh main
    // window.
    TForm1 form1;
};

// Every button beside the agent, the carrier and the rows opens its registry's form: a detail
// button on the document's own row.
TEST_F(PulsantiAnagrafiche, TheRegistryButtonsOfTheSalesDocumentsOpenTheirForms)
{
    // These read the current row of a registry's dataset at the moment they are called, so they
    // have to run while the detail is open.
    const auto fornitore = [] { return form_DB->Table9->fieldByName("Id").asInteger(); };
    const auto personale = [] { return form_DB->TablePersonale->fieldByName("ID").asInteger(); };
    const auto articolo = [] { return form_DB->Table1->fieldByName("Id").asInteger(); };
    const struct Pulsante {
        const char* nome;
        // A function and not a pointer, because the form may not exist yet when the table is
        // built; it is called after the click.
        std::function<QDialog*()> atteso;
        // An empty function tests as false, which skips the row check and leaves `id` unused.
        std::function<int()> riga;  // the row the detail shows; none for a new one
        int id;
        const char* testo = nullptr;  // the caption, where another button shares the name
    } fattura[] = {
        {"SpeedButton16", [] { return (QDialog*)frmFornitDett; }, {}, 0},
        {"SpeedButton15", [] { return (QDialog*)frmFornitDett; }, fornitore, 7},
        {"SpeedButton11", [] { return (QDialog*)frmPersonaleDettaglio; }, {}, 0},
        {"SpeedButton12", [] { return (QDialog*)frmPersonaleDettaglio; }, personale, 3},
        {"SpeedButton13", [] { return (QDialog*)Form3; }, articolo, 1},
        {"SpeedButton14", [] { return (QDialog*)Form3; }, {}, 0},
    };
    // The first four buttons carry the same names as in the invoice and are reused; the article
    // buttons are named differently. SpeedButton5 needs its caption as well, since the name alone
    // does not single it out.
    const std::vector<Pulsante> notaCredito = {fattura[0], fattura[1], fattura[2], fattura[3],
                                               {"SpeedButton9", fattura[4].atteso, articolo, 1},
                                               {"SpeedButton5", fattura[5].atteso, {}, 0, "Nuovo articolo"}};
    // Quote and order have the same pair of article buttons, but the one for the detail is
    // SpeedButton5 here and SpeedButton4 in the order.
    const std::vector<Pulsante> preventivo = {{"SpeedButton5", fattura[4].atteso, articolo, 1},
                                              {"SpeedButton7", fattura[5].atteso, {}, 0}};
    const std::vector<Pulsante> ordine = {{"SpeedButton4", fattura[4].atteso, articolo, 1},
                                          {"SpeedButton7", fattura[5].atteso, {}, 0}};
    const struct Documento {
        const char* nome;
        // Called when the document's turn comes, so its list is not requested before then.
        std::function<ListForm&()> lista;
        qint64 id;
        std::vector<Pulsante> pulsanti;
    } documenti[] = {
        {"fattura", [] () -> ListForm& { return istanza(frmGrigliaFatture); }, 1, std::vector<Pulsante>(std::begin(fattura), std::end(fattura))},
        {"nota di credito", [] () -> ListForm& { return istanza(frmGrigliaNoteCredito); }, 2, notaCredito},
        {"preventivo", [] () -> ListForm& { return istanza(frmGrigliaPreventivi); }, 1, preventivo},
        {"ordine", [] () -> ListForm& { return istanza(frmGrigliaOrdiniClienti); }, 1, ordine},
    };
    for (const Documento& d : documenti) {
        SCOPED_TRACE(d.nome);
        ListForm& lista = d.lista();
        // "Avanti" opens the list's current row, so the cursor has to be on the seeded document;
        // without it the rest would check nothing useful.
        ASSERT_TRUE(lista.query()->locate("Id", d.id));
        // Capturing by reference is sound because the dialog runs within spdAvantiClick, before
        // this turn of the loop ends.
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            auto* pagine = form.findChild<QTabWidget*>("PageControl1");
            for (const Pulsante& p : d.pulsanti) {
                QToolButton* b = nullptr;
                // Searches by name and, where one is given, by caption. Should several buttons
                // match, the last is taken.
                for (QToolButton* c : form.findChildren<QToolButton*>(p.nome))
                    if (!p.testo || c->text() == QString::fromUtf8(p.testo)) b = c;
                EXPECT_TRUE(b && b->isEnabled()) << p.nome;
                // Goes on to the next button after the failed expectation, since the steps below
                // would use a null pointer.
                if (!b) continue;
                // Brings forward the page that contains the button: a simulated mouse click is
                // meant for a widget that is on show.
                for (int i = 0; i < pagine->count(); ++i)
                    if (pagine->widget(i)->isAncestorOf(b)) pagine->setCurrentIndex(i);
                // Null and -1 are the answers if no dialog opens, and neither equals an expected
                // value once the form exists.
                QDialog* aperto = nullptr;
                int riga = -1;
                // Notes which dialog opened and on which row while it is still open, then closes
                // it as rejected, leaving the document's editor in place for the next button.
                dialogs.expectModal([&](QDialog& f) {
                    aperto = &f;
                    if (p.riga) riga = p.riga();
                    return int(QDialog::Rejected);
                });
                // A real click and not a call to the handler, so a button that is disabled or not
                // connected fails the test too.
                QTest::mouseClick(b, Qt::LeftButton);
                EXPECT_EQ(aperto, p.atteso()) << p.nome;
                if (p.riga) EXPECT_EQ(riga, p.id) << p.nome;
            }
            return int(QDialog::Accepted);
        });
        // Opens the document and returns after its buttons have been tried.
        lista.spdAvantiClick();
    }
}

}  // namespace
