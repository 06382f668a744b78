#pragma once
#include "SchedaSingola.h"

// The sizes, one row at a time.
class TfrmTaglie : public SchedaSingola {
    Q_OBJECT
public:
    explicit TfrmTaglie(QWidget* parent = nullptr);
};

extern TfrmTaglie* frmTaglie;
