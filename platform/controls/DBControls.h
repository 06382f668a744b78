#pragma once
#include "platform/DBField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

namespace bv {

class DatasetModel;

// Data-aware controls. Each shows one field of the current record of its dataset and follows the
// dataset; a change by the user puts the dataset into edit and is written through the field.

// One-line edit: the value is written when the user leaves the control or presses Enter; a text
// that does not convert is refused with the conversion message and the focus comes back.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void setDataSource(Dataset* ds, const QString& field);
    Dataset* dataset() const { return m_link.dataset(); }
    QString dataField() const { return m_link.fieldName(); }
    FieldKind fieldKind() const { return m_link.kind(); }

    // A number field takes the decimal comma; by default so when the field is a floating-point one.
    void setNumeric(bool on) { m_numeric = on; }
    bool isNumeric() const;
    // Read-only by choice; the control is read-only as well while its dataset is closed.
    void setReadOnly(bool on);
    // A number field that takes only numbers below `massimo` in size: a larger one is refused as a
    // text that is not a number is, the message naming the field by `nome` ("Valore Totale").
    void setMassimo(double massimo, const QString& nome);
    // The text shown is what the field holds, or would be taken: false while a refused text waits
    // to be put right (its refusal already told).
    bool testoAccettabile() const;

public slots:
    // Writes a pending change now; false when it was refused.
    bool commit();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void load();
    void updateReadOnly();
    ParsedText leggi() const;
    FieldLink m_link;
    std::optional<bool> m_numeric;
    bool m_userReadOnly = false;
    std::optional<double> m_massimo;
    QString m_nome;
};

// Several lines of text; written when the user leaves the control.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setDataSource(Dataset* ds, const QString& field);
    Dataset* dataset() const { return m_link.dataset(); }
    QString dataField() const { return m_link.fieldName(); }
    void setReadOnly(bool on);

public slots:
    bool commit();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void load();
    void updateReadOnly();
    FieldLink m_link;
    bool m_userReadOnly = false;
    bool m_loading = false;
};

// A yes/no field; a click is written at once.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& text, QWidget* parent = nullptr);
    void setDataSource(Dataset* ds, const QString& field);
    Dataset* dataset() const { return m_link.dataset(); }
    QString dataField() const { return m_link.fieldName(); }

protected:
    void nextCheckState() override;

private:
    void load();
    FieldLink m_link;
};

// A field shown as text, not editable.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
    void setDataSource(Dataset* ds, const QString& field);
    Dataset* dataset() const { return m_link.dataset(); }
    QString dataField() const { return m_link.fieldName(); }

private:
    void load();
    FieldLink m_link;
};

// A picture kept in a BLOB field.
class DBImage : public QLabel {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    void setDataSource(Dataset* ds, const QString& field);
    Dataset* dataset() const { return m_link.dataset(); }
    QString dataField() const { return m_link.fieldName(); }

    // Stretch: the picture fills the control; otherwise it is shown at its size, centred.
    void setStretch(bool on) { setScaledContents(on); }
    bool stretch() const { return hasScaledContents(); }
    QImage picture() const;
    // Puts the dataset into edit and writes the picture to the field as a bitmap.
    bool setPicture(const QImage& image);

private:
    void load();
    FieldLink m_link;
};

// A choice from a list dataset: the bound field holds the key (list key field) of the chosen list
// row, the list shows its display field. A key of 0 or null shows nothing. Without a data source
// the key is kept by the control itself.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    void setDataSource(Dataset* ds, const QString& keyField);
    void setListSource(Dataset* list, const QString& listKeyField, const QString& listDisplayField);
    Dataset* dataset() const { return m_link.dataset(); }
    QString dataField() const { return m_link.fieldName(); }
    Dataset* listDataset() const;
    QString listKeyField() const { return m_listKey; }
    QString listDisplayField() const { return m_listDisplay; }

    QVariant keyValue() const;
    // Sets the key shown (and the field's value when bound); the user's signal is not sent.
    void setKeyValue(const QVariant& key);
    // Backspace or Delete: the field becomes null (an unbound lookup's key becomes 0); nothing
    // happens while the field shows no row of its list.
    void clearKey();

signals:
    // The user chose a list row or cleared the choice.
    void keyValueChanged(const QVariant& key);

private:
    void sync();
    void choose(int modelRow);
    int listRowOfKey(const QVariant& key) const;
    FieldLink m_link;
    // List rows by key text, built once per change of the list: a key found by scanning the rows
    // reads every page of a long list (towns) each time the bound record moves.
    mutable QHash<QString, int> m_rowByKey;
    mutable bool m_rowByKeyValid = false;
    DatasetModel* m_listModel;
    QString m_listKey;
    QString m_listDisplay;
    QVariant m_key = 0;
};

}  // namespace bv
