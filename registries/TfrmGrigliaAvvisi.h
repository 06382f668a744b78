#pragma once
#include "core/forms/ListForm.h"

// The notice templates (TableAvvisi).
class TfrmGrigliaAvvisi : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaAvvisi(QWidget* parent = nullptr);
};

extern TfrmGrigliaAvvisi* frmGrigliaAvvisi;
