#pragma once
#include "SimpleRegistry.h"

class TfrmGrigliaTipoDocumenti : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaTipoDocumenti(QWidget* parent = nullptr);
};

extern TfrmGrigliaTipoDocumenti* frmGrigliaTipoDocumenti;
