#pragma once
#include "core/forms/SimpleRegistry.h"

// The list of the models.
class TfrmModelli : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmModelli(QWidget* parent = nullptr);
};

extern TfrmModelli* frmModelli;
