#pragma once
#include "core/forms/ListForm.h"

// The towns (Table8), the list every town lookup of the address forms offers.
class TfrmGrigliaComuni : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaComuni(QWidget* parent = nullptr);

protected:
    void valoriIniziali(bv::Dataset& comune) override;
};

extern TfrmGrigliaComuni* frmGrigliaComuni;
