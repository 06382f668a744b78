#pragma once
#include "core/forms/ListForm.h"

// The firm's banks not withdrawn (Table5).
class TfrmGrigliaBanche : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaBanche(QWidget* parent = nullptr);

protected:
    void valoriIniziali(bv::Dataset& banca) override;
};

extern TfrmGrigliaBanche* frmGrigliaBanche;
