#include "apps/Brenvolt/FormCatalog.h"
#include "core/forms/TfrmDitta.h"
#include "core/forms/FormLayout.h"
#include "core/forms/ListForm.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace {

// The smallest size the user can shrink the window to: what its layout and its own minimum allow.
QSize minimoDi(QWidget* w)
{
    QSize s = w->layout() ? w->layout()->totalMinimumSize() : w->minimumSizeHint();
    return s.expandedTo(w->minimumSize());
}

// The children that ask for the most width, to tell which control makes a form too wide.
QString piuLarghi(QWidget* w)
{
    QList<QWidget*> figli = w->findChildren<QWidget*>();
    std::sort(figli.begin(), figli.end(), [](QWidget* a, QWidget* b) {
        return a->minimumSizeHint().width() > b->minimumSizeHint().width();
    });
    QString out;
    for (QWidget* f : figli.mid(0, 6))
        out += QStringLiteral("  %1 %2 %3\n")
                   .arg(QString::fromLatin1(f->metaObject()->className()), f->objectName())
                   .arg(f->minimumSizeHint().width());
    return out;
}

// The lists of the form's lookups open, as the program opens them before it shows the form: a
// list of long entries must not widen its field.
void apriElenchi(QWidget* w)
{
    for (auto* l : w->findChildren<bv::DBLookupComboBox*>())
        if (bv::Dataset* elenco = l->listDataset(); elenco && !elenco->isActive()) elenco->open();
}

class FormSizesTest : public DataModuleTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(FormSizesTest, EveryFormFitsTheSmallestScreenAndCanBeResized)
{
    const QSize schermo = bv::layout::schermoMinimo();
    for (const VoceCatalogo& v : catalogoForm()) {
        SCOPED_TRACE(v.classe.toStdString());
        QWidget* w = v.crea();
        ASSERT_NE(w, nullptr);
        apriElenchi(w);
        w->ensurePolished();  // what showing it does first
        const QSize min = minimoDi(w) + bv::layout::cornice();
        EXPECT_LE(min.width(), schermo.width()) << piuLarghi(w).toStdString();
        EXPECT_LE(min.height(), schermo.height()) << piuLarghi(w).toStdString();
        const bool fissa = w->minimumSize() == w->maximumSize() ||
                           (w->layout() && w->layout()->sizeConstraint() == QLayout::SetFixedSize);
        // The splash shows only while the program starts.
        if (v.classe != QLatin1String("TSplashForm")) EXPECT_FALSE(fissa) << "the form cannot be resized";
    }
}

// A user who reads a larger font still gets the firm's data on the smallest screen: long captions
// wrap, a long check box reaches over its column's captions instead of widening the fields.
TEST_F(FormSizesTest, TheFirmFormFitsTheSmallestScreenAtALargerFont)
{
    const QFont normale = QApplication::font();
    QFont grande = normale;
    grande.setPointSizeF(normale.pointSizeF() * 1.25);
    QApplication::setFont(grande);
    {
        TfrmDitta w;  // made under the larger font, as at a start-up with it
        apriElenchi(&w);
        w.ensurePolished();
        const QSize min = minimoDi(&w) + bv::layout::cornice();
        EXPECT_LE(min.width(), bv::layout::schermoMinimo().width()) << piuLarghi(&w).toStdString();
        EXPECT_LE(min.height(), bv::layout::schermoMinimo().height()) << piuLarghi(&w).toStdString();
    }
    QApplication::setFont(normale);
}

TEST_F(FormSizesTest, ListsOpenShowingTheirColumns)
{
    int liste = 0;
    for (const VoceCatalogo& v : catalogoForm()) {
        auto* lista = qobject_cast<ListForm*>(v.crea());
        if (!lista) continue;
        SCOPED_TRACE(v.classe.toStdString());
        ++liste;
        // Laid out at the size it opens with on the smallest screen.
        lista->ensurePolished();
        lista->resize(bv::layout::dimensioneApertura(lista, bv::layout::schermoMinimo()));
        lista->layout()->activate();
        bv::DBGrid* g = lista->DBGrid1;
        const int colonne = g->horizontalHeader()->length();
        const int spazio = g->width() - 2 * g->frameWidth() - g->verticalScrollBar()->sizeHint().width();
        const int righe = (g->height() - 2 * g->frameWidth() - g->horizontalHeader()->sizeHint().height()) /
                          g->verticalHeader()->defaultSectionSize();
        EXPECT_GT(colonne, 0);
        EXPECT_GE(spazio, colonne) << "opens " << lista->width() << " wide";
        EXPECT_GE(righe, 8) << "opens " << lista->height() << " high";
    }
    EXPECT_GT(liste, 5);
}

}  // namespace
