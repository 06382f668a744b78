#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

namespace bv { class DBCheckBox; }

// The row editor of a purchase document (invoice or supplier credit note), a member of the
// document row-editor family: the four cascaded discounts and the total column are the kind's,
// the layout and the few controls only the invoice has (department, free of charge) its own, and
// the taxable amount worked back into a unit price ("=" beside it).
class TfrmModificaRigheAcquisto : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    TfrmModificaRigheAcquisto(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent = nullptr);

    QWidget* Descrizione = nullptr;   // one line on the invoice (DBEdit12), a memo on the credit note
    // Beside the fields of the family: DBEdit3 the note (credit note), DBEdit9, DBEdit10 and
    // DBEdit11 the second to fourth discount, DBEdit4 the total with VAT, DBEdit1 the taxable amount.
    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Omaggio (invoice)
    QPushButton* BitBtn2 = nullptr;
    QPushButton* btnControllo = nullptr;  // never shown: the check "Indietro" runs on leaving

public slots:
    void BitBtn2Click();
    // The invoice's stock check of the row (ControlloGiacenzaRiga); the credit note's does nothing.
    void btnControlloClick();
    void spdIndietroClick() override;

private:
    bool fattura() const { return !m_tipo.testata.nota; }
};

// The two editors as the document forms open them, on the data module's row queries.
class TfrmModificaNotaCreditoFornitoreRighe : public TfrmModificaRigheAcquisto {
    Q_OBJECT
public:
    explicit TfrmModificaNotaCreditoFornitoreRighe(QWidget* parent = nullptr);
};
class TfrmModificaCaricoRighe : public TfrmModificaRigheAcquisto {
    Q_OBJECT
public:
    explicit TfrmModificaCaricoRighe(QWidget* parent = nullptr);
};

extern TfrmModificaCaricoRighe* frmModificaCaricoRighe;
extern TfrmModificaNotaCreditoFornitoreRighe* frmModificaNotaCreditoFornitoreRighe;
