#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Modifica righe Buono": the current row of Table14, the rows of the voucher open in TfrmConto.
class TfrmModificaCommesse : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaCommesse(QWidget* parent = nullptr);
};

extern TfrmModificaCommesse* frmModificaCommesse;
