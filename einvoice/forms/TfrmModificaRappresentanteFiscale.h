#pragma once
#include "TfrmModificaSoggettoFiscale.h"

// The firm's fiscal representative, opened from the company form.
class TfrmModificaRappresentanteFiscale : public TfrmModificaSoggettoFiscale {
    Q_OBJECT
public:
    explicit TfrmModificaRappresentanteFiscale(QWidget* parent = nullptr);
};

extern TfrmModificaRappresentanteFiscale* frmModificaRappresentanteFiscale;
