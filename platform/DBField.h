#pragma once
#include "Dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace bv {

// What a column holds, as the controls and grids show and read it.
enum class FieldKind { Unknown, Text, Integer, Float, Boolean, DateTime, Blob };

// Kinds of a dataset's columns, from the declared types of the columns its SQL reads (REAL, DATETIME,
// BOOLEAN, ...); Unknown for expressions and when the query cannot be compiled.
QVector<FieldKind> fieldKinds(const Dataset& ds);
// Texts in the archive's date form are dates whatever the column says.
bool looksLikeDate(const QVariant& v);

// Shown text: numbers with the decimal comma and no grouping, dates as dd/mm/yyyy (with the time
// when it is not midnight), null as "". An Unknown kind goes by the value itself.
QString displayText(const QVariant& v, FieldKind kind);
// Text typed by the user to a value: "" is null; not ok when it does not convert, with the
// message the user is shown, saying what the field expects.
struct ParsedText {
    bool ok = true;
    QVariant value;
    QString error;
};
ParsedText parseText(const QString& text, FieldKind kind);

// Amounts of money show with two decimals and thousands separators, right-aligned, in grids and
// controls alike; prices keep the decimals they have (Prezzi.h). Which columns hold money is the
// archive's to say: its owner installs the rule; without one every number shows as it stands.
void setMoneyColumnRule(std::function<bool(const QString& column)> rule);
bool isMoneyColumn(const QString& column);
QString formatMoney(double d);
// Whether a column's value shows as money: a number of a money column.
bool isMoneyValue(const QString& column, FieldKind kind, const QVariant& v);
// What a grid cell or a control not being edited shows: money as money, the rest by displayText.
QString displayFieldText(const QVariant& v, FieldKind kind, const QString& column);

// Keys of lookups: numbers by value (1 == 1.0), texts without case; null equals only null.
bool sameKey(const QVariant& a, const QVariant& b);
// A key of 0 or null stands for "no choice".
bool isEmptyKey(const QVariant& key);

// The error display of the controls (a conversion refused, a record that cannot be edited).
void showControlError(const QString& text);

// The link of one control to one field of a dataset (stands for the field data link): follows the
// dataset's signals and tells the control when to show the value again.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr) : QObject(parent) {}
    void bind(Dataset* ds, const QString& field);
    Dataset* dataset() const { return m_ds; }
    QString fieldName() const { return m_field; }
    // Column of the field in the open dataset; -1 when closed or absent.
    int column() const;
    bool isActive() const { return column() >= 0; }
    // The current record's value (the edit buffer while editing); null when there is none.
    QVariant value() const;
    FieldKind kind() const;
    // Puts the dataset into edit when browsing; false (the error shown) when it cannot.
    bool beginEdit();
    // Text controls: the user began changing the text shown. The first change puts the dataset
    // into edit and marks the text pending; false (the error shown) when it cannot.
    bool beginTyping();
    // Typed text not written to the field yet.
    bool pending() const { return m_pending; }
    void setPending(bool on) { m_pending = on; }
    // Puts the dataset into edit when needed and writes through the field; false (the error shown)
    // when refused.
    bool write(const QVariant& v);

signals:
    void dataChanged();   // show the value again (scroll, reset, this field set, row refreshed)
    void stateChanged();  // the dataset's state changed (read-only, edit)
    void updateRecord();  // the dataset is about to post: write what the control still holds

private:
    QPointer<Dataset> m_ds;
    QString m_field;
    mutable QString m_kindsSql;
    mutable QVector<FieldKind> m_kinds;
    bool m_pending = false;
};

}  // namespace bv
