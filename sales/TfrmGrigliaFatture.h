#pragma once
#include "GrigliaFattureVendita.h"

class QPushButton;
namespace bv { class DBLookupComboBox; }

// The sales invoices (Table3): search, a new invoice numbered and opened in the editor, the
// delete of an invoice with everything hanging on it, export and send.
class TfrmGrigliaFatture : public GrigliaFattureVendita {
    Q_OBJECT
public:
    explicit TfrmGrigliaFatture(QWidget* parent = nullptr);

    QLineEdit* txtDaNumero = nullptr;
    QLineEdit* txtANumero = nullptr;
    QLineEdit* maskDaData = nullptr;
    QLineEdit* maskAData = nullptr;
    QLineEdit* txtSerie = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // customer
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // bank
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // payment terms
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // agent
    QLineEdit* Edit1 = nullptr;                         // customer-order number
    QPushButton* Filtra = nullptr;
    QPushButton* BitBtn3 = nullptr;

public slots:
    void FiltraClick();
    void BitBtn3Click();
    void spdAvantiClick() override;
    void spdEsportaDocumentoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void togliFiltro() override { BitBtn3Click(); }
};

extern TfrmGrigliaFatture* frmGrigliaFatture;
