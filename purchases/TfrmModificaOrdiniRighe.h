#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica Righe Ordini": the current row of TableOrdiniRighe, a member of the document
// row-editor family with the order's layout: four discounts and the VAT-inclusive "Prezzo Finale".
class TfrmModificaOrdiniRighe : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaOrdiniRighe(QWidget* parent = nullptr);
};

extern TfrmModificaOrdiniRighe* frmModificaOrdiniRighe;
