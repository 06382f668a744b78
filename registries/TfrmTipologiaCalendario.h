#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmTipologiaCalendario : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmTipologiaCalendario(QWidget* parent = nullptr);
};

extern TfrmTipologiaCalendario* frmTipologiaCalendario;
