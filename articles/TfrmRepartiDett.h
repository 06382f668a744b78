#pragma once
#include "core/forms/SimpleRegistry.h"

// A department: its name and its fiscal department number.
class TfrmRepartiDett : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmRepartiDett(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit3 = nullptr;
};

extern TfrmRepartiDett* frmRepartiDett;
