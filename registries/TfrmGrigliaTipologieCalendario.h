#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmGrigliaTipologieCalendario : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaTipologieCalendario(QWidget* parent = nullptr);
};

extern TfrmGrigliaTipologieCalendario* frmGrigliaTipologieCalendario;
