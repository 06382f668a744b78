#pragma once
#include "core/forms/MasterForm.h"

#include <functional>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QMenu;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBText;
}

// A customer contract: the current row of TableContrattiTestata and its deadlines
// (TableContrattiRighe, loaded by the contract list before it opens the form).
class TfrmContrattiDettaglio : public MasterForm {
    Q_OBJECT
public:
    explicit TfrmContrattiDettaglio(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;  // Numero
    bv::DBEdit* DBEdit2 = nullptr;  // Data
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // customer
    bv::DBLookupComboBox* DBLookupComboBox8 = nullptr;  // agent
    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // payment terms
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // bank
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBMemo* DBMemo1 = nullptr;  // TestoContratto
    bv::DBEdit* DBEdit4 = nullptr;  // NumeroScadenze
    bv::DBEdit* DBEdit5 = nullptr;  // Costo
    bv::DBEdit* DBEdit8 = nullptr;  // ImportoMarcaBollo
    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Chiuso
    bv::DBText* DBText1 = nullptr;  // TotaleImponibile
    bv::DBText* DBText3 = nullptr;  // TotaleImposta
    bv::DBText* DBText2 = nullptr;  // TotaleContratto
    bv::DBText* DBText5 = nullptr;  // TotaleProvvigione
    bv::DBText* DBText4 = nullptr;  // TotaleResiduo
    // Righe
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;  // barcode
    QLineEdit* Edit1 = nullptr;  // code
    bv::DBGrid* DBGrid1 = nullptr;

public slots:
    // Stores the header, then the totals its deadlines bill; false when the header was not stored.
    bool CalcolaTotaliContratto();
    void PageControl1Change(int index);
    void DBLookupComboBox1Click();
    void DBLookupComboBox8Click();
    void SpeedButton1Click();  // Stampa
    void Edit2KeyPress();
    void Edit1KeyPress();
    void spdInserisciDettClick();
    void spdEliminaDettClick();
    void SpeedButton3Click();   // transport charge
    void SpeedButton25Click();  // collection charge
    void spdArticoloNonArchivioClick();
    void spdAvantiDettClick();
    void VisualizzalaFattura1Click();
    void SpeedButton13Click();  // article card
    void SpeedButton14Click();  // new article

protected:
    QList<Controllo> controlli() override;
    bool salvaRiga() override;
    void showEvent(QShowEvent* e) override;

private:
    void creaTestata(QWidget* pagina, QHBoxLayout* colonne);
    void creaColonnaImporti(QWidget* pagina, QHBoxLayout* colonne);
    void creaRighe();
    void collegaScelte();
    QToolButton* bottone(QWidget* p, const char* nome, const QString& testo, std::function<void()> azione);
    qint64 idContratto() const;
    // Re-reads the rows (on `riga` when given) and the header the engine has just written.
    void righeCambiate(qint64 riga);
    void apriEditor(bool nuova);
    // A charge or an article row just added: the editor opens on it where it came without a rate.
    void spesaAggiunta(qint64 riga);
};

extern TfrmContrattiDettaglio* frmContrattiDettaglio;
