#pragma once
#include "core/forms/DetailForm.h"

namespace bv { class DBEdit; }

// The label list's row editor: code, barcode, description, number of labels and price of the row
// in place. The row is the list's copy: the article stays as it is.
class TfrmModificaEtichette : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmModificaEtichette(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit8 = nullptr;  // Codice
    bv::DBEdit* DBEdit4 = nullptr;  // Barre
    bv::DBEdit* DBEdit1 = nullptr;  // Descrizione
    bv::DBEdit* DBEdit2 = nullptr;  // Um, the number of labels
    bv::DBEdit* DBEdit6 = nullptr;  // Prezzo

protected:
    QList<Controllo> controlli() override;
};

extern TfrmModificaEtichette* frmModificaEtichette;
