#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica DDT righe": the current row of TableDDTRighe.
class TfrmModificaDDTRighe : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaDDTRighe(QWidget* parent = nullptr);
};

extern TfrmModificaDDTRighe* frmModificaDDTRighe;
