/*
 * Types recipient codes into two fields of the customer form, checks which of them raise a
 * warning, and reads the stored row back. The fixture inserts one customer and leaves Table7 on it
 * before the form opens. The test queues a handler for the modal form, then calls apri(); the
 * handler does the typing, queues each warning just before the key that raises it, and closes the
 * form.
 */
#include "core/DataModule.h"
#include "platform/DBControls.h"
#include "platform/Dataset.h"
#include "registries/TfrmClientiDett.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CodiceDestinatario : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Codice starts empty and CodiceUnivocoUfficio is not set, so the values read back at the
        // end can only come from the typing.
        conn().exec("insert into Clienti (Cliente, NominativoVisualizzato, NominativoDocumenti, IdPaese, Sede_Nazione, Citta, "
                    "Cap, Via, Iva, Codice) values ('Rossi Srl', 'Rossi Srl', 'Rossi Srl', 'IT', 'IT', 'Roma', '00184', "
                    "'Via Nazionale', '01234567897', '')");
        id = conn().lastInsertId();
        // The row went in by plain SQL, so the dataset is queried again before locate() looks for
        // it.
        dm->Table7->requery();
        dm->Table7->locate("Id", id);
    }
    ScriptedDialogs dialogs;
    qint64 id = 0;
};

// Typed and left with Return, a recipient code of the wrong length or with other characters than
// letters and digits is warned at once, as the VAT number is; the value stays and is saved.
TEST_F(CodiceDestinatario, ACodeOfTheWrongShapeIsWarnedWhereItIsTyped)
{
    TfrmClientiDett& dett = istanza(frmClientiDett);
    // The rows run in order on one open form. The last puts ABC12 back in DBEdit8, so the value
    // left to be saved is one that was warned about.
    const struct {
        bv::DBEdit* campo;
        const char* testo;
        const char* avviso;  // nullptr: nothing to say
    } casi[] = {
        {dett.DBEdit8, "ABC12", "Attenzione il codice sdi appena inserito non è valido: deve essere di 7 caratteri, ne ha 5!"},
        {dett.DBEdit8, "ABC-123", "Attenzione il codice sdi appena inserito non è valido: deve contenere solo lettere e cifre!"},
        {dett.DBEdit8, "abc1234", nullptr},
        {dett.DBEdit8, "XXXXXXX", nullptr},
        {dett.DBEdit14, "UFABCDE",
         "Attenzione il codice univoco ufficio appena inserito non è valido: deve essere di 6 caratteri, ne ha 7!"},
        {dett.DBEdit14, "UFABCD", nullptr},
        {dett.DBEdit8, "ABC12", "deve essere di 7 caratteri, ne ha 5!"},
    };
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        dett.PageControl1->setCurrentIndex(1);
        for (const auto& caso : casi) {
            SCOPED_TRACE(caso.testo);
            if (caso.avviso) dialogs.expectMessage(QString::fromUtf8(caso.avviso));
            QTest::mouseClick(caso.campo, Qt::LeftButton);
            // Without this the new text would join what the previous row left in the field,
            // ABC-123 landing beside ABC12.
            caso.campo->selectAll();
            QTest::keyClicks(caso.campo, QString::fromLatin1(caso.testo));
            QTest::keyClick(caso.campo, Qt::Key_Return);
            // Focus moves on even after a warning: the code is reported, not refused.
            EXPECT_NE(QApplication::focusWidget(), caso.campo);
            EXPECT_TRUE(dialogs.done());
        }
        QTest::mouseClick(dett.speedButton(u"spdIndietro"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dett.apri();
    EXPECT_TRUE(dialogs.done());
    // Expected are the last texts typed in each field: ABC12, five characters and warned, and
    // UFABCD, six and accepted.
    const QSqlRecord r = conn().firstRow(u"select Codice, CodiceUnivocoUfficio from Clienti where Id = ?"_s, {id});
    EXPECT_EQ(r.value(0).toString(), u"ABC12"_s);
    EXPECT_EQ(r.value(1).toString(), u"UFABCD"_s);
}

}  // namespace
