#pragma once
#include "core/forms/BaseForm.h"

#include <QDate>

class QLineEdit;
class QPushButton;

// The dates of the transport documents the guided billing turns into invoices. When the form
// closes with DateDdtConfermate set, the wizard takes the two dates as the form read them; the
// texts stay between uses.
class TfrmProceduraGuidataDDT : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmProceduraGuidataDDT(QWidget* parent = nullptr);

    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;
    QPushButton* btnUtilityProceduraGuidataDDT = nullptr;
    // What "Continua" accepted ("1/3/2026" as well as "01/03/2026").
    QDate dataDa, dataA;

public slots:
    void btnUtilityProceduraGuidataDDTClick();  // Continua
    void spdIndietroClick() override;
};

extern TfrmProceduraGuidataDDT* frmProceduraGuidataDDT;
// Set when the form was left with "Continua", cleared when it was left with "Indietro".
extern bool DateDdtConfermate;
