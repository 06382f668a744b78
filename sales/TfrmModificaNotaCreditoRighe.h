#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica Nota di Credito": the current row of TableNCRighe, the rows of the credit note open
// in TfrmNotaCredito.
class TfrmModificaNotaCreditoRighe : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaNotaCreditoRighe(QWidget* parent = nullptr);
};

extern TfrmModificaNotaCreditoRighe* frmModificaNotaCreditoRighe;
