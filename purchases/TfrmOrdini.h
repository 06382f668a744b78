#pragma once
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmPreventiviOrdini.h"

// The supplier order: the document form of the customer documents with a supplier, the supplier
// side of the articles and four discounts (the kind), its print and the e-mail to the supplier,
// and the rows popup's reorder suggestion and clearing.
class TfrmOrdini : public TfrmDocumentoCliente {
    Q_OBJECT
public:
    explicit TfrmOrdini(QWidget* parent = nullptr);

public slots:
    void AggiornaTotaliOrdine() { CalcolaTotali(); }
    void DBLookupComboBox1Click() { sceltaFornitoreClick(); }
    void Edit2KeyPress() { barreInvio(); }
    void Edit1KeyPress() { codiceInvio(); }
    void SpeedButton2Click() { stampa(16); }
    void spdEmailClick();
    void PopupImportaTuttiClick();
    void PopupCancellaTuttiClick();
};

// The list of supplier orders over TableOrdiniTestata, filtered by number, dates and supplier.
class TfrmGrigliaOrdini : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaOrdini(QWidget* parent = nullptr);
};

extern TfrmOrdini* frmOrdini;
extern TfrmGrigliaOrdini* frmGrigliaOrdini;
