#pragma once
#include "RigaPrezzo.h"

// The price of an article for one customer category (TableListini).
class TfrmModificaListini : public RigaPrezzo {
    Q_OBJECT
public:
    explicit TfrmModificaListini(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // ClientiCategoria_id

protected:
    QList<Controllo> controlli() override;
};

extern TfrmModificaListini* frmModificaListini;
