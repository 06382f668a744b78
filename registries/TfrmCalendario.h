#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}
class QToolButton;

// One appointment, the current row of TableCalendario (a pending new row after "Aggiungi").
class TfrmCalendario : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;  // Data
    bv::DBEdit* DBEdit2 = nullptr;  // DataAvviso
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // Cliente_ID
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // Personale_Id
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // TipologiaCalendario
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Conclusa
    QToolButton* SpeedButton2 = nullptr;  // new customer
    QToolButton* SpeedButton4 = nullptr;  // open the customer

public slots:
    // Removes the new appointment, stored or still pending.
    void spdAnnullaClick();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();

protected:
    QList<Controllo> controlli() override;
    bool salvaRiga() override;
};

extern TfrmCalendario* frmCalendario;
