#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmColli : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmColli(QWidget* parent = nullptr);
};

extern TfrmColli* frmColli;
