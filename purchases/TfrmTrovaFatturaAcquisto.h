#pragma once
#include "core/forms/ListForm.h"

// The picker of the purchase invoice a supplier credit note credits: the supplier's invoices in
// TableCercaFattureAcquisto, searched by supplier name.
class TfrmTrovaFatturaAcquisto : public ListForm {
    Q_OBJECT
public:
    explicit TfrmTrovaFatturaAcquisto(QWidget* parent = nullptr);

    // 1 when the user went back without choosing, 0 when he chose.
    static inline quint8 SceltaFatturaAnnullata = 1;
    // Shows the picker; true when an invoice was chosen (the query stays on it).
    bool scegliFattura();
};

extern TfrmTrovaFatturaAcquisto* frmTrovaFatturaAcquisto;
