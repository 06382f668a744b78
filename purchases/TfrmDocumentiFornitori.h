#pragma once
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmPreventiviOrdini.h"

// Supplier transport documents and returns to suppliers: the document form of the supplier
// documents over their kinds, and their lists.

// "Documento di Trasporto Fornitore": goods received, no prices; a code the archive lacks may
// become a new article of the supplier.
class TfrmDDTFornitori : public TfrmDocumentoCliente {
    Q_OBJECT
public:
    explicit TfrmDDTFornitori(QWidget* parent = nullptr);

public slots:
    void DBLookupComboBox1Click() { sceltaFornitoreClick(); }
    void Edit1KeyPress() { barreInvio(); }
    void Edit2KeyPress() { codiceInvio(); }
};

// "Resi": goods sent back at the supplier's prices, with transport, carrier and reason.
class TfrmResiDettaglio : public TfrmDocumentoCliente {
    Q_OBJECT
public:
    explicit TfrmResiDettaglio(QWidget* parent = nullptr);

public slots:
    void AggiornaTotaliReso() { CalcolaTotali(); }
    void DBLookupComboBox1Click() { sceltaFornitoreClick(); }
    void Edit1KeyPress() { barreInvio(); }
    void Edit2KeyPress() { codiceInvio(); }
    void SpeedButton3Click() { stampa(92); }
};

class TfrmGrigliaDDTFornitori : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaDDTFornitori(QWidget* parent = nullptr);
};

class TfrmGrigliaResi : public TfrmGrigliaDocumenti {
    Q_OBJECT
public:
    explicit TfrmGrigliaResi(QWidget* parent = nullptr);
};

extern TfrmDDTFornitori* frmDDTFornitori;
extern TfrmResiDettaglio* frmResiDettaglio;
extern TfrmGrigliaDDTFornitori* frmGrigliaDDTFornitori;
extern TfrmGrigliaResi* frmGrigliaResi;
