#pragma once
#include "core/forms/MasterForm.h"

#include <QVariant>

#include <functional>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
namespace bv {
class Connection;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
}

// A customer transport document: the current row of Table13, its header and its rows
// (TableDDTRighe, loaded by the list before it opens the form).
class TfrmDDT : public MasterForm {
    Q_OBJECT
public:
    explicit TfrmDDT(QWidget* parent = nullptr);

    // The customer picker: the chosen customer's key, invalid when none was chosen. Set by the
    // wiring; without it the search button does nothing.
    static inline std::function<QVariant()> sceltaCliente;

    bv::DBEdit* DBEdit1 = nullptr;   // Numero
    bv::DBEdit* DBEdit2 = nullptr;   // Data
    bv::DBEdit* DBEdit3 = nullptr;   // Ora
    bv::DBLookupComboBox* DBSerie = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // customer
    bv::DBMemo* DBMemo2 = nullptr;                       // DestinazioneMerce
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // carrier (staff)
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // transport type
    bv::DBEdit* DBEdit15 = nullptr;  // Natura
    bv::DBEdit* DBEdit14 = nullptr;  // Qualita
    // The total quantity as text ("3,5 PZ"): a text over a column the archive declares numeric,
    // so it is kept by the form rather than by a numeric field control.
    QLineEdit* DBEdit16 = nullptr;
    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Fatturato
    bv::DBEdit* DBEdit4 = nullptr;          // Note
    bv::DBEdit* DBEdit8 = nullptr;          // ImportoMarcaBollo
    bv::DBEdit* TotImp = nullptr;
    bv::DBEdit* TotImposta = nullptr;
    bv::DBEdit* TotFattura = nullptr;
    // Righe
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // barcode
    QLineEdit* Edit2 = nullptr;  // code
    bv::DBGrid* DBGrid1 = nullptr;

public slots:
    void CalcolaTotaliDdt();
    void ControllaDataDdtPrecedente();
    void PageControl1Change(int index);
    void DBLookupComboBox1Click();
    void spdTrovaClick();
    void SpeedButton1Click();  // Stampa
    // Righe
    void Edit1KeyPress();  // Enter in the barcode field
    void Edit2KeyPress();  // Enter in the code field
    void spdInserisciDettClick();
    void spdEliminaDettClick();
    void SpeedButton3Click();   // Spese di Trasporto
    void SpeedButton25Click();  // Spese di Incasso
    void spdArticoloNonArchivioClick();
    void spdAvantiDettClick();
    void DBGrid1DblClick();
    void SpeedButton4Click();  // article card
    void SpeedButton7Click();  // new article

protected:
    QList<Controllo> controlli() override;
    bool salvaRiga() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;
    void showEvent(QShowEvent* e) override;
    bool lasciabile() override;

private:
    void creaTestata(QWidget* testata, QHBoxLayout* colonne);
    void creaTotali(QWidget* testata, QHBoxLayout* colonne);
    void creaRighe();
    void caricaQuantita();
    // The header posted as on screen; its key, 0 when there is none or it was refused.
    qint64 testataPerRighe();
    // Rows and header re-read after the engine changed them, on `riga` when given.
    void righeCambiate(qint64 riga);
    // Runs a row entry of the engine and shows its row with the totals it made, in one commit; -1
    // when the user keeps an invoiced document as it is.
    qint64 aggiungiRiga(const std::function<qint64(bv::Connection&, qint64)>& aggiunta);
    void apriRigaNuova(qint64 riga);
    // An article row read by barcode or code: its editor opens when it has no rate.
    void rigaArticoloLetta(qint64 riga);
    qint64 idDdt() const;
};

extern TfrmDDT* frmDDT;
