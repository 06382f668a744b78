#pragma once
#include "accounting/VisteChiusuraIva.h"
#include "core/forms/ListForm.h"

class TfrmContabilitaChiusuraIvaBase;

// The settlement periods of one kind: "Aggiungi" stores the next period and opens it, "Elimina"
// takes a period with its rows, the year field shows one year.
class GrigliaChiusuraIva : public ListForm {
    Q_OBJECT
public:
    GrigliaChiusuraIva(const VistaChiusuraIva& vista, TfrmContabilitaChiusuraIvaBase& form, QWidget* parent);

    const VistaChiusuraIva& vista() const { return m_vista; }
    QLineEdit* Edit1 = nullptr;  // "Ricerca Per anno"

public slots:
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void spdAvantiClick() override;
    // Loads the current period's rows and non-subject rows into the form's queries.
    void btnRequeryClick();
    void Edit1Change();

private:
    const VistaChiusuraIva& m_vista;
    TfrmContabilitaChiusuraIvaBase& m_form;
};

class TfrmGrigliaContabilitaChiusuraIva : public GrigliaChiusuraIva {
    Q_OBJECT
public:
    explicit TfrmGrigliaContabilitaChiusuraIva(QWidget* parent = nullptr);
};

class TfrmGrigliaContabilitaChiusuraIvaMensile : public GrigliaChiusuraIva {
    Q_OBJECT
public:
    explicit TfrmGrigliaContabilitaChiusuraIvaMensile(QWidget* parent = nullptr);
};

extern TfrmGrigliaContabilitaChiusuraIva* frmGrigliaContabilitaChiusuraIva;
extern TfrmGrigliaContabilitaChiusuraIvaMensile* frmGrigliaContabilitaChiusuraIvaMensile;

// The main window's "Chiusura Iva": the monthly list when the option ChiusuraIvaMensile is on,
// else the quarterly one, showing every period.
void apriChiusuraIva();
