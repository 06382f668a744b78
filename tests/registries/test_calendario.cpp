/*
 * Exercises the appointments through the list form and the detail form, which both work on
 * dm->TableCalendario. The list's search decides which rows that dataset holds, the export writes
 * the appointments found, and the detail form edits the dataset's current row. The fixture stores
 * five appointments, reopens the datasets and clears the search, so each test starts with all five
 * listed. Counts taken by SQL beside the dataset's state tell a stored appointment from one still
 * pending.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/StatoProgramma.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "registries/TfrmCalendario.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmGrigliaCalendario.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

class Calendario : public DataModuleTest {
protected:
    // Row 3, at 18:00 on 31 March, is there for the inclusive end day, row 4 for missing texts,
    // row 5 for the apostrophe and for falling outside March.
    void SetUp() override
    {
        conn().execScript(
            "insert into Calendario (Id, Data, DataAvviso, Personale, TipologiaCalendario, Cliente, Note, Storico) values"
            " (1, '2024-03-05 09:05:00', null, 'Operatore A', 'Visita', 'Cliente è B', 'campioni; urgenti', 0),"
            " (2, '2024-03-05 16:00:00', null, 'Rosa Neri', 'Telefonata', 'Cliente C', 'richiamare', 0),"
            " (3, '2024-03-31 18:00:00', null, 'Rosa Neri', null, null, null, 0),"
            " (4, '2024-03-20 00:00:00', null, null, null, null, null, 0),"
            " (5, '2024-04-02 10:00:00', null, 'Operatore A', 'Visita', null, 'l''offerta', 0);");
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaCalendario);
        lista->BitBtn3Click();
    }
    // Sorted by Id, so a case says which rows are listed and nothing about their order.
    QList<int> mostrati()
    {
        QList<int> ids;
        bv::Dataset* c = dm->TableCalendario;
        for (int r = 0; r < c->recordCount(); ++r) ids << c->valueAt(r, c->fieldIndex("Id")).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    ScriptedDialogs dialogs;
    TfrmGrigliaCalendario* lista = nullptr;
};

TEST_F(Calendario, SearchByTextsDayAndRange)
{
    // "ros" finds Rosa Neri whatever the case of the letters. "*" in Edit3 must add no condition,
    // since rows 3 and 4 have a null type and a comparison would drop them. An unfinished date
    // such as "31/03/" is no limit either: row 5, in April, stays.
    const struct {
        const char* caso;
        std::function<void()> imposta;
        QList<int> attesi;
    } casi[] = {
        {"niente", [] {}, {1, 2, 3, 4, 5}},
        {"personale", [&] { lista->Edit1->setText("ros"); }, {2, 3}},
        {"asterisco", [&] { lista->Edit3->setText("*"); }, {1, 2, 3, 4, 5}},
        {"apostrofo", [&] { lista->Edit5->setText("l'off"); }, {5}},
        {"tipologia e cliente", [&] { lista->Edit3->setText("vis"); lista->Edit4->setText("Cliente"); }, {1}},
        {"dal giorno", [&] { lista->maskDaData->setText("20/03/2024"); }, {3, 4, 5}},
        {"fino al giorno, tutto il giorno", [&] { lista->maskAData->setText("31/03/2024"); }, {1, 2, 3, 4}},
        {"data incompleta", [&] { lista->maskAData->setText("31/03/"); }, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : casi) {
        lista->BitBtn3Click();
        c.imposta();
        lista->BitBtn2Click();
        EXPECT_EQ(mostrati(), c.attesi) << c.caso;
    }
    // A click on the month calendar takes that whole day and leaves the range aside.
    lista->BitBtn3Click();
    lista->Edit1->setText("ros");
    lista->maskDaData->setText("01/01/2020");
    // Setting the date does not count as a click, so the handler is called by hand. On 5 March
    // there are rows 1 and 2, and the text "ros" still holds, which leaves 2; the range from 2020
    // alone would also have let row 3 through.
    lista->MonthCalendar1->setSelectedDate(QDate(2024, 3, 5));
    lista->MonthCalendar1Click();
    EXPECT_EQ(mostrati(), QList<int>{2});
    lista->BitBtn3Click();
    EXPECT_EQ(mostrati(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(lista->MonthCalendar1->selectedDate(), QDate::currentDate());
}

// The export of a month, read back by a calendar library: the same events at the same clock times,
// created at the start of today as an instant (UTC).
TEST_F(Calendario, ExportOfAMonthReadsBackWithLocalTimes)
{
    QTemporaryDir dir;
    lista->maskDaData->setText("01/03/2024");
    lista->maskAData->setText("31/03/2024");
    lista->BitBtn2Click();
    dialogs.expectSaveFile(dir.path() + "/marzo");  // no extension: ".ics" is added
    lista->SpeedButton4Click();
    const QString file = dir.path() + "/marzo.ics";
    ASSERT_TRUE(QFileInfo::exists(file));

    // Prints one line for each event. Python compares datetimes that carry a zone as instants, so
    // a CREATED in UTC equals local midnight: with the clock one hour ahead of UTC it reads 23:00
    // of the day before. DTSTART must have no zone, so that 09:05 stays 09:05 wherever it is read.
    const char* script =
        "import sys, icalendar, datetime\n"
        "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
        "oggi = datetime.datetime.combine(datetime.date.today(), datetime.time()).astimezone()\n"
        "for e in cal.walk('VEVENT'):\n"
        "    s = e.decoded('DTSTART')\n"
        "    c = e.decoded('CREATED')\n"
        "    print(s.isoformat(), s.tzinfo is None, str(e.get('SUMMARY', '')), bool(e.get('UID')),\n"
        "          bool(e.get('DTSTAMP')), c.tzinfo is not None and c == oggi, sep='|')\n";
    QProcess py;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Output to a pipe otherwise follows the locale, and the "è" of "Cliente è B" could fail or
    // come back garbled.
    env.insert("PYTHONIOENCODING", "utf-8");
    py.setProcessEnvironment(env);
    // The distribution's interpreter, which has the distribution's icalendar package.
    py.start(QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", {"-c", script, file});
    // This is also false when the interpreter could not be started; an import error shows in the
    // exit code below instead.
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    QStringList eventi = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Lines begin with the ISO start time, so sorting them as text puts them in order of time.
    eventi.sort();
    // With no texts the summary is empty, while a person alone still leaves the dash after the
    // name. The semicolon in the first note comes back as typed.
    EXPECT_EQ(eventi, (QStringList{
                          "2024-03-05T09:05:00|True|Operatore A - Visita / Cliente è B : campioni; urgenti|True|True|True",
                          "2024-03-05T16:00:00|True|Rosa Neri - Telefonata / Cliente C : richiamare|True|True|True",
                          "2024-03-20T00:00:00|True||True|True|True",
                          "2024-03-31T18:00:00|True|Rosa Neri - |True|True|True",
                      }));
}

TEST_F(Calendario, NewAppointmentIsPendingUntilSaved)
{
    TfrmCalendario* dett = frmCalendario;
    lista->MonthCalendar1->setSelectedDate(QDate(2024, 3, 7));
    // A global that the new row takes its Storico from; it is put back after the form closes
    // because it outlives this test.
    ModalitaStorico = true;
    dialogs.expectModal([&](QDialog& form) {
        bv::Dataset* c = dm->TableCalendario;
        EXPECT_EQ(c->state(), bv::Dataset::State::Insert);
        EXPECT_EQ(c->fieldByName("Data").asDate(), QDate(2024, 3, 7));
        EXPECT_TRUE(c->fieldByName("Storico").asBoolean());
        // Still 5: the new row lives in the dataset until it is saved, so cancelling has nothing
        // to delete from the table.
        EXPECT_EQ(conn().scalar("select count(*) from Calendario").toInt(), 5);
        dett->spdAnnullaClick();
        EXPECT_FALSE(form.isVisible());
        return 0;
    });
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    lista->spdInserisciClick();
    ModalitaStorico = false;
    // Only the pending row went; the appointments stored before are all there.
    EXPECT_EQ(conn().scalar("select count(*) from Calendario").toInt(), 5);

    // A reminder after the appointment: stored, but the form stays open until the dates agree.
    dialogs.expectModal([&](QDialog& form) {
        bv::Dataset* c = dm->TableCalendario;
        c->edit();
        c->fieldByName("DataAvviso").setValue(QDateTime(QDate(2024, 3, 8), QTime(9, 0)));
        // The reminder of 8 March at 09:00 falls after the appointment, 7 March at midnight. The
        // row is stored all the same, the count going from 5 to 6, so the next edit changes that
        // row and adds no second one.
        dett->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(conn().scalar("select count(*) from Calendario").toInt(), 6);
        c->edit();
        c->fieldByName("DataAvviso").setValue(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
        dett->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return 1;
    });
    dialogs.expectMessage("Attenzione la Data di avviso è minore della data dell'impegno");
    lista->spdInserisciClick();
    EXPECT_EQ(conn().scalar("select DataAvviso from Calendario where Data = '2024-03-07 00:00:00'").toString(),
              "2024-03-06 09:00:00");
}

}  // namespace

namespace {

// Beside the appointment's customer: "+" adds a customer through the customer list, "..." shows
// the appointment's customer; both in the customer detail form.
TEST_F(Calendario, TheCustomerButtonsOpenTheCustomerForms)
{
    conn().exec("insert into Clienti (ID, Cliente, NominativoVisualizzato) values (4, 'Bianchi', 'Bianchi')");
    conn().exec("update Calendario set Cliente_ID = 4 where Id = 1");
    riapriQuery(*dm);
    lista->BitBtn3Click();
    ASSERT_TRUE(dm->TableCalendario->locate("Id", 1));
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, static_cast<QDialog*>(frmCalendario));
        const struct {
            // The order matters to the counts: "..." comes first and leaves the one customer, then
            // "+" makes them two.
            QToolButton* pulsante;
            int clienti;  // customers afterwards
            int mostrato;  // the customer shown; 0 for a new one
        } casi[] = {{frmCalendario->SpeedButton4, 1, 4}, {frmCalendario->SpeedButton2, 2, 0}};
        for (const auto& c : casi) {
            EXPECT_TRUE(c.pulsante->isEnabled()) << c.pulsante->objectName().toStdString();
            QDialog* aperto = nullptr;
            int mostrato = -1;
            // This handler runs inside the one of the appointment form. It just records what was
            // open, and the checks follow the click, where the button's name is at hand; -1 would
            // mean that it never ran.
            dialogs.expectModal([&](QDialog& d) {
                aperto = &d;
                mostrato = dm->Table7->fieldByName("Id").asInteger();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(c.pulsante, Qt::LeftButton);
            EXPECT_EQ(aperto, static_cast<QDialog*>(frmClientiDett)) << c.pulsante->objectName().toStdString();
            if (c.mostrato) EXPECT_EQ(mostrato, c.mostrato);
            EXPECT_EQ(conn().scalar("select count(*) from Clienti").toInt(), c.clienti);
        }
        return int(QDialog::Accepted);
    });
    lista->SpeedButton3Click();
}

}  // namespace
