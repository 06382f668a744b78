#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica Ordine": the current row of TableOrdiniClientiRighe.
class TfrmModificaOrdiniClientiRighe : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaOrdiniClientiRighe(QWidget* parent = nullptr);
};

extern TfrmModificaOrdiniClientiRighe* frmModificaOrdiniClientiRighe;
