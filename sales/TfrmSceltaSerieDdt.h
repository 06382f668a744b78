#pragma once
#include "TfrmSceltaSerie.h"

// The series chooser of new transport documents.
class TfrmSceltaSerieDdt : public TfrmSceltaSerie {
    Q_OBJECT
public:
    explicit TfrmSceltaSerieDdt(QWidget* parent = nullptr);
};

extern TfrmSceltaSerieDdt* frmSceltaSerieDdt;
