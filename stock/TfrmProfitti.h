#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QPushButton;
namespace bv { class DBLookupComboBox; }

// The profit analysis: a period and four optional article filters; "Calcola" fills this
// computer's tempProfitti and prints it.
class TfrmProfitti : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmProfitti(QWidget* parent = nullptr);

    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr;  // Categoria
    bv::DBLookupComboBox* DBLookupComboBox9 = nullptr;   // Marca
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;   // Reparto
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;   // Fornitore
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* BitBtn3 = nullptr;

public slots:
    void SpeedButton3Click();  // Calcola
    void BitBtn3Click();       // reset
};

extern TfrmProfitti* frmProfitti;
