#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmGrigliaTipoDocumenti : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaTipoDocumenti(QWidget* parent = nullptr);
};

extern TfrmGrigliaTipoDocumenti* frmGrigliaTipoDocumenti;
