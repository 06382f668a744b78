#pragma once
#include "core/forms/BaseForm.h"

class QPushButton;

// The labels' entry point: the article labels' list, and the address labels of the customers in
// use and of the firm.
class TfrmStampaEtichette : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaEtichette(QWidget* parent = nullptr);

    QPushButton* SpeedButton4 = nullptr;  // "Articoli"
    QPushButton* SpeedButton6 = nullptr;  // "Clienti"
    QPushButton* SpeedButton9 = nullptr;  // "Azienda"

public slots:
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton9Click();
};

extern TfrmStampaEtichette* frmStampaEtichette;
