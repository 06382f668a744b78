/*
 * Shows the linked articles in a read-only grid and turns a double click into opening that
 * article. The id travels as text in the first column, is looked up in the shared article table,
 * and the two callbacks do the work that belongs to the article forms.
 */
#include "TfrmCorrispondenze.h"

#include "core/DataModule.h"
#include "FormLayout.h"
#include "platform/Dataset.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCorrispondenze* frmCorrispondenze = nullptr;

TfrmCorrispondenze::TfrmCorrispondenze(QWidget* parent) : BaseForm(parent)
{
    setObjectName(QStringLiteral("frmCorrispondenze"));
    setWindowTitle(QStringLiteral("Corrispondenze"));
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmCorrispondenze::spdIndietroClick);

    StringGrid1 = new QTableWidget(0, 6, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    // The id column is 2 pixels wide rather than hidden; its cell is still read on a double click.
    const int larghezze[] = {2, 142, 251, 72, 98, 162};
    for (int c = 0; c < 6; ++c) StringGrid1->setColumnWidth(c, larghezze[c]);
    // Opens showing its six columns.
    StringGrid1->setMinimumSize(bv::layout::dimensioneGriglia(StringGrid1, 8));
    // Double clicks on the title row come from the header, not from a cell: they open nothing.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmCorrispondenze::StringGrid1DblClick);
    body()->addWidget(StringGrid1);
}

void TfrmCorrispondenze::StringGrid1DblClick()
{
    const int riga = StringGrid1->currentRow();
    const QTableWidgetItem* cella = riga < 0 ? nullptr : StringGrid1->item(riga, 0);
    // Both callbacks are checked before anything changes, so a half-connected form leaves the
    // article list's search alone.
    if (!cella || cella->text().isEmpty() || !azzeraRicercaArticoli || !apriArticolo) return;
    bool numero = false;
    const qlonglong id = cella->text().toLongLong(&numero);
    // Text that is not wholly a number, such as "12a", stops here instead of being looked up as id
    // 0.
    if (!numero) return;
    azzeraRicercaArticoli();
    bv::Dataset* articoli = form_DB->Table1;
    articoli->setFilter(QStringLiteral("Annullato =0"));
    // A withdrawn article is outside the filter: nothing opens.
    if (!articoli->locate(QStringLiteral("Id"), id)) return;
    // The article form is modal, so this one closes only after the user leaves it.
    apriArticolo();
    chiudi();
}
