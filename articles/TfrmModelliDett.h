#pragma once
#include "core/forms/SimpleRegistry.h"

// A model: its name alone.
class TfrmModelliDett : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmModelliDett(QWidget* parent = nullptr);
};

extern TfrmModelliDett* frmModelliDett;
