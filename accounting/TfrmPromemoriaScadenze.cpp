/*
 * Lays out a maximized reminder window with two captioned grids, past due dates above and calendar
 * notices below, and connects its help and back buttons.
 */
#include "TfrmPromemoriaScadenze.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPromemoriaScadenze* frmPromemoriaScadenze = nullptr;

namespace {

// The grid starts with no rows, so the row count has to be raised before items are set. The parent
// owns it.
QTableWidget* griglia(QWidget* parent, const char* nome, int colonne)
{
    auto* g = new QTableWidget(0, colonne, parent);
    g->setObjectName(QLatin1String(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

}  // namespace

TfrmPromemoriaScadenze::TfrmPromemoriaScadenze(QWidget* parent) : BaseForm(parent)
{
    setObjectName(QStringLiteral("frmPromemoriaScadenze"));
    setWindowTitle(QStringLiteral("Promemoria Scadenze"));
    connect(addSpeedButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto")), &QToolButton::clicked, this,
            &TfrmPromemoriaScadenze::spdHelpClick);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmPromemoriaScadenze::spdIndietroClick);

    Label1 = new QLabel(QStringLiteral("Scadenze passate"), this);
    StringGrid1 = griglia(this, "StringGrid1", 9);
    Label2 = new QLabel(QStringLiteral("Avvisi Calendario"), this);
    StringGrid2 = griglia(this, "StringGrid2", 6);
    body()->addWidget(Label1);
    // Both grids have stretch 1 and the labels none, so the grids share the spare height equally.
    body()->addWidget(StringGrid1, 1);
    body()->addWidget(Label2);
    body()->addWidget(StringGrid2, 1);

    setMinimumSize(800, 500);
    // The minimum size set above matters once the user restores the window.
    setWindowState(Qt::WindowMaximized);
}
