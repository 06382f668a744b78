#pragma once
#include <QList>
#include <QSize>
#include <QString>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTableView;
class QWidget;

// How forms are sized: every form fits the smallest screen the program runs on and can be resized;
// a field is as wide as what it holds; a list opens showing its columns.
namespace bv::layout {

// The smallest screen the program runs on.
QSize schermoMinimo();
// What the window manager adds around a window (title bar and borders).
QSize cornice();

// What a field holds, which decides its width.
enum class Contenuto {
    Codice,       // codes, postcodes, provinces, short numbers typed as text
    Data,         // dd/mm/yyyy
    Importo,      // amounts, quantities, rates
    Numero,       // whole numbers, counters
    Testo,        // names, phone numbers, short free text
    Descrizione,  // descriptions, addresses, paths
    Note          // several lines
};

// A field's width in characters.
int caratteri(Contenuto c);
// Gives the control the width of what it holds: narrow kinds keep that width, text kinds start
// from it and grow with the form. A control sized this way is left alone by adattaCampi.
void dimensiona(QWidget* campo, Contenuto c);
// What a data-aware control holds, from its bound field (kind, name, length limit).
Contenuto contenutoDi(const QWidget* campo);


// A place on a grid given by hand: a field's caption goes in `colonna`, the field in the next
// `span` columns; a control standing alone takes `colonna` itself.
struct Cella {
    int riga;
    int colonna;
    int span = 1;
};

// Labelled fields laid out in columns, row by row: each field takes the next column, a wide one
// (descriptions, notes) the rest of its row. Labels sit beside their fields.
class Campi {
public:
    explicit Campi(QGridLayout* griglia, int colonne = 2);
    // Fields placed by the form's drawing (`in`): no column grows unless the form says so.
    static Campi aMano(QGridLayout* griglia);
    // The fields of a group box titled `titolo`, added to `contenitore`.
    static Campi gruppo(QBoxLayout* contenitore, const QString& titolo, int colonne = 2,
                        QGroupBox** box = nullptr);
    // Fields flowing as above that keep the sizes their form gave them: what a field holds decides only
    // whether it takes a row of its own. A field the form narrowed stands at the start of its cell.
    static Campi dimensionati(QGridLayout* griglia, int colonne = 2);

    // Adds a captioned field sized by `c` (by its bound field when not given); returns the field.
    QWidget* aggiungi(const QString& etichetta, QWidget* campo, Contenuto c);
    QWidget* aggiungi(const QString& etichetta, QWidget* campo);
    // A field with the controls that go beside it (a search button, a unit, a second field) in its cell.
    QWidget* aggiungi(const QString& etichetta, QWidget* campo, Contenuto c, const QList<QWidget*>& accanto);
    QWidget* aggiungi(const QString& etichetta, QWidget* campo, const QList<QWidget*>& accanto);
    // A control without a caption (a check box) in the next field's place.
    QWidget* controllo(QWidget* w);
    // A captioned field, or a control alone, where the form's drawing puts it; the field keeps its size.
    QWidget* in(Cella c, const QString& etichetta, QWidget* campo);
    QWidget* in(Cella c, QWidget* w);
    // A control on a row of its own (a check box, a row of buttons, a long caption).
    void riga(QWidget* w);
    // The next field starts a new row.
    void aCapo();
    QGridLayout* griglia() const { return m_griglia; }
    // Fields in rows of caption and field added to `contenitore`, keeping the widths their form gave them;
    // at the top of the space they are given unless `cresce` (a field that grows with the form, as a text).
    static Campi elenco(QBoxLayout* contenitore, int colonne = 1, bool cresce = false);
    // The caption given to `campo`, for a form that renames or hides it with its field.
    QLabel* etichettaDi(const QWidget* campo) const;
    // As `elenco`, in a group box titled `titolo` added to `contenitore`.
    static Campi elencoInGruppo(QBoxLayout* contenitore, const QString& titolo, QGroupBox** box = nullptr);

private:
    Campi(QGridLayout* griglia, int colonne, bool allarga);
    void posto(int larghezza);
    QGridLayout* m_griglia;
    int m_colonne;
    bool m_dimensiona = true;
    int m_riga = 0;
    int m_colonna = 0;
};

// Run on a form before it is first shown: combo boxes take the width of their kind instead of their
// longest item, data-aware fields not sized by their form get the width of their field, long
// captions wrap. Idempotent.
void adattaCampi(QWidget* form);
// The size a form opens with in a screen area: its size hint, no less than its minimum, within the area.
QSize dimensioneApertura(const QWidget* form, QSize area);
// Gives the form at least its opening size on the screen it opens on; a maximised form has it as
// its normal size, where no window manager maximises it.
void dimensioneIniziale(QWidget* form);
// The size a grid needs to show every visible column and `righe` rows without scrolling.
QSize dimensioneGriglia(const QTableView* grid, int righe = 12);

}  // namespace bv::layout
