#pragma once

class QString;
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
