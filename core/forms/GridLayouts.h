#pragma once
#include <QColor>
#include <QString>
#include <QStyledItemDelegate>

#include <span>

class QMenu;

namespace bv {
class Dataset;
class DBGrid;
}

// Saved grid layouts: each grid's columns (fields, widths, titles) per computer in table Griglie,
// as lists with every item followed by "|" ("Codice|Descrizione|Prezzo|", "64|250|80|").
// The user layout is what "Salva Griglia" stored; the default layout is the grid's design.

// Hide / show the first column (in display order) bound exactly to the field; no match does nothing.
void NascondiColonna(const QString& fieldName, bv::DBGrid* grid);
void MostraColonna(const QString& fieldName, bv::DBGrid* grid);

// Stores the grid's columns as this computer's user layout; also as the default layout when
// forzaPredefiniti is 1 or no default is stored yet. A grid without columns writes nothing.
// Throws bv::DbError when the archive refuses.
void SalvaLayoutGriglia(const QString& key, bv::DBGrid* grid, bv::Dataset& griglie, const QString& computerName,
                        quint8 forzaPredefiniti);

// Rebuilds the grid's columns from the user layout (or the default one when predefinito is 1).
// A grid never saved here, a design whose column count changed, or a stored layout that cannot be
// read makes the grid's present columns both layouts instead. On a reset (predefinito 1) fewer
// columns than the stored default are the user's deletions, not a new design. With
// coloreGiacenza 1 the Giacenza column gets the stock colour. Throws bv::DbError when the archive
// refuses.
void CaricaLayoutGriglia(const QString& key, bv::DBGrid* grid, bv::Dataset& griglie, const QString& computerName,
                         quint8 coloreGiacenza, quint8 predefinito);

// The program's grids whose layout is restored at start, in the order they are loaded.
struct GrigliaProgramma {
    const char* key;
    const char* formClass;
    const char* gridName;
};
std::span<const GrigliaProgramma> griglieProgramma();

// A form makes its grid known under its key (after building its design columns); false for a key
// not in the list. Once the start-up has restored the layouts, the grid loads its saved layout at
// once (archive errors are shown). A grid destroyed later is forgotten.
bool registerGrid(const QString& key, bv::DBGrid* grid);
bv::DBGrid* registeredGrid(const QString& key);

// Loads this computer's user layout of every registered grid in the list's order (form_DB's
// TableGriglie and NomeComputerLocale); grids not built yet load theirs when they are registered.
void RipristinaLayoutGriglie();
void RipristinaLayoutGriglie(bv::Dataset& griglie, const QString& computerName);

// The grid's pop-up menu "Salva Griglia" (SalvaGriglia1), "Elimina Colonna" (EliminaColonna1),
// "Reset Griglia" (ResetGriglia1), named PopupMenu1 and owned by the grid. The first form works
// on form_DB's TableGriglie and NomeComputerLocale as they are at the click. Errors of the
// archive are shown.
QMenu* installGridLayoutMenu(bv::DBGrid* grid, const QString& key, quint8 coloreGiacenza = 0);
QMenu* installGridLayoutMenu(bv::DBGrid* grid, const QString& key, bv::Dataset& griglie, const QString& computerName,
                             quint8 coloreGiacenza = 0);

// Background of a coloured column (the grid's columns carry no colour of their own).
class ColoreColonnaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ColoreColonnaDelegate(const QColor& color, QObject* parent) : QStyledItemDelegate(parent), m_color(color) {}
    QColor color() const { return m_color; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QColor m_color;
};
