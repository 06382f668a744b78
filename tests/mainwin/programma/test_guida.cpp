/*
 * Compares the help numbers set on the widgets of the catalogued forms with the pages of the help
 * book. The walk makes each form in the catalogue, reads the help context property of the form and
 * its descendants, and gathers the numbers the book lacks, so one failure names them together with
 * their forms.
 */
#include "apps/Brenvolt/FormCatalog.h"
#include "platform/controls/Help.h"
#include "platform/HelpBook.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include "BrenvoltPaths.h"

namespace {

class GuidaTest : public DataModuleTest {
protected:
    ScriptedDialogs dialogs;
};

// F1 on any control of any form must land on a page written for it, not on a neighbour's.
TEST_F(GuidaTest, EveryHelpContextTheFormsSetHasItsOwnPage)
{
    bv::HelpBook book;
    ASSERT_TRUE(book.open(QStringLiteral(BV_HELP_BOOK)));
    QMap<int, QStringList> senzaPagina;
    int contesti = 0;
    for (const VoceCatalogo& v : catalogoForm()) {
        QWidget* form = v.crea();
        ASSERT_NE(form, nullptr) << v.classe.toStdString();
        QList<QWidget*> controlli = form->findChildren<QWidget*>();
        // findChildren leaves out the widget it is called on, so the form's own context is added
        // here.
        controlli.prepend(form);
        for (QWidget* w : controlli) {
            const int n = w->property(bv::kHelpContextProperty).toInt();
            // An unset property converts to 0.
            if (n == 0) continue;
            ++contesti;
            if (!book.contexts().contains(n)) senzaPagina[n] << v.classe;
        }
    }
    EXPECT_GT(contesti, 50);  // the walk reached the forms
    QString elenco;
    for (auto it = senzaPagina.begin(); it != senzaPagina.end(); ++it)
        elenco += QStringLiteral("%1: %2\n").arg(it.key()).arg(it.value().join(u' '));
    EXPECT_TRUE(senzaPagina.isEmpty()) << "help contexts without a page:\n" << elenco.toStdString();
}

}  // namespace
