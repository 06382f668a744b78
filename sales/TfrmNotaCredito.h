#pragma once
#include "EditorDocumentoVendita.h"

class PaginaAllegati;
namespace bv { class DBText; }

// The sales credit-note editor: the current row of TableNotaCredito, the invoice it credits and
// the copy of that invoice's rows.
class TfrmNotaCredito : public EditorDocumentoVendita {
    Q_OBJECT
public:
    explicit TfrmNotaCredito(QWidget* parent = nullptr);

    // Testata
    bv::DBEdit* DBEdit2 = nullptr;  // Data
    bv::DBEdit* DBEdit1 = nullptr;  // Num
    bv::DBEdit* DBEdit7 = nullptr;  // SerieFatturazione
    bv::DBEdit* DBEdit14 = nullptr;
    bv::DBEdit* DBEdit15 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // customer
    bv::DBText* DBText7 = nullptr;
    bv::DBText* DBText8 = nullptr;
    bv::DBText* DBText9 = nullptr;
    QToolButton* Button3 = nullptr;    // Trova Fattura
    QToolButton* btnImporta = nullptr;
    bv::DBEdit* DBEdit10 = nullptr;
    bv::DBEdit* DBEdit9 = nullptr;
    bv::DBEdit* DBEdit4 = nullptr;
    bv::DBEdit* DBEdit5 = nullptr;
    bv::DBEdit* DBEdit11 = nullptr;
    bv::DBEdit* DBEdit6 = nullptr;
    // Righe
    QLineEdit* txtCodiceBarre = nullptr;
    bv::DBGrid* DBGrid1 = nullptr;
    // Allegati
    PaginaAllegati* allegati = nullptr;

public slots:
    void ControllaDataNumeroNotaCredito();
    void DBLookupComboBox3Click();
    void Button3Click();
    void btnImportaClick();
    void SpeedButton8Click();   // Stampa
    void SpeedButton10Click();  // totals
    void PageControl1Change(int indice);
    void txtCodiceBarreKeyPress();  // Enter in the barcode field

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;
    void clienteScelto() override { DBLookupComboBox3Click(); }

private:
    void creaTestata();
    void creaRighe();
    void mostraPagine(bool si);
};

extern TfrmNotaCredito* frmNotaCredito;
