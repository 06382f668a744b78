#pragma once
#include "SimpleRegistry.h"

class TfrmTipoDocumenti : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmTipoDocumenti(QWidget* parent = nullptr);
};

extern TfrmTipoDocumenti* frmTipoDocumenti;
