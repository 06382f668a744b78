#pragma once
#include "BaseForm.h"
#include "core/DataModule.h"

#include "platform/DatasetModel.h"

#include <QList>

namespace bv {
class Dataset;
class DBGrid;
}
class DetailForm;
class QLineEdit;

// A list of the rows of one data-module query in a read-only grid, with search boxes, sort by a
// click on a column title, a saved grid layout, and insert / edit / delete / reload / help / back.
// A member sets its query, columns, search boxes, detail form and texts, and overrides the hooks
// where its rows need more.
class ListForm : public BaseForm {
    Q_OBJECT
public:
    explicit ListForm(QWidget* parent = nullptr);

    // The query shown and its key column ("ID" unless told).
    void setQuery(bv::Dataset* query, const QString& keyField = QStringLiteral("ID"));
    bv::Dataset* query() const { return m_query; }
    QString keyField() const { return m_keyField; }
    void setColumns(const QVector<bv::GridColumn>& columns);
    // Name under which the grid's layout is saved; installs the layout pop-up menu (some lists
    // offer "Salva Griglia" alone). Called after setColumns: a list made after the start-up loads
    // its saved layout here.
    enum class MenuGriglia { Completo, SoloSalva };
    void setGridLayoutKey(const QString& key, quint8 coloreGiacenza = 0, MenuGriglia menu = MenuGriglia::Completo);
    // A search box on a column, matched from the start of the column's value ("*" is a wildcard).
    QLineEdit* addSearchBox(const QString& label, const QString& column);
    void setDetailForm(DetailForm* form) { m_detail = form; }
    DetailForm* detailForm() const { return m_detail; }
    // The question "Elimina" asks (caption "Messaggio di avviso", Yes/No); without one, the
    // generic "Sei sicuro di voler eliminare il Record?".
    void setDeleteQuestion(const QString& text) { m_deleteQuestion = text; }
    // A column whose title click does not sort (a long text).
    void setUnsortedColumn(const QString& field) { m_unsortedColumn = field; }
    // Lists whose query joins or totals re-read it when the detail form closes.
    void setRequeryAfterDetail(bool on) { m_requeryAfterDetail = on; }
    // A required text column stored as one blank on insert and then emptied, so the detail
    // form's required check catches a record left empty.
    void setBlankRequiredColumn(const QString& column) { m_blankColumn = column; }

    // Picker mode: the list is opened by a caller to choose rows. "Avanti" and a double click
    // confirm the selected rows (or the current one) and close the list, instead of opening the
    // detail form. scegli() shows the list modally in that mode and returns the chosen keys, in
    // the grid's order; empty when the user went back without choosing. The buttons named in
    // `bloccati` (adding, deleting) are off while the list is a picker.
    QVariantList scegli(bool multipla = false, const QStringList& bloccati = {});
    bool modalitaScelta() const { return m_modalitaScelta; }
    QVariantList chiaviScelte() const { return m_scelte; }
    // A list opens showing every column of its grid.
    QSize sizeHint() const override;

    bv::DBGrid* DBGrid1 = nullptr;
    QList<QLineEdit*> searchBoxes() const { return m_searchBoxes; }

public slots:
    void spdAggiornaClick();
    virtual void spdAvantiClick();
    void DBGrid1DblClick() { spdAvantiClick(); }
    // Members whose rows take more than one statement (children, defaults) replace these.
    virtual void spdEliminaClick();
    virtual void spdInserisciClick();
    void DBGrid1TitleClick(const QString& field);
    void Edit1Change();
    // Empties the search boxes (the callers' opening convention).
    void svuotaRicerca();

protected:
    // Protection check before the delete question; false stops the delete (the member shows why).
    virtual bool puoEliminare() { return true; }
    // A check that reads what may change meanwhile (another workstation's rows) runs here, in the
    // delete's transaction after the question: why the row may not go, empty when it may. The
    // list shows it once the transaction is given up.
    virtual QString motivoRifiuto() { return {}; }
    // Clean-up of dependent data, run before the row is deleted, in the delete's transaction.
    virtual void primaDiEliminare() {}
    // Initial values of a new row (before it is stored).
    virtual void valoriIniziali(bv::Dataset&) {}
    // Prepares what the detail form shows beyond its bound controls (open and insert).
    virtual void preparaDettaglio() {}
    // A member sets the program's flags of a confirmed choice (the chosen keys are in order).
    virtual void sceltaConfermata(const QVariantList&) {}

private:
    // Enters or leaves picker mode, the buttons named off while in it.
    void impostaScelta(bool scelta, const QStringList& bloccati);

    bv::Dataset* m_query = nullptr;
    QString m_keyField = QStringLiteral("ID");
    DetailForm* m_detail = nullptr;
    QString m_deleteQuestion;
    QString m_unsortedColumn;
    QString m_blankColumn;
    bool m_requeryAfterDetail = false;
    bool m_modalitaScelta = false;
    QVariantList m_scelte;
    QList<QLineEdit*> m_searchBoxes;
    QStringList m_searchColumns;
    QWidget* m_searchArea = nullptr;
};

