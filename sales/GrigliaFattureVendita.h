#pragma once
#include "core/forms/ListForm.h"

#include <QList>
#include <functional>
#include <utility>

class MasterForm;
class QLineEdit;
struct TipoDocumento;

// What tells the lists of the sales documents over `fattura` (invoices, credit notes) apart.
struct SchedaElencoVendita {
    const TipoDocumento& tipo;
    const char* oggetto;  // frmGrigliaFatture
    const char* titolo;
    int help;
    int larghezza, altezza;
    bv::Dataset* testata;
    const char* titoloTotale;  // caption of the total's column
    const char* domanda;       // the delete question
    // The queries of the document shown, each with its SQL over the document's key.
    QList<std::pair<bv::Dataset*, const char*>> figli;
    // Re-read by "Ricarica", and after a delete.
    QList<bv::Dataset*> aggiorna;
    QList<bv::Dataset*> dopoEliminazione;
    // The series chooser of a new document, shown when the firm bills by series.
    std::function<void()> sceltaSerie;
    std::function<MasterForm&()> editor;
};

// The list of one kind of sales document in `fattura`: its columns and layout, the queries of the
// document shown, a new document numbered and opened in its editor, the delete of a document with
// everything hanging on it. A member adds its filter panel.
class GrigliaFattureVendita : public ListForm {
    Q_OBJECT
public slots:
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void btnRequeryClick();
    void spdAggiornaClick();

public:
    // The series a new document takes: the chooser's, when the firm bills by series; else none.
    QString serieNuovoDocumento();

protected:
    GrigliaFattureVendita(SchedaElencoVendita scheda, QWidget* parent);
    // The list is emptied of its filter before a new document is added.
    virtual void togliFiltro() = 0;
    // Adds the condition on Data of a complete date typed in `campo`.
    static void filtroData(QStringList& condizioni, QVariantList& valori, QLineEdit* campo, const char* operatore);

    const SchedaElencoVendita m_l;
};
