#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLineEdit;
class QWidget;
namespace bv {
class Dataset;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace bv

// The data-bound controls of a form: each named, bound to one column of the form's query, sized as
// the form asks.
class CampiDati {
public:
    explicit CampiDati(bv::Dataset* query) : m_query(query) {}

    // `larghezza` > 0 caps the width.
    bv::DBEdit* edit(QWidget* padre, const char* nome, const char* colonna, int larghezza) const;
    bv::DBCheckBox* check(QWidget* padre, const char* nome, const char* colonna, const QString& testo) const;
    bv::DBLookupComboBox* lookup(QWidget* padre, const char* nome, const char* colonna, bv::Dataset* lista,
                                 const char* chiave, const char* mostrato, int larghezzaMinima) const;

private:
    bv::Dataset* m_query;
};

// An unbound field of a list's filter panel; `maschera` is an input mask (dates).
QLineEdit* campoFiltro(QWidget* padre, const char* nome, int larghezza, const QString& maschera = {});
// What a masked field holds, without the mask's blanks: a complete date has 10 characters.
QString testoMascherato(const QLineEdit* campo);
// A masked dd/mm/yyyy field's date, invalid until the whole of it is typed.
QDate dataCompleta(const QLineEdit* campo);
// A list filter's two date fields as bound conditions on `colonna`, each once complete: from the
// first day through the whole of the last, whatever time a row carries.
void condizioniPeriodo(const QLineEdit* da, const QLineEdit* a, const QString& colonna, QStringList& condizioni,
                       QVariantList& parametri);
