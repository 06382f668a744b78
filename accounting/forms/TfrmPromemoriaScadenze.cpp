/*
 * Shows the start-up reminders in two read-only grids and opens the record behind a double-clicked
 * row. scrivi fills both grids from ready-made text; the double-click slots read the record's key
 * back from fixed columns of the current row, so the column order of the lists and the indexes
 * used here must change together.
 */
#include "TfrmPromemoriaScadenze.h"

#include "accounting/Scadenziario.h"
#include "accounting/forms/TfrmScadenziarioDettaglio.h"
#include "core/DataModule.h"
#include "core/Startup.h"
#include "platform/Dataset.h"
#include "registries/TfrmCalendario.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPromemoriaScadenze* frmPromemoriaScadenze = nullptr;

namespace {

// A reminder grid emptied and written afresh: its headings, one row per item and one empty row.
void scriviGriglia(QTableWidget* griglia, const QStringList& titoli, const QList<QStringList>& righe)
{
    // Old cells must go first: empty values are not written below, so a previous list's text would
    // otherwise show through.
    griglia->clearContents();
    griglia->setHorizontalHeaderLabels(titoli);
    // With 3 items the grid has 4 rows, and the last one holds no cells.
    griglia->setRowCount(int(righe.size()) + 1);
    for (int r = 0; r < righe.size(); ++r)
        for (int c = 0; c < righe[r].size(); ++c)
            if (!righe[r][c].isEmpty()) {
                auto* cella = new QTableWidgetItem(righe[r][c]);
                // The amount comes formatted as money; it lines up as money does in every grid.
                if (titoli.value(c) == QStringLiteral("Importo")) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The grid owns the cell from here on and deletes it at the next clearContents.
                griglia->setItem(r, c, cella);
            }
    griglia->resizeColumnsToContents();
}

// Text of the current row in the given column. No current row, a cell never written and a blank
// text all come back as an empty string, so callers have one case to test.
QString cella(const QTableWidget* g, int colonna)
{
    const QTableWidgetItem* i = g->currentRow() < 0 ? nullptr : g->item(g->currentRow(), colonna);
    return i ? i->text().trimmed() : QString();
}

QTableWidget* griglia(QWidget* parent, const char* nome, int colonne)
{
    auto* g = new QTableWidget(0, colonne, parent);
    g->setObjectName(QLatin1String(nome));
    // Without this a double click could open the cell editor instead of just the record.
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
    body()->addWidget(StringGrid1, 1);
    body()->addWidget(Label2);
    body()->addWidget(StringGrid2, 1);

    // The signal's row and column are dropped; the slots go by the grid's current row.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmPromemoriaScadenze::StringGrid1DblClick);
    connect(StringGrid2, &QTableWidget::cellDoubleClicked, this, &TfrmPromemoriaScadenze::StringGrid2DblClick);
    setMinimumSize(800, 500);
    setWindowState(Qt::WindowMaximized);
}

void TfrmPromemoriaScadenze::scrivi(const RighePromemoria& righe)
{
    scriviGriglia(StringGrid1, kTitoliScadenzePassate, righe.scadenze);
    scriviGriglia(StringGrid2, kTitoliAvvisiCalendario, righe.avvisi);
}

void TfrmPromemoriaScadenze::StringGrid1DblClick()
{
    // Counted from 0, these are the last two of the nine columns.
    const QString id = cella(StringGrid1, 7), tipo = cella(StringGrid1, 8);
    // Stops a double click on the empty closing row.
    if (id.isEmpty() || tipo.isEmpty()) return;
    // The lists are not refreshed, so the due date may be gone by now; apriRata reads it again by
    // key and opens nothing if it finds no row.
    istanza(frmScadenziarioDettaglio).apriRata(id.toLongLong(), ParteDiTipo(tipo));
}

void TfrmPromemoriaScadenze::StringGrid2DblClick()
{
    const QString id = cella(StringGrid2, 5);
    if (id.isEmpty()) return;
    bv::Dataset* calendario = form_DB->TableCalendario;
    if (!calendario->isActive()) calendario->open();
    // apri gets no key, so the notice is chosen by placing the shared calendar query on it. One
    // deleted since the lists were written is not found, and nothing opens.
    if (!calendario->locate(QStringLiteral("Id"), id.toLongLong())) return;
    istanza(frmCalendario).apri();
}
