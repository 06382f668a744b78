#pragma once
#include "core/forms/MasterForm.h"

class QLineEdit;
class QToolButton;
class PaginaAllegati;
class RigheEditorVendita;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBText;
}

// The sales credit-note editor: the current row of TableNotaCredito, the invoice it credits and
// the copy of that invoice's rows.
class TfrmNotaCredito : public MasterForm {
    Q_OBJECT
public:
    explicit TfrmNotaCredito(QWidget* parent = nullptr);

    quint8 SalvataggioSilenzioso = 0;

    // Testata
    bv::DBEdit* DBEdit2 = nullptr;  // Data
    bv::DBEdit* DBEdit1 = nullptr;  // Num
    bv::DBEdit* DBEdit7 = nullptr;  // SerieFatturazione
    bv::DBEdit* DBEdit14 = nullptr;
    bv::DBEdit* DBEdit15 = nullptr;
    bv::DBCheckBox* DBCheckBox2 = nullptr;
    bv::DBCheckBox* DBCheckBox3 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // customer
    bv::DBLookupComboBox* DBLookupComboBox8 = nullptr;  // agent
    bv::DBText* DBText7 = nullptr;
    bv::DBText* DBText8 = nullptr;
    bv::DBText* DBText9 = nullptr;
    QToolButton* Button3 = nullptr;    // Trova Fattura
    QToolButton* btnImporta = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // bank
    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // payment terms
    bv::DBGrid* DBGrid3 = nullptr;
    bv::DBEdit* DBEdit10 = nullptr;
    bv::DBEdit* DBEdit9 = nullptr;
    bv::DBCheckBox* DBCheckBox4 = nullptr;
    bv::DBEdit* DBEdit4 = nullptr;
    bv::DBEdit* DBEdit5 = nullptr;
    bv::DBEdit* DBEdit11 = nullptr;
    bv::DBEdit* DBEdit6 = nullptr;
    // Righe
    QLineEdit* txtCodiceBarre = nullptr;
    QLineEdit* Edit1 = nullptr;
    bv::DBGrid* DBGrid1 = nullptr;
    RigheEditorVendita* paginaRighe = nullptr;
    // Allegati
    PaginaAllegati* allegati = nullptr;

public slots:
    void ControllaDataNumeroNotaCredito();
    void DBLookupComboBox3Click();
    void spdTrovaClick();
    void DBLookupComboBox4Click();
    void DBLookupComboBox6Click();
    void Button3Click();
    void btnImportaClick();
    void SpeedButton8Click();   // Stampa
    void SpeedButton10Click();  // totals
    void PageControl1Change(int indice);
    // Rows
    void spdInserisciDettClick();
    void txtCodiceBarreKeyPress();  // Enter in the barcode field
    void Edit1KeyPress();           // Enter in the code field
    void spdArticoloNonArchivioClick();
    void SpeedButton18Click();  // transport charge
    void SpeedButton25Click();  // collection charge
    void spdEliminaDettClick();
    void spdAvantiDettClick();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;

private:
    void svuotaCliente();
    void dettaglio(const std::function<void()>& apri, bv::Dataset* lista, const char* colonna, const char* chiave = "ID");
};

extern TfrmNotaCredito* frmNotaCredito;
