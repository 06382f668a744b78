#pragma once
#include "core/forms/ListForm.h"

// The firm's VAT rates (TableIva), opened from the main window.
class TfrmGrigliaIva : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaIva(QWidget* parent = nullptr);

protected:
    bool puoEliminare() override;
    void valoriIniziali(bv::Dataset& iva) override;
};

extern TfrmGrigliaIva* frmGrigliaIva;
