#pragma once
#include "VisteAssistenza.h"
#include "core/forms/ListForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TfrmAssistenzaDettaglio;
namespace bv { class DBLookupComboBox; }

// A list of service tickets, open or delivered (the view), filtered by item, code, ticket number,
// customer and dates; the delivered list totals what it shows. "Avanti" opens the ticket's detail
// form, "Aggiungi" (open tickets) stores a new ticket before showing it, "Elimina" gives the spare
// parts' stock back.
class TfrmAssistenzaElenco : public ListForm {
    Q_OBJECT
public:
    TfrmAssistenzaElenco(const VistaAssistenza& vista, QWidget* parent = nullptr);
    const VistaAssistenza& vista() const { return m_vista; }

    QLineEdit* Edit1 = nullptr;  // "Articolo"
    QLineEdit* Edit2 = nullptr;  // "Codice"
    QLineEdit* Edit3 = nullptr;  // "Cod. Ass."
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // "Cliente"
    QLineEdit* maskDaDataConsegna = nullptr;
    QLineEdit* maskADataConsegna = nullptr;
    QLineEdit* maskDaDataRitiro = nullptr;  // delivered list only
    QLineEdit* maskADataRitiro = nullptr;
    QGroupBox* GroupBox2 = nullptr;  // "Totali", delivered list only
    QLabel* lblValUnitario = nullptr;
    QLabel* lblImposta = nullptr;
    QLabel* lblTotale = nullptr;

    // How the start window opens the list: the filter, "Articolo", the customer and the dates
    // emptied, the query read again; "Codice" and "Cod. Ass." keep their text and filter again.
    int apriDalMenu();

public slots:
    void Edit1Change();
    void Button2Click();  // "Totalizza"
    void spdAvantiClick() override;
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void spdAggiornaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void primaDiEliminare() override;

private:
    void dopoDettaglio();
    TfrmAssistenzaDettaglio& dettaglio();
    const VistaAssistenza& m_vista;
    bool m_svuotando = false;
};

class TfrmAssistenzaDaConsegnare : public TfrmAssistenzaElenco {
    Q_OBJECT
public:
    explicit TfrmAssistenzaDaConsegnare(QWidget* parent = nullptr) : TfrmAssistenzaElenco(vistaDaConsegnare(), parent) {}
};

class TfrmAssistenzaConsegnato : public TfrmAssistenzaElenco {
    Q_OBJECT
public:
    explicit TfrmAssistenzaConsegnato(QWidget* parent = nullptr) : TfrmAssistenzaElenco(vistaConsegnati(), parent) {}
};

extern TfrmAssistenzaDaConsegnare* frmAssistenzaDaConsegnare;
extern TfrmAssistenzaConsegnato* frmAssistenzaConsegnato;
