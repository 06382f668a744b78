/*
 * Checks how a town fills the address columns of customers, suppliers and banks, how a post code
 * is found by street, and how new towns and banks are stored. The fixture adds four town names,
 * one of them twice, and leaves Table7 on a customer whose values differ from all of theirs. Tests
 * that open a form queue their handler first, since the call that opens it returns only when the
 * handler has closed it. Results are read from the datasets or straight from the database.
 */
#include "core/DataModule.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "registries/PartiesRoutines.h"
#include "registries/TAnaBanca.h"
#include "registries/TfrmComuniDett.h"
#include "registries/TfrmGrigliaBanche.h"
#include "registries/TfrmGrigliaComuni.h"
#include "registries/TfrmTrovaCap.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Comuni : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Zeta Doppio stands twice with different post codes, and Zeta Senza Cap has a null one;
        // the doubled quote is SQL's way to write Sant'Elpidio.
        conn().execScript(
            "insert into Comuni (Comune, Cap, Provincia) values ('Zeta Unico', '11111', 'AA'), "
            "('Zeta Doppio', '22222', 'BB'), ('Zeta Doppio', '33333', 'CC'), ('Zeta Senza Cap', null, 'DD'), "
            "('Sant''Elpidio Prova', '99811', 'FM');");
        for (const char* c : {"Zeta Unico", "Zeta Doppio", "Sant'Elpidio Prova"}) ids[c] = idComune(c);
        dm->Table8->requery();
        // 99999, ZZ and 0 match no town above, so a column left alone can be told from one that
        // was filled.
        conn().exec("insert into Clienti (Cliente, Cap, Provincia, Comune_id) values ('C', '99999', 'ZZ', 0)");
        dm->Table7->requery();
        dm->Table7->first();
    }
    qint64 idComune(const char* nome)
    {
        // For a name held twice the lowest ID wins, which for Zeta Doppio is the row with 22222.
        // An unknown name gives a null minimum, read as 0.
        return conn().scalar("select min(ID) from Comuni where Comune = ?", {nome}).toLongLong();
    }
    QString cliente(const char* col) { return dm->Table7->fieldByName(col).asString(); }
    // Holds just the three names listed in SetUp(). Asking operator[] for another name quietly
    // adds it with 0, so tests needing Zeta Senza Cap call idComune() instead.
    QHash<QString, qint64> ids;
    ScriptedDialogs dialogs;
};

TEST_F(Comuni, TownLookupTakesTheFirstTownOfThatNameAndNeverItsNulls)
{
    // All cases write to the same customer, so order matters. Zeta Senza Cap expects 22222, the
    // post code left by Zeta Doppio, because its own null is not copied, while its province DD is.
    const struct {
        const char* comune;
        bool trovato;
        const char *cap, *provincia;
        qint64 id;
    } casi[] = {
        {"Nessun Comune", false, "99999", "ZZ", 0},
        {"Zeta Unico", true, "11111", "AA", idComune("Zeta Unico")},
        {"Zeta Doppio", true, "22222", "BB", idComune("Zeta Doppio")},
        {"Zeta Senza Cap", true, "22222", "DD", idComune("Zeta Senza Cap")},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ApplicaComune(*dm->Table7, *dm->Table8, c.comune, true), c.trovato) << c.comune;
        if (c.trovato) EXPECT_EQ(cliente("Comune_id").toLongLong(), c.id) << c.comune;
        EXPECT_EQ(cliente("Cap"), c.cap) << c.comune;
        EXPECT_EQ(cliente("Provincia"), c.provincia) << c.comune;
    }
}

TEST_F(Comuni, AddressTownChosenFillsAndEmptiedClearsItsColumns)
{
    // The customer's town column is Citta, the supplier's Comune: each empties its own.
    for (auto [tabella, colonna] : {std::pair{dm->Table7, "Citta"}, std::pair{dm->Table9, "Comune"}}) {
        // The supplier row is added only on the second pass, and Table9 may be closed by then or
        // already open, so it is opened or queried again before first().
        if (tabella == dm->Table9) {
            conn().exec("insert into Fornitor (Fornitore) values ('F')");
            if (tabella->isActive()) tabella->requery();
            else tabella->open();
            tabella->first();
        }
        SceltaComuneIndirizzo(*tabella, *dm->Table8, QStringLiteral("Zeta Unico"), colonna);
        tabella->fieldByName(colonna).setValue(QStringLiteral("Zeta Unico"));
        EXPECT_EQ(tabella->fieldByName("Cap").asString(), "11111") << colonna;
        EXPECT_EQ(tabella->fieldByName("Comune_id").asLargeInt(), ids["Zeta Unico"]) << colonna;
        // An empty name must clear four columns, the town's own among them: the test sets that
        // column itself after the first call but not after this one.
        SceltaComuneIndirizzo(*tabella, *dm->Table8, QString(), colonna);
        for (const char* c : {colonna, "Comune_id", "Cap", "Provincia"})
            EXPECT_TRUE(tabella->fieldByName(c).isNull()) << colonna << " " << c;
    }
}

TEST_F(Comuni, StreetPostCodeWithOneSeveralOrNoStreets)
{
    conn().exec("insert into Indirizzi (Comune_ID, Cap, Frazione, Indirizzo) values (?, '11100', '', 'Via Sola')",
                {ids["Zeta Unico"]});
    conn().exec("insert into Indirizzi (Comune_ID, Cap, Frazione, Indirizzo) values (?, '63812', 'Centro', 'Via Roma'), "
                "(?, '63813', 'Centro', 'Corso Marche'), (?, '63814', 'Mare', 'Via Roma')",
                {ids["Sant'Elpidio Prova"], ids["Sant'Elpidio Prova"], ids["Sant'Elpidio Prova"]});

    EXPECT_TRUE(cercaCapStradale(*dm->Table7, nullptr, "Zeta Unico"));  // one street: no finder
    EXPECT_EQ(cliente("Cap"), "11100");

    // Three streets in the town, so the finder opens and the choice is made in it.
    dialogs.expectModal([&](QDialog&) {
        TfrmTrovaCap& f = *frmTrovaCap;
        bv::Dataset* ind = dm->TableIndirizzi;
        EXPECT_EQ(ind->recordCount(), 3);
        EXPECT_EQ(ind->fieldByName("Indirizzo").asString(), "Corso Marche");  // by hamlet, then street
        // "Via R" drops Corso Marche and leaves 63812 in Centro and 63814 in Mare. Mare sorts
        // last, so last() followed by the double click picks 63814.
        f.Edit2->setText("Via R");
        EXPECT_EQ(ind->recordCount(), 2);
        ind->last();
        f.DBGrid1DblClick();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(cercaCapStradale(*dm->Table7, nullptr, "Sant'Elpidio Prova"));
    EXPECT_EQ(cliente("Cap"), "63814");

    // Zeta Doppio has no streets, so the finder opens on an empty list and can only be left by
    // going back.
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_TRUE(dm->TableIndirizzi->isEmpty());
        frmTrovaCap->DBGrid1DblClick();  // nothing to choose: stays open
        EXPECT_TRUE(form.isVisible());
        frmTrovaCap->spdIndietroClick();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(cercaCapStradale(*dm->Table7, nullptr, "Zeta Doppio"));
    // Giving up keeps the post code chosen in the search before.
    EXPECT_EQ(cliente("Cap"), "63814");
    EXPECT_EQ(RicercaCapAnnullata, 1);

    // With no town name the answer is a message and false; no form is queued here because none
    // should open.
    dialogs.expectMessage("Prima devi selezionare la Città !");
    EXPECT_FALSE(cercaCapStradale(*dm->Table7, nullptr, ""));
}

TEST_F(Comuni, NewTownStartsStoredWithItsPostCodeAndNeedsAName)
{
    TfrmGrigliaComuni& lista = istanza(frmGrigliaComuni);
    const int prima = conn().scalar("select count(*) from Comuni").toInt();
    dialogs.expectModal([&](QDialog& form) {
        TfrmComuniDett& d = *frmComuniDett;
        // The row is already in the database while the form is still open, one more than counted
        // before.
        EXPECT_EQ(conn().scalar("select count(*) from Comuni").toInt(), prima + 1);
        EXPECT_EQ(dm->Table8->fieldByName("Cap").asString(), "00000");
        // The name is still empty, so this first attempt to leave raises the message queued below
        // and the form stays; the second, with a name typed, closes it.
        d.spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        d.DBEdit1->setFocus();
        QTest::keyClicks(d.DBEdit1, "Nuovo Borgo");
        d.spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione manca la Descrizione del Comune");
    lista.spdInserisciClick();
    EXPECT_EQ(conn().scalar("select Cap from Comuni where Comune = 'Nuovo Borgo'").toString(), "00000");

    // The list's search: "*" alone adds nothing, a post code's start narrows.
    lista.findChild<QLineEdit*>("txtCap")->setText("998");
    // Of the post codes in the list only 99811 starts with 998.
    EXPECT_EQ(dm->Table8->recordCount(), 1);
    lista.findChild<QLineEdit*>("Edit2")->setText("*");
    EXPECT_EQ(dm->Table8->recordCount(), 1);
}

TEST_F(Comuni, BankTakesItsTownAndKeepsNoBlanksInTheIban)
{
    // A custom default of 1 for Annullato, which the new bank must not take: 0 is expected once it
    // is stored.
    conn().exec("insert into Personalizzazioni (NomeTabella, NomeCampo, Valore, Tipo) values ('Bank', 'Annullato', '1', 'n')");
    dm->TablePersonalizzazioni->requery();
    TfrmGrigliaBanche& lista = istanza(frmGrigliaBanche);
    dialogs.expectModal([&](QDialog&) {
        TAnaBanca& d = *AnaBanca;
        EXPECT_EQ(dm->Table5->recordCount(), 1);  // stored, not withdrawn
        d.DBEdit1->setFocus();
        QTest::keyClicks(d.DBEdit1, "Banca Prova");
        d.DBEdit9->setFocus();
        QTest::keyClicks(d.DBEdit9, "IT60 X054");
        // Setting the key from code is followed by the click handler called by hand, which brings
        // in the town's post code and province.
        d.DBLookupComboBox1->setKeyValue("Zeta Doppio");
        d.DBLookupComboBox1Click("Zeta Doppio");
        d.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista.spdInserisciClick();
    // No where clause is needed, as the test stores a single bank.
    const auto banca = [&](const char* c) { return conn().scalar(QStringLiteral("select %1 from Bank").arg(c)).toString(); };
    EXPECT_EQ(banca("Iban"), "IT60X054");
    EXPECT_EQ(banca("Annullato"), "0");
    EXPECT_EQ(banca("Comune"), "Zeta Doppio");
    // The name belongs to two towns; the first one's post code is taken, as for customers.
    EXPECT_EQ(banca("Cap"), "22222");
    EXPECT_EQ(banca("Provincia"), "BB");
}

// The opening balance typed the Italian way, thousands' point and all, is the amount it reads; a slip
// is refused in words that name the field, and the amount mended is stored.
TEST_F(Comuni, BankBalanceTypedWithItsThousandsPointIsTheAmountItReads)
{
    TfrmGrigliaBanche& lista = istanza(frmGrigliaBanche);
    dialogs.expectModal([&](QDialog& scheda) {
        TAnaBanca& d = *AnaBanca;
        auto* saldo = scheda.findChild<bv::DBEdit*>("DBEdit10");
        // An ASSERT would not compile here, since it returns nothing and the lambda returns int;
        // hence the check followed by an explicit return.
        EXPECT_NE(saldo, nullptr);
        if (!saldo) return int(QDialog::Rejected);
        // focusWidget() is null unless a window of the application is active, and the focus check
        // below depends on it.
        QApplication::setActiveWindow(&scheda);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&scheda));
        d.DBEdit1->setFocus();
        QTest::keyClicks(d.DBEdit1, "Banca Prova");
        saldo->setFocus();
        // Two commas make this no number, yet the field keeps it as typed; it is refused only on
        // Return.
        QTest::keyClicks(saldo, "1.000,5,0");
        EXPECT_EQ(saldo->text(), "1.000,5,0");
        dialogs.expectMessage("Inserire un numero nel campo \"Saldo iniziale\".");
        QTest::keyClick(saldo, Qt::Key_Return);
        EXPECT_TRUE(dialogs.done());
        QApplication::processEvents();  // the focus back on the field refused
        EXPECT_EQ(QApplication::focusWidget(), saldo);
        // The refused text is still there and has to be replaced, not added to.
        saldo->selectAll();
        QTest::keyClicks(saldo, "1.000,50");
        QTest::keyClick(saldo, Qt::Key_Return);
        d.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista.spdInserisciClick();
    // The point groups thousands and the comma marks decimals, so 1.000,50 is stored as 1000.5.
    EXPECT_DOUBLE_EQ(conn().scalar("select SaldoInizioAnno from Bank").toDouble(), 1000.5);
}

}  // namespace
