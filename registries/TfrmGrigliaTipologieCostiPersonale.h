#pragma once
#include "SimpleRegistry.h"

class TfrmGrigliaTipologieCostiPersonale : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaTipologieCostiPersonale(QWidget* parent = nullptr);
};

extern TfrmGrigliaTipologieCostiPersonale* frmGrigliaTipologieCostiPersonale;
