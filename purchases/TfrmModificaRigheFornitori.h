#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica DDT Righe Fornitori": code, description, quantity and note of a supplier transport
// document's row; a changed quantity moves the article's stock by the difference.
class TfrmModificaDDTRigheFornitori : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaDDTRigheFornitori(QWidget* parent = nullptr);
};

// "Reso": a return's row with the supplier price, four discounts, VAT and the amount with VAT.
class TfrmModificaResiRighe : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaResiRighe(QWidget* parent = nullptr);
};

extern TfrmModificaDDTRigheFornitori* frmModificaDDTRigheFornitori;
extern TfrmModificaResiRighe* frmModificaResiRighe;
