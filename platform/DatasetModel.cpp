/*
 * Presents a Dataset to Qt item views as a read-only table. Dataset signals drive it: a changed
 * row set or row count leads to a full model reset, while smaller changes become dataChanged for
 * the affected cells. A row being inserted has no place among the dataset's own rows, so the model
 * adds one at the insert position and translates row numbers in both directions around it. Cell
 * text is produced on demand from the stored value, the field kind and the money rules.
 */
#include "DatasetModel.h"
#include "Prezzi.h"

#include "Dataset.h"

namespace bv {

DatasetModel::DatasetModel(Dataset* ds, QObject* parent) : QAbstractTableModel(parent)
{
    setDataset(ds);
}

void DatasetModel::setDataset(Dataset* ds)
{
    // Without this, a dataset that was replaced but still lives would keep resetting the model.
    if (m_ds) disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    if (ds) {
        connect(ds, &Dataset::rowsReset, this, &DatasetModel::reset);
        connect(ds, &Dataset::rowChanged, this, &DatasetModel::onRowChanged);
        connect(ds, &Dataset::fieldChanged, this, &DatasetModel::onFieldChanged);
        connect(ds, &Dataset::stateChanged, this, &DatasetModel::onStateChanged);
        connect(ds, &QObject::destroyed, this, &DatasetModel::reset);
    }
    reset();
}

void DatasetModel::setColumns(const QVector<GridColumn>& columns)
{
    // An empty list goes back to automatic columns, one per dataset field, which the reset fills
    // in.
    m_explicit = !columns.isEmpty();
    m_columns = columns;
    reset();
}

void DatasetModel::resolveColumns()
{
    const bool active = m_ds && m_ds->isActive();
    if (!m_explicit) {
        m_columns.clear();
        if (active)
            for (const QString& f : m_ds->fieldNames()) m_columns.push_back({f, f, -1, true});
    }
    m_kinds = active ? fieldKinds(*m_ds) : QVector<FieldKind>();
    // Both lists run parallel to m_columns. A column whose field is absent, or whose dataset is
    // closed, gets -1 and shows blank cells under its caption.
    m_fieldCols.clear();
    m_money.clear();
    for (const GridColumn& c : std::as_const(m_columns)) {
        m_fieldCols.push_back(active ? m_ds->fieldIndex(c.fieldName) : -1);
        m_money.push_back(isMoneyColumn(c.fieldName));
    }
}

void DatasetModel::reset()
{
    beginResetModel();
    // Must stay between begin and end, since the column count can change along with the row count.
    resolveColumns();
    m_rows = expectedRowCount();
    endResetModel();
}

int DatasetModel::expectedRowCount() const
{
    if (!m_ds || !m_ds->isActive()) return 0;
    return m_ds->recordCount() + (m_ds->insertPosition() >= 0 ? 1 : 0);
}

void DatasetModel::onStateChanged()
{
    // Insert and cancel change the row count without a reset of the dataset's rows.
    if (expectedRowCount() != m_rows || (m_ds && m_ds->isActive() && m_kinds.size() != m_ds->fieldCount())) {
        reset();
        return;
    }
    const int r = currentRow();
    if (r >= 0 && !m_columns.isEmpty()) Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void DatasetModel::onFieldChanged(int col)
{
    const int r = currentRow();
    if (r < 0) return;
    // No early exit, as several grid columns may show the same field.
    for (int c = 0; c < m_fieldCols.size(); ++c)
        if (m_fieldCols[c] == col) Q_EMIT dataChanged(index(r, c), index(r, c));
}

void DatasetModel::onRowChanged(int row)
{
    const int r = modelRow(row);
    if (r >= 0 && r < m_rows && !m_columns.isEmpty()) Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

// Returns -1 for the row being inserted. With an insert at 2, model rows 0 and 1 stay as they are,
// 2 gives -1 and 3 gives dataset row 2.
int DatasetModel::datasetRow(int modelRow) const
{
    const int ins = m_ds ? m_ds->insertPosition() : -1;
    if (ins < 0 || modelRow < ins) return modelRow;
    return modelRow == ins ? -1 : modelRow - 1;
}

// Inverse of datasetRow: with an insert at 2, dataset row 2 appears at model row 3.
int DatasetModel::modelRow(int datasetRow) const
{
    const int ins = m_ds ? m_ds->insertPosition() : -1;
    if (datasetRow < 0) return -1;
    return ins >= 0 && datasetRow >= ins ? datasetRow + 1 : datasetRow;
}

int DatasetModel::currentRow() const
{
    if (!m_ds || !m_ds->isActive()) return -1;
    const int ins = m_ds->insertPosition();
    if (ins >= 0) return ins;
    return m_ds->recNo() - 1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // Answers with the count taken at the last reset, not the live one, so views never see it
    // change outside a reset.
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds || index.row() >= m_rows || index.column() >= m_fieldCols.size()) return {};
    const int col = m_fieldCols[index.column()];
    if (col < 0) return {};
    const FieldKind kind = m_kinds.value(col, FieldKind::Unknown);
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole && role != Qt::TextAlignmentRole)
        return {};
    // The current record shows its edit buffer, the new row its insert buffer.
    const int row = datasetRow(index.row());
    // While inserting, only the added row (-1) reads the buffer; while editing, only the current
    // record does.
    const bool buffered = m_ds->state() == Dataset::State::Insert ? row < 0
                          : m_ds->state() == Dataset::State::Edit && row == m_ds->recNo() - 1;
    const QVariant v = buffered ? m_ds->value(col) : m_ds->valueAt(row, col);
    const bool money = m_money[index.column()] && isMoneyValue(m_columns[index.column()].fieldName, kind, v);
    if (role == Qt::TextAlignmentRole) {
        if (kind == FieldKind::Float || kind == FieldKind::Integer || money)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (kind == FieldKind::Boolean) {
        if (role == Qt::CheckStateRole) return (!v.isNull() && v.toDouble() != 0.0) ? Qt::Checked : Qt::Unchecked;
        // Display text stays empty so that only the check box is drawn.
        return role == Qt::EditRole ? v : QVariant();
    }
    if (role == Qt::CheckStateRole) return {};
    if (role == Qt::EditRole) return v;
    return money ? formatMoneyOf(m_columns[index.column()].fieldName, v.toDouble()) : displayText(v, kind);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace bv
