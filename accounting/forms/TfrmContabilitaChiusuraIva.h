#pragma once
#include "accounting/VisteChiusuraIva.h"
#include "core/forms/DetailForm.h"

#include <QList>

class QTabWidget;
class QToolButton;
namespace bv {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}

// One settlement period: its figures, its rows per rate and side on tabs, and "Calcola".
class TfrmContabilitaChiusuraIvaBase : public DetailForm {
    Q_OBJECT
public:
    TfrmContabilitaChiusuraIvaBase(const VistaChiusuraIva& vista, QWidget* parent);

    QTabWidget* PageControl1 = nullptr;
    bv::DBEdit* DBEdit1 = nullptr;                      // Anno
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // the quarter or the month
    QToolButton* SpeedButton3 = nullptr;                // "Calcola"
    QToolButton* SpeedButton1 = nullptr;                // "NonSoggetta", hidden
    QList<bv::DBGrid*> griglie;                         // one per tab after the first

public slots:
    void SpeedButton3Click();
    // The non-subject rows come with "Calcola"; on its own it recomputes the same period.
    void SpeedButton1Click();
    void PageControl1Change(int pagina);

protected:
    QList<Controllo> controlli() override;

private:
    bool periodoDuplicato();
    // False when takings of the period lie where the option does not look and the user stops.
    bool corrispettiviConfermati();
    void ricalcola();
    const VistaChiusuraIva& m_vista;
    struct Filtro {
        bv::Dataset* query;
        QString condizione;
    };
    QList<Filtro> m_filtri;  // per tab after the first
};

class TfrmContabilitaChiusuraIva : public TfrmContabilitaChiusuraIvaBase {
    Q_OBJECT
public:
    explicit TfrmContabilitaChiusuraIva(QWidget* parent = nullptr);
};

class TfrmContabilitaChiusuraIvaMensile : public TfrmContabilitaChiusuraIvaBase {
    Q_OBJECT
public:
    explicit TfrmContabilitaChiusuraIvaMensile(QWidget* parent = nullptr);

public slots:
    // Picking a month copies its name into the period.
    void DBLookupComboBox10Click();
};

extern TfrmContabilitaChiusuraIva* frmContabilitaChiusuraIva;
extern TfrmContabilitaChiusuraIvaMensile* frmContabilitaChiusuraIvaMensile;
