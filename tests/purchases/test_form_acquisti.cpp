/*
 * Drives the purchase invoice and supplier credit note forms as a user would, by calling their
 * click handlers and scripting the dialogs these open. The fixture's helpers open the editor from
 * a list, on a new or an existing record, and run the test's steps while it is shown. Those steps
 * check the form's state and the open datasets; once the editor has closed, the database is read
 * to see what was kept. Dialogs must be announced before the click that raises them. One test
 * kills a separate process in mid-write, and a parameterised suite at the end covers the list
 * filters.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmTrovaFatturaAcquisto.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Suppliers 7 (terms 2: two instalments) and 8 (no terms of its own); invoice 50 of supplier 7.
class FormAcquisti : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Terms 1 have no instalments of their own and are also the default for new purchases;
        // terms 2 fall due after 30 and 60 days. Invoice 50 carries progressive number 4 and one
        // row of 2 pieces at 50, untaxed, matching its total of 100. Credit notes are set to
        // number separately from invoices.
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza) values (2, '30 60', 2, 30, 60);"
            "insert into Fornitor (Id, Fornitore, Pagamento_ID, Annullato) values (7, 'Bianchi', 2, 0), (8, 'Verdi', null, 0);"
            "insert into prezziar (Id, Codice, Giacenza) values (1, 'A1', 10);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore, ModPagamento_Id, TotFattura) values (50, 1, 0, 4, '123', '2024-03-05 00:00:00', '2024-03-06 00:00:00', 7,"
            " 'Bianchi', 2, 100);"
            "insert into Iva (Id, Descrizione, Iva) values (92, 'Esente', 0);"
            "insert into Movimenti (Fattura_ID, NumeroRiga, TipoRiga, Articolo_ID, Um, ValoreUnitario, AliquotaIva, Iva_ID,"
            " PrezzoCompleto) values (50, 1, 'N', 1, 2, 50, 0, 92, 100);"
            "update opzioni set Carico_ModPagamento_Id = 1, NumerazioneUnicaNoteCredito = 0;");
        riapriQuery(*dm);
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p).toInt(); }
    // "Aggiungi" of a list with the editor shown while `azione` runs.
    void aggiungi(TfrmGrigliaCarico& lista, std::function<void(TfrmCarico&)> azione)
    {
        // The expectation is registered first because the click below opens the editor modally and
        // returns only when it closes. The steps therefore run inside that click, with the form on
        // screen, and the value returned becomes the dialog's result.
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(static_cast<TfrmCarico&>(form));
            return int(QDialog::Accepted);
        });
        lista.spdInserisciClick();
    }
    // The same for a record already in the list: the cursor is moved to the invoice first, since
    // the button opens the current one. A failed ASSERT only leaves this helper, and the calling
    // test goes on.
    void apri(TfrmGrigliaCarico& lista, qint64 id, std::function<void(TfrmCarico&)> azione)
    {
        ASSERT_TRUE(lista.query()->locate("ID", id));
        dialogs.expectModal([azione](QDialog& form) {
            azione(static_cast<TfrmCarico&>(form));
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }
    // Picks a supplier as the combo box would: the supplier table is placed on the record, the
    // header put in edit, the key set, and then the click handler called by hand, since setting
    // the key is not a click. That handler fills the supplier's name and deals with the
    // instalments.
    static void scegliFornitore(TfrmCarico& f, int id)
    {
        ASSERT_TRUE(form_DB->Table9->locate("Id", id));
        f.testata()->edit();
        f.DBLookupComboBox2->setKeyValue(id);
        f.DBLookupComboBox2Click();
    }

    // Shared by the helpers and the tests. Messages, file choices and modal forms are all
    // announced here, with the answer to give to each.
    ScriptedDialogs dialogs;
};

TEST_F(FormAcquisti, ANewInvoiceTakesTheNextNumberAndAnnullaDeletesItWithoutAsking)
{
    aggiungi(istanza(frmGrigliaCarico), [&](TfrmCarico& f) {
        // One more than the 4 of invoice 50. The terms come from the option set in the fixture,
        // and they yield one instalment even though their NumeroScadenze is 0.
        EXPECT_EQ(f.testata()->fieldByName("ProgressivoCarico").asInteger(), 5);
        EXPECT_EQ(f.testata()->fieldByName("ModPagamento_Id").asInteger(), 1);
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 1);
        EXPECT_TRUE(f.isSpeedButtonVisible("spdAnnulla"));
        EXPECT_EQ(f.RecordModificato, 1);
        // The confirmation is answered yes from inside the open editor, so the new invoice is
        // discarded before the list gets control back.
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
    // The one left is the seeded invoice 50. No instalment may remain either, since the new
    // invoice had already stored one.
    EXPECT_EQ(conta("select count(*) from fattura"), 1);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 0);
    // The form object outlives its closing, so the button has to be hidden again or it would still
    // be there when an existing invoice is opened.
    EXPECT_FALSE(frmCarico->isSpeedButtonVisible("spdAnnulla"));
}

TEST_F(FormAcquisti, SaveChecksRunInOrderAndKeepTheFormOpenUntilAllIsThere)
{
    aggiungi(istanza(frmGrigliaCarico), [&](TfrmCarico& f) {
        bv::Dataset* t = f.testata();
        t->edit();
        // A new invoice comes with these four already filled in; they are emptied so that each
        // check has something to complain about.
        for (const char* c : {"Data", "DataRegistrazione", "ProgressivoCarico", "ModPagamento_Id"}) t->fieldByName(c).clear();
        // Each message is paired with the action that cures it, in the order the checks run.
        // Curing one lets the next attempt get as far as the next check, so a changed order would
        // raise a message other than the expected one. The apostrophe in the invoice number also
        // tests that it is stored intact.
        const std::vector<std::pair<const char*, std::function<void()>>> passi{
            {"Attenzione manca la data", [&] { t->fieldByName("Data").setValue(QDate(2024, 6, 1)); }},
            {"Attenzione manca la data di Registrazione", [&] { t->fieldByName("DataRegistrazione").setValue(QDate(2024, 6, 2)); }},
            {"Attenzione manca il numero Progressivo", [&] { t->fieldByName("ProgressivoCarico").setValue(9); }},
            {"Attenzione manca il numero di fattura", [&] { t->fieldByName("NumeroCarico").setValue("F'1"); }},
            {"Attenzione manca il Fornitore della fattura", [&] { scegliFornitore(f, 8); }},
            {"Attenzione manca la Modalità di pagamento", [&] { f.DBLookupComboBox6->setKeyValue(1); }},
        };
        for (const auto& [messaggio, rimedio] : passi) {
            dialogs.expectMessage(messaggio);
            f.spdIndietroClick();
            EXPECT_EQ(f.SalvataggioFallito, 1) << messaggio;
            EXPECT_EQ(f.PageControl1->currentIndex(), 0);
            // The header is put back in edit before the cure writes to it, since the failed save
            // may not have left it so.
            t->edit();
            rimedio();
        }
        // With everything filled in, no message is announced and the save must go through.
        f.spdIndietroClick();
        EXPECT_EQ(f.SalvataggioFallito, 0);
    });
    // Reads the new invoice by excluding the seeded one. The name Verdi shows that the choice of
    // supplier also wrote its name on the header.
    EXPECT_EQ(conn().scalar("select NumeroCarico || '/' || Fornitore || '/' || ProgressivoCarico from fattura where ID <> 50").toString(),
              QStringLiteral("F'1/Verdi/9"));
}

// Stored without the checks, the terms' choice is not the user's save: "Indietro" still asks for
// what the invoice lacks.
TEST_F(FormAcquisti, PaymentTermsChosenAreSavedWithoutTheChecks)
{
    aggiungi(istanza(frmGrigliaCarico), [&](TfrmCarico& f) {
        // Terms 2 replace the default terms 1, so the instalments must go from one to two.
        f.DBLookupComboBox6->setKeyValue(2);
        f.DBLookupComboBox6Click();  // no number, no supplier: saved all the same
        EXPECT_EQ(f.RecordModificato, 1);
        // The silent mode holds only while the terms are being stored. If it stayed on, the save
        // below would skip its checks as well.
        EXPECT_EQ(f.SalvataggioSilenzioso, 0);
        dialogs.expectMessage("Attenzione manca");
        f.spdIndietroClick();
        EXPECT_EQ(f.SalvataggioFallito, 1);
        EXPECT_TRUE(f.isVisible());
        // Answering no must leave everything in place: the header already stored with terms 2, and
        // its two instalments. Only the second request, answered yes, discards the invoice.
        dialogs.expectMessage("Sei sicuro di voler annullare", bv::mbNo);
        f.spdAnnullaClick();
        EXPECT_EQ(conta("select ModPagamento_Id from fattura where ID = ?", {f.testata()->fieldByName("ID").value()}), 2);
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 2);
        dialogs.expectMessage("Sei sicuro di voler annullare", bv::mbYes);
        f.spdAnnullaClick();
    });
}

// A rebuild keeps a payment recorded; the user is asked first, and told what was kept.
TEST_F(FormAcquisti, RepickingTheSupplierAsksAndKeepsPaidInstalments)
{
    // A single instalment, already paid, covering the whole total of 100. Whatever is rebuilt,
    // nothing remains to be split.
    conn().execScript("insert into FatturaScadenze (Fattura_ID, Numero, Importo, Pagato, DataPagamento, Fornitore_id, ModPagamento_Id)"
                      " values (50, 1, 100, 1, '2024-04-01 00:00:00', 7, 2);");
    apri(istanza(frmGrigliaCarico), 50, [&](TfrmCarico& f) {
        // The no refuses only the rebuilding of the instalments: the supplier itself still changes
        // to Verdi, and the paid instalment stays.
        dialogs.expectMessage("rate già pagate", bv::mbNo);
        scegliFornitore(f, 8);
        EXPECT_EQ(f.testata()->fieldByName("Fornitore").asString(), QStringLiteral("Verdi"));
        EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = 50 and Pagato = 1"), 1);
        // This time the rebuild goes ahead, so two messages follow one another: the question, then
        // the report of what was kept. They are announced in the order they appear.
        dialogs.expectMessage("rate già pagate: rigenerando le scadenze restano pagate", bv::mbYes);
        dialogs.expectMessage("la rata già pagata (100,00) resta pagata: non resta nulla da pagare.");
        scegliFornitore(f, 7);
        // Both messages must have been shown by now, before the form goes on to save.
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = 50 and Pagato = 1 and Importo = 100"), 1);
        // Nothing is left to pay: the paid one alone, with the supplier chosen, and no instalment of 0,00.
        EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = 50 and Fornitore_id = 7"), 1);
        EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = 50"), 1);
        f.spdIndietroClick();
    });
    EXPECT_EQ(conta("select Fornitore_ID from fattura where ID = 50"), 7);
}

TEST_F(FormAcquisti, TheBankReachesEveryInstalmentAndEmptiedTermsTakeThemAway)
{
    conn().execScript("insert into Bank (Id, Banca, Annullato) values (3, 'Banca Uno', 0);");
    riapriQuery(*dm);
    apri(istanza(frmGrigliaCarico), 50, [&](TfrmCarico& f) {
        // The invoice was seeded without instalments. Clicking the terms it already has generates
        // the two of terms 2.
        f.DBLookupComboBox6Click();
        ASSERT_EQ(form_DB->TableFatturaScadenze->recordCount(), 2);
        f.testata()->edit();
        f.DBLookupComboBox4->setKeyValue(3);
        f.DBLookupComboBox4Click();
        // Stored whole at once: another workstation reads one bank before this one saves.
        bv::Connection altra;
        // A second connection sees only what has been committed, so this proves the bank is in the
        // file and not just in the form's datasets. The text lists the header's bank followed by
        // one for each instalment, hence three times 3.
        altra.open(db.path());
        EXPECT_EQ(altra.scalar("select Banca_ID || ' ' || (select group_concat(Banca_ID, ' ') from FatturaScadenze"
                               " where Fattura_ID = 50) from fattura where ID = 50").toString(), "3 3 3");
        // Emptying the terms removes the instalments at once, without waiting for a save. The save
        // then refuses until terms are chosen again.
        f.DBLookupComboBox6->clearKey();  // Backspace in the terms
        EXPECT_EQ(form_DB->TableFatturaScadenze->recordCount(), 0);
        EXPECT_EQ(f.RecordModificato, 1);
        dialogs.expectMessage("Attenzione manca la Modalità di pagamento");
        f.spdIndietroClick();
        EXPECT_EQ(f.SalvataggioFallito, 1);
        f.DBLookupComboBox6->setKeyValue(1);
        f.spdIndietroClick();
        EXPECT_EQ(f.SalvataggioFallito, 0);
    });
    // The bank chosen earlier survives the emptied terms and the refused save.
    EXPECT_EQ(conta("select Banca_ID from fattura where ID = 50"), 3);
}

// Another workstation choosing the invoice's bank, 71 and 72 in turn, killed at any moment: the
// archive opened afterwards names one bank on the header and on every instalment.
TEST_F(FormAcquisti, ABankChoiceKilledHalfwayLeavesOneBank)
{
    conn().execScript("insert into Bank (Id, Banca, Annullato) values (71, 'Banca Uno', 0), (72, 'Banca Due', 0);");
    // Creates the two instalments that the check relies on; without them the list of banks would
    // be shorter than expected.
    ASSERT_EQ(GeneraScadenze(conn(), fatturaAcquisto(), 50, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    // Each round waits for more choices, 3 up to 15, and pauses a little longer, 97 up to 485
    // microseconds, so that the kill lands at different points of a write.
    for (int giro = 1; giro <= 5; ++giro) {
        QProcess altra;
        altra.start(QCoreApplication::applicationDirPath() + "/cambia_fattura",
                    QStringList{db.path(), "50", "banche", "71", "72"});
        // Some choices stored, then killed in the middle of whatever it is writing.
        int scelte = 0;
        // Every non-empty line the helper program prints counts as one choice. The loop also ends
        // when nothing arrives for 30 seconds, and the assertion after it then fails with the
        // program's error output.
        while (scelte < giro * 3 && altra.waitForReadyRead(30000))
            while (altra.canReadLine()) scelte += !altra.readLine().isEmpty();
        ASSERT_GE(scelte, giro * 3) << altra.readAllStandardError().toStdString();
        QThread::usleep(giro * 97);
        altra.kill();
        altra.waitForFinished();
        // A new connection is opened after the process is dead, so it reads the archive as the
        // interrupted write left it.
        bv::Connection dopo;
        dopo.open(db.path());
        const QString banche = dopo.scalar("select Banca_ID || ' ' || (select group_concat(Banca_ID, ' ') from FatturaScadenze"
                                           " where Fattura_ID = 50) from fattura where ID = 50").toString();
        // Either bank is acceptable, because the kill may fall before or after a commit. A mixture
        // such as "71 72 72" would mean header and instalments were not written together.
        EXPECT_TRUE(banche == "71 71 71" || banche == "72 72 72") << banche.toStdString();
    }
}

TEST_F(FormAcquisti, ThePictureIsFoundAndOpenedOnlyWhenItsFileIsThere)
{
    QTemporaryDir dir;
    // Only the path exists so far: the temporary directory is created, the file is not. The form
    // is thus given a path whose file is missing.
    const QString file = dir.filePath("fattura.pdf");
    // Records the programs the form asks to start, so the test can read them afterwards.
    RecordingLauncher launcher;
    apri(istanza(frmGrigliaCarico), 50, [&](TfrmCarico& f) {
        dialogs.expectMessage("Attenzione manca il percorso dell'immagine");
        f.Button7Click();
        dialogs.expectOpenFile(file);
        f.Button4Click();
        // Choosing a file marks the record as modified and writes the path on the header, whether
        // or not the file is there.
        EXPECT_EQ(f.RecordModificato, 1);
        EXPECT_EQ(f.testata()->fieldByName("Immagine").asString(), file);
        dialogs.expectMessage(QStringLiteral("Il file: %1 non esiste più!!!").arg(file));
        f.Button7Click();
        // Opening for writing creates an empty file, and the temporary object closes it at once.
        // The same button that complained a moment ago must now open it, with no message
        // announced.
        QFile(file).open(QIODevice::WriteOnly);
        f.Button7Click();
        f.spdIndietroClick();
    });
    // Three clicks but one launch: the empty path and the missing file must not have started
    // anything.
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].program, file);
    EXPECT_EQ(conn().scalar("select Immagine from fattura where ID = 50").toString(), file);
}

TEST_F(FormAcquisti, TheCreditNoteCopiesTheRowsOfTheInvoiceChosenForItsSupplier)
{
    // The credit note list derives from the invoice list, so the same helper opens the same
    // editor, this time on a note.
    TfrmGrigliaNoteCreditoFornitori& lista = istanza(frmGrigliaNoteCreditoFornitori);
    aggiungi(lista, [&](TfrmCarico& f) {
        EXPECT_TRUE(f.testata()->fieldByName("FattNota").asBoolean());
        EXPECT_EQ(f.testata()->fieldByName("ProgressivoCarico").asInteger(), 1);  // its own sequence
        // The steps are tried in the wrong order first: importing without an invoice, then
        // searching for one without a supplier. Each must be refused with its own message.
        dialogs.expectMessage("Attenzione E' necessario trovare e scegliere una fattura");
        f.btnImportaClick();
        dialogs.expectMessage("Attenzione E' necessario scegliere il Fornitore");
        f.Button1Click();
        scegliFornitore(f, 7);
        dialogs.expectModal([](QDialog& picker) {
            // The picker offers the supplier's invoices, here just number 50. Its forward button
            // takes the current one, which the form then records as the reference by id and by
            // number.
            EXPECT_EQ(form_DB->TableCercaFattureAcquisto->recordCount(), 1);
            static_cast<TfrmTrovaFatturaAcquisto&>(picker).spdAvantiClick();
            return int(QDialog::Accepted);
        });
        f.Button1Click();
        EXPECT_EQ(f.testata()->fieldByName("NCFattIDRif").asInteger(), 50);
        EXPECT_EQ(f.testata()->fieldByName("NCFattNumRifCarico").asString(), QStringLiteral("123"));
        dialogs.expectMessage("Importazione avvenuta con successo !");
        f.btnImportaClick();
        EXPECT_EQ(f.righe()->recordCount(), 1);
        EXPECT_NEAR(f.testata()->fieldByName("TotFattura").asFloat(), 100.0, 1e-9);
        // Importing copies the invoice's row of 2 pieces. A credit note sends goods back to the
        // supplier, so stock drops from 10 to 8; deleting the note below must restore it.
        EXPECT_DOUBLE_EQ(conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(), 8.0);
        dialogs.expectMessage("Sei sicuro di voler annullare", bv::mbYes);
        f.spdAnnullaClick();
    });
    // Its goods came back with its delete.
    EXPECT_DOUBLE_EQ(conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(), 10.0);
}

// List filters -----------------------------------------------------------------------------------------

struct CasoFiltro {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* nome;
    // Chooses the list: credit notes when true, invoices when false. The same edit box filters a
    // different column in each.
    bool nota;
    // Object name of the control on the form, looked up at run time to type into it.
    const char* campo;
    const char* testo;
    // Rows expected in the list once the filter is applied, out of two in either list.
    int righe;
};

// Inherits the fixture's data and helpers and adds a parameter, so each case starts with the same
// seed.
class FiltriAcquisti : public FormAcquisti, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltriAcquisti, EachFieldNarrowsTheListAndAPartialOrStarFieldDoesNot)
{
    const CasoFiltro& c = GetParam();
    // Adds one invoice to the seeded one and two credit notes, so each list holds two rows and a
    // filter that does nothing is visible as 2. The doubled quote is SQL for the name D'Amico.
    conn().execScript(
        "insert into fattura (Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID, Fornitore)"
        " values (1, 0, 5, '12A', '2024-03-01 00:00:00', '2024-03-02 00:00:00', 8, 'D''Amico'),"
        " (1, 1, 3, '12B', '2024-02-01 00:00:00', '2024-02-02 00:00:00', 8, 'D''Amico'),"
        " (1, 1, 4, '7', '2024-03-01 00:00:00', '2024-03-03 00:00:00', 7, 'Bianchi');");
    riapriQuery(*dm);
    // The cast gives both branches a common base type; otherwise the conditional could not yield
    // one reference for two different list classes.
    TfrmGrigliaCarico& lista = c.nota ? static_cast<TfrmGrigliaCarico&>(istanza(frmGrigliaNoteCreditoFornitori))
                                      : istanza(frmGrigliaCarico);
    // The lookup takes a key rather than text, and its filter is started by calling the change
    // handler directly. For the other fields, setting the text is enough to trigger the filter.
    if (QString::fromLatin1(c.campo) == QLatin1String("DBLookupComboBox1")) {
        lista.DBLookupComboBox1->setKeyValue(QString::fromLatin1(c.testo).toInt());
        lista.Edit1Change();
    } else {
        lista.findChild<QLineEdit*>(QString::fromLatin1(c.campo))->setText(QString::fromUtf8(c.testo));
    }
    EXPECT_EQ(lista.query()->recordCount(), c.righe);
}

// In the invoice list Edit1 is the supplier and Edit2 the number; in the credit note list Edit2 is
// the progressive and Edit1 the number. From 02/03/2024 only the invoice of 5 March remains, while
// the unfinished 02/03/20 filters nothing. "%" is looked for as a plain character and finds no
// number. "3 or 1=1" is not a number, so it leaves both notes listed, whereas "12" finds 12B by
// its beginning.
INSTANTIATE_TEST_SUITE_P(
    Casi, FiltriAcquisti,
    ::testing::Values(CasoFiltro{"fornitore_con_apostrofo", false, "Edit1", "D'Am", 1},
                      CasoFiltro{"fornitore_stella", false, "Edit1", "*", 2},
                      CasoFiltro{"numero_prefisso", false, "Edit2", "123", 1},
                      CasoFiltro{"numero_percento_letterale", false, "Edit2", "%", 0},
                      CasoFiltro{"dalla_data", false, "maskDaData", "02/03/2024", 1},
                      CasoFiltro{"data_incompleta", false, "maskDaData", "02/03/20", 2},
                      CasoFiltro{"registrazione_fino_al", false, "maskADataRegistrazione", "05/03/2024", 1},
                      CasoFiltro{"nota_progressivo", true, "Edit2", "3", 1},
                      CasoFiltro{"nota_progressivo_non_numero", true, "Edit2", "3 or 1=1", 2},
                      CasoFiltro{"nota_numero", true, "Edit1", "12", 1},
                      CasoFiltro{"nota_fornitore", true, "DBLookupComboBox1", "7", 1},
                      CasoFiltro{"nota_alla_data", true, "maskAData", "15/02/2024", 1}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
