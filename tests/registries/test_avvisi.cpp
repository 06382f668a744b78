/*
 * Drives the customer notices from the filters to the printed letters. A set of filters becomes a
 * query with its parameters, the grid turns the query's customers into ticked lines, and printing
 * writes the ticked ones to TempAvvisiClienti under the computer's name and leaves in TempStampa
 * the query that pairs them with the text. The tests take this path first query by query, then
 * from the grid beside another computer's rows, then through the three modal forms. In the last
 * one the expected windows are queued before the first form opens, since showing it blocks until
 * its handler returns.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "registries/AvvisiRoutines.h"
#include "registries/TfrmAvvisiClienti_Campi.h"
#include "registries/TfrmAvvisiClienti_Filtri.h"
#include "registries/TfrmAvvisiClienti_Griglia.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QListWidget>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class Avvisi : public DataModuleTest {
protected:
    // Ids are written out because the tests name customers by number. Beta's 15:30 on 31 March is
    // there for the upper date limit: a limit taken as midnight would lose that instalment.
    void SetUp() override
    {
        // Alfa: category 1, terms 1, town 10, Milan, public administration, two unpaid instalments in March.
        // Beta: category 2, terms 2, Rome; one instalment paid in February, one unpaid due 31/03 at 15:30.
        // Gamma is withdrawn, the fourth has no display name, Delta has no instalments.
        conn().execScript(
            "insert into Clienti (Id, NominativoVisualizzato, NominativoDocumenti, Categoria_ID, Pagamento_ID, Comune_id,"
            " Provincia, PubblicaAmministrazione, Note, Annullato) values"
            " (1, 'Alfa', 'Alfa S.r.l.', 1, 1, 10, 'MI', 1, 'urgente cliente', 0),"
            " (2, 'Beta', 'Beta S.p.A.', 2, 2, 11, 'RM', 0, 'normale', 0),"
            " (3, 'Gamma', 'Gamma', 1, 1, 10, 'MI', 1, 'urgente', 1),"
            " (4, '', 'Senza nome', 1, 1, 10, 'MI', 0, null, 0),"
            " (5, 'Delta', 'Delta', 1, 2, 11, 'RM', 0, null, 0);"
            "insert into FatturaScadenze (Cliente_id, DataScadenza, DataPagamento) values"
            " (1, '2024-03-10 00:00:00', null), (1, '2024-03-15 00:00:00', null),"
            " (2, '2024-01-31 00:00:00', '2024-02-01 00:00:00'), (2, '2024-03-31 15:30:00', null),"
            " (3, '2024-03-10 00:00:00', null), (4, '2024-03-10 00:00:00', null);");
    }

    // Runs the filter's query without the grid and returns the names in column 0, sorted.
    // Parameters are bound by position, so they must follow the order of the placeholders. A
    // refused query fails the test and gives an empty list; ASSERT cannot be used in a function
    // that returns a value.
    QStringList scelti(const FiltriAvvisi& f)
    {
        const QueryAvvisi q = QueryClientiAvvisi(f);
        QSqlQuery s(conn().db());
        s.prepare(q.sql);
        for (const QVariant& p : q.params) s.addBindValue(p);
        EXPECT_TRUE(s.exec()) << q.sql.toStdString();
        QStringList nomi;
        while (s.next())
            if (!s.value(0).toString().isEmpty()) nomi << s.value(0).toString();
        nomi.sort();
        return nomi;
    }

    ScriptedDialogs dialogs;
};

TEST_F(Avvisi, FiltersChooseTheCustomers)
{
    const auto giorno = [](int m, int d) { return QDate(2024, m, d); };
    // Filters not named keep their defaults and add no condition, so Delta, without instalments,
    // can be listed while no date or paid flag is set. From 12 March Alfa still matches through
    // the instalment of the 15th. Beta's unpaid one of the 31st is out up to the 30th and in up to
    // the 31st.
    const struct {
        const char* caso;
        FiltriAvvisi filtri;
        QStringList attesi;
    } casi[] = {
        {"nessun filtro", {}, {"Alfa", "Beta", "Delta"}},
        {"categoria senza scadenze", {.categoria = 1}, {"Alfa", "Delta"}},
        {"pagamento e categoria", {.pagamento = 2, .categoria = 2}, {"Beta"}},
        {"comune", {.comune = 10}, {"Alfa"}},
        {"provincia", {.provincia = "RM"}, {"Beta", "Delta"}},
        {"pubblica amministrazione", {.pubblicaAmministrazione = true}, {"Alfa"}},
        {"note dall'inizio", {.note = "urg"}, {"Alfa"}},
        {"note che contengono", {.note = "*cliente"}, {"Alfa"}},
        {"note con apostrofo", {.note = "l'"}, {}},
        {"non pagate da una data", {.daScadenza = giorno(3, 12)}, {"Alfa", "Beta"}},
        {"pagate senza date", {.pagamentoEffettuato = true}, {"Beta"}},
        {"non pagate fino al 30", {.aScadenza = giorno(3, 30)}, {"Alfa"}},
        {"fino al 31 comprende tutto il giorno", {.aScadenza = giorno(3, 31)}, {"Alfa", "Beta"}},
        {"intervallo e categoria", {.categoria = 1, .daScadenza = giorno(3, 1), .aScadenza = giorno(3, 31)}, {"Alfa"}},
    };
    for (const auto& c : casi) EXPECT_EQ(scelti(c.filtri), c.attesi) << c.caso;
    // A customer matching on several instalments comes once.
    const QueryAvvisi q = QueryClientiAvvisi({.daScadenza = giorno(1, 1)});
    // Alfa has two unpaid instalments after 1 January, so a plain join would count 2. The SQL is
    // used as a subquery here and must expose an Id column.
    EXPECT_EQ(conn().scalar("select count(*) from (" + q.sql + ") where Id = 1", q.params).toInt(), 1);
}

// Two workstations prepare notices at once: each prints its own text to its own customers.
TEST_F(Avvisi, EachComputerPrintsOnlyItsOwnRows)
{
    RecordingLauncher launcher;
    // Customer 2 is also among this computer's choices below, and 5 is the one unticked there, so
    // deleting or selecting without the computer's name would show in one of the two lists.
    conn().execScript("insert into TempAvvisi (NomeComputer, Testo) values ('ALTRO', 'Testo di ALTRO');"
                      "insert into TempAvvisiClienti (NomeComputer, Cliente_ID) values ('ALTRO', 5), ('ALTRO', 2);");
    riapriQuery(*dm);
    dm->TableTempAvvisi->edit();
    dm->TableTempAvvisi->fieldByName("Testo").setValue("Gentile cliente");
    dm->TableTempAvvisi->post();

    TfrmAvvisiClienti_Griglia& griglia = istanza(frmAvvisiClienti_Griglia);
    griglia.caricaClienti(QueryClientiAvvisi({}));
    // Gamma and the nameless customer are left out. This is an ASSERT because items 0 and 2 are
    // dereferenced next.
    ASSERT_EQ(griglia.CheckListBox1->count(), 3);
    EXPECT_EQ(griglia.CheckListBox1->item(0)->text(), "   Alfa");
    griglia.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);  // Delta
    for (int volta = 0; volta < 2; ++volta) griglia.btnStampaClick();  // printing again rebuilds the rows

    const auto clienti = [&](const char* pc) {
        QSqlQuery q(conn().db());
        q.prepare("select Cliente_ID from TempAvvisiClienti where NomeComputer = ? order by Cliente_ID");
        q.addBindValue(QString::fromLatin1(pc));
        q.exec();
        QList<int> ids;
        while (q.next()) ids << q.value(0).toInt();
        return ids;
    };
    // Two prints still give each customer once: rows added without emptying the earlier ones would
    // read 1, 1, 2, 2.
    EXPECT_EQ(clienti("PROVA"), (QList<int>{1, 2}));
    EXPECT_EQ(clienti("ALTRO"), (QList<int>{2, 5}));

    const QString sql =
        conn().scalar("select Query from TempStampa where NomeComputer = 'PROVA'").toString();
    QSqlQuery r(conn().db());
    ASSERT_TRUE(r.exec(sql)) << sql.toStdString();
    QStringList lettere;
    while (r.next()) lettere << r.value("Cliente").toString() + " / " + r.value("Testo").toString();
    // The letters carry the name for documents, 'Alfa S.r.l.', not the display name 'Alfa', and
    // neither the text nor customer 5 of ALTRO gets in.
    EXPECT_EQ(lettere, (QStringList{"Alfa S.r.l. / Gentile cliente", "Beta S.p.A. / Gentile cliente"}));

    // No line ticked: this computer's rows are emptied and the print is still requested.
    griglia.Nessunaselezione1Click();
    const size_t richieste = launcher.calls().size();
    griglia.btnStampaClick();
    EXPECT_TRUE(clienti("PROVA").isEmpty());
    EXPECT_EQ(clienti("ALTRO"), (QList<int>{2, 5}));
    EXPECT_EQ(launcher.calls().size(), richieste + 1);
}

// The three steps as the user goes through them: text, filters, ticked customers.
TEST_F(Avvisi, WizardGoesFromTextToChosenCustomers)
{
    RecordingLauncher launcher;
    conn().exec("insert into Avvisi (Descrizione, Testo) values ('Sollecito', 'Vi ricordiamo le rate scadute')");
    riapriQuery(*dm);
    TfrmAvvisiClienti_Campi& campi = istanza(frmAvvisiClienti_Campi);
    TfrmAvvisiClienti_Filtri& filtri = istanza(frmAvvisiClienti_Filtri);

    // Handlers and messages are consumed in the order they are queued: this form, its three
    // messages, the filters, the grid. The test opens the first form itself; the other two follow
    // from the Continua clicks.
    dialogs.expectModal([&](QDialog&) {
        campi.btnContinuaClick();  // no text yet
        campi.DBMemo1->setPlainText("bozza");
        campi.DBLookupComboBox1->setKeyValue(1);
        campi.DBLookupComboBox1Click();  // the template, over a text: asked, answered No
        EXPECT_EQ(campi.DBMemo1->toPlainText(), "bozza");
        campi.DBLookupComboBox1Click();  // asked again, answered Yes
        EXPECT_EQ(campi.DBMemo1->toPlainText(), "Vi ricordiamo le rate scadute");
        filtri.CheckBox1->setChecked(true);  // left from an earlier run: each "Continua" resets it
        campi.btnContinuaClick();
        return 1;
    });
    dialogs.expectMessage("Attenzione manca il testo");
    dialogs.expectMessage("Sei sicuro di voler importare il tipo di avviso ?", bv::mbNo);
    dialogs.expectMessage("Sei sicuro di voler importare il tipo di avviso ?", bv::mbYes);
    dialogs.expectModal([&](QDialog&) {
        EXPECT_FALSE(filtri.CheckBox1->isChecked());
        // Unpaid instalments from 1 March are Alfa's of the 10th and 15th and Beta's of the 31st,
        // hence customers 1 and 2 in the grid.
        filtri.maskDa->setText("01/03/2024");
        filtri.btnContinuaClick();
        return 1;
    });
    dialogs.expectModal([&](QDialog&) {
        TfrmAvvisiClienti_Griglia& griglia = *frmAvvisiClienti_Griglia;
        EXPECT_EQ(griglia.clientiScelti(), (QList<qint64>{1, 2}));
        griglia.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
        griglia.btnStampaClick();
        return 1;
    });
    istanza(frmAvvisiClienti_Campi).showModal();

    EXPECT_EQ(conn().scalar("select Testo from TempAvvisi where NomeComputer = 'PROVA'").toString(),
              "Vi ricordiamo le rate scadute");
    // Alfa was unticked in the grid, so one row is left; with both customers the joined text would
    // hold two ids.
    EXPECT_EQ(conn().scalar("select group_concat(Cliente_ID) from TempAvvisiClienti where NomeComputer = 'PROVA'").toString(),
              "2");
    EXPECT_EQ(launcher.calls().size(), 1u);
}

}  // namespace
