/*
 * Opens three lists from the main window's own buttons and checks the state each leaves behind
 * once its modal dialog has closed. A table of cases pairs a button with its form, its search
 * boxes, an optional category combo, a dataset of the data module and the filter expected there.
 * For each case the dialog script is queued first, the click then runs it, and the final checks
 * come after the click returns, reading the same form instance that was shown.
 */
#include "apps/Brenvolt/PartiesWiring.h"
#include "core/DataModule.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmGrigliaComuni.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ElenchiParti : public DataModuleTest {
protected:
    ScriptedDialogs dialogs;
};

// The customers', suppliers' and towns' lists opened from the main window are left with the
// searches typed in them emptied and the category on no record, and their default filter back.
TEST_F(ElenchiParti, ListsAreLeftWithTheirSearchesEmpty)
{
    conn().exec("insert into ClientiCategoria (Descrizione) values ('Grossisti')");
    // The newest key is read back so that the script can select a category that really exists.
    const int categoria = conn().scalar("select max(ID) from ClientiCategoria").toInt();
    TForm1 main;
    collegaPulsantiAnagrafiche(main);
    const struct Caso {
        const char* pulsante;
        std::function<QDialog&()> elenco;
        std::function<std::vector<QLineEdit*>()> ricerche;
        // Null for a list without a category combo, which skips both the selection and the check
        // after closing.
        bv::DBLookupComboBox* (*categoria)();
        bv::Dataset* Tform_DB::*query;
        const char* filtro;
    } casi[] = {
        {"btnClienti", [] { return std::ref<QDialog>(istanza(frmClienti)); },
         [] {
             TfrmClienti& l = *frmClienti;
             return std::vector{l.Edit1, l.Edit2, l.Edit3, l.Edit4, l.Edit5, l.Edit6};
         },
         [] { return frmClienti->DBLookupComboBox1; }, &Tform_DB::Table7, "Annullato = 0"},
        {"btnFornitori", [] { return std::ref<QDialog>(istanza(Fornitori)); },
         [] {
             TFornitori& l = *Fornitori;
             return std::vector{l.Edit1, l.Edit2, l.Edit3, l.Edit4};
         },
         nullptr, &Tform_DB::Table9, "Annullato = 0"},
        {"btnComuni", [] { return std::ref<QDialog>(istanza(frmGrigliaComuni)); },
         [] {
             const QList<QLineEdit*> r = frmGrigliaComuni->searchBoxes();
             return std::vector<QLineEdit*>(r.begin(), r.end());
         },
         nullptr, &Tform_DB::Table8, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pulsante);
        // The form is obtained before its boxes, because the getters dereference the global form
        // pointers.
        QDialog& elenco = c.elenco();
        const std::vector<QLineEdit*> ricerche = c.ricerche();
        // With no boxes the loops below would check nothing and the case would pass.
        ASSERT_FALSE(ricerche.empty());
        dialogs.expectModal([&](QDialog& mostrato) {
            EXPECT_EQ(&mostrato, &elenco);
            // The user searches, and leaves the list with the searches typed.
            for (QLineEdit* e : ricerche) {
                e->setText(QStringLiteral("12"));
                // Proves the box took the text, so finding it empty later means that something
                // cleared it.
                EXPECT_EQ(e->text(), "12") << e->objectName().toStdString();
            }
            if (c.categoria) {
                c.categoria()->setKeyValue(categoria);
                EXPECT_EQ(c.categoria()->keyValue().toInt(), categoria);
            }
            return int(QDialog::Accepted);
        });
        main.pulsante(QLatin1String(c.pulsante))->click();
        for (QLineEdit* e : ricerche) EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
        // An unset key also converts to 0, so null and zero both count as no record.
        if (c.categoria) EXPECT_EQ(c.categoria()->keyValue().toInt(), 0);
        EXPECT_EQ((dm.get()->*c.query)->filter(), QLatin1String(c.filtro));
    }
}

}  // namespace
