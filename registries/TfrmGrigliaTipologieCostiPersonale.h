#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmGrigliaTipologieCostiPersonale : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaTipologieCostiPersonale(QWidget* parent = nullptr);
};

extern TfrmGrigliaTipologieCostiPersonale* frmGrigliaTipologieCostiPersonale;
