#pragma once
#include "core/forms/MasterForm.h"

class QGroupBox;
class QLineEdit;
class QToolButton;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}

// A voucher: the current row of Table15 (positioned by the voucher list), its header and its
// rows (Table14, loaded by the list before it opens the form). The header has no required fields.
class TfrmConto : public MasterForm {
    Q_OBJECT
public:
    explicit TfrmConto(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit5 = nullptr;  // Numero
    bv::DBEdit* DBEdit6 = nullptr;  // Data
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // customer
    QToolButton* spdTrova = nullptr;
    QToolButton* SpeedButton4 = nullptr;  // customer card
    QToolButton* SpeedButton2 = nullptr;  // new customer
    bv::DBEdit* DBEdit1 = nullptr;  // TotImponibile
    bv::DBEdit* DBEdit3 = nullptr;  // TotImposta
    bv::DBEdit* DBEdit8 = nullptr;  // ImportoMarcaBollo
    bv::DBEdit* DBEdit2 = nullptr;  // TotFattura
    bv::DBEdit* DBEdit4 = nullptr;  // Note
    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Fatturato
    bv::DBCheckBox* DBCheckBox2 = nullptr;  // Pagato
    // Righe
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;  // barcode
    QLineEdit* Edit1 = nullptr;  // code
    bv::DBGrid* DBGrid2 = nullptr;

public slots:
    void CalcolaTotaliBuono();
    void PageControl1Change(int index);
    void spdPrivacyClick();  // Stampa
    void DBLookupComboBox3Click();
    void spdTrovaClick();
    void SpeedButton4Click();
    void SpeedButton2Click();
    // Rows
    void Edit2KeyPress();  // Enter in the barcode field
    void Edit1KeyPress();  // Enter in the code field
    void spdInserisciDettClick();
    void spdEliminaDettClick();
    void SpeedButton18Click();  // transport charge
    void SpeedButton25Click();  // collection charge
    void spdArticoloNonArchivioClick();
    void spdAvantiDettClick();
    void SpeedButton5Click();  // article card
    void SpeedButton7Click();  // new article

protected:
    void showEvent(QShowEvent* e) override;
    bool salvaRiga() override;
    bool lasciabile() override;

private:
    void creaTestata();
    void creaRighe();
    qint64 idBuono() const;
    bool senzaBuono();
    // After the engine changed the rows: the rows on `riga` (0: where they were), the header's totals.
    void righeCambiate(qint64 riga);
    void apriEditor(bool nuovaRiga);
    // An article row read by barcode or code: its editor opens when it has no rate.
    void rigaArticoloLetta(qint64 riga);
    // Whether the voucher's rows may change: an invoice that bills it is named first.
    bool righeModificabili();
};

extern TfrmConto* frmConto;
