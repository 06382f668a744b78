#pragma once
#include "core/forms/BaseForm.h"

namespace bv {
class DBLookupComboBox;
}

// Puts one VAT rate on every article the article list shows, sale and purchase side alike.
class TfrmCambiaAliquotaIva : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmCambiaAliquotaIva(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;

public slots:
    void SpeedButton2Click();
};

extern TfrmCambiaAliquotaIva* frmCambiaAliquotaIva;

// The article list's "Cambia Iva": asks, then shows the form.
void apriCambiaAliquotaIva();
