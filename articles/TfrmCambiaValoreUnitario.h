#pragma once
#include "FormCambioValore.h"

// The sale unit value (Prezzo) of the listed articles; the two boxes exclude each other.
class TfrmCambiaValoreUnitario : public FormCambioValore {
    Q_OBJECT
public:
    explicit TfrmCambiaValoreUnitario(QWidget* parent = nullptr);

public slots:
    void txtFissoChange();
    void txtPercentualeChange();
};

extern TfrmCambiaValoreUnitario* frmCambiaValoreUnitario;

// The article list's "cambia prezzo Vendita": asks, then shows the form.
void apriCambiaValoreUnitario();
