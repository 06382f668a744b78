#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmColliDett : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmColliDett(QWidget* parent = nullptr);
};

extern TfrmColliDett* frmColliDett;
