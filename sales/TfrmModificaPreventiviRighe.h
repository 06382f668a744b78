#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica Righe Preventivi": the current row of Table11.
class TfrmModificaPreventiviRighe : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaPreventiviRighe(QWidget* parent = nullptr);
};

extern TfrmModificaPreventiviRighe* frmModificaPreventiviRighe;
