/*
 * Drives the chart of accounts at two levels against one five-account archive. The first test
 * calls EliminaPianoConti directly and checks how far a delete reaches and what blocks it; the
 * others click through the account list, the picker and the detail forms, then read the tables
 * back. Forms and tests share the dataset TableContabilitaCercaConti, so its current row decides
 * what a click acts on. Answers to dialogs are queued in ScriptedDialogs before the click that
 * raises them, in the order they will appear.
 */
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include "accounting/PianoConti.h"
#include "accounting/forms/TfrmArchivioContabilita.h"
#include "accounting/forms/TfrmContabilitaDettagli.h"
#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two classes; class 1 holds groupings 10 (accounts 100, 101) and 11 (account 110); class 2 holds
// grouping 20 with account 200. Account 300 has no grouping.
class PianoContiTest : public DataModuleTest {
protected:
    // The rows are written by SQL, past the datasets, so the queries are reopened afterwards for
    // the forms to see them. The counts expected throughout (2 classes, 3 groupings, 5 accounts)
    // come from this script, so adding a row here changes them.
    void SetUp() override
    {
        conn().execScript(
            "insert into ContabilitaClassi (Id, Descrizione) values (1, 'Ricavi'), (2, 'Costi');"
            "insert into ContabilitaRaggruppamenti (Id, Descrizione, Classe_ID) values"
            " (10, 'Vendite', 1), (11, 'Servizi', 1), (20, 'Acquisti', 2);"
            "insert into ContabilitaConti (Id, Descrizione, Raggruppamento_ID) values"
            " (100, 'Merci', 10), (101, 'Ricambi', 10), (110, 'Riparazioni', 11), (200, 'Merce', 20),"
            " (300, 'Varie', 0);");
        riapriQuery(*dm);
    }
    // The table name is spliced into the text because SQL placeholders bind values, not
    // identifiers; pass literals.
    int conta(const char* tabella) { return conn().scalar(u"select count(*) from %1"_s.arg(QLatin1String(tabella))).toInt(); }
    void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    ScriptedDialogs dialogs;
};

// What each delete takes with it when nothing uses it, and what one use anywhere below refuses:
// a document row, a cash-book entry, an article's default account, an option's.
TEST_F(PianoContiTest, DeletesCascadeDownTheLevelsUnlessAnythingUsesThem)
{
    // The remaining counts follow from the fixture. Deleting class 1 takes groupings 10 and 11 and
    // accounts 100, 101 and 110, which leaves 1 class, 1 grouping and 2 accounts (200 and 300).
    const struct {
        const char* nome;
        LivelloConti livello;
        qint64 id;
        const char* uso;  // run twice: two uses of an account of it
        // Counts what holds the accounts, not the references. An article naming account 200 in two
        // fields counts once, so two such articles give 2, while the options statement gives 2
        // because it fills two option fields, its second run changing nothing. An article with
        // Annullato set still counts.
        UsiConti usi;
        int classi, raggruppamenti, conti;  // left after the delete
    } casi[] = {
        {"class", LivelloConti::Classe, 1, "insert into fattdett (ContabilitaConti_ID) values (101)", {.righe = 2}, 1, 1, 2},
        {"grouping", LivelloConti::Raggruppamento, 10, "insert into Movimenti (ContabilitaConti_ID) values (100)",
         {.righe = 2}, 2, 2, 3},
        {"account", LivelloConti::Conto, 200, "insert into finanzia (ContabilitaConti_ID) values (200)", {.righe = 2}, 2, 3, 4},
        {"credit-note row", LivelloConti::Conto, 110, "insert into NotaCreditoCaricoRighe (ContabilitaConti_ID) values (110)",
         {.righe = 2}, 2, 3, 4},
        {"article", LivelloConti::Conto, 300,
         "insert into prezziar (Annullato, ContabilitaContoNoteCreditoAcquisto_ID) values (1, 300)", {.articoli = 2}, 2, 3, 4},
        {"article of the class", LivelloConti::Classe, 2,
         "insert into prezziar (ContabilitaContoFattureVendita_ID, ContabilitaContoFattureAcquisto_ID) values (200, 200)",
         {.articoli = 2}, 1, 2, 4},
        {"option", LivelloConti::Raggruppamento, 11,
         "update opzioni set conto_ID_Predefinito_su_Corrispettivi = 110, conto_ID_Predefinito_su_FattureVendita_SpeseIncasso = 110",
         {.opzioni = 2}, 2, 2, 4},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        {
            // Never committed, so leaving the inner block undoes both uses. The delete further
            // down then starts from the plain fixture, in a transaction of its own.
            bv::Connection::Transaction tx(conn());
            conn().exec(QString::fromLatin1(c.uso));
            conn().exec(QString::fromLatin1(c.uso));
            // A refusal is reported through the returned counts, and the tables must be untouched:
            // a class in use keeps even those accounts below it that nothing uses.
            const UsiConti usi = EliminaPianoConti(conn(), c.livello, c.id);
            EXPECT_EQ(usi.righe, c.usi.righe);
            EXPECT_EQ(usi.articoli, c.usi.articoli);
            EXPECT_EQ(usi.opzioni, c.usi.opzioni);
            EXPECT_EQ(conta("ContabilitaConti"), 5);
            EXPECT_EQ(conta("ContabilitaRaggruppamenti"), 3);
            // rolled back: the uses go again
        }
        bv::Connection::Transaction tx(conn());
        // With no uses the same call performs the delete, so nessuno() also means that the rows
        // are gone.
        EXPECT_TRUE(EliminaPianoConti(conn(), c.livello, c.id).nessuno());
        EXPECT_EQ(conta("ContabilitaClassi"), c.classi);
        EXPECT_EQ(conta("ContabilitaRaggruppamenti"), c.raggruppamenti);
        EXPECT_EQ(conta("ContabilitaConti"), c.conti);
        // rolled back for the next case
    }
}

TEST_F(PianoContiTest, TheListRefusesToDeleteAnAccountInUseAndSaysHowManyUseIt)
{
    conn().exec("insert into fattdett (ContabilitaConti_ID) values (200), (200), (200)");
    TfrmGrigliaContabilitaConti& lista = istanza(frmGrigliaContabilitaConti);
    // "spdElimina" works on the dataset's current row, so account 200 must be located before the
    // click.
    ASSERT_TRUE(form_DB->TableContabilitaCercaConti->locate(u"Id"_s, 200));
    // The confirmation comes before the use check, so two dialogs are queued for each refused
    // delete and one for the delete that succeeds.
    dialogs.expectMessage(u"Sei sicuro di voler eliminare il Conto ?"_s, bv::mbYes);
    dialogs.expectMessage(u"Impossibile eliminare il Conto: è usato da 3 righe di documenti o di prima nota."_s);
    clic(lista.speedButton(u"spdElimina"_s));
    EXPECT_EQ(conta("ContabilitaConti"), 5);

    // An article's default account alone holds it too, and every kind of use is told.
    conn().exec("insert into prezziar (Descrizione, ContabilitaContoFattureAcquisto_ID) values ('Vite', 200)");
    conn().exec("update opzioni set conto_ID_Predefinito_su_FattureAcquisto_Merce = 200");
    dialogs.expectMessage(u"Sei sicuro di voler eliminare il Conto ?"_s, bv::mbYes);
    dialogs.expectMessage(u"Impossibile eliminare il Conto: è usato da 3 righe di documenti o di prima nota, 1 articolo"
                          " e 1 conto predefinito delle opzioni."_s);
    clic(lista.speedButton(u"spdElimina"_s));
    conn().exec("delete from fattdett");
    // Zero stands for no default account here: the option drops out of the next message, which
    // names the article alone.
    conn().exec("update opzioni set conto_ID_Predefinito_su_FattureAcquisto_Merce = 0");
    dialogs.expectMessage(u"Sei sicuro di voler eliminare il Conto ?"_s, bv::mbYes);
    dialogs.expectMessage(u"Impossibile eliminare il Conto: è usato da 1 articolo."_s);
    clic(lista.speedButton(u"spdElimina"_s));
    EXPECT_EQ(conta("ContabilitaConti"), 5);

    conn().exec("delete from prezziar");
    dialogs.expectMessage(u"Sei sicuro di voler eliminare il Conto ?"_s, bv::mbYes);
    clic(lista.speedButton(u"spdElimina"_s));
    EXPECT_EQ(conta("ContabilitaConti"), 4);
    // The deleted account must leave the open dataset as well as the table; -1 means that no row
    // has this key.
    EXPECT_EQ(form_DB->TableContabilitaCercaConti->rowOfKey(200), -1);
}

// The account list as a picker: searches from the start of a name, "*" filters nothing, an
// apostrophe is literal; a choice on an empty list and "Indietro" both give nothing.
TEST_F(PianoContiTest, ThePickerReturnsTheChosenAccountAndLeavesTheListClean)
{
    conn().exec("insert into ContabilitaConti (Id, Descrizione, Raggruppamento_ID) values (400, 'Dell''Orto', 0)");
    // The account was added by SQL after the dataset was opened, so it has to be read again before
    // the picker can find it.
    form_DB->TableContabilitaCercaConti->requery();
    TfrmGrigliaContabilitaConti& lista = istanza(frmGrigliaContabilitaConti);
    // Makes one complete choice: queues what the user does in the modal, then opens it through
    // scegliConto and returns its result. The expected row count is checked before the button is
    // clicked, while the filter is still applied.
    const auto scegliCon = [&](const QString& conto, bool avanti, int righeAttese) {
        dialogs.expectModal([&, conto, avanti, righeAttese](QDialog&) {
            EXPECT_FALSE(lista.speedButton(u"spdInserisci"_s)->isEnabled());
            EXPECT_FALSE(lista.speedButton(u"spdElimina"_s)->isEnabled());
            QTest::keyClicks(lista.searchBoxes()[2], conto);
            EXPECT_EQ(form_DB->TableContabilitaCercaConti->recordCount(), righeAttese) << conto.toStdString();
            clic(lista.speedButton(avanti ? u"spdAvanti"_s : u"spdIndietro"_s));
            // Accepted is returned for "Indietro" too, so the null result expected in that case
            // cannot come from the dialog's return code.
            return int(QDialog::Accepted);
        });
        return scegliConto();
    };
    // "Ri" matches Ricambi (101, in Vendite) and Riparazioni (110, in Servizi). The first row is
    // the one returned, so 110 depends on the sort order and not on the ids.
    EXPECT_EQ(scegliCon(u"Ri"_s, true, 2).toLongLong(), 110);  // by class, then grouping: Servizi before Vendite
    EXPECT_EQ(scegliCon(u"Dell'"_s, true, 1).toLongLong(), 400);
    // Six rows are the five of the fixture plus 400. No particular account is expected, just the
    // one the dataset stands on.
    EXPECT_EQ(scegliCon(u"*"_s, true, 6).toLongLong(), form_DB->TableContabilitaCercaConti->fieldByName(u"Id"_s).asLargeInt());
    EXPECT_TRUE(scegliCon(u"Nessuno"_s, true, 0).isNull());
    EXPECT_TRUE(scegliCon(u"Merci"_s, false, 1).isNull());
    // The list form and its dataset outlive the picker, so a leftover search text, filter or mode
    // would carry over into the next opening of the list.
    for (QLineEdit* e : lista.searchBoxes()) EXPECT_TRUE(e->text().isEmpty());
    EXPECT_TRUE(form_DB->TableContabilitaCercaConti->filter().isEmpty());
    EXPECT_EQ(ModalitaSceltaConto, 0);

    // Outside the picker the list edits again.
    dialogs.expectModal([&](QDialog&) {
        EXPECT_TRUE(lista.speedButton(u"spdInserisci"_s)->isEnabled());
        return int(QDialog::Accepted);
    });
    istanza(frmArchivioContabilita).btnContabilitaContiClick();
}

// A new account from the list: an empty description is refused, "Annulla" takes the row back; the
// grouping picker's "Aggiungi" chooses the new grouping at once.
TEST_F(PianoContiTest, NewAccountsAndGroupingsThroughTheirDetails)
{
    TfrmGrigliaContabilitaConti& lista = istanza(frmGrigliaContabilitaConti);
    dialogs.expectModal([&](QDialog& form) {
        TfrmContabilitaConti& d = *frmContabilitaConti;
        dialogs.expectMessage(u"Attenzione manca la Descrizione del Conto"_s);
        clic(d.speedButton(u"spdIndietro"_s));
        // The refused exit must leave the form open, otherwise the "Annulla" that follows would
        // have nothing to act on.
        EXPECT_TRUE(form.isVisible());
        dialogs.expectMessage(u"Sei sicuro di voler annullare l'inserimento ?"_s, bv::mbYes);
        clic(d.speedButton(u"spdAnnulla"_s));
        return int(QDialog::Rejected);
    });
    clic(lista.speedButton(u"spdInserisci"_s));
    EXPECT_EQ(conta("ContabilitaConti"), 5);

    dialogs.expectModal([&](QDialog&) {
        TfrmContabilitaConti& d = *frmContabilitaConti;
        QTest::keyClicks(d.DBEdit2, u"Cancelleria"_s);
        // Queued from inside the running detail dialog, because the grouping picker opens on top
        // of it when SpeedButton14 is clicked.
        dialogs.expectModal([&](QDialog&) {
            clic(frmGrigliaContabilitaRaggruppamenti->speedButton(u"spdInserisci"_s));
            return int(QDialog::Accepted);
        });
        clic(d.SpeedButton14);
        clic(d.speedButton(u"spdIndietro"_s));
        return int(QDialog::Accepted);
    });
    clic(lista.speedButton(u"spdInserisci"_s));
    // The new grouping's id is not known beforehand, so it is read through the account that was
    // saved with it.
    const qint64 gruppo = conn().scalar("select Raggruppamento_ID from ContabilitaConti where Descrizione = 'Cancelleria'").toLongLong();
    // The highest grouping id in the fixture is 20, so a larger one proves that the account points
    // to the grouping just added and not to an existing one.
    EXPECT_GT(gruppo, 20);
    // A grouping added from the picker has no class yet; null and 0 are both accepted as none.
    EXPECT_EQ(conn().scalar("select ifnull(Classe_ID, 0) from ContabilitaRaggruppamenti where Id = ?", {gruppo}).toInt(), 0);
    EXPECT_EQ(ModalitaSceltaRaggruppamento, 0);
}

}  // namespace
