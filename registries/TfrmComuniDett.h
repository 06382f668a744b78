#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBEdit;
class DBLookupComboBox;
}

// One town, the current row of Table8.
class TfrmComuniDett : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmComuniDett(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;  // Comune
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Provincia
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // Regione_ID
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // Nazione_ID

public slots:
    void DBLookupComboBox1Click();

protected:
    QList<Controllo> controlli() override;
};

extern TfrmComuniDett* frmComuniDett;
