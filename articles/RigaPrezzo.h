#pragma once
#include "core/forms/FormLayout.h"
#include "core/forms/RowEditor.h"

class QPushButton;
namespace bv {
class DBEdit;
class DBLookupComboBox;
}

// A price of an article kept in a row of its own (a promotion, a price-list row): unit value,
// VAT record and final price, each computed from the other on request.
class RigaPrezzo : public RowEditor {
    Q_OBJECT
public:
    bv::DBEdit* DBEdit3 = nullptr;                       // Prezzo
    bv::DBEdit* DBEdit4 = nullptr;                       // PrezzoCompleto
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Iva_ID
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Calcolo = nullptr;

public slots:
    // Final price from the unit value and the rate, when both are there.
    void CalcoloClick();
    // Unit value from the final price (0 from an empty one).
    void BitBtn1Click();

protected:
    // `totaleSubito`: a VAT choice recomputes the final price at once, not only on leaving the list.
    RigaPrezzo(bv::Dataset* righe, bool totaleSubito, QWidget* parent);
    // The fields of the member go first; then the prices are added below them.
    bv::layout::Campi& campi() { return m_campi; }
    void aggiungiPrezzi();
    QList<Controllo> controlliPrezzi();
    void uscitaCampo(QWidget* w) override;
    bv::DBEdit* data(const char* nome, const char* colonna, const QString& etichetta);

private:
    void inModifica();
    bv::Dataset* m_righe;
    bool m_totaleSubito;
    bv::layout::Campi m_campi;
};
