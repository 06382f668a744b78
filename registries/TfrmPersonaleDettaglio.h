#pragma once
#include "core/forms/DetailForm.h"
#include "platform/DatasetModel.h"

namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}
class QGroupBox;
class QTabWidget;
class RigheMaster;

// One staff member, the current row of TablePersonale, in six tabs: its own columns and the
// lists of its deadlines, costs and salaries.
class TfrmPersonaleDettaglio : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmPersonaleDettaglio(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    bv::DBEdit* DBEdit1 = nullptr;  // Personale, the name
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Comune_Id
    bv::DBLookupComboBox* cmbNazione = nullptr;         // IdPaese
    bv::DBLookupComboBox* cmbLuogoNascita = nullptr;    // LuogoNascita_id
    bv::DBCheckBox* chkAnnullato = nullptr;
    bv::DBEdit* edtPagaMensile = nullptr;
    bv::DBEdit* edtTariffaGiornaliera = nullptr;
    bv::DBEdit* edtTariffaOraria = nullptr;
    bv::DBEdit* edtDescBanca = nullptr;
    bv::DBEdit* edtIban = nullptr;
    bv::DBEdit* edtCartellaServer = nullptr;
    QGroupBox* GroupBoxScadenze = nullptr;
    QGroupBox* GroupBoxCosti = nullptr;
    QGroupBox* GroupBoxStipendi = nullptr;
    bv::DBGrid* DBGrid2 = nullptr;  // deadlines
    bv::DBGrid* DBGrid4 = nullptr;  // costs
    bv::DBGrid* DBGrid1 = nullptr;  // salaries

    // Set by typing in the name box; the next successful save rewrites the appointments' copy.
    quint8 NomePersonaleModificato = 0;

public slots:
    void Button1Click();  // daily rate
    void Button2Click();  // hourly rate
    void SpeedButton11Click();  // choose the work folder
    void SpeedButton12Click();  // open the work folder
    void PageControl1Change(int indice);
    void spdStampaClick();
    void spdInserisciDettClick();
    void spdAvantiDettClick();
    void spdEliminaDettClick();
    void SpeedButton6Click();  // print deadlines
    void SpeedButton19Click();
    void SpeedButton21Click();
    void SpeedButton18Click();
    void SpeedButton23Click();  // print costs
    void SpeedButton14Click();
    void SpeedButton16Click();
    void SpeedButton13Click();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    bool salvaRiga() override;
    bool nominativoDaCognomeNome();
    void hideEvent(QHideEvent* e) override;

private:
    QWidget* creaGenerale();
    QWidget* creaDatiEconomici();
    QWidget* creaDocumenti();
    // A child-list tab: its group box with the tool bar (Elimina, Aggiungi, [Stampa,] Modifica) and the grid.
    QWidget* creaRighe(QGroupBox*& gruppo, bv::DBGrid*& griglia, const QString& nomeGriglia, bv::Dataset* righe,
                       const QVector<bv::GridColumn>& colonne, const QStringList& pulsanti);
    RigheMaster* m_scadenze = nullptr;
    RigheMaster* m_costi = nullptr;
    RigheMaster* m_stipendi = nullptr;
};

extern TfrmPersonaleDettaglio* frmPersonaleDettaglio;
