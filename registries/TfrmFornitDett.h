#pragma once
#include "DettaglioParte.h"

#include <functional>

class QPushButton;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}

// One supplier (or sales agent), the current row of Table9. A new name reaches the supplier's
// invoices and credit notes.
class TfrmFornitDett : public DettaglioParte {
    Q_OBJECT
public:
    explicit TfrmFornitDett(QWidget* parent = nullptr);

    quint8 NomeFornitoreModificato = 0;
    // The cumulative payment form of purchases, prepared; the button is disabled without it.
    static inline std::function<void(int id)> MostraPagaFatture;  // cumulative payment of this party

    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Annullato
    bv::DBEdit* DBEdit1 = nullptr;   // Fornitore
    bv::DBEdit* DBEdit10 = nullptr;  // Iva
    bv::DBEdit* DBEdit11 = nullptr;  // CodFiscale
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Comune
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // Categoria_ID
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // Pagamento_ID
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // IdPaese
    QPushButton* btnAssegnoFornitori = nullptr;

public slots:
    void DBEdit10Exit();
    void DBEdit11Exit();
    void SpeedButton23Click();  // street post code
    void spdStampaClick();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;
};

extern TfrmFornitDett* frmFornitDett;
