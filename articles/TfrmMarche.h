#pragma once
#include "core/forms/SimpleRegistry.h"

// The list of the brands.
class TfrmMarche : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmMarche(QWidget* parent = nullptr);
};

extern TfrmMarche* frmMarche;
