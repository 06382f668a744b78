#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmTipologiaScadenzaPersonale : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmTipologiaScadenzaPersonale(QWidget* parent = nullptr);
};

extern TfrmTipologiaScadenzaPersonale* frmTipologiaScadenzaPersonale;
