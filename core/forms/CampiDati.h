#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QGridLayout;
class QLineEdit;
class QPushButton;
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

// A filter panel's field after its label, at row `riga`, label column `colonna`.
struct PostoFiltro {
    const char* etichetta;
    QWidget* campo;
    int riga, colonna;
};
void disponiFiltri(QWidget* pannello, QGridLayout* g, std::initializer_list<PostoFiltro> posti);
// The panel's "cerca" (BitBtn2) above its "reset" (BitBtn3), in `colonna`.
std::pair<QPushButton*, QPushButton*> pulsantiFiltro(QWidget* pannello, QGridLayout* g, int colonna);
