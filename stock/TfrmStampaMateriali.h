#pragma once
#include "core/forms/BaseForm.h"

// The material prints: the materials, those under their minimum stock, the materials of each
// article, and the material history.
class TfrmStampaMateriali : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaMateriali(QWidget* parent = nullptr);

public slots:
    void BitBtn8Click();                          // kind 95
    void btnStampaMaterialiSottoscortaClick();    // kind 96
    void BitBtn1Click();                          // kind 97
    void btnStampaStoriaMaterialiClick();
};

extern TfrmStampaMateriali* frmStampaMateriali;
