#pragma once
#include "core/forms/SimpleRegistry.h"

class TfrmTipologiaCostiPersonaleDettaglio : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmTipologiaCostiPersonaleDettaglio(QWidget* parent = nullptr);
};

extern TfrmTipologiaCostiPersonaleDettaglio* frmTipologiaCostiPersonaleDettaglio;
