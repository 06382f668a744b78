/*
 * Drives the cash book's windows as a user would, by clicks and keystrokes, and checks the outcome
 * in the list's dataset, the totals labels and the database itself. The fixture writes its rows by
 * SQL and then refreshes the program's datasets, which the forms share through form_DB. The tests
 * open the list, start entry windows from it, compute a month's opening balance and reach entries
 * from a document's type and number. Messages and modal windows are scripted: their answers have
 * to be queued in order before the click that raises them, and the callback of a modal runs while
 * that window is open.
 */
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include "accounting/forms/TCassaDettaglio.h"
#include "accounting/forms/TForm5.h"
#include "accounting/forms/TfrmStampaPrimNota.h"
#include "core/Reopening.h"
#include "purchases/TfrmCarico.h"
#include "sales/TForm7.h"
#include "sales/TfrmNotaCredito.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// This year's cash book: two till entries, a bank entry, an outside one, and the payment of an
// invoice's instalment (no kind), plus last year's entry in history.
class CassaTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        const int anno = QDate::currentDate().year();
        // The first arg fills the %1 markers with this year, the second fills %2 with the year
        // before, so the rows stay current whenever the test runs. Entry 5 has a bank but kind 0,
        // which lets the tests tell a filter on the kind from one on the bank.
        conn().execScript(u"insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
                          "insert into Bank (Id, Banca, Iban, annullato, SaldoInizioAnno) values (1, 'Banca Uno', 'IT01', 0, 50);"
                          "insert into Clienti (Id, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi');"
                          "insert into finanzia (ID, Data, Operazione, Entrata, Uscita, Tipologia_ID, Tipo, Banca_ID, Storico,"
                          " Fattura_ID, Note) values"
                          " (1, '%1-01-10 00:00:00', 'Incasso banco', 100, 0, 1, 'A', 0, 0, 0, null),"
                          " (2, '%1-01-11 00:00:00', 'Spesa cancelleria', null, 20.5, 1, 'A', 0, 0, 0, 'carta'),"
                          " (3, '%1-02-01 00:00:00', 'Bonifico dell''affitto', 0, 300, 2, 'A', 1, 0, 0, null),"
                          " (4, '%1-02-02 00:00:00', 'Regalo', 10, 0, 3, 'A', 0, 0, 0, null),"
                          " (5, '%1-02-03 00:00:00', '1° rata fattura N° 9', 122, 0, 0, 'F', 1, 0, 9, null),"
                          " (6, '%2-12-31 00:00:00', 'Anno scorso', 999, 0, 1, 'A', 0, 1, 0, null);"_s
                              .arg(anno)
                              .arg(anno - 1));
        // The rows went in through the connection, behind the datasets' back, so the datasets are
        // read again before a form uses them.
        riapriQuery(*dm);
    }
    void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    TForm5& lista()
    {
        apriPrimaNota();
        return *Form5;
    }
    // Entrate, uscite and balance joined by spaces, so one comparison checks the three labels and
    // their money format together.
    QString totali(TForm5& f) { return f.lblEntrate->text() + u" "_s + f.lblUscite->text() + u" "_s + f.lblTotale->text(); }
    // The update bypasses the dataset, so TableOpzioni is requeried; without that the forms would
    // go on reading the former value.
    void opzione(bool duplica) { conn().exec("update opzioni set DuplicaFatturazioneInPrimaNota = ?", {duplica}); form_DB->TableOpzioni->requery(); }
    ScriptedDialogs dialogs;
};

// Each case sets one filter on an otherwise cleared list and compares the IDs found, order
// included: the list runs from the latest date back.
TEST_F(CassaTest, FiltersAndTotalsOfTheCurrentYear)
{
    TForm5& f = lista();
    EXPECT_EQ(form_DB->TableCercaPrimaNota->recordCount(), 5);  // last year's entry is in history
    // Money in is 100 + 10 + 122 = 232, money out is 20,50 + 300 = 320,50, and the balance is the
    // difference.
    EXPECT_EQ(totali(f), u"232,00 320,50 -88,50"_s);
    // The expected rows carry the filter rules. The bank flag goes by the kind and finds only
    // entry 3, while the bank box goes by the bank and finds 5 as well. Text matches from its
    // beginning, a lone star lets everything through, an apostrophe must not break the query, and
    // a date typed only in part does not filter.
    const struct {
        const char* nome;
        std::function<void()> imposta;
        QList<int> righe;
    } casi[] = {
        {"till", [&] { clic(f.flagCassa); }, {2, 1}},
        {"bank", [&] { clic(f.flagBanca); }, {3}},
        {"outside", [&] { clic(f.flagFuoriCassa); }, {4}},
        {"star", [&] { f.txtOperazione->setText(u"*"_s); }, {5, 4, 3, 2, 1}},
        {"apostrophe", [&] { f.txtOperazione->setText(u"Bonifico dell'"_s); }, {3}},
        {"from the start only", [&] { f.txtOperazione->setText(u"affitto"_s); }, {}},
        {"note", [&] { f.txtNote->setText(u"ca"_s); }, {2}},
        {"partial date", [&] { QTest::keyClicks(f.maskDaData, u"0102"_s); }, {5, 4, 3, 2, 1}},
        {"period", [&] { QTest::keyClicks(f.maskDaData, u"1101%1"_s.arg(QDate::currentDate().year()));
                          // Both ends of the period count: from 11 January to 1 February it takes
                          // entry 2, dated the 11th, and entry 3, dated the 1st.
                          QTest::keyClicks(f.maskAData, u"0102%1"_s.arg(QDate::currentDate().year())); }, {3, 2}},
        {"bank box", [&] { f.DBLookupComboBox1->setKeyValue(1); }, {5, 3}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case left; otherwise the filters would add up from one case to
        // the next. BitBtn2 below then runs the search.
        clic(f.findChild<QPushButton*>(u"BitBtn3"_s));
        c.imposta();
        clic(f.findChild<QPushButton*>(u"BitBtn2"_s));
        QList<int> righe;
        for (int r = 0; r < form_DB->TableCercaPrimaNota->recordCount(); ++r)
            righe << form_DB->TableCercaPrimaNota->keyAt(r).toInt();
        EXPECT_EQ(righe, c.righe);
    }
    clic(f.findChild<QPushButton*>(u"BitBtn3"_s));
    // No search button is pressed here: the click on the flag alone has to refresh both the list
    // and its totals.
    clic(f.flagCassa);
    EXPECT_EQ(totali(f), u"100,00 20,50 79,50"_s);
}

// The totals read as money from the moment the list exists, and a list shown on rows it was not
// reset for shows their totals, not those of before.
TEST_F(CassaTest, TotalsShowAsMoneyFromTheStart)
{
    // Takes the form without going through apriPrimaNota, so the labels are seen before any search
    // has filled them.
    TForm5& f = istanza(Form5);
    EXPECT_EQ(totali(f), u"0,00 0,00 0,00"_s);
    bv::Dataset* q = form_DB->TableCercaPrimaNota;
    q->close();
    // Loads the five entries out of history directly into the dataset, with no filter of the form
    // involved. The totals can then be right only if showing the form works them out again.
    q->setSql(QLatin1String(kSelectPrimaNota) + u"WHERE finanzia.Storico = 0"_s + QLatin1String(kOrdinePrimaNota));
    q->open();
    f.show();
    EXPECT_EQ(totali(f), u"232,00 320,50 -88,50"_s);
    f.hide();
}

// The document fields of an entry the invoicing wrote stay the document's while the option is on,
// and the list refuses to delete it after the question; off, it deletes.
TEST_F(CassaTest, DocumentEntriesAreProtectedUnderTheOption)
{
    TForm5& f = lista();
    opzione(true);
    ASSERT_TRUE(form_DB->TableCercaPrimaNota->locate(u"ID"_s, 5));
    // Entry 5 points to invoice 9, so with the option on its date and DBLookupComboBox1 are
    // locked, while DBEdit5 stays open to changes.
    dialogs.expectModal([&](QDialog&) {
        EXPECT_FALSE(CassaDettaglio->DBEdit1->isEnabled());
        EXPECT_FALSE(CassaDettaglio->DBLookupComboBox1->isEnabled());
        EXPECT_TRUE(CassaDettaglio->DBEdit5->isEnabled());
        return int(QDialog::Accepted);
    });
    clic(f.speedButton(u"spdAvanti"_s));
    // The refusal comes after the user has already answered yes, hence two messages in this order
    // for one click, and the row must still be in the table.
    dialogs.expectMessage(u"Sei sicuro di voler eliminare l'operazione?"_s, bv::mbYes);
    dialogs.expectMessage(u"Attenzione questo record è legato ad una fattura."_s);
    clic(f.speedButton(u"spdElimina"_s));
    EXPECT_EQ(conn().scalar("select count(*) from finanzia where ID = 5").toInt(), 1);

    opzione(false);
    ASSERT_TRUE(form_DB->TableCercaPrimaNota->locate(u"ID"_s, 5));
    dialogs.expectMessage(u"Sei sicuro di voler eliminare l'operazione?"_s, bv::mbYes);
    clic(f.speedButton(u"spdElimina"_s));
    EXPECT_EQ(conn().scalar("select count(*) from finanzia where ID = 5").toInt(), 0);
    EXPECT_EQ(form_DB->TableCercaPrimaNota->fieldByName(u"ID"_s).asInteger(), 4);  // the first row is next
    // Without the 122 of entry 5, money in falls from 232 to 110, and 110 - 320,50 gives -210,50.
    EXPECT_EQ(totali(f), u"110,00 320,50 -210,50"_s);
}

// The entry form's checks in order; a takings entry needs its rate, whose percentage comes with it.
TEST_F(CassaTest, ANewEntryIsCheckedSavedOrCancelled)
{
    TForm5& f = lista();
    clic(f.flagBanca);  // the new entry is no bank one: the list does not show it
    dialogs.expectModal([&](QDialog& form) {
        // Qt gives keyboard focus only within the active window, so the hasFocus check below
        // depends on this call.
        QApplication::setActiveWindow(&form);
        TCassaDettaglio& d = *CassaDettaglio;
        EXPECT_TRUE(d.speedButton(u"spdAnnulla"_s)->isVisible());
        EXPECT_EQ(d.DBEdit1->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        // spdIndietro saves and closes, but a failed check keeps the window open. The missing
        // operation is reported first and the cursor goes to its field; the rate is asked for only
        // once the takings box is ticked.
        dialogs.expectMessage(u"Attenzione manca l'Operazione"_s);
        clic(d.speedButton(u"spdIndietro"_s));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(d.DBEdit2->hasFocus());
        QTest::keyClicks(d.DBEdit2, u"Incasso del giorno"_s);
        d.DBCheckBox1->setFocus();
        QTest::keyClick(d.DBCheckBox1, Qt::Key_Space);
        dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva"_s);
        clic(d.speedButton(u"spdIndietro"_s));
        EXPECT_TRUE(form.isVisible());
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        clic(d.speedButton(u"spdAnnulla"_s));
        return int(QDialog::Rejected);
    });
    clic(f.speedButton(u"spdInserisci"_s));
    // Cancelling leaves no row behind: the table still holds the fixture's six entries.
    EXPECT_EQ(conn().scalar("select count(*) from finanzia").toInt(), 6);
    EXPECT_EQ(form_DB->TableCercaPrimaNota->recordCount(), 1);
    // The bank filter set at the start is still on after the cancelled insertion, so only entry 3
    // with its 300 is counted.
    EXPECT_EQ(totali(f), u"0,00 300,00 -300,00"_s);

    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TCassaDettaglio& d = *CassaDettaglio;
        QTest::keyClicks(d.DBEdit2, u"Incasso del giorno"_s);
        d.DBCheckBox1->setFocus();
        QTest::keyClick(d.DBCheckBox1, Qt::Key_Space);
        // Changing the index from code does not make a combo box emit activated, which Qt reserves
        // for a user's choice. The signal is therefore emitted by hand, so that the form reacts as
        // to a real pick.
        const auto scegliIva = [&d] {
            d.DBLookupComboBox8->setCurrentIndex(d.DBLookupComboBox8->findText(u"Iva 22"_s));
            Q_EMIT d.DBLookupComboBox8->activated(d.DBLookupComboBox8->currentIndex());
        };
        scegliIva();
        EXPECT_DOUBLE_EQ(form_DB->Table2->fieldByName(u"AliquotaIva"_s).asFloat(), 22);
        // Emptied, the rate takes its percentage with it.
        d.DBLookupComboBox8->setFocus();
        QTest::keyClick(d.DBLookupComboBox8, Qt::Key_Backspace);
        EXPECT_TRUE(form_DB->Table2->fieldByName(u"AliquotaIva"_s).isNull());
        // An emptied rate counts as missing again, so the save is refused until the rate is picked
        // a second time.
        dialogs.expectMessage(u"Attenzione manca l'Aliquota Iva"_s);
        clic(d.speedButton(u"spdIndietro"_s));
        scegliIva();
        clic(d.speedButton(u"spdIndietro"_s));
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    clic(f.speedButton(u"spdInserisci"_s));
    const QSqlRecord r = conn().firstRow("select * from finanzia where Operazione = 'Incasso del giorno'");
    ASSERT_FALSE(r.isEmpty());
    // An entry typed by hand gets kind A, like the fixture's entries that come from no document.
    EXPECT_EQ(r.value("Tipo").toString(), u"A"_s);
    EXPECT_EQ(r.value("Iva_Id").toInt(), 1);
    EXPECT_DOUBLE_EQ(r.value("AliquotaIva").toDouble(), 22);
    EXPECT_TRUE(r.value("Entrata").isNull());  // no amount is required
}

// The month's opening balance: the book's (or the bank's) starting figure and every entry before
// the month, whatever its year, kind or history flag; then the request of the month's print.
TEST_F(CassaTest, MonthOpeningBalanceAndItsPrint)
{
    const int anno = QDate::currentDate().year();
    // Only entries dated before the first of the month count. January gives 1000 + 999 = 1999;
    // February adds 100 and takes off 20,50, giving 2078,50. January of last year precedes every
    // entry, so the starting figure stands alone. For the bank, entry 5 counts through its bank
    // although its kind is 0.
    const struct {
        bool banca;
        int mese;
        int anno;
        const char* atteso;
        double inizioLibro = 1000;  // the book's starting figure
    } casi[] = {
        {false, 1, anno, "1999,00"},           // last year's entry, in history
        {false, 2, anno, "2078,50"},
        {false, 1, anno - 1, "1000,00"},
        {false, 1, anno - 1, "0,00", -0.004},  // no money either way: no sign
        {true, 1, anno, "50,00"},              // the bank's starting figure alone
        {true, 3, anno, "-128,00"},            // 50 - 300 + 122
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        conn().exec("update opzioni set SaldoInizialePrimaNota = ?", {c.inizioLibro});
        form_DB->TableOpzioni->requery();
        // The two windows are different classes, so one branch is cast to their common base to
        // give the conditional a single type.
        StampaPrimaNotaMese& f = c.banca ? static_cast<StampaPrimaNotaMese&>(istanza(frmPrimaNotaStampaBanca))
                                         : istanza(frmPrimaNotaStampaMese);
        f.DBLookupComboBox2->setKeyValue(c.mese);
        if (c.banca) f.DBLookupComboBox4->setKeyValue(1);
        f.txtAnno->setText(QString::number(c.anno));
        clic(f.findChild<QPushButton*>(u"Calcola"_s));
        EXPECT_EQ(f.txtSaldoIniziale->text(), QLatin1String(c.atteso));
    }

    RecordingLauncher launcher;
    TfrmPrimaNotaStampaMese& mese = istanza(frmPrimaNotaStampaMese);
    mese.txtAnno->clear();
    dialogs.expectMessage(u"Attenzione E' necessario definire l'anno..."_s);
    clic(mese.findChild<QPushButton*>(u"SpeedButton6"_s));
    // Focus is required only when the window is on screen, since a field of a hidden window cannot
    // hold it.
    EXPECT_TRUE(mese.txtAnno->hasFocus() || !mese.isVisible());
    mese.txtAnno->setText(QString::number(anno));
    mese.txtSaldoIniziale->setText(u"12,5"_s);  // typed by hand, printed as it stands
    clic(mese.findChild<QPushButton*>(u"SpeedButton6"_s));
    // The print is handed over as a row of TempStampa under this computer's name: the report, the
    // query limited to the year, and the opening balance as its parameter.
    const QSqlRecord r = conn().firstRow("select NomeReport, Query, Parametro from TempStampa where NomeComputer = 'PROVA'");
    EXPECT_TRUE(r.value(0).toString().endsWith(u"PrimaNotaMese.rpt"_s)) << r.value(0).toString().toStdString();
    EXPECT_TRUE(r.value(1).toString().contains(u"Year(Finanzia.Data)= %1"_s.arg(anno))) << r.value(1).toString().toStdString();
    // The text reaches the report as typed, not reformatted to 12,50.
    EXPECT_EQ(r.value(2).toString(), u"12,5"_s);
}

}  // namespace

namespace {

// "prima nota" of the four document editors opens the document's own entry, its fields editable.
TEST_F(CassaTest, TheDocumentEditorsOpenTheirOwnEntry)
{
    opzione(true);
    // Entry 5 also refers to document 9 but has type F, so the number alone would not be enough:
    // type and number together must lead to entry 20.
    conn().exec("insert into finanzia (ID, Data, Operazione, Uscita, Tipo, Fattura_ID) values"
                " (20, '2026-03-01 00:00:00', 'Emessa fattura n° 9', 122, '1', 9)");
    const std::pair<QWidget*, const char*> editori[] = {{&istanza(Form7), "1"},
                                                        {&istanza(frmNotaCredito), "2"},
                                                        {&istanza(frmCarico), "3"},
                                                        {&istanza(frmNotaCreditoFornitore), "4"}};
    for (const auto& [editore, tipo] : editori) {
        auto* b = editore->findChild<QToolButton*>(u"spdPrimaNota"_s);
        ASSERT_NE(b, nullptr) << tipo;
        EXPECT_TRUE(b->isEnabled()) << tipo;
    }
    dialogs.expectModal([&](QDialog&) {
        EXPECT_EQ(CassaDettaglio->DBEdit2->text(), u"Emessa fattura n° 9"_s);
        // Opened from its document, the entry can be edited even with the option on, unlike entry
        // 5 opened from the list.
        EXPECT_TRUE(CassaDettaglio->DBEdit3->isEnabled());
        return int(QDialog::Accepted);
    });
    apriVoceDocumento(u"1"_s, 9);
    dialogs.expectMessage(u"Il documento non ha movimenti in prima nota."_s);
    // Document 9 has no entry of type 3, so the message appears and no entry window opens.
    apriVoceDocumento(u"3"_s, 9);
}

// An entry redated out of the period the list shows stays on the list after its save (the form goes
// on with the record it saved), and the totals count what the list shows.
TEST_F(CassaTest, AnEntryRedatedOutOfThePeriodStaysCountedInTheTotals)
{
    TForm5& f = lista();
    const int anno = QDate::currentDate().year();
    QTest::keyClicks(f.maskDaData, u"0101%1"_s.arg(anno));
    QTest::keyClicks(f.maskAData, u"3101%1"_s.arg(anno));
    clic(f.findChild<QPushButton*>(u"BitBtn2"_s));
    ASSERT_EQ(form_DB->TableCercaPrimaNota->recordCount(), 2);
    EXPECT_EQ(totali(f), u"100,00 20,50 79,50"_s);
    // With the latest date first, entry 2 heads the list, so entry 1 has to be made current before
    // spdAvanti opens it.
    ASSERT_TRUE(form_DB->TableCercaPrimaNota->locate(u"ID"_s, 1));
    dialogs.expectModal([&](QDialog&) {
        bv::DBEdit* data = CassaDettaglio->DBEdit1;
        data->setFocus();
        data->selectAll();
        QTest::keyClicks(data, u"15/03/%1"_s.arg(anno));
        CassaDettaglio->RecordModificato = 1;
        clic(CassaDettaglio->speedButton(u"spdIndietro"_s));
        EXPECT_FALSE(CassaDettaglio->isVisible());
        return int(QDialog::Accepted);
    });
    clic(f.speedButton(u"spdAvanti"_s));
    // The new date did reach the table; only the list keeps showing the row, still current,
    // although 15 March lies outside the period.
    EXPECT_EQ(conn().scalar("select substr(Data, 1, 10) from finanzia where ID = 1").toString(), u"%1-03-15"_s.arg(anno));
    EXPECT_EQ(form_DB->TableCercaPrimaNota->fieldByName(u"ID"_s).asInteger(), 1);
    EXPECT_EQ(form_DB->TableCercaPrimaNota->recordCount(), 2);
    // The 100 of entry 1 is still counted: the totals follow the rows on show and do not apply the
    // period afresh.
    EXPECT_EQ(totali(f), u"100,00 20,50 79,50"_s);
}

}  // namespace
