/*
 * Gives a document form its tabbed pages and builds the grids on them. creaGriglia ties each grid
 * to its query, and from then on title clicks and the pop-up's sort entry both work by rewriting
 * the query's sort text. That text is the only record of the current direction, so the two kinds
 * of sort take turns on it. The F3 search keeps its target on the code field itself, as properties
 * that eventFilter reads back.
 */
#include "MasterForm.h"

#include "core/forms/GridLayouts.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

MasterForm::MasterForm(QWidget* parent) : DetailForm(parent)
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
}

QWidget* MasterForm::aggiungiPagina(const QString& objectName, const QString& caption)
{
    auto* pagina = new QWidget(PageControl1);
    pagina->setObjectName(objectName);
    new QVBoxLayout(pagina);
    PageControl1->addTab(pagina, caption);
    return pagina;
}

QHBoxLayout* MasterForm::colonnePagina(QWidget* pagina)
{
    auto* colonne = new QHBoxLayout;
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(colonne, 1);
    return colonne;
}

void MasterForm::ordinaPerTitolo(bv::Dataset* query, const QString& field)
{
    if (!query || field.isEmpty()) return;
    const QString current = query->sort();
    // The direction comes from the end of the last sort, whichever column it was on: after
    // "Codice" ASC, a click on Data gives "Data" DESC. With no sort yet the result is ASC.
    const bool ascendente = !current.isEmpty() && current.right(3) == QLatin1String("ASC");
    query->setSort(QStringLiteral("\"%1\"").arg(field) + (ascendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
}

void MasterForm::ordinaPerInserimento(bv::Dataset* query, const QString& chiave)
{
    if (!query) return;
    const bool ascendente = query->sort().endsWith(QLatin1String("ASC"));
    // Unlike a title click, the key goes in without quotes, so it must be valid in a sort as the
    // caller wrote it.
    query->setSort(chiave + (ascendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
}

bv::DBGrid* MasterForm::creaGriglia(QWidget* parent, const Griglia& g)
{
    auto* grid = new bv::DBGrid(parent);
    grid->setObjectName(g.objectName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setDataSource(g.query);
    if (!g.colonne.isEmpty()) grid->setColumns(g.colonne);
    if (parent && parent->layout()) parent->layout()->addWidget(grid);
    // The query and the refused column are copied into the handler, since g is the caller's
    // structure and may be gone by the first click. The refused column is matched without regard
    // to case.
    connect(grid, &bv::DBGrid::titleClicked, this, [q = g.query, no = g.nonOrdinabile](const QString& field) {
        if (!no.isEmpty() && field.compare(no, Qt::CaseInsensitive) == 0) return;
        ordinaPerTitolo(q, field);
    });
    QMenu* menu = nullptr;
    // Comes after setColumns, so that the grid is registered with its columns in place.
    if (!g.layout.isEmpty()) {
        registerGrid(g.layout, grid);
        menu = installGridLayoutMenu(grid, g.layout, g.coloreGiacenza);
    }
    // The entry joins the layout's menu when there is one; a grid without a saved layout gets a
    // menu of its own here.
    if (!g.chiaveInserimento.isEmpty()) {
        if (!menu) {
            menu = new QMenu(grid);
            grid->setPopupMenu(menu);
        }
        QAction* a = menu->addAction(QStringLiteral("Ordina per inserimento"));
        a->setObjectName(QStringLiteral("Ordinaperinserimento1"));
        connect(a, &QAction::triggered, this, [q = g.query, k = g.chiaveInserimento] { ordinaPerInserimento(q, k); });
    }
    return grid;
}

void MasterForm::collegaRicercaF3(QLineEdit* campo, bv::Dataset* righe, const QString& colonna)
{
    // Stored as a plain QObject pointer, which eventFilter casts back to a dataset. One filter can
    // thus serve several fields, each with its own rows and column.
    campo->setProperty("bvRigheF3", QVariant::fromValue(static_cast<QObject*>(righe)));
    campo->setProperty("bvColonnaF3", colonna);
    campo->installEventFilter(this);
}

bool MasterForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        auto* campo = qobject_cast<QLineEdit*>(watched);
        auto* righe = campo ? qobject_cast<bv::Dataset*>(campo->property("bvRigheF3").value<QObject*>()) : nullptr;
        // F3 on a linked field stops here even when the field is empty or the rows are closed. On
        // anything else it goes on to DetailForm like other keys.
        if (righe) {
            if (!campo->text().isEmpty() && righe->isActive())
                righe->locate(campo->property("bvColonnaF3").toString(), campo->text());
            return true;
        }
    }
    return DetailForm::eventFilter(watched, e);
}
