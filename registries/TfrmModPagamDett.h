#pragma once
#include "core/forms/DetailForm.h"

#include <array>

namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}

// Payment terms, the current row of TableModPaga: opened by their list and, on a document's or a
// party's own terms, by the document and supplier forms.
class TfrmModPagamDett : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmModPagamDett(QWidget* parent = nullptr);

    static constexpr int MassimoScadenze = 12;
    static constexpr int MassimoGiorni = 360;

    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr;  // PA_ModalitaPagamento_Codice
    bv::DBEdit* DBEdit1 = nullptr;                          // Descrizione
    bv::DBEdit* DBEdit7 = nullptr;                          // NumeroScadenze
    bv::DBCheckBox* DBCheckBox2 = nullptr;                  // FatturaFineMese
    bv::DBCheckBox* DBCheckBox4 = nullptr;                  // AnnoCommerciale
    bv::DBCheckBox* DBCheckBox5 = nullptr;                  // CalcolaScadenzeFineMeseInizio
    bv::DBCheckBox* DBCheckBox3 = nullptr;                  // NonVisualizzareStampa
    bv::DBCheckBox* DBCheckBox1 = nullptr;                  // FlagCassa
    // The day fields of instalments 1 to 12 (DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit2, DBEdit8 … DBEdit14).
    std::array<bv::DBEdit*, MassimoScadenze> Giorni{};
    bv::DBCheckBox* DBCheckBox6 = nullptr;                  // ImportatoXml

public slots:
    // Leaving the number of instalments: more than twelve become twelve.
    void DBEdit7Exit();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;

private:
    int numeroScadenze();
};

extern TfrmModPagamDett* frmModPagamDett;
