#pragma once
#include "GrigliaFattureVendita.h"

namespace bv { class DBLookupComboBox; }

// The sales credit notes (TableNotaCredito): filter, a new note numbered and opened in the editor,
// the delete of a note with everything hanging on it.
class TfrmGrigliaNoteCredito : public GrigliaFattureVendita {
    Q_OBJECT
public:
    explicit TfrmGrigliaNoteCredito(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // customer
    QLineEdit* Edit2 = nullptr;                         // number
    QLineEdit* maskDaData = nullptr;
    QLineEdit* maskAData = nullptr;
    QLineEdit* Edit3 = nullptr;  // series

public slots:
    void Edit2Change();
    void spdAvantiClick() override;

protected:
    void togliFiltro() override;
};

extern TfrmGrigliaNoteCredito* frmGrigliaNoteCredito;
