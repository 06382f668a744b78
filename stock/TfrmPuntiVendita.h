#pragma once
#include "core/forms/ListForm.h"

// The stock of each article at each point of sale, as the online services downloaded it
// (TablegiacenzePuntiVendita): read only, filtered by barcode, code, article and point of sale.
class TfrmPuntiVendita : public ListForm {
    Q_OBJECT
public:
    explicit TfrmPuntiVendita(QWidget* parent = nullptr);
};

extern TfrmPuntiVendita* frmPuntiVendita;

// The main window's "Punti Vendita": the form shown modally, its filters emptied afterwards.
void apriPuntiVendita();
