#pragma once
#include "core/forms/BaseForm.h"

#include "AvvisiRoutines.h"

class QListWidget;

// Third step of the notice to customers: the customers found, each ticked or not, and the print.
class TfrmAvvisiClienti_Griglia : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmAvvisiClienti_Griglia(QWidget* parent = nullptr);

    QListWidget* CheckListBox1 = nullptr;

    // Fills the list from the selection, every customer with a name ticked.
    void caricaClienti(const QueryAvvisi& q);
    // The ticked customers' keys, in list order.
    QList<qint64> clientiScelti() const;

public slots:
    void btnStampaClick();
    void Selezionatutti1Click();
    void Nessunaselezione1Click();
};

extern TfrmAvvisiClienti_Griglia* frmAvvisiClienti_Griglia;
