#pragma once
#include "DetailForm.h"

#include "platform/DatasetModel.h"

#include <QVector>

class QHBoxLayout;
class QLineEdit;
class QTabWidget;
namespace bv {
class Dataset;
class DBGrid;
}

// A detail form over a document header whose pages hold the grids of its rows and other child
// queries (rows, links, instalments). Its grids sort by a title click (a column may refuse), keep
// a saved layout, and the rows grid can go back to the order of entry; a code field finds a row
// by its code on F3.
class MasterForm : public DetailForm {
    Q_OBJECT
public:
    explicit MasterForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    // A page of PageControl1 with its caption and object name; its layout is a QVBoxLayout.
    QWidget* aggiungiPagina(const QString& objectName, const QString& caption);
    // A row of columns on such a page, taking the height it has left (a header beside its totals).
    static QHBoxLayout* colonnePagina(QWidget* pagina);

    struct Griglia {
        QString objectName;
        bv::Dataset* query = nullptr;
        QVector<bv::GridColumn> colonne;
        QString layout;                // saved layout name ("" for none)
        QString nonOrdinabile;         // a column whose title click does nothing
        quint8 coloreGiacenza = 0;     // the layout reset colours the stock column
        QString chiaveInserimento;     // key column: adds "Ordina per inserimento" to the pop-up
    };
    bv::DBGrid* creaGriglia(QWidget* parent, const Griglia& g);

    // F3 in `campo`, when it holds a text, moves `righe` to the first row whose `colonna` equals it.
    void collegaRicercaF3(QLineEdit* campo, bv::Dataset* righe, const QString& colonna);

    // Title-click sort of a query: ascending, or descending when the last sort was ascending.
    static void ordinaPerTitolo(bv::Dataset* query, const QString& field);
    // Sort by the key (order of entry): descending when the last sort was ascending.
    static void ordinaPerInserimento(bv::Dataset* query, const QString& chiave);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};
