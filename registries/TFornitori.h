#pragma once
#include "ListaParti.h"

#include <QVariant>

class QComboBox;
class QLineEdit;

// The firm's suppliers (and sales agents), Table9: search by five texts and a category, the
// selected rows to e-mail or vCard. Also the picker and the "new supplier" command of the forms
// that refer to a supplier or an agent.
class TFornitori : public ListaParti {
    Q_OBJECT
public:
    explicit TFornitori(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // Fornitore
    QLineEdit* Edit2 = nullptr;  // Città
    QLineEdit* Edit3 = nullptr;  // Prov.
    QLineEdit* Edit4 = nullptr;  // Cellulare
    QLineEdit* Edit5 = nullptr;  // Note
    QComboBox* cboCategorie = nullptr;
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
