#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmGrigliaCategoriePersonale : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaCategoriePersonale(QWidget* parent = nullptr);
};

extern TfrmGrigliaCategoriePersonale* frmGrigliaCategoriePersonale;
