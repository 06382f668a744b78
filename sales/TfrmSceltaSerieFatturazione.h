#pragma once
#include "TfrmSceltaSerie.h"

// The series chooser of new invoices.
class TfrmSceltaSerieFatturazione : public TfrmSceltaSerie {
    Q_OBJECT
public:
    explicit TfrmSceltaSerieFatturazione(QWidget* parent = nullptr);
};

extern TfrmSceltaSerieFatturazione* frmSceltaSerieFatturazione;
