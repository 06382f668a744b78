/*
 * Drives the sales invoice list and its editor through their own buttons, combos and key strokes,
 * then reads the database to see what was really stored. Each case seeds rows with plain SQL,
 * reopens or requeries the datasets so the forms see them, and scripts the dialogs and messages it
 * expects before pressing the button that opens a form. The editor runs modally, so the checks
 * made on it sit in the function given to the script, and the checks after the click see what was
 * left behind. The forms are shared global instances and some of their hooks are static, which is
 * why they are cleared after each test. A second fixture adds a customer with bank transfer terms
 * and an export folder, for the cases that follow an invoice from its instalments to its XML file.
 */
#include "sales/ClienteBonifico.h"
#include "sales/EsportaEdInvia.h"
#include "sales/ScegliVoce.h"
#include "apps/Brenvolt/SalesWiring.h"
#include "core/DataModule.h"
#include "core/forms/TfrmOpzioni.h"
#include "mainwin/TForm1.h"
#include "core/Reopening.h"
#include "documents/PagamentoCumulativo.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmSceltaSerieFatturazione.h"
#include "sales/TfrmSerieFatturazione.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Common ground of the invoice tests: two payment terms, two customers, the list form and a
// scripted user. The editor is reached through the list, as in the program, so the list's own
// preparation of the record is tested along with it.
class FattureForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Terms 1 have no number of instalments and still give one due row, while terms 2 give
        // two, at 30 and 60 days. Customer 1 is a public body on terms 2; customer 2 has no terms
        // of its own. New invoices start from terms 1, the default in opzioni, until a customer is
        // chosen.
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza) values"
            " (1, 'Rimessa diretta', 0, null, null), (2, 'Riba 30/60', 2, 30, 60);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Pagamento_ID, PubblicaAmministrazione, Iva)"
            " values (1, 'Comune di Prova', 'Comune di Prova (PA)', 2, 1, '01234567897'), (2, 'Rossi Mario', 'Mario Rossi', 0, 0, '');"
            "update opzioni set ModPagamento_Id = 1, DuplicaFatturazioneInPrimaNota = 1;");
        // The seed went in by direct SQL, behind the back of the data module's queries, so they
        // are reopened before a form reads them.
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaFatture);
        // Replaces the customer picker: the search button of the editor gets customer 1 at once,
        // with no dialog to script.
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    void TearDown() override
    {
        // What the wiring sets lives as long as the program: each test starts without it.
        TForm7::sceltaCliente = nullptr;
        TForm7::anagrafiche = {};
        TfrmOpzioni::MostraSerieFatturazione = nullptr;
    }
    // Counts in the database itself, not in the open datasets, so an edit still pending on screen
    // does not show. The text is read as Latin-1: keep it plain ASCII, since an accented letter in
    // a UTF-8 source would arrive as two characters.
    int conta(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }
    // "Aggiungi" with the editor shown while `azione` runs, and the messages it expects meanwhile.
    void aggiungi(std::function<void(TForm7&)> azione, std::initializer_list<std::pair<const char*, int>> messaggi = {})
    {
        // The action is copied into the script, but what the action captured by reference belongs
        // to the test body. That is sound here because the editor is opened and closed before this
        // method returns.
        dialogs.expectModal([azione](QDialog& form) {
            // Focus checks and typed keys need an active window, and nothing else activates the
            // form when no user is there.
            QApplication::setActiveWindow(&form);
            azione(*Form7);
            return int(QDialog::Accepted);
        });
        for (const auto& [testo, risposta] : messaggi) dialogs.expectMessage(testo, risposta);
        // Comes last: it opens the editor modally, so the form's action and the messages must
        // already be scripted. When it returns, the editor has been dealt with and the database
        // can be checked.
        lista->spdInserisciClick();
    }

    ScriptedDialogs dialogs;
    TfrmGrigliaFatture* lista = nullptr;
};

// Cancelling a new invoice must undo everything that adding it stored: the header, its instalment
// and the cash book rows. The invoice seeded with number 7 is the one row allowed to remain.
TEST_F(FattureForms, AggiungiNumbersBuildsTheScheduleAndAnnullaTakesItAllBack)
{
    conn().exec("insert into fattura (Carico, FattNota, Num) values (0, 0, 7)");
    // The list and the editor share this dataset, so it is read again after a row is inserted by
    // SQL.
    form_DB->Table3->requery();
    aggiungi([&](TForm7& f) {
        bv::Dataset* t = form_DB->Table3;
        // The highest number present is 7, so the new invoice gets 8.
        EXPECT_EQ(t->fieldByName("Num").asInteger(), 8);
        EXPECT_EQ(t->fieldByName("ModPagamento_Id").asInteger(), 1);
        // One row even though terms 1 declare zero instalments: an immediate payment is still a
        // due date.
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 1);
        EXPECT_EQ(f.RecordModificato, 1);
        EXPECT_TRUE(f.isSpeedButtonVisible("spdAnnulla"));
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        f.spdAnnullaClick();
    }, {{"Sei sicuro di voler annullare l'inserimento ?", bv::mbYes}});
    EXPECT_EQ(conta("select count(*) from fattura"), 1);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 0);
    EXPECT_EQ(conta("select count(*) from finanzia"), 0);
    EXPECT_FALSE(Form7->isSpeedButtonVisible("spdAnnulla"));
}

// Terms of 13 instalments are refused by the schedule, yet the invoice is not lost: it keeps its
// number and its terms, with no instalment and no cash book row. The number is 1 because no
// invoice was seeded.
TEST_F(FattureForms, AggiungiWithTermsTooLongWarnsAndKeepsTheNumberedInvoice)
{
    conn().exec("insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (3, 'Tredici rate', 13)");
    conn().exec("update opzioni set ModPagamento_Id = 3");
    dialogs.expectMessage("le scadenze non sono state generate");
    dialogs.expectModal([](QDialog&) {
        EXPECT_EQ(form_DB->Table3->fieldByName("Num").asInteger(), 1);
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 0);
        return int(QDialog::Accepted);
    });
    lista->spdInserisciClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(conta("select count(*) from fattura where Num = 1 and ModPagamento_Id = 3"), 1);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 0);
    EXPECT_EQ(conta("select count(*) from finanzia"), 0);
}

// The first attempt to leave fails for want of a customer and puts the focus on the field to fill.
// Choosing the customer then brings in its document name, its transmission format and its terms,
// and the second attempt closes the form.
TEST_F(FattureForms, SaveChecksInOrderThenTheCustomerChoiceFillsTheHeader)
{
    aggiungi([&](TForm7& f) {
        f.spdIndietroClick();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.DBLookupComboBox2);
        f.spdTrovaClick();  // the picker hook gives customer 1
        bv::Dataset* t = form_DB->Table3;
        // Customer 1 has two names on purpose: the header stores the one for documents, "Comune di
        // Prova (PA)", while the combo below shows the display name, "Comune di Prova".
        EXPECT_EQ(t->fieldByName("Cliente").asString(), "Comune di Prova (PA)");
        // FPA12 is the format for public bodies, chosen here because the customer is flagged
        // PubblicaAmministrazione.
        EXPECT_EQ(t->fieldByName("DatiTrasmissione_FormatoTrasmissione").asString(), "FPA12");
        EXPECT_EQ(t->fieldByName("ModPagamento_Id").asInteger(), 2);
        // The single row of the default terms has been replaced by the two of terms 2, not added
        // to.
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 2);
        EXPECT_EQ(f.DBLookupComboBox2->currentText(), "Comune di Prova");
        f.spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
    }, {{"Attenzione manca il cliente della fattura", bv::mbOK}});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, "Messaggio di errore");
    // Left without rows, it owes nothing: the terms' due dates it showed are no debt.
    EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 0);
    // The former immediate payment and its cash book went with the rebuild.
    EXPECT_EQ(conta("select count(*) from finanzia where FatturaScadenze_Id <> 0"), 0);
}

// A number another invoice of the year already has is refused by name, the form kept open; the
// same number in another year is taken.
TEST_F(FattureForms, SaveRefusesANumberTakenInTheYear)
{
    // 2 January of the current year puts the seeded number 1 in the same year as the new invoice,
    // which is what makes the two clash; the same date is quoted in the message checked below.
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID) values (0, 0, 1, ?, 1)",
                {bv::dateText(QDate(QDate::currentDate().year(), 1, 2))});
    form_DB->Table3->requery();
    // Selecting the whole text first makes the typed value replace the proposed one; without it
    // "1" would be joined to the number already there.
    const auto scrivi = [](bv::DBEdit* e, const QString& testo) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Return);
    };
    const QString anno = QString::number(QDate::currentDate().year());
    aggiungi([&](TForm7& f) {
        f.spdTrovaClick();
        scrivi(f.DBEdit2, "1");
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.DBEdit2);
        // With the date moved to last year, number 1 is no longer taken in the invoice's year, so
        // the same press of the button now saves and closes.
        scrivi(f.DBEdit1, "05/03/" + QString::number(QDate::currentDate().year() - 1));
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    }, {{"già usato", bv::mbOK}});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Attenzione il numero 1 del " + anno + " è già usato dalla fattura del 02/01/" + anno +
                                              ": indicare un altro numero");
    EXPECT_EQ(dialogs.messages()[0].caption, "Messaggio di errore");
    // Two invoices now carry number 1, the seeded one and the new one, each in its own year.
    EXPECT_EQ(conta("select count(*) from fattura where Num = 1"), 2);
}

// A taken number stays refused whatever saves the header: a change of payment terms, a change of
// customer, a print. "Non Numerare" ticked on screen (not yet stored) lets it through.
TEST_F(FattureForms, ATakenNumberIsRefusedOnEveryPathThatSavesTheHeader)
{
    const QString anno = QString::number(QDate::currentDate().year());
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID) values (0, 0, 1, ?, 1)",
                {bv::dateText(QDate(QDate::currentDate().year(), 1, 2))});
    form_DB->Table3->requery();
    // Picks an entry with a real click in the open popup, so the combo reacts as it does to a
    // user. The click goes to the viewport, where an item view receives its mouse events, at the
    // centre of the entry's row.
    const auto scegli = [](bv::DBLookupComboBox* lista, const QString& voce) {
        lista->setFocus();
        lista->showPopup();
        QAbstractItemView* vista = lista->view();
        const QModelIndex indice = vista->model()->index(lista->findText(voce), lista->modelColumn());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(indice).center());
    };
    const QString giaUsato = "Attenzione il numero 1 del " + anno + " è già usato dalla fattura del 02/01/" + anno;
    // Reads the stored rows: as long as it gives 1, the refused number has not reached the
    // database, whatever the editor shows.
    const auto numeriUno = [this] { return conta("select count(*) from fattura where Num = 1"); };
    aggiungi([&](TForm7& f) {
        f.spdTrovaClick();
        ASSERT_EQ(form_DB->TableFatturaScadenze->recordCount(), 2);
        f.DBEdit2->setFocus();
        f.DBEdit2->selectAll();
        QTest::keyClicks(f.DBEdit2, "1");
        QTest::keyClick(f.DBEdit2, Qt::Key_Return);

        // Each refusal is scripted just before the step that causes it, so a message is tied to
        // its own path: terms, customer, print.
        dialogs.expectMessage(giaUsato);
        scegli(f.DBLookupComboBox6, "Rimessa diretta");
        EXPECT_EQ(numeriUno(), 1);
        EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 2);  // the schedule of the stored terms

        dialogs.expectMessage(giaUsato);
        scegli(f.DBLookupComboBox2, "Rossi Mario");
        EXPECT_EQ(numeriUno(), 1);
        EXPECT_EQ(conta("select count(*) from fattura where Cliente_ID = 2"), 0);

        dialogs.expectMessage(giaUsato);
        QTest::mouseClick(f.findChild<QAbstractButton*>("SpeedButton1"), Qt::LeftButton);
        EXPECT_EQ(numeriUno(), 1);
        // Nothing was prepared for printing: the refusal came before the print table was filled.
        EXPECT_EQ(conta("select count(*) from TempStampa"), 0);

        // The earlier refusals did not throw away what was on screen. Once the box is ticked the
        // save goes through with customer 2, picked while the number was still refused, as the
        // last count verifies.
        QTest::mouseClick(f.DBCheckBox2, Qt::LeftButton);
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(conta("select count(*) from fattura where Num = 1 and NonNumerare = 1 and Cliente_ID = 2"), 1);
}

// A firm that writes electronic invoices, a customer reached by its code with terms "Bonifico 30/60",
// an article of 2,50 + 22 % and the first invoice of the year already numbered 1.
class FatturaConScadenze : public FattureForms, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base seed comes first, since the customer archive and the settings below build on
        // its rows.
        FattureForms::SetUp();
        archivioClienteBonifico(conn());
        conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID) values (0, 0, 1, ?, 1)",
                    {bv::dateText(QDate(QDate::currentDate().year(), 1, 2))});
        // The export folder is this test's own temporary directory, so an empty directory means
        // that no file was written.
        conn().exec("update opzioni set CartellaEsportazioneFattureElettroniche = ?", {cartella.path()});
        // The base class has reopened the queries already; it is done again because the customer,
        // the invoice and the export folder were stored after that.
        riapriQuery(*dm);
    }
    // Types over the field's old text and leaves it with Tab, as a user moving to the next field
    // would, instead of confirming with Return.
    static void scrivi(bv::DBEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void scegli(bv::DBLookupComboBox* lista, const QString& voce) { scegliVoce(lista, voce); }
    // "Esporta xml" on the invoice the list shows, opened as the user opens it; the file's text.
    QString esportaDalModulo(const QString& esito)
    {
        // The save dialog and the outcome message appear while the editor is open, so both are
        // scripted before the list opens it. If the file cannot be read the result is an empty
        // string, and the caller's checks on the text fail.
        const QString percorso = cartella.filePath("fattura.xml");
        dialogs.expectModal([](QDialog& form) {
            QApplication::setActiveWindow(&form);
            QTest::mouseClick(Form7->findChild<QToolButton*>("spdFatturaElettronica"), Qt::LeftButton);
            Form7->spdIndietroClick();
            return int(QDialog::Accepted);
        });
        dialogs.expectSaveFile(percorso);
        dialogs.expectMessage(esito);
        lista->spdAvantiClick();
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // A sum over no rows is null in SQL, so it is turned into 0: an invoice without instalments
    // gives 0, not a missing value.
    double rate(qint64 id) { return conn().scalar("select ifnull(sum(Importo), 0) from FatturaScadenze where Fattura_ID = ?", {id}).toDouble(); }

    QTemporaryDir cartella;
};

// As a new user does it: "Aggiungi", a number already used, the customer (refused for the number),
// the number mended, a row, "Indietro". The invoice keeps the schedule of the customer's terms for
// the 3,05 it owes, and its file says so; with or without a schedule of the default terms before.
TEST_P(FatturaConScadenze, ARefusedThenMendedInvoiceKeepsItsSchedule)
{
    // Parameter 0 removes the default terms, so the new invoice starts without a schedule; with 1
    // it starts from terms 1 and their single instalment. The outcome must be the same.
    if (GetParam() == 0) conn().exec("update opzioni set ModPagamento_Id = 0");
    const QString anno = QString::number(QDate::currentDate().year());
    qint64 id = 0;
    aggiungi([&](TForm7& f) {
        // The id is taken while the new record is the current one; the queries after the form
        // closes depend on it.
        id = form_DB->Table3->fieldByName("ID").asLargeInt();
        scrivi(f.DBEdit2, "1");
        dialogs.expectMessage("il numero 1 del " + anno + " è già usato", bv::mbOK);
        // The choice of customer saves the header, so it is stopped by the taken number. The
        // schedule must still follow the customer's terms once the number is mended.
        scegli(f.DBLookupComboBox2, "Bianchi S.r.l.");
        EXPECT_TRUE(dialogs.done());
        scrivi(f.DBEdit2, "2");
        f.PageControl1->setCurrentIndex(1);
        // The article costs 2.50 plus 22 % tax: 0.55 of tax, 3.05 in all.
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    ASSERT_EQ(conta("select count(*) from fattura where Num = 2 and ModPagamento_Id = 3 and TotFattura = 3.05"), 1);
    // Half of 3.05 is 1.525, which is no amount of money: the first instalment is 1.52 and the
    // second takes the remaining cent, 1.53, so the sum stays exact. The inner query sorts the
    // rows before they are joined.
    EXPECT_EQ(conn().scalar("select group_concat(Importo, ' ') from (select Importo from FatturaScadenze"
                            " where Fattura_ID = ? order by Numero)", {id}).toString(),
              "1.52 1.53");
    EXPECT_DOUBLE_EQ(rate(id), 3.05);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Pagato <> 0"), 0);

    // The list opens the current record, so the dataset is placed on the invoice first.
    ASSERT_TRUE(form_DB->Table3->locate("ID", id));
    const QString xml = esportaDalModulo("Fattura esportata con successo !");
    // TP01 declares a payment in instalments, and goes with one DettaglioPagamento for each of the
    // two due dates.
    EXPECT_TRUE(xml.contains("<CondizioniPagamento>TP01</CondizioniPagamento>")) << qPrintable(xml);
    EXPECT_EQ(xml.count("<DettaglioPagamento>"), 2);
    EXPECT_TRUE(xml.contains("<ImportoPagamento>1.52</ImportoPagamento>"));
    EXPECT_TRUE(xml.contains("<ImportoPagamento>1.53</ImportoPagamento>"));
}

// Runs the case above once for each starting state. The TEST_F cases on the same fixture run once,
// without a parameter, and must not call GetParam.
INSTANTIATE_TEST_SUITE_P(ConESenzaModalitaPredefinita, FatturaConScadenze, ::testing::Values(0, 1));

// A new invoice left without rows shows its terms' due dates while it is entered, and keeps no debt of
// 0,00 once left; opened again it shows them again, and a row added gives them what it owes.
TEST_F(FatturaConScadenze, AnInvoiceLeftWithoutRowsKeepsNoInstalmentOfZero)
{
    // Amounts are printed with two decimals and no row gives an empty string, so "0.00 0.00", two
    // instalments of nothing, cannot be mistaken for "", no instalment at all.
    const auto rateNelArchivio = [&](qint64 id) {
        return conn().scalar("select ifnull(group_concat(printf('%.2f', Importo), ' '), '') from (select Importo from"
                             " FatturaScadenze where Fattura_ID = ? order by Numero)", {id}).toString();
    };
    qint64 id = 0;
    aggiungi([&](TForm7& f) {
        id = form_DB->Table3->fieldByName("ID").asLargeInt();
        scegli(f.DBLookupComboBox2, "Bianchi S.r.l.");
        EXPECT_EQ(f.DBGrid3->model()->rowCount(), 2);
        EXPECT_EQ(rateNelArchivio(id), "0.00 0.00");
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(rateNelArchivio(id), "");

    ASSERT_TRUE(form_DB->Table3->locate("ID", id));
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TForm7& f = *Form7;
        // The archive held no instalment a moment ago, so these two rows were made again from the
        // terms when the invoice was opened.
        EXPECT_EQ(f.DBGrid3->model()->rowCount(), 2);
        f.PageControl1->setCurrentIndex(1);
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(rateNelArchivio(id), "1.52 1.53");
}

// An invoice stored with terms and no instalment (before the fix) gets them when it is opened; one
// whose instalments the user deleted by hand is not exported without them, and the user is told why.
TEST_F(FatturaConScadenze, TermsWithoutInstalmentsAreBuiltOnOpeningOrRefusedAtExport)
{
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id, TotImponibile,"
                " TotImposta, TotFattura, DatiTrasmissione_ProgressivoInvio, DatiTrasmissione_FormatoTrasmissione)"
                " values (0, 0, 5, ?, 3, 'Bianchi S.r.l.', 3, 2.5, 0.55, 3.05, '9', 'FPR12')",
                {bv::dateText(QDate::currentDate())});
    // Read before the insert of the row below, which would replace it with its own id.
    const qint64 id = conn().lastInsertId();
    conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Codice, Descrizione, Um, ValoreUnitario,"
                " TotaleImponibile, AliquotaIva, Iva_ID, ValoreTotale) values (?, 1, 'N', 1, 'A1', 'Bullone', 1, 2.5, 2.5, 22, 1, 3.05)",
                {id});
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", id));
    dialogs.expectModal([](QDialog&) {
        // The seed stored no instalment, so opening the invoice is what built these two; the sum
        // checked after closing shows they cover the whole 3.05.
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 2);
        Form7->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    EXPECT_DOUBLE_EQ(rate(id), 3.05);

    dialogs.expectModal([this](QDialog& form) {
        QApplication::setActiveWindow(&form);
        // As the user finds it after deleting the two instalments with the small "Elimina".
        conn().exec("delete from FatturaScadenze");
        // The rows were deleted by SQL; the requery makes the open form see the empty schedule
        // before the export is asked for.
        form_DB->TableFatturaScadenze->requery();
        QTest::mouseClick(Form7->findChild<QToolButton*>("spdFatturaElettronica"), Qt::LeftButton);
        // Leaving it so is told: the 3,05 owed would be in no list of what is due.
        dialogs.expectMessage("Attenzione le scadenze del documento sommano 0,00 ma il totale da pagare è 3,05", bv::mbNo);
        Form7->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione la fattura n° 5 del " + QDate::currentDate().toString("dd/MM/yyyy") +
                          " (Bianchi S.r.l.) ha la modalità di pagamento \"Bonifico 30/60\" ma nessuna scadenza: il file"
                          " non conterrebbe i dati di pagamento. Prego scegliere di nuovo la modalità di pagamento (o"
                          " aggiungere le scadenze) e salvare il documento !");
    lista->spdAvantiClick();
    EXPECT_TRUE(dialogs.done());
    // A refused export leaves no trace: no file in the folder and the invoice not marked as
    // exported.
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(conta("select EsportatoXml from fattura where Num = 5"), 0);
}

// An invoice of 6,10 on "Bonifico 30/60" whose two instalments the customer paid through "Pagamento
// cumulativo". A row added: the payments stay and one more instalment holds the 3,05 now owed. The
// first row deleted: the invoice owes 3,05 where 6,10 was paid; the user is told the customer is
// owed the difference, the instalment for it goes, and the file is not written with instalments
// that do not add up to what it asks.
TEST_F(FatturaConScadenze, PaidInstalmentsKeepWhatWasPaidWhileRowsComeAndGo)
{
    // A second article of 5 plus 22 %, 6.10 in all, with its own bar code: 800124 is the row
    // already on the invoice, 800123 the one added later for 3.05.
    conn().exec("insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
                " (2, 'A2', 'Dado', '800124', 10, 5, 22, 1)");
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id, TotImponibile,"
                " TotImposta, TotFattura, DatiTrasmissione_ProgressivoInvio, DatiTrasmissione_FormatoTrasmissione)"
                " values (0, 0, 5, ?, 3, 'Bianchi S.r.l.', 3, 5, 1.1, 6.1, '9', 'FPR12')",
                {bv::dateText(QDate::currentDate())});
    const qint64 id = conn().lastInsertId();
    conn().exec("insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Codice, Descrizione, Um, ValoreUnitario,"
                " TotaleImponibile, AliquotaIva, Iva_ID, ValoreTotale) values (?, 1, 'N', 2, 'A2', 'Dado', 1, 5, 5, 22, 1, 6.1)",
                {id});
    // The schedule is built directly, without opening the editor: 6.10 on two due dates gives 3.05
    // and 3.05.
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    // Lists the instalments by due date and marks with "p" those having a payment date: "3.05p
    // 3.05" would be one paid and one open. Inside this test it hides the fixture's method of the
    // same name, which returns a sum.
    const auto rate = [&] {
        return conn().scalar("select group_concat(printf('%.2f', Importo) || iif(DataPagamento is null, '', 'p'), ' ') from"
                             " (select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza, Numero)", {id})
            .toString()
            .toStdString();
    };
    ASSERT_EQ(rate(), "3.05 3.05");
    // "PROVA" ties the three steps together: the same key prepares the customer's payment,
    // collects its instalments and registers it.
    ASSERT_DOUBLE_EQ(PreparaPagamentoCumulativo(conn(), "PROVA", Parte::Cliente, 3).toDouble(), 6.10);
    QSqlQuery q = conn().select("select Id from FatturaScadenze where Fattura_ID = ?", {id});
    while (q.next()) AggiungiInPagamento(conn(), "PROVA", q.value(0).toLongLong());
    ASSERT_EQ(RegistraPagamentoCumulativo(conn(), "PROVA", {QDate::currentDate(), {}, {}, {}}).pagate, 2);
    // Adds up the cash book entries tied to an instalment of this invoice. It is read again at the
    // end: 6.10 before and after means that adding and deleting rows did not touch the money
    // received.
    const auto incassato = [&] {
        return conn().scalar("select total(Entrata) from finanzia where Fattura_ID = ? and FatturaScadenze_Id <> 0", {id}).toDouble();
    };
    ASSERT_DOUBLE_EQ(incassato(), 6.10);

    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", id));
    dialogs.expectModal([&](QDialog& form) -> int {
        QApplication::setActiveWindow(&form);
        TForm7& f = *Form7;
        f.PageControl1->setCurrentIndex(1);
        f.Edit2->setFocus();
        QTest::keyClicks(f.Edit2, "800123");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 9.15);
        // 9.15 is now asked and 6.10 has been paid, so the paid instalments stay as they are and a
        // third holds the difference, 3.05.
        EXPECT_EQ(rate(), "3.05p 3.05p 3.05");
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 3);

        // Moves to the original row of 6.10, which is the one to delete. Without it the deletion
        // would act on whichever row is current.
        EXPECT_TRUE(form_DB->Table4->locate("Codice", "A2"));
        dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbYes);
        // The total falls from 9.15 to 3.05 while 6.10 was received: 6.10 - 3.05 = 3.05 goes back
        // to the customer, and the open instalment disappears.
        dialogs.expectMessage("Attenzione le rate già pagate superano di 3,05 l'importo che il documento ora chiede: non resta"
                              " nulla da pagare e al cliente va restituita la differenza di 3,05.");
        QTest::mouseClick(f.findChild<QToolButton*>("spdEliminaDett"), Qt::LeftButton);
        EXPECT_TRUE(dialogs.done());
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 3.05);
        EXPECT_EQ(rate(), "3.05p 3.05p");
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 2);

        // Saving again cannot mend what was paid beyond the total: the paid instalments are named.
        const auto giorno = [](int giorni) { return QDate::currentDate().addDays(giorni).toString(QStringLiteral("dd/MM/yyyy")); };
        // The invoice is dated today and its terms are 30 and 60 days, so the two paid instalments
        // are named by today plus 30 and today plus 60.
        dialogs.expectMessage(QStringLiteral("Attenzione le rate già pagate del documento (la rata del %1 di 3,05, la rata"
                                             " del %2 di 3,05) sommano 6,10, più del totale da pagare (3,05)")
                                  .arg(giorno(30), giorno(60)));
        QTest::mouseClick(f.findChild<QToolButton*>("spdFatturaElettronica"), Qt::LeftButton);
        f.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_DOUBLE_EQ(incassato(), 6.10);
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(conta("select EsportatoXml from fattura where Num = 5"), 0);
}

// The list reads its totals as money, two decimals each, under its captions in words.
TEST_F(FattureForms, ListShowsTotalsAsMoney)
{
    // One amount lacks its second decimal and the other needs a thousands separator: 24.4 must
    // read "24,40" and 1250 must read "1.250,00".
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, Cliente, TotFattura) values"
                " (0, 0, 3, ?, 2, 'Mario Rossi', 24.4), (0, 0, 4, ?, 2, 'Mario Rossi', 1250)",
                {bv::dateText(QDate::currentDate()), bv::dateText(QDate::currentDate())});
    form_DB->Table3->requery();
    auto* grid = lista->findChild<bv::DBGrid*>();
    ASSERT_NE(grid, nullptr);
    QStringList titoli, totali;
    const int righe = grid->model()->rowCount(), colonne = grid->model()->columnCount();
    for (int c = 0; c < colonne; ++c) titoli << grid->model()->headerData(c, Qt::Horizontal).toString();
    // The amount is the last column, as the captions checked below confirm. The cell gives its
    // display text, what the user reads, not the number behind it.
    for (int r = 0; r < righe; ++r) totali << grid->model()->index(r, colonne - 1).data().toString();
    EXPECT_EQ(titoli, (QStringList{"Serie", "Numero", "Data", "Num. Invio", "Cliente", "Importo"}));
    EXPECT_TRUE(totali.contains("24,40") && totali.contains("1.250,00")) << qPrintable(totali.join(' '));
}

// Clearing the terms with Backspace removes the instalments and the cash book entries tied to
// them, and leaves the entry of Tipo '1' in place. Choosing terms again must then build a new
// schedule.
TEST_F(FattureForms, BackspaceOnTheTermsDeletesInstalmentsWithTheirPayments)
{
    aggiungi([&](TForm7& f) {
        // The default terms are an immediate payment, so the new invoice already has an entry in
        // the cash book. Without it the deletion below would prove nothing, hence the assertion.
        ASSERT_EQ(conta("select count(*) from finanzia where FatturaScadenze_Id <> 0"), 1);
        f.DBLookupComboBox6->setFocus();
        QTest::keyClick(f.DBLookupComboBox6, Qt::Key_Backspace);
        EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 0);
        EXPECT_EQ(conta("select count(*) from finanzia where FatturaScadenze_Id <> 0"), 0);
        EXPECT_EQ(conta("select count(*) from finanzia where Tipo = '1'"), 1);
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 0);
        f.spdIndietroClick();  // refused: stays open
        EXPECT_TRUE(f.isVisible());
        f.DBLookupComboBox6->setKeyValue(2);
        // The key was set from code, so the handler a user's click would start is called by hand.
        f.DBLookupComboBox6Click();
        EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 2);
        // With the record no longer marked as changed, the form closes without asking for the
        // customer, which is still missing.
        f.RecordModificato = 0;
        f.spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
    }, {{"Attenzione manca il cliente della fattura", bv::mbOK}});
}

TEST_F(FattureForms, SearchFieldsNarrowTheListAndAnUnknownOrderEmptiesIt)
{
    // The dates are fixed, one a month, so that each filter cuts at a known place; invoice 3 alone
    // is linked to a customer order, number 4512.
    conn().execScript(
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values"
        " (1, 0, 0, 1, '2024-01-10 00:00:00', 1), (2, 0, 0, 2, '2024-02-10 00:00:00', 2), (3, 0, 0, 3, '2024-03-10 00:00:00', 1);"
        "insert into FatturaOrdiniClientiRighe (Fattura_ID, Numero) values (3, 4512);");
    form_DB->Table3->requery();
    const auto numeri = [&] {
        QList<int> n;
        bv::Dataset* t = form_DB->Table3;
        for (int r = 0; r < t->recordCount(); ++r) n << t->valueAt(r, t->fieldIndex("Num")).toInt();
        return n;
    };
    lista->maskDaData->setText("01/02/2024");
    // Had this been taken as 1 March, invoice 3 of 10 March would have dropped out; it stays, so
    // the incomplete date put no upper limit on the list.
    lista->maskAData->setText("1/3/24");  // not a whole date: ignored
    lista->FiltraClick();
    EXPECT_EQ(numeri(), (QList<int>{2, 3}));
    // The filters add up: from 1 February on there are invoices 2 and 3, and of these customer 1
    // has number 3.
    lista->DBLookupComboBox1->setKeyValue(1);
    lista->FiltraClick();
    EXPECT_EQ(numeri(), (QList<int>{3}));
    // Part of an order number is enough: "51" is found inside 4512, while "99" below is in no
    // order and leaves the list empty.
    lista->Edit1->setText("51");
    lista->FiltraClick();
    EXPECT_EQ(numeri(), (QList<int>{3}));
    lista->Edit1->setText("99");
    lista->FiltraClick();
    EXPECT_TRUE(numeri().isEmpty());
    // Clears the search as a whole: the date, the customer and the order stop counting and the
    // three invoices are back.
    lista->BitBtn3Click();
    EXPECT_EQ(numeri(), (QList<int>{1, 2, 3}));
}

TEST_F(FattureForms, BillingBySeriesAsksTheSeriesAndNumbersWithinIt)
{
    // Series A has reached 5 and series B 9. The new invoice in A must be 6; numbering across the
    // series would give 10.
    conn().execScript(
        "update ditta set FatturazioneMultipla = 1;"
        "insert into SerieFatturazione (Serie) values ('A'), ('B');"
        "insert into fattura (Carico, FattNota, Num, SerieFatturazione) values (0, 0, 5, 'A'), (0, 0, 9, 'B');");
    riapriQuery(*dm);
    // The series is asked before the editor opens, so its dialog is scripted ahead of the one
    // added by aggiungi.
    dialogs.expectModal([](QDialog&) {
        istanza(frmSceltaSerieFatturazione).DBLookupComboBox1->setKeyValue(QStringLiteral("A"));
        return int(QDialog::Accepted);
    });
    aggiungi([&](TForm7&) {
        EXPECT_EQ(form_DB->Table3->fieldByName("SerieFatturazione").asString(), "A");
        EXPECT_EQ(form_DB->Table3->fieldByName("Num").asInteger(), 6);
        Form7->RecordModificato = 0;
        Form7->spdIndietroClick();
    });
    // The two seeded invoices and the new one, which was left without a customer and is kept.
    EXPECT_EQ(conta("select count(*) from fattura"), 3);
}

TEST_F(FattureForms, SeriesEditorRefusesASeriesWithoutCode)
{
    TfrmSerieFatturazione& editor = istanza(frmSerieFatturazione);
    dialogs.expectModal([&](QDialog& form) {
        // Starts a new series and tries to leave with its code still empty: the form must warn and
        // stay open. Once "C" is typed the same call stores the row and closes.
        editor.Button4Click();
        editor.spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        editor.DBEdit1->setFocus();
        QTest::keyClicks(editor.DBEdit1, "C");
        editor.spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione manca la Serie");
    editor.apri();
    EXPECT_EQ(conta("select count(*) from SerieFatturazione where Serie = 'C'"), 1);
}

}  // namespace

namespace {

TEST_F(FattureForms, MainWindowButtonOpensTheListReset)
{
    TForm1 form1;
    // Connects the main window to the invoice forms: it enables the button and sets the static
    // hook checked below, which the fixture's TearDown takes away again.
    collegaFatture(form1);
    QAbstractButton* btn = form1.pulsante("btnFattureClienti");
    ASSERT_TRUE(btn && btn->isEnabled());
    EXPECT_TRUE(bool(TfrmOpzioni::MostraSerieFatturazione));
    // Text left over from an earlier search. The list must drop it when it opens, and drop what is
    // typed while it is open when it closes, so that no old filter hides invoices next time.
    lista->txtSerie->setText("Z");
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, lista);
        EXPECT_TRUE(form_DB->Table3->filter().isEmpty());
        EXPECT_TRUE(lista->txtSerie->text().isEmpty());
        lista->txtSerie->setText("A");
        return int(QDialog::Accepted);
    });
    btn->click();
    EXPECT_TRUE(lista->txtSerie->text().isEmpty());
    EXPECT_TRUE(form_DB->Table3->filter().isEmpty());
}

TEST_F(FattureForms, ExportAndSendMailsOnlyAFileTheReportRunnerWrote)
{
    QTemporaryDir cartella;
    // The folder is stored with its closing slash and the extension without a dot. The expected
    // file is that folder followed by "Fattura_", the invoice number and the year of its date:
    // Fattura_7_2024.pdf.
    conn().exec("update opzioni set CartellaEsportazioneDocumenti = ?, EstensioneEsportazione = 'pdf'", {cartella.path() + "/"});
    conn().exec("update Clienti set EMail = 'comune@example.com' where ID = 1");
    conn().exec("update ditta set RagSoc = 'Brenvolt Prova S.r.l.'");  // the firm that heads the document
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID) values (0, 0, 7, '2024-03-05 00:00:00', 1)");
    riapriQuery(*dm);
    QToolButton* esporta = lista->speedButton("spdEsportaDocumento");
    // The press of the button is handed over as a function, so that the shared check can set up
    // its script first and decide when to press.
    verificaEsportaEdInvia(dialogs, [&] { QTest::mouseClick(esporta, Qt::LeftButton); },
                           cartella.path() + "/Fattura_7_2024.pdf", "Fattura numero7 del : 05/03/2024", "comune@example.com");
    EXPECT_EQ(CodiceStampa, fatturaVendita().stampe.codice);
}

}  // namespace
