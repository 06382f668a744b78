#pragma once
#include "core/forms/ListForm.h"

#include <QVariant>

class QComboBox;
class QLineEdit;

// The firm's suppliers (and sales agents), Table9: search by five texts and a category, the
// selected rows to e-mail or vCard. Also the picker and the "new supplier" command of the forms
// that refer to a supplier or an agent.
class TFornitori : public ListForm {
    Q_OBJECT
public:
    explicit TFornitori(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // Fornitore
    QLineEdit* Edit2 = nullptr;  // Città
    QLineEdit* Edit3 = nullptr;  // Prov.
    QLineEdit* Edit4 = nullptr;  // Cellulare
    QLineEdit* Edit5 = nullptr;  // Note
    QComboBox* cboCategorie = nullptr;

    // The Id the last insert stored (null until one did).
    QVariant ultimoInserito() const { return m_ultimoInserito; }

public slots:
    void FiltraClick();
    void BitBtn3Click();
    void SpeedButton3Click();  // "Avanti"
    void spdInserisciClick();
    void spdEmailClick();
    void spdCopyEmailClick();
    void btEsportaVCardClick();
    void btImportaVCardClick();
    void SelezionaTutti1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void valoriIniziali(bv::Dataset& fornitore) override;
    void preparaDettaglio() override;
    void sceltaConfermata(const QVariantList&) override;

private:
    QVariant m_ultimoInserito;
    bool m_inserendo = false;
    bool m_categorieCaricate = false;
};

extern TFornitori* Fornitori;

extern quint8 ModalitaSceltaFornitore;
extern quint8 FornitoreScelto;

// Lets the user choose a supplier among those not withdrawn and returns its Id (Table9 stays on
// it); a null QVariant when the user went back without choosing.
QVariant scegliFornitore();
// Creates a supplier (stored at once) and shows its detail form; returns the new Id, or a null
// QVariant when the user cancelled the insert.
QVariant inserisciFornitore();
// Shows the supplier detail on the supplier of that Id (nothing when below 1 or not found).
void mostraFornitore(const QVariant& id);
