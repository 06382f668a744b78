#pragma once
#include "RigaPrezzo.h"

// A dated promotional price of an article (TablePromozioni).
class TfrmModificaPromozioni : public RigaPrezzo {
    Q_OBJECT
public:
    explicit TfrmModificaPromozioni(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;  // DataInizio
    bv::DBEdit* DBEdit2 = nullptr;  // DataFine

protected:
    QList<Controllo> controlli() override;
};

extern TfrmModificaPromozioni* frmModificaPromozioni;
