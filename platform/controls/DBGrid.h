#pragma once
#include "platform/DatasetModel.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <QMenu>

#include <functional>
#include <optional>

namespace bv {

// Colours of a whole row of a grid.
struct RowColours {
    QColor background;
    QColor text = Qt::black;
};
// The colours of a dataset row (never asked for a row being inserted); none keeps the grid's own.
using RowColourHook = std::function<std::optional<RowColours>(int datasetRow)>;

// Paints whole rows in the colours the hook gives, while selected rows keep the selection colour
// and the current row a frame: colours never hide what the user has picked or stands on.
class RowColourDelegate : public QStyledItemDelegate {
public:
    RowColourDelegate(RowColourHook hook, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    RowColourHook m_hook;
};

// A grid over a dataset. The selected row is the dataset's current record: a click or a key moves
// the record, and the row follows the record when the dataset scrolls.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    void setDataSource(Dataset* ds);
    Dataset* dataset() const { return m_model->dataset(); }
    DatasetModel* datasetModel() const { return m_model; }

    // Columns by field with title, width and visibility; an empty list shows every field.
    void setColumns(const QVector<GridColumn>& columns);
    // The columns as they stand on screen: in the user's order, with the present widths.
    QVector<GridColumn> columns() const;

    // Several rows selected with Ctrl and Shift.
    void setMultiSelect(bool on);
    bool multiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    // Keys of the selected rows, in row order.
    QVariantList selectedKeys() const;

    // Whole rows coloured by the hook (a RowColourDelegate); an empty hook gives the plain grid.
    void setRowColours(RowColourHook hook);

    // Menu shown on a right click.
    void setPopupMenu(QMenu* menu) { m_popup = menu; }
    QMenu* popupMenu() const { return m_popup; }

signals:
    void titleClicked(const QString& fieldName);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void followDataset();
    void onCurrentRowChanged(const QModelIndex& current);
    void applyColumnLayout();
    DatasetModel* m_model;
    QPointer<QMenu> m_popup;
    bool m_following = false;
};

}  // namespace bv
