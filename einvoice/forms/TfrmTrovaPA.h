#pragma once
#include "core/forms/ListForm.h"

class QLineEdit;
class QPushButton;

// Finds a public-administration office (PA_Amministrazioni_FatturaElettronica with its town) and
// copies it into the customer current in Table7.
class TfrmTrovaPA : public ListForm {
    Q_OBJECT
public:
    explicit TfrmTrovaPA(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // "Comune"
    QLineEdit* Edit2 = nullptr;  // "Desc. PA"
    QLineEdit* Edit3 = nullptr;  // "Cod. univoco"
    QLineEdit* Edit4 = nullptr;  // "Ufficio"
    QLineEdit* Edit5 = nullptr;  // "Cod. fiscale"
    QLineEdit* Edit6 = nullptr;  // "Provincia"
    QLineEdit* Edit7 = nullptr;  // "Indirizzo"
    QLineEdit* Edit8 = nullptr;  // "Tipologia"
    QPushButton* BitBtn2 = nullptr;  // "cerca"
    QPushButton* BitBtn3 = nullptr;  // "reset"

public slots:
    void BitBtn2Click();
    void BitBtn3Click();
    void spdAvantiClick() override;
    // Fills the office table again from the index of public administrations, downloaded or from
    // files the user picks.
    void spdAggiornaPAClick();
};

extern TfrmTrovaPA* frmTrovaPA;
