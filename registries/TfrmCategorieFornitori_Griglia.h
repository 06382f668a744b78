#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmCategorieFornitori_Griglia : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmCategorieFornitori_Griglia(QWidget* parent = nullptr);
};

extern TfrmCategorieFornitori_Griglia* frmCategorieFornitori_Griglia;
