#pragma once
#include "FormCambioValore.h"

// The supplier unit value (Fornitore_ValoreUnitario) of the listed articles; with both boxes
// filled the percentage counts.
class TfrmCambiaValoreUnitarioFornitori : public FormCambioValore {
    Q_OBJECT
public:
    explicit TfrmCambiaValoreUnitarioFornitori(QWidget* parent = nullptr);
};

extern TfrmCambiaValoreUnitarioFornitori* frmCambiaValoreUnitarioFornitori;

// The article list's "cambia prezzo Acquisto": asks, then shows the form.
void apriCambiaValoreUnitarioFornitori();
