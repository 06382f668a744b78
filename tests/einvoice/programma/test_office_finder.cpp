/*
 * Exercises the search for a public office and the copy of the office found over a customer. SetUp
 * stores six offices, each tied to a town in Comuni, and one customer on which Table7 is placed.
 * The form turns its filled fields into conditions, opens TablePA_fatturazioneElettronica with
 * them and, once the question is answered Yes, writes the current office into that customer.
 * Results are read from the query, the customer from the database. Expected dialogs are queued
 * before the call that opens them.
 */
#include "apps/Brenvolt/EInvoiceSupportWiring.h"
#include "einvoice/forms/TfrmTrovaPA.h"
#include "mainwin/TForm1.h"
#include "platform/Dataset.h"
#include "registries/TfrmClientiDett.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

// Longer than what the customer keeps: 95 characters are cut to 80 and 70 to 60, which the copy
// test checks.
const QString kNomeLungo = QStringLiteral("Istituto Nazionale per la Previdenza dei Dipendenti delle Amministrazioni Pubbliche Locali Nord");
const QString kViaLunga = QStringLiteral("Via dei Caduti per la Liberta e per la Resistenza Partigiana, numero 2");

class OfficeFinder : public DataModuleTest {
protected:
    void SetUp() override
    {
        // left() returns a shorter string whole, so a trimmed constant would let the cut go
        // untested; the lengths are pinned here.
        ASSERT_EQ(kNomeLungo.size(), 95);
        ASSERT_EQ(kViaLunga.size(), 70);
        ufficio("Roma", "Ministero dell'Economia", "Ufficio Acquisti", "ABC123", "80000000001", "Via XX Settembre 97", "Ministeri");
        ufficio("Fiumicino", "Comune di Fiumicino Scuola Civica", "Segreteria", "FIU001", "97000000002", "Piazza Grande 1",
                "Comuni");
        ufficio("L'Aquila", "Universita degli Studi", "Ufficio Fatture", "UFXYZ9", "01000000003", "Via Roma 33",
                "Universita");
        // This pair differs in its last character: were the percent sign in "100%" taken as a
        // wildcard, the search would find both.
        ufficio("Milano", "Comune di Milano", "Ragioneria 100%", "MIL100", "01199250158", "Piazza Scala 2", "Comuni");
        ufficio("Milano", "Comune di Milano", "Ragioneria 1000", "MIL999", "01199250158", "Piazza Scala 2", "Comuni");
        ufficio("Torino", kNomeLungo, "Sede di Torino", "TOR777", "80078750587", kViaLunga, "Enti previdenziali");
        conn().exec("insert into Clienti (Cliente, NominativoVisualizzato, NominativoDocumenti, Iva, IdPaese, Citta, Via,"
                    " PubblicaAmministrazione) values ('Vecchio', 'Vecchio', 'Vecchio', '01234567890', 'IT', 'Bari',"
                    " 'Via Vecchia', 0)");
        dm->Table7->requery();
        // The finder is handed no customer: the tests count on Table7 standing on this row when
        // the office is copied.
        ASSERT_TRUE(dm->Table7->locate("Cliente", "Vecchio"));
        finder = &istanza(frmTrovaPA);
    }
    void ufficio(const QString& comune, const QString& pa, const QString& uff, const QString& cu, const QString& cf,
                 const QString& via, const QString& tipo)
    {
        // ID and Cap come from the town's row in Comuni, so comune, the first argument, is bound
        // last. A town not in Comuni inserts nothing and raises no SQL error.
        conn().exec("insert into PA_Amministrazioni_FatturaElettronica (DescrizionePA, DescrizioneUfficio, codice_univoco,"
                    " cf, indirizzo, cap, tipologia_istat, codice_Amministrazione, cod_ou, Comune_Id)"
                    " select ?, ?, ?, ?, ?, Cap, ?, 'amm', 'ou', ID from Comuni where Comune = ?",
                    {pa, uff, cu, cf, via, tipo, comune});
    }
    QStringList codiciTrovati()
    {
        QStringList out;
        bv::Dataset* q = dm->TablePA_fatturazioneElettronica;
        // A closed query gives the same empty list as a search without matches; callers that must
        // tell them apart check isActive() too.
        if (!q->isActive()) return out;
        for (int r = 0; r < q->recordCount(); ++r) out << q->valueAt(r, q->fieldIndex("codice_univoco")).toString();
        return out;
    }
    QVariant cliente(const char* col)
    {
        // Looked up by Iva because the copy replaces the names.
        return conn().scalar(QStringLiteral("select %1 from Clienti where Iva = '01234567890'").arg(QLatin1String(col)));
    }

    ScriptedDialogs dialogs;
    TfrmTrovaPA* finder = nullptr;
};

TEST_F(OfficeFinder, SearchBuildsItsConditionsFromTheFilledFields)
{
    struct Caso {
        std::map<int, QString> campi;  // search field 1..8 -> text
        // A lone "-" means that the search ran and found nothing, since the empty list is already
        // taken.
        QStringList attesi;            // empty: the no-criteria message, nothing searched
    };
    // Field 6 counts as filled with two letters: "R" and "RMX" leave the search without criteria,
    // as a lone star does, while "rm" finds the offices of Roma and Fiumicino. A star inside a
    // text spans what lies between, so "comune*scuola" matches "Comune di Fiumicino Scuola
    // Civica". Fields are joined by and: "roma" with "fiu" finds nothing, as FIU001 is in
    // Fiumicino. Quotes are matched as plain text.
    const std::vector<Caso> casi = {
        {{}, {}},
        {{{6, "R"}}, {}},
        {{{6, "RMX"}}, {}},
        {{{1, "*"}}, {}},
        {{{6, "rm"}}, {"FIU001", "ABC123"}},  // ordered by town
        {{{1, "L'Aquila"}}, {"UFXYZ9"}},
        {{{2, "comune*scuola"}}, {"FIU001"}},
        {{{1, "roma"}, {3, "abc"}}, {"ABC123"}},
        {{{1, "roma"}, {3, "fiu"}}, QStringList{"-"}},
        {{{4, "100%"}}, {"MIL100"}},
        {{{5, "8000"}}, {"ABC123"}},
        {{{7, "scala"}, {6, "MI"}}, {"MIL100", "MIL999"}},
        {{{8, "previd"}}, {"TOR777"}},
        {{{2, "x' or '1'='1"}}, QStringList{"-"}},
    };
    QLineEdit* campi[] = {finder->Edit1, finder->Edit2, finder->Edit3, finder->Edit4,
                          finder->Edit5, finder->Edit6, finder->Edit7, finder->Edit8};
    for (const Caso& c : casi) {
        // Empties the fields and closes the query; otherwise the previous case would narrow this
        // search and leave a result open where none is expected.
        finder->BitBtn3Click();
        QString nome;
        for (const auto& [n, testo] : c.campi) {
            campi[n - 1]->setText(testo);
            nome += QStringLiteral("%1=%2 ").arg(n).arg(testo);
        }
        if (c.attesi.isEmpty()) dialogs.expectMessage("Attenzione ! E' necessario inserire i criteri di ricerca !");
        finder->BitBtn2Click();
        if (c.attesi.isEmpty()) {
            EXPECT_FALSE(dm->TablePA_fatturazioneElettronica->isActive()) << nome.toStdString();
            EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di avviso");
        } else if (c.attesi == QStringList{"-"}) {
            EXPECT_TRUE(dm->TablePA_fatturazioneElettronica->isActive()) << nome.toStdString();
            EXPECT_TRUE(codiciTrovati().isEmpty()) << nome.toStdString();
        } else {
            EXPECT_EQ(codiciTrovati(), c.attesi) << nome.toStdString();
        }
    }
}

TEST_F(OfficeFinder, EnterInAnyFieldSearchesWithEveryFilledField)
{
    finder->Edit1->setText("milano");
    finder->Edit7->setFocus();
    QTest::keyClicks(finder->Edit7, "scala");
    QTest::keyClick(finder->Edit7, Qt::Key_Return);
    EXPECT_EQ(codiciTrovati(), (QStringList{"MIL100", "MIL999"}));
    finder->BitBtn3Click();
    EXPECT_FALSE(dm->TablePA_fatturazioneElettronica->isActive());
    EXPECT_TRUE(finder->Edit1->text().isEmpty());
}

TEST_F(OfficeFinder, AvantiCopiesTheOfficeIntoTheCustomerOnlyOnYes)
{
    finder->Edit6->setText("TO");
    finder->BitBtn2Click();
    ASSERT_EQ(codiciTrovati(), QStringList{"TOR777"});
    const char* domanda = "Posso sovrascrivere i dati della PA scelta con quelli del Cliente ? Vuoi proseguire ?";
    // Two attempts in one opening: the button answered No leaves the form open and the customer as
    // it was, then a double click on the grid, answered Yes, copies and closes.
    dialogs.expectModal([&](QDialog& form) {
        finder->spdAvantiClick();  // answered No
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(cliente("Cliente").toString(), "Vecchio");
        finder->DBGrid1DblClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage(domanda, bv::mbNo);
    dialogs.expectMessage(domanda, bv::mbYes);
    finder->showModal();

    for (const char* col : {"Cliente", "NominativoDocumenti", "NominativoVisualizzato"})
        EXPECT_EQ(cliente(col).toString(), kNomeLungo.left(80)) << col;
    EXPECT_EQ(cliente("Via").toString(), kViaLunga.left(60));
    EXPECT_EQ(cliente("Citta").toString(), "Torino");
    EXPECT_EQ(cliente("Comune_id").toInt(), conn().scalar("select ID from Comuni where Comune = 'Torino'").toInt());
    EXPECT_EQ(cliente("Cap").toString(), conn().scalar("select Cap from Comuni where Comune = 'Torino'").toString());
    EXPECT_EQ(cliente("CodFiscale").toString(), "80078750587");
    EXPECT_EQ(cliente("CodiceUnivocoUfficio").toString(), "TOR777");
    EXPECT_EQ(cliente("DestinazioneMerce").toString(), "Sede di Torino");
    EXPECT_TRUE(cliente("PubblicaAmministrazione").toBool());
    EXPECT_EQ(cliente("IdPaese").toString(), "IT");  // the rest of the customer stays
}

TEST_F(OfficeFinder, CustomerFormOpensTheFinderResetAndClosesItsQueryAfter)
{
    TForm1 form1;
    collegaSupportoFatturaElettronica(form1);
    finder->Edit2->setText("rimasto");
    auto& scheda = istanza(frmClientiDett);
    // The finder opens inside this handler, so its own handler and both questions are queued below
    // before scheda.apri() starts the chain. They are listed in the order in which they appear.
    dialogs.expectModal([&](QDialog&) {
        EXPECT_TRUE(scheda.speedButton("spdCercaPa")->isEnabled());
        scheda.spdCercaPaClick();
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("potrebbe sovrascrivere i dati di questo cliente", bv::mbYes);
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, finder);
        EXPECT_TRUE(finder->Edit2->text().isEmpty());
        finder->Edit3->setText("ufxyz9");
        finder->BitBtn2Click();
        finder->spdAvantiClick();
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Posso sovrascrivere", bv::mbYes);
    scheda.apri();
    EXPECT_EQ(cliente("CodiceUnivocoUfficio").toString(), "UFXYZ9");
    EXPECT_EQ(cliente("Citta").toString(), "L'Aquila");
    EXPECT_FALSE(dm->TablePA_fatturazioneElettronica->isActive());
}

}  // namespace
