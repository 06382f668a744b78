/*
 * Shows a dataset as a table that is not edited in place, and keeps the table's current row and
 * the dataset's current record in step both ways. The dataset's signals lead to followDataset(),
 * which moves the table's cursor; a row change by the user leads to onCurrentRowChanged(), which
 * moves the dataset. m_following marks the first path so that it does not set off the second.
 * Table rows and dataset rows are numbered apart: datasetRow() turns one into the other and gives
 * a negative number for a row being inserted.
 */
#include "platform/controls/DBGrid.h"

#include "platform/Dataset.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace bv {

RowColourDelegate::RowColourDelegate(RowColourHook hook, QObject* parent)
    : QStyledItemDelegate(parent), m_hook(std::move(hook))
{
}

// The base paint() asks for its options here, so the colours take effect without drawing anything
// by hand. The hook receives the dataset's row number, not the table's, and is not asked about a
// row the dataset does not hold yet.
void RowColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) return;  // the selection's own colours
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    const int row = model ? model->datasetRow(index.row()) : -1;
    if (!m_hook || row < 0) return;
    if (const std::optional<RowColours> c = m_hook(row)) {
        option->backgroundBrush = c->background;
        option->palette.setColor(QPalette::Text, c->text);
    }
}

void RowColourDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(p, option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || view->currentIndex().row() != index.row()) return;
    // The current row framed above and below across its cells, in a colour that shows on the
    // selection too.
    p->save();
    // The pen is two pixels wide, so the lines are drawn one pixel inside the cell; on its edge
    // they would spill into the neighbouring row.
    p->setPen(QPen(QColor(0, 0, 128), 2));
    const QRect r = option.rect.adjusted(0, 1, 0, -1);
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), m_model(new DatasetModel(nullptr, this))
{
    // Comes before the connections below: setModel() gives the view a new selection model, and a
    // connection made to the earlier one would no longer hear the cursor move.
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // The header reports the logical column, which stays the same when the user drags columns
    // about, so the field name is right in any order.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { Q_EMIT titleClicked(m_model->fieldName(logical)); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onCurrentRowChanged(current); });
}

// An empty hook goes back to the plain delegate, and the frame of the current row goes with it,
// since RowColourDelegate draws that too.
void DBGrid::setRowColours(RowColourHook hook)
{
    setItemDelegate(hook ? new RowColourDelegate(std::move(hook), this) : new QStyledItemDelegate(this));
}

void DBGrid::setDataSource(Dataset* ds)
{
    // Drops only the old dataset's links to the grid itself; left in place, they would keep moving
    // the cursor for a dataset no longer shown.
    if (Dataset* old = m_model->dataset()) disconnect(old, nullptr, this, nullptr);
    m_model->setDataset(ds);
    // Connected after the model, so the model has taken the change in when the row is followed.
    if (ds) {
        connect(ds, &Dataset::scrolled, this, &DBGrid::followDataset);
        connect(ds, &Dataset::rowsReset, this, &DBGrid::followDataset);
        connect(ds, &Dataset::stateChanged, this, &DBGrid::followDataset);
    }
    applyColumnLayout();
    followDataset();
}

void DBGrid::setColumns(const QVector<GridColumn>& columns)
{
    m_model->setColumns(columns);
    // A new layout starts from the given order.
    QHeaderView* h = horizontalHeader();
    // Settles the columns from the left, and a column once placed is not disturbed by later moves.
    // From the order 2, 0, 1, moving column 0 gives 0, 2, 1, and moving column 1 then gives 0, 1,
    // 2.
    for (int logical = 0; logical < h->count(); ++logical)
        if (h->visualIndex(logical) != logical) h->moveSection(h->visualIndex(logical), logical);
    applyColumnLayout();
    followDataset();
}

void DBGrid::applyColumnLayout()
{
    const QVector<GridColumn> cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, !cols[i].visible);
        // A negative width means none was given, and the column keeps the one it has.
        if (cols[i].width >= 0) setColumnWidth(i, cols[i].width);
    }
}

// Lists the columns in the order seen on screen, so handing the result to setColumns() brings the
// user's arrangement back.
QVector<GridColumn> DBGrid::columns() const
{
    const QVector<GridColumn> cols = m_model->columns();
    const QHeaderView* h = horizontalHeader();
    QVector<GridColumn> out;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (logical < 0 || logical >= cols.size()) continue;
        GridColumn c = cols[logical];
        c.visible = !h->isSectionHidden(logical);
        // A hidden section measures 0, so a hidden column keeps its former width for when it is
        // shown again.
        if (c.visible) c.width = h->sectionSize(logical);
        out.push_back(c);
    }
    return out;
}

void DBGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QVariantList DBGrid::selectedKeys() const
{
    Dataset* ds = m_model->dataset();
    QVariantList keys;
    if (!ds || !ds->isActive()) return keys;
    QVector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
    // The selection model promises no order, so the rows are sorted to give the keys from top to
    // bottom.
    std::sort(rows.begin(), rows.end());
    for (int r : rows) {
        const int dr = m_model->datasetRow(r);
        if (dr >= 0) keys << ds->keyAt(dr);
    }
    return keys;
}

// Moves the table's cursor to the dataset's record and scrolls to it. With no current row the
// cursor is cleared, but a multiple selection stays. The column is kept, or the first one taken
// when there was no cursor.
void DBGrid::followDataset()
{
    const int r = m_model->currentRow();
    m_following = true;
    if (r < 0 || r >= m_model->rowCount()) {
        selectionModel()->clearCurrentIndex();
        if (!multiSelect()) selectionModel()->clearSelection();
    } else {
        const int col = std::max(0, currentIndex().column());
        const QModelIndex idx = m_model->index(r, col);
        // With several rows chosen by the user only the cursor moves; one row follows the record.
        const auto flags = multiSelect() ? QItemSelectionModel::NoUpdate
                                         : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(idx, flags);
        scrollTo(idx);
    }
    m_following = false;
}

void DBGrid::onCurrentRowChanged(const QModelIndex& current)
{
    Dataset* ds = m_model->dataset();
    if (m_following || !ds || !ds->isActive() || !current.isValid()) return;
    const int r = m_model->datasetRow(current.row());
    if (r < 0) return;  // the row being inserted is already the current one
    // Already on that record: going on would post a pending edit for no move at all.
    if (m_model->currentRow() == current.row()) return;
    try {
        // Posting a new row shifts the rows after it: find the clicked one again by its key.
        const QVariant key = ds->keyAt(r);
        // The key must be read before this call, while r still means the clicked row. If a new
        // record is posted at row 2, the clicked row 5 becomes 6 and setRecNo(), which counts from
        // 1, gets 7. If the key is not found, the old row number serves.
        ds->checkBrowseMode();
        const int now = ds->rowOfKey(key);
        ds->setRecNo((now >= 0 ? now : r) + 1);
    } catch (const DbError& e) {
        // A pending edit that cannot be posted keeps the record where it was.
        showControlError(e.message());
        // The table's cursor has already moved to the clicked row; this takes it back to the
        // record the dataset stayed on.
        followDataset();
    }
}

void DBGrid::contextMenuEvent(QContextMenuEvent* e)
{
    if (!m_popup) {
        QTableView::contextMenuEvent(e);
        return;
    }
    m_popup->exec(e->globalPos());
    e->accept();
}

}  // namespace bv
