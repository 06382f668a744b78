#pragma once
#include "SimpleRegistry.h"

class TfrmGrigliaCategoriePersonale : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaCategoriePersonale(QWidget* parent = nullptr);
};

extern TfrmGrigliaCategoriePersonale* frmGrigliaCategoriePersonale;
