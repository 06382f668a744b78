#pragma once
#include "core/forms/ListForm.h"

// The staff (TablePersonale): four searches, e-mail to the selected rows, and a delete that
// takes the staff member's deadlines, costs and salaries with it.
class TfrmGrigliaPersonale : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaPersonale(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // Indirizzo
    QLineEdit* Edit2 = nullptr;  // Personale
    QLineEdit* Edit3 = nullptr;  // Cellulare
    QLineEdit* Edit4 = nullptr;  // Telefono

public slots:
    void btImportaVCardClick();
    void btEsportaVCardClick();
    // Also the "new staff member" of the invoice editors and of the calendar: the searches are
    // emptied and the list left unfiltered, whoever calls it.
    void spdInserisciClick();
    void SpeedButton4Click() { spdAvantiClick(); }
    // Loads the child lists of the current staff member.
    void btnRequeryClick();
    void spdEmailClick();
    void spdCopyEmailClick();
    void Selezionatutti1Click();

protected:
    void valoriIniziali(bv::Dataset& personale) override;
    void preparaDettaglio() override;
    void primaDiEliminare() override;
};

extern TfrmGrigliaPersonale* frmGrigliaPersonale;

// Shows the staff member of that Id as the list's "Avanti" does (nothing when below 1 or not
// found): the carrier of the invoice editors, the staff member of an appointment.
void mostraPersonale(const QVariant& id);
