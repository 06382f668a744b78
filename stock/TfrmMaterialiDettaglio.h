#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBEdit;
class DBLookupComboBox;
}

// One material, edited in place on the current row of TableMateriali; "Indietro" saves it once
// it has a description and a unit value.
class TfrmMaterialiDettaglio : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmMaterialiDettaglio(QWidget* parent = nullptr);

    bv::DBEdit *DBEdit1 = nullptr /*Codice*/, *DBEdit2 = nullptr /*Descrizione*/, *DBEdit4 = nullptr /*Giacenza*/,
               *DBEdit3 = nullptr /*GiacenzaIniziale*/, *DBEdit8 = nullptr /*QuantitaMinima*/,
               *DBEdit5 = nullptr /*ValoreUnitario*/, *DBEdit6 = nullptr /*Costo*/, *DBEdit7 = nullptr /*Lotto*/;
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr; /*TipoColli*/

protected:
    QList<Controllo> controlli() override;
};

extern TfrmMaterialiDettaglio* frmMaterialiDettaglio;
