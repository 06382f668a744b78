#pragma once
#include "core/forms/DetailForm.h"

class QToolButton;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace bv

// "Prima nota": one cash-book entry, the current row of Table2, edited in place. Whoever opens it
// loads Table2 on the entry first, and says whether its document fields may change.
class TCassaDettaglio : public DetailForm {
    Q_OBJECT
public:
    explicit TCassaDettaglio(QWidget* parent = nullptr);

    // "Data", "Operazione", "Entrata", "Uscita", "Fornitore" and "Cliente": what a document wrote.
    void abilitaCampiDocumento(bool on);

    bv::DBEdit* DBEdit1 = nullptr;  // Data
    bv::DBEdit* DBEdit2 = nullptr;  // Operazione
    bv::DBEdit* DBEdit3 = nullptr;  // Entrata
    bv::DBEdit* DBEdit4 = nullptr;  // Uscita
    bv::DBEdit* DBEdit5 = nullptr;  // Note
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Cliente
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // Fornitore
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // Modalità di Pagamento
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // Banca
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;  // Reparto
    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // Tipologia
    bv::DBLookupComboBox* DBLookupComboBox7 = nullptr;  // Conto
    bv::DBLookupComboBox* DBLookupComboBox8 = nullptr;  // Aliquota Iva
    bv::DBCheckBox* DBCheckBox1 = nullptr;              // Corrispettivi

public slots:
    void spdTrovaClick();
    void SpeedButton7Click();
    void SpeedButton14Click();
    void DBLookupComboBox8Click(const QVariant& iva);

protected:
    QList<Controllo> controlli() override;

private:
    void scrivi(const char* colonna, const QVariant& valore);
    QList<QWidget*> m_campiDocumento;
};

extern TCassaDettaglio* CassaDettaglio;
