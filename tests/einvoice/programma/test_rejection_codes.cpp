/*
 * Covers the table of rejection codes, PA_Errori, from its stored content to the list and detail
 * forms that show it. Text typed in the list's two search fields becomes the filter of one
 * dataset, and Avanti opens the detail on that dataset's current row. The filter thus belongs to
 * the dataset and can outlast an opening of the list, which is why the main window's button has to
 * clear the search. Expected values are mostly read by SQL, past the filter.
 */
#include "apps/Brenvolt/EInvoiceSupportWiring.h"
#include "core/Schema.h"
#include "einvoice/forms/TfrmDettaglioErroriFatturazioneElettronica.h"
#include "einvoice/forms/TfrmGrigliaErroriFatturazioneElettronica.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

namespace {

class RejectionCodes : public DataModuleTest {
protected:
    void SetUp() override
    {
        codici = dm->TableErroriScartoFatturazioneElettronica;
        lista = &istanza(frmGrigliaErroriFatturazioneElettronica);
        // Copied as it stands now, so the global must already be set; istanza() is called for the
        // list alone.
        vista = frmDettaglioErroriFatturazioneElettronica;
    }
    QStringList codiciMostrati()
    {
        QStringList out;
        for (int r = 0; r < codici->recordCount(); ++r) out << codici->valueAt(r, codici->fieldIndex("Codice")).toString();
        return out;
    }
    // The whole table as one string, compared before and after to show that viewing writes
    // nothing. A row with a null in one of the columns would drop out, since || gives null and
    // group_concat skips it.
    QString tabella() { return conn().scalar("select group_concat(Codice || Titolo || Descrizione || Suggerimenti, '|') from PA_Errori").toString(); }

    ScriptedDialogs dialogs;
    bv::Dataset* codici = nullptr;
    TfrmGrigliaErroriFatturazioneElettronica* lista = nullptr;
    TfrmDettaglioErroriFatturazioneElettronica* vista = nullptr;
};

TEST_F(RejectionCodes, ShippedArchiveHoldsTheCodesWithTheirTexts)
{
    const int righe = conn().scalar("select count(*) from PA_Errori").toInt();
    EXPECT_GE(righe, 30);
    // Counts the faulty rows: ifnull makes a missing text fail like an empty one.
    EXPECT_EQ(conn().scalar("select count(*) from PA_Errori where ifnull(Titolo,'') = '' or ifnull(Descrizione,'') = ''"
                            " or ifnull(Suggerimenti,'') = '' or length(Codice) <> 5").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(distinct Codice) from PA_Errori").toInt(), righe);
    EXPECT_EQ(conn().scalar("select Titolo from PA_Errori where Codice = '00404'").toString(), "Fattura duplicata");
}

TEST_F(RejectionCodes, AnOlderArchiveGetsTheCodesItLacksOnce)
{
    const int righe = conn().scalar("select count(*) from PA_Errori").toInt();
    conn().exec("delete from PA_Errori where Codice in ('00404', '00430')");
    conn().exec("alter table fattura drop column VariazioneTotale");  // nor the later columns
    // With the version set back, upgrade() runs its later steps on an archive that still holds the
    // other codes. The same count as before shows that the two are back, the same distinct count
    // that none was doubled.
    conn().exec("update SchemaVersione set Versione = 2");
    schema::upgrade(conn());
    EXPECT_EQ(conn().scalar("select count(*) from PA_Errori").toInt(), righe);
    EXPECT_EQ(conn().scalar("select count(distinct Codice) from PA_Errori").toInt(), righe);
    EXPECT_EQ(conn().scalar("select Titolo from PA_Errori where Codice = '00404'").toString(), "Fattura duplicata");
}

TEST_F(RejectionCodes, MainWindowButtonOpensEveryCodeWithEmptySearchFields)
{
    TForm1 form1;
    collegaSupportoFatturaElettronica(form1);
    QAbstractButton* b = form1.pulsante("btnErroriFatturaElettronica");
    ASSERT_TRUE(b && b->isEnabled());
    lista->Edit2->setText("004");  // left from an earlier opening
    // Proves that the leftover text does filter; without it the full count below would show
    // nothing about the reset.
    ASSERT_LT(codici->recordCount(), conn().scalar("select count(*) from PA_Errori").toInt());
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, lista);
        EXPECT_TRUE(lista->Edit2->text().isEmpty());
        EXPECT_TRUE(codici->filter().isEmpty());
        EXPECT_EQ(codici->recordCount(), conn().scalar("select count(*) from PA_Errori").toInt());
        EXPECT_FALSE(lista->isSpeedButtonVisible("spdInserisci"));
        EXPECT_FALSE(lista->isSpeedButtonVisible("spdElimina"));
        return int(QDialog::Accepted);
    });
    b->click();
}

TEST_F(RejectionCodes, SearchFieldsMatchCodesAndTitlesFromTheirStart)
{
    // The doubled quote is SQL for one apostrophe. The last two titles share "100", so a percent
    // sign read as a wildcard would find both.
    conn().exec("insert into PA_Errori (Codice, Titolo, Descrizione, Suggerimenti) values"
                " ('99901', 'Data dell''ordine assente', 'd', 's'), ('99902', '100% sconto', 'd', 's'),"
                " ('99903', '1000 righe', 'd', 's')");
    codici->requery();
    const int tutti = conn().scalar("select count(*) from PA_Errori").toInt();
    struct Caso {
        const char* codice;
        const char* titolo;
        std::optional<QStringList> attesi;  // none: every code
    };
    // Both fields match from the start, without regard to case, and are joined by and: "004" with
    // "natura" keeps the 004 codes whose title begins so. "duplicata" stands inside the title of
    // 00404, not at its start, and finds nothing. The star spans characters, so "001*3" finds
    // 00103.
    const std::vector<Caso> casi = {
        {"", "", std::nullopt},
        {"*", "*", std::nullopt},
        {"0042", "", QStringList{"00420", "00421", "00422", "00423", "00424", "00425", "00427", "00428", "00429"}},
        {"004", "natura", QStringList{"00400", "00401", "00413", "00414", "00420", "00429", "00430"}},
        {"", "FATTURA DUP", QStringList{"00404", "00409"}},
        {"", "duplicata", QStringList{}},  // from the start of the title only
        {"", "data dell'", QStringList{"99901"}},
        {"", "100%", QStringList{"99902"}},
        {"001*3", "", QStringList{"00103"}},
    };
    for (const Caso& c : casi) {
        // Setting the text is enough to filter again. Between the two lines the new code runs with
        // the previous title, a state that is not checked.
        lista->Edit2->setText(c.codice);
        lista->Edit4->setText(c.titolo);
        if (!c.attesi) EXPECT_EQ(codici->recordCount(), tutti) << c.codice << "/" << c.titolo;
        else EXPECT_EQ(codiciMostrati(), *c.attesi) << c.codice << "/" << c.titolo;
    }
}

TEST_F(RejectionCodes, RicaricaKeepsTheFilter)
{
    lista->Edit2->setText("0010");
    const int prima = codici->recordCount();
    // One new code fits "0010" and one does not: prima + 1 shows that the row was read and the
    // filter kept.
    conn().exec("insert into PA_Errori (Codice, Titolo, Descrizione, Suggerimenti) values"
                " ('00108', 't', 'd', 's'), ('77777', 't', 'd', 's')");
    lista->spdRicaricaClick();
    EXPECT_EQ(codici->recordCount(), prima + 1);
    EXPECT_TRUE(codiciMostrati().contains("00108"));
}

TEST_F(RejectionCodes, AvantiShowsTheCurrentCodeReadOnlyAndNothingOnAnEmptyResult)
{
    const QString prima = tabella();
    lista->Edit2->setText("xyz");
    ASSERT_TRUE(codici->isEmpty());
    lista->spdAvantiClick();  // no modal scripted: showing one would fail the test

    lista->Edit2->setText("");
    // The second code sorts before the first, so a detail that stayed on the old row or moved on
    // by one would be caught.
    for (const char* codice : {"00421", "00002"}) {
        ASSERT_TRUE(codici->locate("Codice", codice));
        dialogs.expectModal([&](QDialog& form) {
            EXPECT_EQ(&form, vista);
            EXPECT_EQ(vista->DBText1->text(), codice);
            EXPECT_EQ(vista->DBText2->text(),
                      conn().scalar("select Titolo from PA_Errori where Codice = ?", {codice}).toString());
            EXPECT_EQ(vista->DBText3->text(),
                      conn().scalar("select Descrizione from PA_Errori where Codice = ?", {codice}).toString());
            EXPECT_EQ(vista->DBText4->text(),
                      conn().scalar("select Suggerimenti from PA_Errori where Codice = ?", {codice}).toString());
            EXPECT_TRUE(vista->DBText3->wordWrap());
            vista->spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        lista->spdAvantiClick();
        EXPECT_EQ(codici->fieldByName("Codice").asString(), codice);  // the list stays on its row
    }
    EXPECT_EQ(tabella(), prima);
}

}  // namespace
