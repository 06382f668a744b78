#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmGrigliaTipologieScadenzePersonale : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaTipologieScadenzePersonale(QWidget* parent = nullptr);
};

extern TfrmGrigliaTipologieScadenzePersonale* frmGrigliaTipologieScadenzePersonale;
