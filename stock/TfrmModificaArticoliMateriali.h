#pragma once
#include "core/forms/RowEditor.h"

namespace bv {
class DBEdit;
class DBLookupComboBox;
}

// One row of an article's bill of materials (TableArticoliMateriali): the material and the
// quantity of it one unit of the article uses.
class TfrmModificaArticoliMateriali : public RowEditor {
    Q_OBJECT
public:
    explicit TfrmModificaArticoliMateriali(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;                     // Quantita
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // Materiale_id

public slots:
    // The row keeps the chosen material's name beside its id; a cleared choice empties both.
    void DBLookupComboBox2Click(const QVariant& materialeId);

protected:
    QList<Controllo> controlli() override;
};

extern TfrmModificaArticoliMateriali* frmModificaArticoliMateriali;
