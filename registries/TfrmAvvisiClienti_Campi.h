#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBLookupComboBox;
class DBMemo;
}

// First step of the notice to customers: the text, this computer's row of TempAvvisi.
class TfrmAvvisiClienti_Campi : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmAvvisiClienti_Campi(QWidget* parent = nullptr);

    bv::DBMemo* DBMemo1 = nullptr;  // Testo
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // a template to import

public slots:
    void DBLookupComboBox1Click();
    void btnContinuaClick();
};

extern TfrmAvvisiClienti_Campi* frmAvvisiClienti_Campi;
