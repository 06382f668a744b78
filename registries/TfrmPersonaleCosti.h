#pragma once
#include "core/forms/RowEditor.h"

namespace bv {
class DBEdit;
class DBLookupComboBox;
}

// One cost of a staff member (TablePersonaleCosti); the chosen type is copied as text.
class TfrmPersonaleCosti : public RowEditor {
    Q_OBJECT
public:
    explicit TfrmPersonaleCosti(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit2 = nullptr;  // Data
    bv::DBEdit* DBEdit1 = nullptr;  // Importo
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // TipologiaCosto_id

protected:
    QList<Controllo> controlli() override;
};

extern TfrmPersonaleCosti* frmPersonaleCosti;
