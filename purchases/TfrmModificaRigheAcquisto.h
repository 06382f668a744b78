#pragma once
#include "core/forms/RowEditor.h"
#include "documents/TipiDocumento.h"

#include <functional>

class QPushButton;
class QToolButton;
namespace bv {
class Dataset;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}  // namespace bv

// The row editor of a purchase document (invoice or supplier credit note): one row of the
// document's row query, with four cascaded discounts. The two kinds differ in what their
// TipoDocumento says and in the few controls only the invoice has (department, free of charge).
class TfrmModificaRigheAcquisto : public RowEditor {
    Q_OBJECT
public:
    TfrmModificaRigheAcquisto(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent = nullptr);

    // Run after the row and the document's totals are stored; and the document form's row delete,
    // which "Annulla" runs without its question.
    std::function<void()> dopoModifica;
    std::function<void()> eliminaRiga;

    bv::DBEdit* DBEdit8 = nullptr;    // Codice
    bv::DBEdit* DBEdit7 = nullptr;    // NumeroRiga
    QWidget* Descrizione = nullptr;   // one line on the invoice, a memo on the credit note
    bv::DBEdit* DBEdit3 = nullptr;    // Note (credit note)
    bv::DBEdit* DBEdit2 = nullptr;    // Um
    bv::DBEdit* DBEdit6 = nullptr;    // ValoreUnitario
    bv::DBEdit* DBEdit5 = nullptr;    // Sconto
    bv::DBEdit* DBEdit9 = nullptr;    // Sconto2
    bv::DBEdit* DBEdit10 = nullptr;   // Sconto3
    bv::DBEdit* DBEdit11 = nullptr;   // Sconto4
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;   // Iva_ID
    bv::DBEdit* DBEdit4 = nullptr;    // total with VAT
    bv::DBEdit* DBEdit1 = nullptr;    // TotaleImponibile
    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr;  // ContabilitaConti_ID
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;   // Reparto (invoice)
    bv::DBCheckBox* DBCheckBox1 = nullptr;               // Omaggio (invoice)
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QToolButton* SpeedButton14 = nullptr;

public slots:
    void CalcoloClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBLookupComboBox1Click();
    void SpeedButton14Click();
    void spdAnnullaClick();

protected:
    QList<Controllo> controlli() override;
    bool salvaRiga() override;
    void dopoSalvataggio() override;
    void uscitaCampo(QWidget* campo) override;

private:
    bool fattura() const { return !m_tipo.testata.nota; }
    double numero(const char* campo, double vuoto = 0) const;
    const TipoDocumento& m_tipo;
    bv::Dataset* m_righe;
};

// The two editors as the document forms open them, on the data module's row queries.
class TfrmModificaNotaCreditoFornitoreRighe : public TfrmModificaRigheAcquisto {
    Q_OBJECT
public:
    explicit TfrmModificaNotaCreditoFornitoreRighe(QWidget* parent = nullptr);
};
class TfrmModificaCaricoRighe : public TfrmModificaRigheAcquisto {
    Q_OBJECT
public:
    explicit TfrmModificaCaricoRighe(QWidget* parent = nullptr);
};

extern TfrmModificaCaricoRighe* frmModificaCaricoRighe;
extern TfrmModificaNotaCreditoFornitoreRighe* frmModificaNotaCreditoFornitoreRighe;
