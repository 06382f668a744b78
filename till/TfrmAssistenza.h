#pragma once
#include "core/forms/BaseForm.h"

class QPushButton;

// "Assistenza": the start of the service tickets, leading to the delivered and the open list.
class TfrmAssistenza : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmAssistenza(QWidget* parent = nullptr);

    QPushButton* BitBtn1 = nullptr;  // "Consegnati"
    QPushButton* BitBtn2 = nullptr;  // "Da consegnare"

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
};

// "Stampa Assistenza": the lists of tickets and of spare parts, printed whatever the lists show.
class TfrmStampaAssistenza : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaAssistenza(QWidget* parent = nullptr);

    QPushButton* BitBtn1 = nullptr;  // "Consegnati"
    QPushButton* BitBtn2 = nullptr;  // "Da consegnare"
    QPushButton* BitBtn3 = nullptr;  // "X Ricambi"

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TfrmAssistenza* frmAssistenza;
extern TfrmStampaAssistenza* frmStampaAssistenza;
