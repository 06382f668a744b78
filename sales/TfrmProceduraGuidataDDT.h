#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QPushButton;

// The dates of the transport documents the guided billing turns into invoices. The wizard reads
// the two texts when the form closes with DateDdtConfermate set; they stay between uses.
class TfrmProceduraGuidataDDT : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmProceduraGuidataDDT(QWidget* parent = nullptr);

    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;
    QPushButton* btnUtilityProceduraGuidataDDT = nullptr;

public slots:
    void btnUtilityProceduraGuidataDDTClick();  // Continua
    void spdIndietroClick() override;
};

extern TfrmProceduraGuidataDDT* frmProceduraGuidataDDT;
// Set when the form was left with "Continua", cleared when it was left with "Indietro".
extern bool DateDdtConfermate;
