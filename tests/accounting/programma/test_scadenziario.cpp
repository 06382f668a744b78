/*
 * Exercises the instalment lists reached from the main window, with their filters, detail,
 * deletion and totals, and then the print menu and the start-up reminder. A test queues the
 * dialogs and messages it expects, clicks a real button, and does its checks inside the callback
 * while the form is open. The lists are read through the shared form_DB datasets, while stored
 * results are read by SQL. The queue is consumed in order, so expectations must be set before the
 * click that triggers them, and dialogs.done() shows that none was left over.
 */
#include "accounting/forms/ScadenziarioFixture.h"

#include "accounting/Scadenziario.h"
#include "accounting/forms/TfrmPromemoriaScadenze.h"
#include "accounting/forms/TfrmScadenziario.h"
#include "accounting/forms/TfrmScadenziarioDettaglio.h"
#include "accounting/forms/TfrmStampaScadenziario.h"
#include "apps/Brenvolt/Wiring.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "registries/TfrmCalendario.h"
#include "support/RecordingLauncher.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds a main window to the base fixture, so that the lists are opened through its buttons as a
// user would open them.
class Elenchi : public ScadenziarioTest {
protected:
    void SetUp() override
    {
        ScadenziarioTest::SetUp();
        // form1 already exists here, because a fixture's members are constructed before SetUp is
        // called.
        collegaSottosistemi(form1);
    }
    // The main window's button, with the list shown while `azione` runs.
    void apri(const char* pulsante, const std::function<void(TfrmScadenziario&)>& azione)
    {
        // `azione` is copied into the callback, which runs during the click below; the check on
        // done() afterwards catches a button that opened nothing.
        dialogs.expectModal([azione](QDialog& d) {
            azione(static_cast<TfrmScadenziario&>(d));
            return int(QDialog::Accepted);
        });
        clic(form1.pulsante(QLatin1String(pulsante)));
        EXPECT_TRUE(dialogs.done());
    }
    // Rows are read by index in the order of the list, so comparing the result with an expected
    // list checks the sorting as well as the content.
    static QList<int> ids()
    {
        QList<int> r;
        bv::Dataset* q = form_DB->TableCercaFattureScadenze;
        for (int i = 0; i < q->recordCount(); ++i) r << q->valueAt(i, q->fieldIndex("Id")).toInt();
        return r;
    }
    // Walks the rows exactly as ids() does, so position i in both results belongs to the same
    // instalment.
    static QList<double> importi()
    {
        QList<double> r;
        bv::Dataset* q = form_DB->TableCercaFattureScadenze;
        for (int i = 0; i < q->recordCount(); ++i) r << q->valueAt(i, q->fieldIndex("Importo")).toDouble();
        return r;
    }
    static bool colonnaNascosta(TfrmScadenziario& l, const char* campo)
    {
        for (const bv::GridColumn& c : l.DBGrid1->columns())
            if (c.fieldName == QLatin1String(campo)) return !c.visible;
        // ADD_FAILURE records the error without returning, which is why it can be used in a
        // function that returns a value; the false after it only completes the signature, as the
        // test has already failed.
        ADD_FAILURE() << "no column " << campo;
        return false;
    }

    TForm1 form1;
};

// Each button lists its side's instalments, unpaid or paid, by due date, a credit note's with the
// opposite sign; a kind that is neither side's is in no list; the party column and the detail's
// box follow the side.
TEST_F(Elenchi, EachButtonListsItsSideAndShowsItsParty)
{
    // In each row the two lists match by position: for unpaid customers instalment 1 is worth 100
    // and instalment 2, a credit note's, -100. No `rate` may be empty, since its first element is
    // the instalment that the detail must open on.
    const struct {
        const char* pulsante;
        const char* titolo;
        QList<int> rate;
        QList<double> importi;
        const char* mostrata;
        const char* nascosta;
    } casi[] = {{"btnScadenziarioScadenzeClienti", "Scadenziario Clienti", {1, 2}, {100, -100}, "Cliente", "Fornitore"},
                {"btnScadenziarioScadenzeFornitori", "Scadenziario Fornitori", {3}, {100}, "Fornitore", "Cliente"},
                {"btnScadenziarioPagamentiClienti", "Pagamenti Clienti", {5}, {100}, "Cliente", "Fornitore"},
                {"btnScadenziarioPagamentiFornitori", "Pagamenti Fornitori", {4}, {-100}, "Fornitore", "Cliente"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        apri(c.pulsante, [&](TfrmScadenziario& l) {
            EXPECT_EQ(l.windowTitle(), QLatin1String(c.titolo));
            EXPECT_EQ(ids(), c.rate);
            EXPECT_EQ(importi(), c.importi);
            EXPECT_FALSE(colonnaNascosta(l, c.mostrata));
            EXPECT_TRUE(colonnaNascosta(l, c.nascosta));
            // "Avanti" opens the detail on the current instalment, on the list's side.
            dialogs.expectModal([&](QDialog& d) {
                auto& det = static_cast<TfrmScadenziarioDettaglio&>(d);
                EXPECT_EQ(det.Label2->text(), QLatin1String(c.mostrata));
                // isVisibleTo asks whether the box would show if the detail were shown, so the
                // answer does not depend on the dialog really being on screen.
                EXPECT_EQ(det.LookClienti->isVisibleTo(&det), QLatin1String(c.mostrata) == QLatin1String("Cliente"));
                EXPECT_EQ(form_DB->TableFatturaScadenze->fieldByName("Id").asInteger(), c.rate.first());
                return int(QDialog::Accepted);
            });
            clic(l.speedButton("spdAvanti"));
        });
    }
}

// Filters as typed with Return: text from the start of the column, "*" alone nothing, the document
// number compared whole, a number that is none refused; "reset" brings every row back.
TEST_F(Elenchi, FiltersMatchAsTypedAndResetShowsEveryRowAgain)
{
    // The doubled quote is SQL for one apostrophe. The name makes the first search cover both a
    // quote in the typed text and a difference in case, as "d'a" must find "D'Angelo".
    conn().exec("update Clienti set NominativoDocumenti = 'D''Angelo' where ID = 1");
    conn().exec("insert into Clienti (ID, NominativoDocumenti) values (2, 'Verdi')");
    // Instalments 1 and 2 now belong to different customers; otherwise a filter on the name could
    // not tell them apart.
    conn().exec("update FatturaScadenze set Cliente_id = 2 where Id = 2");
    apri("btnScadenziarioScadenzeClienti", [&](TfrmScadenziario& l) {
        // Resets before typing, so each search is tried alone and not combined with the text left
        // by the one before. The text goes in as key strokes and Return, so the box's own key
        // handling takes part.
        const auto cerca = [&](QLineEdit* campo, const char* testo) {
            l.BitBtn3Click();
            campo->setFocus();
            QTest::keyClicks(campo, QString::fromUtf8(testo));
            QTest::keyClick(campo, Qt::Key_Return);
            return ids();
        };
        EXPECT_EQ(cerca(l.txtCliente, "d'a"), QList<int>{1});
        EXPECT_EQ(cerca(l.txtCliente, "*"), (QList<int>{1, 2}));
        EXPECT_EQ(cerca(l.Edit4, "15"), QList<int>{1});
        EXPECT_EQ(cerca(l.Edit5, "A"), QList<int>{1});
        EXPECT_EQ(cerca(l.Edit3, "IT60"), (QList<int>{1, 2}));
        const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
        // The two date searches together fix the limits: instalment 2 passes both "from today" and
        // "to today", so it is due today and both limits include their own day, while instalment 1
        // passes only the second and is due earlier.
        EXPECT_EQ(cerca(l.maskDaScadenza, oggi.toLatin1().constData()), QList<int>{2});
        EXPECT_EQ(cerca(l.maskAScadenza, oggi.toLatin1().constData()), (QList<int>{1, 2}));
        dialogs.expectMessage("Attenzione il numero 1x non è valido");
        // The result is ignored, because the point is the refusal message queued just above.
        cerca(l.Edit4, "1x");
        // Here the button itself is clicked, where `cerca` calls its handler directly; the
        // rejected "1x" must be gone from the box too.
        clic(l.BitBtn3);
        EXPECT_EQ(ids(), (QList<int>{1, 2}));
        EXPECT_TRUE(l.Edit4->text().isEmpty());
    });
}

// Overdue: unpaid and due before today.
TEST(RataScaduta, RedOnlyWhenUnpaidAndDueBeforeToday)
{
    // Today is a parameter, so a fixed date keeps the result independent of the day of the run.
    // The limit is strict: 9 May is overdue, 10 May is not, and neither is a missing due date.
    const QDate oggi(2026, 5, 10);
    EXPECT_TRUE(RataScaduta(bv::dateText(oggi.addDays(-1)), false, oggi));
    EXPECT_FALSE(RataScaduta(bv::dateText(oggi.addDays(-1)), true, oggi));
    EXPECT_FALSE(RataScaduta(bv::dateText(oggi), false, oggi));
    EXPECT_FALSE(RataScaduta(QVariant(), false, oggi));
}

// Deleting from the list takes the payment entry with it under DuplicaFatturazioneInPrimaNota
// only; without the option the entry stays.
TEST_F(Elenchi, DeleteTakesThePaymentEntryOnlyUnderTheOption)
{
    for (bool opzione : {true, false}) {
        SCOPED_TRACE(opzione);
        opzionePrimaNota(opzione);
        // Starts each pass with an empty table, so the count at the end is about the single entry
        // inserted next.
        conn().exec("delete from finanzia");
        conn().exec("insert into finanzia (Data, Operazione, Entrata, Uscita, Tipo, FatturaScadenze_Id) values"
                    " ('2026-01-01 00:00:00', 'Rata 5', 100, 0, 'F', 5)");
        // "insert or replace" serves both passes: the first may find instalment 5 already there,
        // the second has to put it back after the deletion.
        conn().exec("insert or replace into FatturaScadenze (Id, Fattura_ID, Tipo, Numero, Operazione, DataScadenza,"
                    " Importo, Pagato, DataPagamento) values (5, 10, 'F', 1, 'Rata 5', '2026-01-01 00:00:00', 100, 1,"
                    " '2026-01-01 00:00:00')");
        apri("btnScadenziarioPagamentiClienti", [&](TfrmScadenziario& l) {
            dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbYes);
            clic(l.speedButton("spdElimina"));
            // Instalment 5 is the only paid one on the customers' side, so the list must end up
            // empty.
            EXPECT_TRUE(ids().isEmpty());
        });
        EXPECT_EQ(valore("select count(*) from FatturaScadenze where Id = 5").toInt(), 0);
        // The instalment goes in both passes; its entry goes only with the option on, leaving 0
        // rows, and otherwise remains as the 1 row inserted above.
        EXPECT_EQ(valore("select count(*) from finanzia").toInt(), opzione ? 0 : 1);
    }
}

// An exported invoice of 6,10 (its file states 3,05 + 3,05) changed from "Scadenziario Clienti": the
// first instalment edited to 2,00 in the detail, the second deleted. Each change asks about the file
// as the invoice's own buttons do ("No" to the delete keeps it), and each that leaves the instalments
// not adding up to what the invoice owes is told, naming both figures.
TEST_F(Elenchi, ChangesFromTheListAskAboutTheFileAndTellASumThatNoLongerAddsUp)
{
    // Two instalments at 30 and 60 days: the 6.10 of the invoice splits into 3.05 and 3.05 with no
    // odd cent left over.
    conn().execScript("insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza) values"
                      " (3, 'Bonifico 30/60', 2, 30, 60);");
    conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ModPagamento_Id, TotImponibile, TotImposta,"
                " TotFattura) values (40, 0, 0, 41, ?, 1, 3, 5, 1.1, 6.1)",
                {bv::dateText(QDate::currentDate())});
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), 40, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    conn().exec("update fattura set EsportatoXml = 1 where ID = 40");  // as "Esporta xml" leaves it
    riapriQuery(*dm);  // the detail's list of terms shows the new ones
    // Reads the stored amounts in due date order as one string, with two decimals and a point, so
    // a single comparison covers number, order and value. The messages write the same figures with
    // a comma.
    const auto rate = [&] {
        return valore("select group_concat(printf('%.2f', Importo), ' ') from (select Importo from FatturaScadenze"
                      " where Fattura_ID = 40 order by DataScadenza)").toString();
    };
    ASSERT_EQ(rate(), "3.05 3.05");
    const qint64 prima = valore("select Id from FatturaScadenze where Fattura_ID = 40 order by DataScadenza").toLongLong();
    // The highest Id is taken as the later instalment, and the lowest due date above as the
    // earlier one.
    const qint64 seconda = valore("select max(Id) from FatturaScadenze where Fattura_ID = 40").toLongLong();
    const QString file = u"Attenzione la fattura è già stata esportata in fattura elettronica"_s;
    const QString totale = u"Attenzione le scadenze del documento N° 41 del %1 sommano %2 ma il totale da pagare è 6,10"_s;
    const QString oggi = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    apri("btnScadenziarioScadenzeClienti", [&](TfrmScadenziario& l) {
        // "Avanti" opens the current row, and the list also holds the fixture's own instalments,
        // so the cursor is moved to the invoice's first one.
        ASSERT_TRUE(l.query()->locate("Id", prima));
        dialogs.expectModal([&](QDialog& d) {
            auto& det = static_cast<TfrmScadenziarioDettaglio&>(d);
            QApplication::setActiveWindow(&det);
            det.DBEdit4->setFocus();
            // Selecting everything makes the typed 2 replace the old amount instead of being added
            // to its digits; Tab then leaves the box before the detail is closed.
            det.DBEdit4->selectAll();
            QTest::keyClicks(det.DBEdit4, u"2"_s);
            QTest::keyClick(det.DBEdit4, Qt::Key_Tab);
            // The order matters: the question about the file comes first, then the total. After
            // the edit the sum is 2.00 + 3.05 = 5.05 against 6.10 owed.
            dialogs.expectMessage(file, bv::mbYes);
            dialogs.expectMessage(totale.arg(oggi, u"5,05"_s));
            clic(det.speedButton(u"spdIndietro"_s));
            return int(QDialog::Accepted);
        });
        clic(l.speedButton("spdAvanti"));
        EXPECT_EQ(rate(), "2.00 3.05");

        ASSERT_TRUE(l.query()->locate("Id", seconda));
        dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbYes);
        // Refusing changes nothing, so no message about the total is queued; the check on done()
        // below proves that both questions were really asked.
        dialogs.expectMessage(file, bv::mbNo);
        clic(l.speedButton("spdElimina"));
        EXPECT_EQ(rate(), "2.00 3.05");
        EXPECT_TRUE(dialogs.done());

        // The cursor is not moved again, so this relies on the refused deletion having left the
        // second instalment current. This time 2.00 remains against 6.10.
        dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbYes);
        dialogs.expectMessage(file, bv::mbYes);
        dialogs.expectMessage(totale.arg(oggi, u"2,00"_s));
        clic(l.speedButton("spdElimina"));
        EXPECT_FALSE(ids().contains(int(seconda)));
    });
    EXPECT_EQ(rate(), "2.00");
}

// The print menu: each button requests its report, nothing else.
TEST_F(ScadenziarioTest, PrintMenuRequestsEachReport)
{
    RecordingLauncher launcher;
    TfrmStampaScadenziario& menu = istanza(frmStampaScadenziario);
    const struct {
        const char* pulsante;
        const char* report;
    } casi[] = {{"btnStampeScadenziarioScadenzeClienti", "Scadenziario.rpt"},
                {"btnStampeScadenziarioPagamentiClienti", "Pagamenti.rpt"},
                {"btnStampeScadenziarioSituazioneClienti", "SituazioneClienti.rpt"},
                {"btnStampeScadenziarioScadenzeFornitori", "ScadenziarioFornitori.rpt"},
                {"btnStampeScadenziarioPagamentiFornitori", "PagamentiFornitori.rpt"},
                {"btnStampeScadenziarioSituazioneFornitori", "SituazioneFornitori.rpt"},
                {"btnStampeContratti", "ScadenziarioContratti.rpt"},
                {"btnStampePersonale", "PersonaleScadenze.rpt"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        auto* b = menu.findChild<QPushButton*>(QLatin1String(c.pulsante));
        ASSERT_NE(b, nullptr);
        clic(b);
        // A report printed in landscape alone names only its landscape file.
        const QString file = valore("select ifnull(nullif(NomeReport, ''), NomeReportLandscape) from TempStampa"
                                    " where NomeComputer = 'PROVA'").toString();
        EXPECT_EQ(QFileInfo(file).fileName().remove(u"Lan"_s), QLatin1String(c.report));
    }
    // Eight requests leave a single row, so each one replaces the request before it instead of
    // piling up.
    EXPECT_EQ(valore("select count(*) from TempStampa").toInt(), 1);
}

// The start-up reminder: a double click opens the due date on its kind's side, or the notice; the
// empty row after the last item opens nothing.
TEST_F(ScadenziarioTest, ReminderDoubleClickOpensTheItem)
{
    conn().exec("insert into Calendario (Id, Data, DataAvviso, Note, Conclusa, Storico) values"
                " (30, '2026-01-01 00:00:00', '2026-01-01 00:00:00', 'telefonare', 0, 0)");
    // The row was inserted by SQL behind the dataset's back, so the dataset is read again before
    // the reminder looks for it.
    form_DB->TableCalendario->requery();
    TfrmPromemoriaScadenze& p = istanza(frmPromemoriaScadenze);
    // Two rows with only the first filled: row 1 has no items at all, which is the empty last row
    // tried at the end. Columns 7 and 8 carry the instalment's Id and kind, and column 5 of the
    // other grid the notice's Id.
    p.StringGrid1->setRowCount(2);
    p.StringGrid1->setItem(0, 7, new QTableWidgetItem("3"));
    p.StringGrid1->setItem(0, 8, new QTableWidgetItem("C"));
    p.StringGrid2->setRowCount(2);
    p.StringGrid2->setItem(0, 5, new QTableWidgetItem("30"));
    // Emits the signal directly, so no mouse position is needed, and sets the current cell first,
    // as a real double click would.
    const auto doppio = [](QTableWidget* g, int riga) {
        g->setCurrentCell(riga, 1);
        emit g->cellDoubleClicked(riga, 1);
    };
    dialogs.expectModal([](QDialog& d) {
        auto& det = static_cast<TfrmScadenziarioDettaglio&>(d);
        EXPECT_EQ(det.Label2->text(), "Fornitore");
        EXPECT_TRUE(det.LookFornitori->isVisibleTo(&det));
        EXPECT_FALSE(det.LookClienti->isVisibleTo(&det));
        EXPECT_EQ(form_DB->TableFatturaScadenze->fieldByName("Operazione").asString(), "Rata 3");
        return int(QDialog::Accepted);
    });
    doppio(p.StringGrid1, 0);
    dialogs.expectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmCalendario");
        // The dataset must stand on notice 30, whose text was inserted above, and not merely have
        // the calendar form open.
        EXPECT_EQ(form_DB->TableCalendario->fieldByName("Note").asString(), "telefonare");
        return int(QDialog::Accepted);
    });
    doppio(p.StringGrid2, 0);
    doppio(p.StringGrid1, 1);  // no modal expected: one would fail the test
    doppio(p.StringGrid2, 1);
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
