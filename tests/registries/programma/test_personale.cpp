/*
 * Tests the staff list, the member form and the salary form on a small seeded archive, and the pay
 * and deadline rules as plain functions without a database. Most form tests queue callbacks and
 * messages before the command that opens a dialog, and the callback then works on the open form.
 * The forms edit the current row of the shared TablePersonale, so the member has to be located
 * first. Several tests install an SQLite trigger that refuses a write, to show that a change
 * spanning more than one table is stored whole or not at all.
 */
#include "apps/Brenvolt/StaffWiring.h"
#include "core/DataModule.h"
#include "mainwin/TForm1.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "registries/PersonaleRoutines.h"
#include "registries/TfrmGrigliaPersonale.h"
#include "registries/TfrmPersonaleDettaglio.h"
#include "registries/TfrmPersonaleStipendi.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Member 1 owns four child rows (two deadlines, one cost, one salary) and member 2 owns one, so a
// delete that reaches too far shows up in the counts. SetUp leaves member 1 as the current row.
class Personale : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Calendario holds a copy of the name beside the id, and one of the two rows of Rossi
        // Mario is marked Storico. Bianchi Anna has no pay, for the messages about missing rates.
        conn().execScript(
            "insert into Comuni (ID, COMUNE, Cap) values (90001, 'Borgo Alfa', '20100'), (90002, 'Borgo Beta', '80100');"
            "insert into Personale (Id, Personale, IdPaese, Cap, Comune_Id, PagaMensile, Annullato) values"
            " (1, 'Rossi Mario', 'IT', '20100', 90001, 1500, 0), (2, 'Bianchi Anna', 'IT', null, 0, null, 0);"
            "insert into PersonaleScadenze (Personale_ID, Descrizione) values (1, 'Visita medica'), (1, 'Patente'),"
            " (2, 'Corso');"
            "insert into PersonaleCosti (Personale_ID, Importo) values (1, 80);"
            "insert into PersonaleStipendi (Personale_ID, Anno, Mese) values (1, 2024, 1);"
            "insert into Calendario (Data, Personale_Id, Personale, Storico) values"
            " ('2024-03-05 09:00:00', 1, 'Rossi Mario', 0), ('2023-01-10 09:00:00', 1, 'Rossi Mario', 1),"
            " ('2024-03-06 10:00:00', 2, 'Bianchi Anna', 0);");
        // The rows were written by SQL after the datasets had been opened, so the queries must run
        // again before anything is located.
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaPersonale);
        dett = frmPersonaleDettaglio;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise act on the wrong member.
        ASSERT_TRUE(dm->TablePersonale->locate("ID", 1));
    }
    int conta(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }
    // "union all" matters: a plain union would merge equal ids, and the four child rows of member
    // 1 would count as one.
    int figli(int id)
    {
        return conn()
            .scalar("select count(*) from (select Personale_ID from PersonaleScadenze union all"
                    " select Personale_ID from PersonaleCosti union all select Personale_ID from PersonaleStipendi)"
                    " where Personale_ID = ?",
                    {id})
            .toInt();
    }
    // Replaces the whole text. An empty string would send no keys and leave the old text, so
    // callers skip empty values.
    static void scrivi(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    ScriptedDialogs dialogs;
    TfrmGrigliaPersonale* lista = nullptr;
    TfrmPersonaleDettaglio* dett = nullptr;
};

// The expected figures fit a month of 21 days and a day of 8 hours, each rounded to cents: 1500 /
// 21 = 71.43, then 71.43 / 8 = 8.93. The hourly rate starts from the daily rate, not from the pay.
TEST(PersonaleRegole, RatesAndPartialTotal)
{
    const struct {
        double paga, giorno, ora;
    } tariffe[] = {{1500, 71.43, 8.93}, {1800, 85.71, 10.71}, {2100, 100.0, 12.5}};
    for (const auto& t : tariffe) {
        EXPECT_DOUBLE_EQ(TariffaGiornalieraDaPaga(t.paga), t.giorno) << t.paga;
        EXPECT_DOUBLE_EQ(TariffaOrariaDaGiornaliera(TariffaGiornalieraDaPaga(t.paga)), t.ora) << t.paga;
    }
    // The last amount is deducted and the others are added: 1500 + 120.50 + 30 - 45.25 = 1605.25.
    EXPECT_DOUBLE_EQ(TotaleParzialeStipendio(1500, 120.50, 30, 45.25), 1605.25);
}

// The comparison is by whole day: a notice of 4 March at 23:59 is late on 5 March, while one of 5
// March at 00:00 is not. A notice already validated or without a date is not late.
TEST(PersonaleRegole, OverdueDeadlines)
{
    // The day is passed in, so the cases do not depend on the clock.
    const QDate oggi(2024, 3, 5);
    const struct {
        QDateTime avviso;
        bool validato;
        bool rossa;
    } casi[] = {
        {QDateTime(QDate(2024, 3, 4), QTime(23, 59)), false, true},
        {QDateTime(QDate(2023, 12, 1), QTime(0, 0)), false, true},
        {QDateTime(QDate(2024, 3, 4), QTime(9, 0)), true, false},   // dealt with
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), false, false},  // today is not late
        {QDateTime(QDate(2024, 3, 5), QTime(18, 0)), false, false},
        {QDateTime(QDate(2024, 3, 6), QTime(0, 0)), false, false},
        {QDateTime(), false, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ScadenzaScaduta(c.avviso, c.validato, oggi), c.rossa) << c.avviso.toString().toStdString();
}

TEST_F(Personale, CalcolaFillsTheRatesOrSaysWhatIsMissing)
{
    // The order counts: Button2 derives the hourly rate from the daily rate that Button1 has just
    // written. Neither writes to the table; the values are read from the dataset and the form is
    // marked as changed.
    dett->Button1Click();
    dett->Button2Click();
    EXPECT_DOUBLE_EQ(dm->TablePersonale->fieldByName("TariffaGiornaliera").asFloat(), 71.43);
    EXPECT_DOUBLE_EQ(dm->TablePersonale->fieldByName("TariffaOraria").asFloat(), 8.93);
    EXPECT_EQ(dett->RecordModificato, 1);
    // Drops the unsaved rates before moving to the other member.
    dm->TablePersonale->cancel();

    ASSERT_TRUE(dm->TablePersonale->locate("ID", 2));  // no pay at all
    // One message for each button. Without a monthly pay the daily rate stays null, so the second
    // button has nothing to work from either.
    dialogs.expectMessage("Attenzione Inserisci la paga mensile per poter calcolare la tariffa giornaliera!");
    dialogs.expectMessage("Attenzione Inserisci la Tariffa giornaliera per poter calcolare la tariffa Oraria!");
    dett->Button1Click();
    dett->Button2Click();
    EXPECT_TRUE(dm->TablePersonale->fieldByName("TariffaGiornaliera").isNull());
    EXPECT_TRUE(dm->TablePersonale->fieldByName("TariffaOraria").isNull());
}

TEST_F(Personale, DeleteTakesTheChildrenWithIt)
{
    dialogs.expectMessage("Sei sicuro di voler eliminare il personale?", bv::mbNo);
    lista->spdEliminaClick();
    // Answering No must leave all four child rows of member 1.
    EXPECT_EQ(figli(1), 4);

    dialogs.expectMessage("Sei sicuro di voler eliminare il personale?", bv::mbYes);
    lista->spdEliminaClick();
    EXPECT_EQ(conta("select count(*) from Personale where Id = 1"), 0);
    EXPECT_EQ(figli(1), 0);
    // The one child of member 2 shows that the delete is limited to the chosen member. The
    // deadline dataset is checked too, because the form reads that and not the table.
    EXPECT_EQ(figli(2), 1);
    EXPECT_EQ(dm->TablePersonaleScadenze->recordCount(), 0);
    // The appointments keep their copy of the name.
    EXPECT_EQ(conta("select count(*) from Calendario where Personale = 'Rossi Mario'"), 2);
}

TEST_F(Personale, DeleteRefusedByTheArchiveLeavesEverything)
{
    // The trigger refuses only the member's own row. In SQLite abort undoes just the failing
    // statement, so any child rows deleted earlier come back only if the whole transaction is
    // rolled back.
    conn().execScript("create trigger blocca before delete on Personale begin select raise(abort, 'bloccato'); end;");
    dialogs.expectMessage("Sei sicuro di voler eliminare il personale?", bv::mbYes);
    // The error is passed on to the caller, and no transaction may stay open after it. The dataset
    // must also still list both members.
    EXPECT_THROW(lista->spdEliminaClick(), bv::DbError);
    EXPECT_EQ(conta("select count(*) from Personale"), 2);
    EXPECT_EQ(figli(1), 4);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(dm->TablePersonale->recordCount(), 2);
}

TEST_F(Personale, RenameRewritesTheAppointmentsTogetherWithTheName)
{
    // The name is changed through the edit box and saved with spdIndietro, which also rewrites the
    // copies in Calendario. The flag NomePersonaleModificato is back to 0 afterwards.
    dialogs.expectModal([&](QDialog& form) {
        scrivi(dett->DBEdit1, "Rossi Mario Luigi");
        dett->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return 1;
    });
    lista->SpeedButton4Click();
    EXPECT_EQ(conta("select count(*) from Calendario where Personale = 'Rossi Mario Luigi'"), 2);  // history too
    EXPECT_EQ(conta("select count(*) from Calendario where Personale = 'Bianchi Anna'"), 1);
    EXPECT_EQ(dett->NomePersonaleModificato, 0);

    // The appointments refuse the new copy: the name is not stored either, and the form stays open.
    conn().execScript("create trigger blocca before update on Calendario begin select raise(abort, 'bloccato'); end;");
    // The second spdIndietroClick tries the save again and fails in the same way, which shows that
    // the pending rename was not forgotten. This is why "bloccato" is expected twice.
    dialogs.expectModal([&](QDialog& form) {
        scrivi(dett->DBEdit1, "Rossi M.");
        dett->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        dett->spdIndietroClick();
        return 1;
    });
    dialogs.expectMessage("bloccato");
    dialogs.expectMessage("bloccato");
    lista->SpeedButton4Click();
    EXPECT_EQ(conn().scalar("select Personale from Personale where Id = 1").toString(), "Rossi Mario Luigi");
}

TEST_F(Personale, SaveChecksKeepTheChildListsHidden)
{
    // Three messages are used up in order: the page change asks for the name, the save asks for
    // the country, and Annulla asks for confirmation. The texts queued below must keep this order.
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_TRUE(dett->isSpeedButtonVisible("spdAnnulla"));
        // Without a name the page change is refused: the index returns to 0 and the group stays
        // hidden. Once a name is typed, page 4 opens and shows the costs.
        dett->PageControl1->setCurrentIndex(3);  // "Scadenze" of a member without a name
        EXPECT_EQ(dett->PageControl1->currentIndex(), 0);
        EXPECT_FALSE(dett->GroupBoxScadenze->isVisibleTo(dett));
        scrivi(dett->DBEdit1, "Verdi Luca");
        dett->PageControl1->setCurrentIndex(4);
        EXPECT_TRUE(dett->GroupBoxCosti->isVisibleTo(dett));
        // Emptying the country makes the next save fail on that check alone, since the name is
        // present by now.
        dett->cmbNazione->clearKey();
        dett->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        dett->spdAnnullaClick();
        EXPECT_FALSE(form.isVisible());
        return 1;
    });
    dialogs.expectMessage("Attenzione manca il nominativo !");
    dialogs.expectMessage("Attenzione manca la nazione !");
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    // A search text left in the list. The insert has to clear it together with the filter, or the
    // new member could be hidden from the list.
    lista->Edit2->setText("Ros");
    lista->spdInserisciClick();
    EXPECT_TRUE(lista->Edit2->text().isEmpty());
    EXPECT_TRUE(dm->TablePersonale->filter().isEmpty());
    EXPECT_EQ(conta("select count(*) from Personale"), 2);  // the new member went without a second question
}

// A member entered by surname and name is saved under them; the name box, when filled, wins.
TEST_F(Personale, SurnameAndNameNameANewMember)
{
    // Surname and name are joined with one blank, "Neri" and "Paola" giving "Neri Paola". With no
    // name the result is "Galli" alone, without a blank at the end.
    struct Caso {
        const char *nominativo, *cognome, *nome, *atteso;
    };
    for (const Caso& k : {Caso{"", "Neri", "Paola", "Neri Paola"}, Caso{"", "Galli", "", "Galli"},
                          Caso{"Studio Galli", "Galli", "Ugo", "Studio Galli"}}) {
        SCOPED_TRACE(k.atteso);
        dialogs.expectModal([&](QDialog& form) {
            if (*k.nominativo) scrivi(dett->DBEdit1, QString::fromUtf8(k.nominativo));
            scrivi(dett->findChild<QLineEdit*>("DBEdit3"), QString::fromUtf8(k.cognome));
            if (*k.nome) scrivi(dett->findChild<QLineEdit*>("DBEdit4"), QString::fromUtf8(k.nome));
            // A real mouse click instead of a direct call to the command, so the link from the
            // button to the save is tested as well.
            QTest::mouseClick(dett->findChild<QToolButton*>("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
            return 1;
        });
        lista->spdInserisciClick();
        // Members from earlier cases stay in the table, so the highest Id picks the one just
        // saved.
        EXPECT_EQ(conn().scalar("select Personale from Personale order by Id desc limit 1").toString(),
                  QString::fromUtf8(k.atteso));
    }
}

TEST_F(Personale, NewSalaryGetsItsPartialTotalOnSave)
{
    TfrmPersonaleStipendi* ed = &istanza(frmPersonaleStipendi);
    lista->btnRequeryClick();
    dialogs.expectModal([&](QDialog& form) {
        bv::Dataset* s = dm->TablePersonaleStipendi;
        // The new salary starts from the member's monthly pay, 1500, and from the current year.
        EXPECT_DOUBLE_EQ(s->fieldByName("Base").asFloat(), 1500);
        EXPECT_EQ(s->fieldByName("Anno").asInteger(), QDate::currentDate().year());
        // The first attempt lacks the transfer amount and the second the month. Once "1400" and
        // "03" are given, the third attempt saves.
        ed->spdIndietroClick();
        scrivi(ed->DBEdit1, "1400");
        ed->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        ed->DBComboBox1->setCurrentText("03");
        // Amounts are typed with a decimal comma. 120,50 and 30 are added to the base of 1500 and
        // 45,25 is taken off, giving 1605.25; the 1400 and the 20 have no part in it.
        scrivi(ed->DBEdit7, "120,50");
        scrivi(ed->DBEdit9, "30");
        scrivi(ed->DBEdit8, "45,25");
        scrivi(ed->DBEdit6, "20");
        ed->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return 1;
    });
    dialogs.expectMessage("Attenzione manca l' Importo del bonifico");
    dialogs.expectMessage("Attenzione manca il Mese");
    dett->SpeedButton14Click();
    // The seeded salary is for month 1, so month 3 picks the new row. The text "03" is stored as
    // the number 3.
    EXPECT_DOUBLE_EQ(conn().scalar("select TotaleParziale from PersonaleStipendi where Mese = 3").toDouble(), 1605.25);
}

// Mended behaviour: the birthplace is not the residence, bank texts keep their ".", and the work
// folder reaches the file manager as one argument whatever it holds.
TEST_F(Personale, BirthplaceBankAndWorkFolder)
{
    dett->cmbLuogoNascita->setFocus();
    dett->cmbLuogoNascita->setCurrentIndex(dett->cmbLuogoNascita->findText("Borgo Beta"));
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand. The birthplace changes its own id and leaves Cap at 20100; the same steps on
    // the residence box change it to 80100.
    Q_EMIT dett->cmbLuogoNascita->activated(dett->cmbLuogoNascita->currentIndex());
    EXPECT_EQ(dm->TablePersonale->fieldByName("LuogoNascita_id").asInteger(), 90002);
    EXPECT_EQ(dm->TablePersonale->fieldByName("Cap").asString(), "20100");
    dett->DBLookupComboBox1->setCurrentIndex(dett->DBLookupComboBox1->findText("Borgo Beta"));
    Q_EMIT dett->DBLookupComboBox1->activated(dett->DBLookupComboBox1->currentIndex());
    EXPECT_EQ(dm->TablePersonale->fieldByName("Cap").asString(), "80100");

    scrivi(dett->edtDescBanca, "B.ca Pop. S.p.A.");
    scrivi(dett->edtIban, "IT60.X054");
    // commit moves the typed text from the edit to the dataset field, which the checks below read.
    ASSERT_TRUE(dett->edtDescBanca->commit());
    ASSERT_TRUE(dett->edtIban->commit());
    EXPECT_EQ(dm->TablePersonale->fieldByName("DescBanca").asString(), "B.ca Pop. S.p.A.");
    EXPECT_EQ(dm->TablePersonale->fieldByName("Iban").asString(), "IT60.X054");

    // Records the requests to open something, so the test can read what was asked for.
    RecordingLauncher launcher;
    QTemporaryDir radice;
    // Blanks, ";" and "$" have a meaning to a shell. The name must come back unchanged as one
    // string, with only the closing "/" added.
    const QString cartella = radice.path() + "/Lavoro Rossi; rm -rf $HOME";
    ASSERT_TRUE(QDir().mkpath(cartella));
    dialogs.expectFolder(cartella);
    dett->SpeedButton11Click();
    EXPECT_EQ(dm->TablePersonale->fieldByName("CartellaServer").asString(), cartella + "/");
    dett->SpeedButton12Click();
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::OpenDocument);
    EXPECT_EQ(launcher.calls()[0].program, cartella + "/");

    // Each message is queued just before the click that shows it: first a folder that does not
    // exist, then an empty field. Neither reaches the launcher, so the count of calls stays at 1.
    dialogs.expectMessage("non esiste più o non è raggiungibile!!!");
    dm->TablePersonale->fieldByName("CartellaServer").setValue(radice.path() + "/sparita/");
    dett->SpeedButton12Click();
    dialogs.expectMessage("Attenzione manca la Cartella di Lavoro");
    dm->TablePersonale->fieldByName("CartellaServer").clear();
    dett->SpeedButton12Click();
    EXPECT_EQ(launcher.calls().size(), 1u);
}

TEST_F(Personale, MainWindowButtons)
{
    TForm1 main;
    collegaPersonaleCalendarioAvvisi(main);
    for (const char* nome : {"btnPersonale", "btnStampePersonale", "btnArchivioAvvisi", "btnAttivitaAvvisiClienti",
                             "btnAttivitaCalendario"}) {
        QAbstractButton* b = main.pulsante(nome);
        ASSERT_TRUE(b) << nome;
        EXPECT_TRUE(b->isEnabled()) << nome;
    }
    // The list shows withdrawn staff too; once it closes the default filter is back.
    conn().exec("update Personale set Annullato = 1 where Id = 2");
    // With this filter only member 1 is visible, since member 2 has just been withdrawn. The
    // callback sees two rows, and after closing there is one again.
    dm->TablePersonale->setFilter("Annullato = false");
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, frmGrigliaPersonale);
        EXPECT_EQ(dm->TablePersonale->recordCount(), 2);
        return 1;
    });
    main.pulsante("btnPersonale")->click();
    EXPECT_EQ(dm->TablePersonale->recordCount(), 1);
}

}  // namespace
