#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmCategorieFornitori : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmCategorieFornitori(QWidget* parent = nullptr);
};

extern TfrmCategorieFornitori* frmCategorieFornitori;
