#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBEdit;
class DBMemo;
}

// One notice template, the current row of TableAvvisi.
class TfrmAvvisi : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmAvvisi(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;  // Descrizione
    bv::DBMemo* DBMemo1 = nullptr;  // Testo

protected:
    QList<Controllo> controlli() override;
};

extern TfrmAvvisi* frmAvvisi;
