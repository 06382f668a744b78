#pragma once
#include "TfrmModificaSoggettoFiscale.h"

// The intermediary who issues the firm's electronic documents, opened from the company form.
class TfrmModificaTerzoIntermediario : public TfrmModificaSoggettoFiscale {
    Q_OBJECT
public:
    explicit TfrmModificaTerzoIntermediario(QWidget* parent = nullptr);
};

extern TfrmModificaTerzoIntermediario* frmModificaTerzoIntermediario;
