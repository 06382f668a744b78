#pragma once
#include "core/forms/RowEditor.h"

namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}

// One deadline of a staff member (TablePersonaleScadenze).
class TfrmPersonaleScadenze : public RowEditor {
    Q_OBJECT
public:
    explicit TfrmPersonaleScadenze(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit2 = nullptr;  // Descrizione
    bv::DBEdit* DBEdit1 = nullptr;  // DataScadenza
    bv::DBEdit* DBEdit4 = nullptr;  // DataAvviso
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Validato
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // Tipologia

protected:
    QList<Controllo> controlli() override;
};

extern TfrmPersonaleScadenze* frmPersonaleScadenze;
