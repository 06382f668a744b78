#pragma once
#include "core/forms/ListForm.h"

class QLineEdit;
class TfrmCarico;
struct TipoDocumento;
namespace bv { class DBLookupComboBox; }

// The list of the current purchase documents of one kind, one class for both: filter, a new
// document numbered and opened in its editor, the delete of a document with everything hanging on
// it. TfrmGrigliaCarico lists purchase invoices (TableMovimentiCaricoTestata),
// TfrmGrigliaNoteCreditoFornitori supplier credit notes (TableNotaCreditoFornitore).
class TfrmGrigliaCarico : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaCarico(QWidget* parent = nullptr);

    const TipoDocumento& tipo() const { return *m_tipo; }

    // Invoices: Edit1 the supplier's name, Edit2 the number. Credit notes: Edit1 the number, Edit2
    // the registration number, DBLookupComboBox1 the supplier.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* maskDaData = nullptr;
    QLineEdit* maskAData = nullptr;
    QLineEdit* maskDaDataRegistrazione = nullptr;
    QLineEdit* maskADataRegistrazione = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;

public slots:
    void Edit1Change();
    // Points the rows, instalments and link queries at the current document (Button1Click of the
    // invoice list, btnRequeryClick of the credit-note list).
    void Button1Click();
    void btnRequeryClick() { Button1Click(); }
    void spdAvantiClick() override;
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void spdAggiornaClick();

protected:
    TfrmGrigliaCarico(const TipoDocumento& tipo, QWidget* parent);

private:
    TfrmCarico& editor();
    const TipoDocumento* m_tipo;
};

class TfrmGrigliaNoteCreditoFornitori : public TfrmGrigliaCarico {
    Q_OBJECT
public:
    explicit TfrmGrigliaNoteCreditoFornitori(QWidget* parent = nullptr);
};

extern TfrmGrigliaCarico* frmGrigliaCarico;
extern TfrmGrigliaNoteCreditoFornitori* frmGrigliaNoteCreditoFornitori;
