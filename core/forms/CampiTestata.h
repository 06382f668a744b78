#pragma once

class QString;
class QWidget;
namespace bv {
class Dataset;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace bv

// The data-bound controls of a document header: each named, bound to one column of the header
// query, sized as its editor asks. The document editors build their pages from these.
class CampiTestata {
public:
    explicit CampiTestata(bv::Dataset* testata) : m_testata(testata) {}

    // `larghezza` > 0 caps the width.
    bv::DBEdit* edit(QWidget* padre, const char* nome, const char* colonna, int larghezza) const;
    bv::DBCheckBox* check(QWidget* padre, const char* nome, const char* colonna, const QString& testo) const;
    bv::DBLookupComboBox* lookup(QWidget* padre, const char* nome, const char* colonna, bv::Dataset* lista,
                                 const char* chiave, const char* mostrato, int larghezzaMinima) const;

private:
    bv::Dataset* m_testata;
};
