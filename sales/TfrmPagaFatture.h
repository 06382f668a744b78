#pragma once
#include "core/forms/BaseForm.h"

#include "documents/PagamentoCumulativo.h"

class QLabel;
class QPushButton;
namespace bv { class DBGrid; }

// Cumulative payment: the party's unpaid instalments, a payment list of this computer, three
// running totals.
class TfrmPagaFatture : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmPagaFatture(QWidget* parent = nullptr);

    double TotaleFatture = 0;
    double TotaleInPagamento = 0;
    double TotaleDaPagare = 0;

    bv::DBGrid* DBGrid1 = nullptr;
    bv::DBGrid* DBGrid2 = nullptr;
    QLabel* lblTotaleFatture = nullptr;
    QLabel* lblTotaleInPagamento = nullptr;
    QLabel* lblTotaleDaPagare = nullptr;

    // Opens the form on a party's instalments (the detail forms' "Paga fatture"); without unpaid
    // instalments it shows "Non sono presenti scadenze non pagate" instead.
    void apri(Parte parte, int parteId);

public slots:
    void btnAggiungiClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn2Click();
    // After a registration: totals back to 0 and the offered total of what is left.
    void pagamentoRegistrato();
    // After a registration refused because another workstation changed listed instalments (they
    // left the list): both grids read again, the totals from what they now hold.
    void scadenzeCambiate();

private:
    void mostraTotali();
    void ricarica();
    Parte m_parte = Parte::Cliente;
    int m_parteId = 0;
};

extern TfrmPagaFatture* frmPagaFatture;
