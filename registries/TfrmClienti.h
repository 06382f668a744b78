#pragma once
#include "ListaParti.h"

#include <QVariant>

class QLineEdit;
namespace bv { class DBLookupComboBox; }

// The firm's customers (Table7): search by six texts and a category, rows in their colours, the
// selected rows to e-mail or vCard. Also the picker and the "new customer" command of every form
// that refers to a customer.
class TfrmClienti : public ListaParti {
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // Cliente
    QLineEdit* Edit2 = nullptr;  // Città
    QLineEdit* Edit3 = nullptr;  // Provincia
    QLineEdit* Edit4 = nullptr;  // Cellulare
    QLineEdit* Edit5 = nullptr;  // Note
    QLineEdit* Edit6 = nullptr;  // Partita Iva
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Categoria
};

extern TfrmClienti* frmClienti;

// The picker flags: set while a caller has the list open to choose, and when the user chose.
extern quint8 ModalitaSceltaCliente;
extern quint8 ClienteScelto;

// Lets the user choose a customer among those not withdrawn and returns its Id (Table7 stays on
// it); a null QVariant when the user went back without choosing. The list's search and filter are
// reset before and after.
QVariant scegliCliente();
// Creates a customer (stored at once) and shows its detail form; returns the new Id, or a null
// QVariant when the user cancelled the insert. Table7 is left unfiltered on the new row.
QVariant inserisciCliente();
// Shows the customer detail on the customer of that Id (nothing when below 1 or not found).
void mostraCliente(const QVariant& id);
