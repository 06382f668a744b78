/*
 * Tests the company data form against an archive that holds one company row. A test puts values in
 * that row or acts on the form's controls, saves through the form, then reads the row back with
 * plain SQL, so the stored data is judged as well as what the controls show. Where focus, closing
 * or the opening of lists matters, the form is run by caricaDitta() with its steps scripted
 * beforehand through expectModal.
 */
#include "core/DataModule.h"
#include "core/forms/TfrmDitta.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The shipped archive (its one company row, the towns) with the data module open.
class CompanyData : public DataModuleTest {
protected:
    CompanyData() { frm = std::make_unique<TfrmDitta>(); }

    // Reads the row directly in SQL, past any dataset's buffer, so an edit not yet saved does not
    // show here. The column name goes into the text because a placeholder can stand only for a
    // value.
    QVariant stored(const QString& column)
    {
        return conn().scalar(QStringLiteral("select %1 from ditta").arg(column));
    }
    // Writes past the dataset, so Table12 is read again afterwards; without that the form's
    // controls would go on showing the row as it was before.
    void store(const QString& column, const QVariant& v)
    {
        conn().exec(QStringLiteral("update ditta set %1 = ?").arg(column), {v});
        dm->Table12->requery();
    }
    template <class Control>
    Control* bound(const QString& field)
    {
        // The first control of this type tied to the field wins. With none, the test is marked
        // failed but goes on, and the caller gets null.
        for (Control* c : frm->findChildren<Control*>())
            if (c->dataField() == field) return c;
        ADD_FAILURE() << "no control on " << field.toStdString();
        return nullptr;
    }
    // Chooses the n-th list row showing `town`, as a click in the open list does.
    void chooseTown(const QString& town, int occurrence = 0)
    {
        bv::DBLookupComboBox* lookup = frm->DBLookupComboBox1;
        // The counter goes down only on a row whose text matches, since && stops before it
        // otherwise: with occurrence 1 the first "Livo" brings it to 0 and the second is chosen.
        for (int i = 0; i < lookup->count(); ++i)
            if (lookup->itemText(i) == town && occurrence-- == 0) {
                // Choosing a row by program does not make a combo box emit activated, which stands
                // for a user's choice, so the signal is emitted by hand.
                Q_EMIT lookup->activated(i);
                return;
            }
        ADD_FAILURE() << "town not listed: " << town.toStdString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmDitta> frm;
};

TEST_F(CompanyData, TownLookupFillsPostCodeAndProvince)
{
    // A town with a null Cap, added to see what happens to the post code already in the row.
    // Table8 is read again to take the new town in.
    conn().exec("insert into Comuni (Comune, Cap, Provincia) values ('Borgo Senza Cap', null, 'XX')");
    dm->Table8->requery();
    struct Case {
        const char* town;
        int occurrence;
        const char* cap;
        const char* provincia;
    } cases[] = {
        {"Ancona", 0, "60121", "AN"},
        {"Livo", 1, "38020", "TN"},          // the second of two towns of that name
        {"Borgo Senza Cap", 0, "00000", "XX"},  // no post code: the one there stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.town);
        // Every case starts from the same Cap. The first two must replace it, with 60121 and
        // 38020, while the third must leave 00000 in place.
        store("Cap", "00000");
        chooseTown(c.town, c.occurrence);
        frm->bitSalvaClick();
        EXPECT_EQ(stored("Comune").toString(), c.town);
        EXPECT_EQ(stored("Cap").toString(), c.cap);
        EXPECT_EQ(stored("Provincia").toString(), c.provincia);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CompanyData, CancellaEmptiesTownPostCodeAndProvinceOnly)
{
    store("Via", "Via Roma");
    store("Numero", "3");
    chooseTown("Ancona");
    frm->Button4Click();
    frm->bitSalvaClick();
    for (const char* column : {"Comune", "Cap", "Provincia"}) {
        // A null also turns into an empty string, so the text comparison below cannot tell the two
        // apart; this check does.
        EXPECT_FALSE(stored(column).isNull()) << column;  // empty texts, not nulls
        EXPECT_EQ(stored(column).toString(), "") << column;
    }
    EXPECT_EQ(stored("Via").toString(), "Via Roma");
    EXPECT_EQ(stored("Numero").toString(), "3");
}

TEST_F(CompanyData, WrongVatNumberWarnsAndIsKept)
{
    // By the check-digit rule of Italian VAT numbers the first ten digits of 12345678903 give 25
    // from the odd places and 22 from the doubled even ones; 47 needs 3 to reach a multiple of
    // ten, so a final 4 is wrong.
    struct Case {
        const char* typed;
        bool warns;
    } cases[] = {
        {"", false},
        {"12345678903", false},
        {"12345678904", true},  // wrong check digit
        {"1234567890", true},   // one digit short
        {"IT12345678903", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frm->DBEdit8->clear();
        QTest::keyClicks(frm->DBEdit8, c.typed);
        if (c.warns) dialogs.expectMessage("Attenzione la partita Iva appena inserita non è valida!!!");
        const size_t before = dialogs.messages().size();
        frm->DBEdit8Exit();
        EXPECT_EQ(dialogs.messages().size(), before + (c.warns ? 1 : 0));
        frm->bitSalvaClick();
        EXPECT_EQ(stored("PIva").toString(), c.typed);
    }
}

TEST_F(CompanyData, LeavingTheVatFieldChecksIt)
{
    dialogs.expectModal([&](QDialog& form) {
        // Focus events need an active window, and here the check must come from the field losing
        // focus, not from a direct call of its handler as in the test before.
        QApplication::setActiveWindow(&form);
        frm->DBEdit8->setFocus();
        QTest::keyClicks(frm->DBEdit8, "12345678904");
        dialogs.expectMessage("Attenzione la partita Iva appena inserita non è valida!!!");
        bound<bv::DBEdit>("CodFisc")->setFocus();
        // Asked while the form is still open, so the warning is due to the change of focus and not
        // to closing.
        EXPECT_TRUE(dialogs.done());
        return int(QDialog::Accepted);
    });
    frm->caricaDitta();
    EXPECT_EQ(dialogs.messages().back().caption, "Brenvolt");
}

TEST_F(CompanyData, HeaderCheckBoxesMoveOnWithEnterAndArrows)
{
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        bv::DBCheckBox* box = bound<bv::DBCheckBox>("FatturaAnno");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QWidget* next = QApplication::focusWidget();
        EXPECT_NE(next, box);
        QTest::keyClick(next, Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), next);
        EXPECT_FALSE(box->isChecked());
        return int(QDialog::Accepted);
    });
    frm->caricaDitta();
}

TEST_F(CompanyData, CaricaDittaOpensTheReferenceListsBeforeShowing)
{
    store("RegimeFiscale", "RF01");
    store("Iscrizione_REA_SocioUnico", "SU");
    QString regime, socio;
    // The texts are read while the form is open and compared after it. A lookup shows a
    // description only if its list holds the stored code, so a list not opened in time would leave
    // the text empty.
    dialogs.expectModal([&](QDialog&) {
        regime = bound<bv::DBLookupComboBox>("RegimeFiscale")->currentText();
        socio = bound<bv::DBLookupComboBox>("Iscrizione_REA_SocioUnico")->currentText();
        return int(QDialog::Accepted);
    });
    frm->caricaDitta();
    EXPECT_EQ(regime, "Regime ordinario");
    EXPECT_EQ(socio, conn().scalar("select Descrizione from PA_IscrizRea_SocioUnico where Codice = 'SU'").toString());
    // Without this, a code missing from the table would let two empty texts pass as equal.
    EXPECT_FALSE(socio.isEmpty());
    EXPECT_TRUE(frm->TablePA_IscrizRea_StatoLiquidazione->isActive());
}

TEST_F(CompanyData, BackspaceEmptiesEachLookupsOwnColumn)
{
    const QStringList columns = {"Comune", "IdPaese", "ProvinciaAlbo", "StabileOrganizzazione_Comune",
                                 "StabileOrganizzazione_Provincia", "StabileOrganizzazione_Nazione",
                                 "Iscrizione_REA_Ufficio", "Iscrizione_REA_SocioUnico",
                                 "Iscrizione_REA_StatoLiquidazione", "RegimeFiscale"};
    // A lookup added to the form but not to the list above makes this count fail.
    EXPECT_EQ(frm->findChildren<bv::DBLookupComboBox*>().size(), columns.size());
    for (const QString& column : columns) {
        SCOPED_TRACE(column.toStdString());
        bv::DBLookupComboBox* lookup = bound<bv::DBLookupComboBox>(column);
        ASSERT_NE(lookup, nullptr);
        // A value its list holds, so the field shows it (one it does not hold shows nothing, and the key
        // then changes nothing).
        bv::Dataset* list = lookup->listDataset();
        ASSERT_NE(list, nullptr);
        if (!list->isActive()) list->open();  // as "Carica ditta" opens them
        if (list->isEmpty()) {  // a list the shipped archive leaves empty gets one row
            conn().exec(QStringLiteral("insert into %1 (%2, %3) values ('X1', 'X1')")
                            .arg(list->updateTable(), lookup->listKeyField(), lookup->listDisplayField()));
            list->requery();
            ASSERT_FALSE(list->isEmpty());
        }
        store(column, list->valueAt(list->recordCount() - 1, list->fieldIndex(lookup->listKeyField())));
        ASSERT_FALSE(lookup->currentText().isEmpty());
        QTest::keyClick(lookup, Qt::Key_Backspace);
        frm->bitSalvaClick();
        EXPECT_TRUE(stored(column).isNull());
    }
}

TEST_F(CompanyData, ShopPasswordIsMaskedAndShareCapitalLimited)
{
    store("PasswordDbOnline", "segreta");
    bv::DBEdit* password = bound<bv::DBEdit>("PasswordDbOnline");
    EXPECT_EQ(password->text(), "segreta");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password->displayText().contains("segreta"));

    bv::DBEdit* capitale = bound<bv::DBEdit>("Iscrizione_REA_CapitaleSociale");
    QTest::keyClicks(capitale, "12345678901234567890");
    frm->bitSalvaClick();
    EXPECT_EQ(stored("Iscrizione_REA_CapitaleSociale").toString(), "123456789012345");
}

TEST_F(CompanyData, ClosingTheWindowSavesWhatWasTyped)
{
    dialogs.expectModal([&](QDialog& form) {
        QTest::keyClicks(bound<bv::DBEdit>("RagSoc"), "Officine Rossi");
        EXPECT_EQ(frm->RecordModificato, 1);
        // Closing the window takes the place of the save button; Table12 back in Browse afterwards
        // shows that no edit is left pending.
        form.close();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    frm->caricaDitta();
    EXPECT_EQ(stored("RagSoc").toString(), "Officine Rossi");
    EXPECT_EQ(dm->Table12->state(), bv::Dataset::State::Browse);
}

TEST_F(CompanyData, NameAndAddressKeepToTheElectronicInvoicesWidths)
{
    const struct {
        const char* campo;
        int massimo;
    } casi[] = {{"RagSoc", 80}, {"Nome", 60}, {"Cognome", 60}, {"Via", 60}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        bv::DBEdit* e = bound<bv::DBEdit>(QLatin1String(c.campo));
        // Five characters too many for each field: 85 are typed into RagSoc and 80 must be stored.
        QTest::keyClicks(e, QString(c.massimo + 5, u'x'));
        frm->bitSalvaClick();
        EXPECT_EQ(stored(QLatin1String(c.campo)).toString().size(), c.massimo);
    }
}

TEST_F(CompanyData, SalvaSaysItSavedUntilTheNextChange)
{
    frm->show();
    EXPECT_TRUE(frm->lblSalvato->text().isEmpty());
    bv::DBEdit* ragSoc = bound<bv::DBEdit>("RagSoc");
    ragSoc->setFocus();
    QTest::keyClicks(ragSoc, "Officine Rossi");
    QTest::mouseClick(frm->bitSalva, Qt::LeftButton);
    EXPECT_EQ(stored("RagSoc").toString(), "Officine Rossi");
    EXPECT_TRUE(frm->lblSalvato->text().startsWith("Dati salvati alle ")) << frm->lblSalvato->text().toStdString();
    QTest::keyClicks(ragSoc, " srl");
    EXPECT_TRUE(frm->lblSalvato->text().isEmpty());
}

TEST_F(CompanyData, RepresentativeLabelsWaitForTheirForms)
{
    EXPECT_FALSE(frm->Label46->isEnabled());
    EXPECT_FALSE(frm->Label33->isEnabled());
    int rappresentante = 0, intermediario = 0;
    frm->collegaRappresentanteFiscale([&] { ++rappresentante; });
    frm->collegaTerzoIntermediario([&] { ++intermediario; });
    EXPECT_TRUE(frm->Label46->isEnabled());
    // Each click must run its callback once: one click gives 1, two clicks give 2, and neither
    // label touches the other's counter.
    QTest::mouseClick(frm->Label46, Qt::LeftButton);
    QTest::mouseClick(frm->Label33, Qt::LeftButton);
    QTest::mouseClick(frm->Label33, Qt::LeftButton);
    EXPECT_EQ(rappresentante, 1);
    EXPECT_EQ(intermediario, 2);
}

}  // namespace
