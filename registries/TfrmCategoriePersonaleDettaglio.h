#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmCategoriePersonaleDettaglio : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmCategoriePersonaleDettaglio(QWidget* parent = nullptr);
};

extern TfrmCategoriePersonaleDettaglio* frmCategoriePersonaleDettaglio;
