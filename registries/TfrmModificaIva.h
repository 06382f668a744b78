#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBText;
}

// One VAT rate, the current row of TableIva.
class TfrmModificaIva : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmModificaIva(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;                          // Iva
    bv::DBEdit* DBEdit2 = nullptr;                          // Descrizione
    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr;  // Pa_Natura_Codice
    bv::DBEdit* DBEdit3 = nullptr;                          // NumeroRepartoFiscale
    bv::DBCheckBox* DBCheckBox4 = nullptr;                  // ImportatoXml
    bv::DBText* DBText1 = nullptr;                          // Pa_Natura_Codice, the bare code

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
};

extern TfrmModificaIva* frmModificaIva;
