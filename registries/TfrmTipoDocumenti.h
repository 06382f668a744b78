#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmTipoDocumenti : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmTipoDocumenti(QWidget* parent = nullptr);
};

extern TfrmTipoDocumenti* frmTipoDocumenti;
