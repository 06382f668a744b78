#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica righe Fattura": the current row of Table4, the rows of the invoice open in TForm7.
class TfrmModificaFatture : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaFatture(QWidget* parent = nullptr);
};

extern TfrmModificaFatture* frmModificaFatture;
