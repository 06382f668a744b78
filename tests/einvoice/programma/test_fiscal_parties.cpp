/*
 * Drives the two dialogs that edit the fiscal representative and the third intermediary kept in
 * the firm's row, from typed keys to stored columns. A test sets the row by SQL and requeries
 * Table12, queues a handler for the modal dialog, then calls apri(), which runs that handler while
 * the dialog is open. The outcome is read back by SQL. Handlers and expected messages must be
 * queued before the dialog opens, because they are consumed while it runs.
 */
#include "apps/Brenvolt/EInvoiceSupportWiring.h"
#include "core/forms/TfrmDitta.h"
#include "einvoice/forms/TfrmModificaRappresentanteFiscale.h"
#include "einvoice/forms/TfrmModificaTerzoIntermediario.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// A column is one of these prefixes plus a suffix: kTerzo + "IdPaese" gives
// TerzoIntermediarioOSoggettoEmittente_IdPaese. The flag that includes the party is a separate
// column, named without the trailing underscore and, for the representative, without
// DatiAnagrafici.
const QString kRapp = QStringLiteral("RappresentanteFiscale_DatiAnagrafici_");
const QString kTerzo = QStringLiteral("TerzoIntermediarioOSoggettoEmittente_");

class FiscalParties : public DataModuleTest {
protected:
    // The firm's row as stored, then read again by Table12 as at start-up.
    void ditta(const QString& colonna, const QVariant& v)
    {
        // An invalid QVariant stores null. There is no where clause: ditta is taken to hold one
        // row.
        conn().exec(QStringLiteral("update ditta set \"%1\" = ?").arg(colonna), {v});
        dm->Table12->requery();
    }
    QVariant salvato(const QString& colonna)
    {
        // Asks the connection and not Table12, so an edit still pending in the dataset does not
        // pass for a saved one.
        return conn().scalar(QStringLiteral("select \"%1\" from ditta").arg(colonna));
    }
    static void scrivi(bv::DBEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(e, text);
    }

    ScriptedDialogs dialogs;
};

struct Caso {
    bool rappresentante;
    bool includi;
    std::map<std::string, QString> campi;  // column suffix -> typed text
    // Must not be null, as its first character is read to tell an empty country, stored as null,
    // from a code.
    const char* paese;                     // stored before opening
    const char* messaggio;                 // nullptr: saved and closed
    const char* fuoco;                     // object name of the field that gets the focus
};

TEST_F(FiscalParties, ChecksRunOnlyWhenIncludedAndInOrder)
{
    // The rows fix both the order and the limits of the checks. An empty representative stops at
    // the VAT number although country and name are missing too; with the number typed it stops at
    // the country, still before the name. A fiscal code of 10 characters is refused while 11 or 16
    // pass, a title of 1 is refused while 2 pass, an EORI code of 12 is refused while 13 pass.
    const std::vector<Caso> casi = {
        {true, true, {}, "", "Attenzione manca la Partita Iva", "DBEdit1"},
        // The intermediary needs neither: it goes on to the name.
        {false, true, {}, "", "Attenzione manca la Ragione sociale oppure Nome e Cognome", nullptr},
        {false, true, {{"IdCodice", "01234567890"}}, "", "Attenzione manca la Nazione", "DBLookupComboBox3"},
        {true, true, {{"IdCodice", "01234567890"}}, "", "Attenzione manca la Nazione", "DBLookupComboBox3"},
        {true, true, {{"IdCodice", "01234567890"}, {"Nome", "Anna"}}, "IT", nullptr, nullptr},
        {false, true, {{"Cognome", "Bianchi"}, {"CodiceFiscale", "0123456789"}}, "",
         "Attenzione il Codice fiscale deve essere di almeno 11 caratteri", "DBEdit2"},
        {false, true, {{"Denominazione", "Servizi Srl"}, {"CodiceFiscale", "01234567890"}}, "", nullptr, nullptr},
        {true, true, {{"IdCodice", "1"}, {"Denominazione", "R"}, {"CodiceFiscale", "RSSMRA80A01H501U"}}, "DE", nullptr,
         nullptr},
        {true, true, {{"IdCodice", "1"}, {"Denominazione", "R"}, {"Titolo", "D"}}, "DE",
         "Attenzione il Titolo deve essere di almeno 2 caratteri", "DBEdit4"},
        {false, true, {{"Nome", "Anna"}, {"Titolo", "Dr"}, {"CodEORI", "IT1234567890"}}, "",
         "Attenzione il codice EORI deve essere di almeno 13 caratteri", "DBEdit6"},
        {false, true, {{"Nome", "Anna"}, {"CodEORI", "IT12345678901"}}, "", nullptr, nullptr},
        // Left out of the e-invoice: kept as typed, unchecked.
        {true, false, {{"CodiceFiscale", "123"}, {"Titolo", "D"}}, "", nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        const QString prefisso = c.rappresentante ? kRapp : kTerzo;
        const QString includi = c.rappresentante ? QStringLiteral("RappresentanteFiscale")
                                                 : QStringLiteral("TerzoIntermediarioOSoggettoEmittente");
        // The cases share one row and a saved case leaves its values there, so flags and texts are
        // cleared first. These writes bypass Table12; the requery inside ditta() below brings them
        // in.
        conn().exec("update ditta set RappresentanteFiscale = 0, TerzoIntermediarioOSoggettoEmittente = 0");
        for (const char* col : {"IdCodice", "CodiceFiscale", "Denominazione", "Nome", "Cognome", "Titolo", "CodEORI"}) {
            conn().exec(QStringLiteral("update ditta set \"%1%2\" = null").arg(prefisso, QLatin1String(col)));
        }
        ditta(prefisso + "IdPaese", *c.paese ? QVariant(c.paese) : QVariant());
        ditta(includi, !c.includi);  // the click below turns it the way the case wants
        TfrmModificaSoggettoFiscale* f = c.rappresentante ? static_cast<TfrmModificaSoggettoFiscale*>(
                                                                &istanza(frmModificaRappresentanteFiscale))
                                                          : &istanza(frmModificaTerzoIntermediario);
        const std::string nome = c.messaggio ? c.messaggio : "salvato";
        dialogs.expectModal([&](QDialog& form) {
            // For a case with nothing typed this click is the one edit made, and without an edit
            // Indietro closes without running the checks.
            f->DBCheckBox2->click();
            for (const auto& [suffisso, testo] : c.campi) {
                auto* e = f->findChild<bv::DBEdit*>();
                for (bv::DBEdit* cand : f->findChildren<bv::DBEdit*>())
                    if (cand->dataField() == prefisso + QString::fromStdString(suffisso)) e = cand;
                scrivi(e, testo);
            }
            f->spdIndietroClick();
            EXPECT_EQ(form.isVisible(), c.messaggio != nullptr) << nome;
            if (c.messaggio) {
                EXPECT_EQ(f->SalvataggioFallito, 1) << nome;
                if (c.fuoco) EXPECT_EQ(form.focusWidget()->objectName(), c.fuoco) << nome;
                // Clearing the edited mark lets the second Indietro close without checking again;
                // left at 1, it would meet the same refusal with no further message scripted.
                f->RecordModificato = 0;
                f->spdIndietroClick();  // the user gives up: nothing is saved
            }
            return int(QDialog::Accepted);
        });
        if (c.messaggio) dialogs.expectMessage(c.messaggio);
        f->apri();
        if (c.messaggio) {
            EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di errore") << nome;
            // Still the opposite value stored before opening: neither the refused save nor the
            // exit wrote the click.
            EXPECT_EQ(salvato(includi).toBool(), !c.includi) << nome;
            continue;
        }
        EXPECT_EQ(salvato(includi).toBool(), c.includi) << nome;
        for (const auto& [suffisso, testo] : c.campi)
            EXPECT_EQ(salvato(prefisso + QString::fromStdString(suffisso)).toString(), testo) << nome << " " << suffisso;
    }
}

TEST_F(FiscalParties, IndietroWithoutEditsClosesWithoutSaving)
{
    ditta("RappresentanteFiscale", true);  // included yet incomplete: a save would refuse it
    dialogs.expectModal([&](QDialog& form) {
        frmModificaRappresentanteFiscale->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    istanza(frmModificaRappresentanteFiscale).apri();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FiscalParties, BackspaceInNazioneEmptiesTheStoredCountry)
{
    ditta(kTerzo + "IdPaese", "FR");
    auto& f = istanza(frmModificaTerzoIntermediario);
    dialogs.expectModal([&](QDialog&) {
        EXPECT_EQ(f.DBLookupComboBox3->currentText(), "Francia");
        f.DBLookupComboBox3->setFocus();
        QTest::keyClick(f.DBLookupComboBox3, Qt::Key_Backspace);
        EXPECT_EQ(f.RecordModificato, 1);
        f.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    f.apri();
    // Null, not an empty string: one Backspace clears the whole choice, where in a text field it
    // would take one character.
    EXPECT_TRUE(salvato(kTerzo + "IdPaese").isNull());
}

TEST_F(FiscalParties, CompanyFormLabelsOpenTheEditors)
{
    TForm1 form1;
    collegaSupportoFatturaElettronica(form1);
    TfrmDitta& d = istanza(frmDitta);  // made after the wiring, as on first use
    ASSERT_TRUE(d.Label46->isEnabled());
    ASSERT_TRUE(d.Label33->isEnabled());
    QStringList aperti;
    // Both handlers are queued before the first click and used in turn, so the list of titles also
    // shows which label opened which editor.
    for (int i = 0; i < 2; ++i)
        dialogs.expectModal([&](QDialog& form) {
            aperti << form.windowTitle();
            return int(QDialog::Accepted);
        });
    QTest::mouseClick(d.Label46, Qt::LeftButton);
    QTest::mouseClick(d.Label33, Qt::LeftButton);
    EXPECT_EQ(aperti, (QStringList{"Rappresentante Fiscale", "Terzo Intermediario"}));
}

}  // namespace
