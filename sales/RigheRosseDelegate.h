#pragma once
#include <QStyledItemDelegate>

#include <functional>

// Every cell of a row the predicate picks on a red background, the others white; text black.
class RigheRosseDelegate : public QStyledItemDelegate {
public:
    RigheRosseDelegate(std::function<bool(int riga)> rossa, QObject* parent)
        : QStyledItemDelegate(parent), m_rossa(std::move(rossa)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = m_rossa(index.row()) ? QColor(255, 0, 0) : QColor(Qt::white);
        option->palette.setColor(QPalette::Text, Qt::black);
    }

private:
    std::function<bool(int)> m_rossa;
};
