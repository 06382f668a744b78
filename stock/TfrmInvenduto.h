#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QPushButton;

// The unsold articles of a period: "Invenduto" fills this computer's TempAnalisiQuantita and
// prints it.
class TfrmInvenduto : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmInvenduto(QWidget* parent = nullptr);

    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;
    QPushButton* bitStampaNormali = nullptr;

public slots:
    void bitStampaNormaliClick();
};

extern TfrmInvenduto* frmInvenduto;
