#pragma once
#include "core/forms/RowEditor.h"

namespace bv {
class DBEdit;
class DBMemo;
class DBText;
}
class QComboBox;

// One salary payment of a staff member (TablePersonaleStipendi).
class TfrmPersonaleStipendi : public RowEditor {
    Q_OBJECT
public:
    explicit TfrmPersonaleStipendi(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit4 = nullptr;  // Anno
    QComboBox* DBComboBox1 = nullptr;  // Mese, "01" to "12"
    bv::DBEdit* DBEdit2 = nullptr;  // DataPagamento
    bv::DBEdit* DBEdit1 = nullptr;  // ImportoBonifico
    bv::DBEdit* DBEdit5 = nullptr;  // Base
    bv::DBEdit* DBEdit6 = nullptr;  // Giorni
    bv::DBEdit* DBEdit7 = nullptr;  // Trasferta
    bv::DBEdit* DBEdit8 = nullptr;  // Accrediti
    bv::DBEdit* DBEdit9 = nullptr;  // Addebiti
    bv::DBEdit* DBEdit10 = nullptr; // Assegni
    bv::DBMemo* DBMemo1 = nullptr;  // Addebiti_Descrizione
    bv::DBMemo* DBMemo2 = nullptr;  // Accrediti_Descrizione
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBText* DBText1 = nullptr;  // TotaleParziale

public slots:
    // Partial total from the parts of the pay on screen.
    void Button1Click();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;

private:
    void mostraMese();
    void scriviMese();
};

extern TfrmPersonaleStipendi* frmPersonaleStipendi;
