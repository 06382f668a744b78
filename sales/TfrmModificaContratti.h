#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

namespace bv { class DBCheckBox; }

// "Contratti Righe": one deadline of the contract open (the current row of TableContrattiRighe),
// with its due date and its closed and invoiced marks; no account and no period.
class TfrmModificaContratti : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaContratti(QWidget* parent = nullptr);

    bv::DBEdit* DBEditDataScadenza = nullptr;
    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Chiuso
    bv::DBCheckBox* DBCheckBox2 = nullptr;  // Fatturato

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
};

extern TfrmModificaContratti* frmModificaContratti;
