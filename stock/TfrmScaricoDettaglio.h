#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

namespace bv { class DBCheckBox; }

// The row editor of a counter unloading, a member of the document row-editor family on the kind
// scaricoBanco(): recalculation, the unit price worked back from the final price, the check and
// the save with its stock move are the family's. This editor adds the date, barcode, operator and
// invoiced mark, the customer with its repricing, the discount taken off the final price and the
// row's card.
// The family's members hold this layout's fields by what they are: DBEdit2 the quantity
// ("DBEdit5" here), DBEdit6 the unit price ("DBEdit2"), DBEdit5 the discount ("DBEdit8"),
// DBLookupComboBox1 the VAT rate ("DBLookupComboBox2"), DBEdit4 the final price ("DBEdit3"),
// DBEdit8 the code ("DBEdit7"), DBEdit3 the note ("DBEdit9"), DBEdit1 the description.
class TfrmScaricoDettaglio : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmScaricoDettaglio(QWidget* parent = nullptr);

    bv::DBEdit* Data = nullptr;                    // DBEdit4
    bv::DBCheckBox* DBCheckBox1 = nullptr;         // Fatturato
    bv::DBEdit* Barre = nullptr;                   // DBEdit10
    bv::DBLookupComboBox* Cliente = nullptr;       // DBLookupComboBox1
    bv::DBEdit* ScontoIvato = nullptr;             // DBEdit11
    bv::DBEdit* Operatore = nullptr;               // DBEdit6
    QPushButton* BitBtn2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;  // customer detail
    QToolButton* SpeedButton4 = nullptr;  // new customer
    QToolButton* SpeedButton3 = nullptr;  // "Stampa"

public slots:
    // A customer chosen in its lookup reprices the row; the lookup emptied removes it.
    void ClienteClick();
    void BitBtn2Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton3Click();

protected:
    void dopoSalvataggio() override;
};

extern TfrmScaricoDettaglio* frmScaricoDettaglio;
