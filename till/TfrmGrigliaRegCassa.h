#pragma once
#include "core/forms/ListForm.h"

#include <QDate>

class QLineEdit;

// The list "Scontrini" over TableCassaTestata: the receipts filtered by number and date, the unpaid
// ones red; "Aggiungi" numbers today's next receipt and opens it in the till, "Elimina" deletes a
// receipt with its rows and gives the sold goods back to stock.
class TfrmGrigliaRegCassa : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaRegCassa(QWidget* parent = nullptr);

    // Empties the four filter fields and the receipts' filter.
    void svuotaFiltri();

    QLineEdit* txtDaNumero = nullptr;
    QLineEdit* txtANumero = nullptr;
    QLineEdit* maskDaData = nullptr;
    QLineEdit* maskAData = nullptr;

public slots:
    void FiltraClick();
    void btnRequeryClick();
    void spdAvantiClick() override;
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void spdAggiornaClick();

private:
    qint64 idCorrente() const;
    bool m_nuovo = false;
};

extern TfrmGrigliaRegCassa* frmGrigliaRegCassa;

// The main window's "Registratore di Cassa": the current receipts, filters emptied before and after.
void apriRegistratoreCassa();

// The invoice editor's receipt search "Trova Scontrino": the customer's fiscal receipts not yet
// invoiced, newest first. The chosen receipt's Id, or an invalid QVariant when the user went back.
QVariant scegliScontrino(qint64 cliente);
