#pragma once
#include "DBField.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

namespace bv {

// One grid column: the field it shows, its title, its width in pixels (-1: the grid's default)
// and whether it is shown.
struct GridColumn {
    QString fieldName;
    QString caption;
    int width = -1;
    bool visible = true;
    bool operator==(const GridColumn&) const = default;
};

// The rows of a dataset as a table. Values are read by row without moving the current record;
// the current record shows its edit buffer, and a row being inserted shows where it will stand.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* ds = nullptr, QObject* parent = nullptr);

    void setDataset(Dataset* ds);
    Dataset* dataset() const { return m_ds; }

    // An empty list gives the default columns: every field, titled with its name.
    void setColumns(const QVector<GridColumn>& columns);
    QVector<GridColumn> columns() const { return m_columns; }
    bool hasDefaultColumns() const { return !m_explicit; }
    QString fieldName(int column) const { return m_columns.value(column).fieldName; }

    // Row mapping while a row is being inserted: the dataset row of a model row (-1 for the new
    // row) and back.
    int datasetRow(int modelRow) const;
    int modelRow(int datasetRow) const;
    // Model row of the current record; -1 when there is none.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void reset();
    void onFieldChanged(int col);
    void onRowChanged(int row);
    void onStateChanged();
    int expectedRowCount() const;
    void resolveColumns();

    QPointer<Dataset> m_ds;
    QVector<GridColumn> m_columns;
    bool m_explicit = false;
    QVector<int> m_fieldCols;      // model column -> dataset column (-1: absent)
    QVector<FieldKind> m_kinds;    // dataset column -> kind
    QVector<bool> m_money;         // model column -> shows money
    int m_rows = 0;
};

}  // namespace bv
