#pragma once
#include "core/forms/SimpleRegistry.h"

// The list of the departments, each with its number on the fiscal cash register.
class TfrmReparti : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmReparti(QWidget* parent = nullptr);

protected:
    void valoriIniziali(bv::Dataset& reparti) override;
};

extern TfrmReparti* frmReparti;
