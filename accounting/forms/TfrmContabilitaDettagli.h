#pragma once
#include "core/forms/SimpleRegistry.h"

class QPushButton;
class QToolButton;
namespace bv { class DBLookupComboBox; }

// The three detail forms of the chart of accounts, each on the one row its list loaded.

// "Classi": the current class of TableContabilitaClassi.
class TfrmContabilitaClassiDettaglio : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmContabilitaClassiDettaglio(QWidget* parent = nullptr);
};

// "Raggruppamenti": a grouping (TableContabilitaRaggruppamenti) and its class; "...." shows the class.
class TfrmContabilitaRaggruppamentiDettaglio : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmContabilitaRaggruppamentiDettaglio(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Classe_ID
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();
};

// "Conti": an account (TableContabilitaConti) and its grouping, chosen in the box or in the
// grouping list through "Cerca il tipo di Conto".
class TfrmContabilitaConti : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmContabilitaConti(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Raggruppamento_ID
    QToolButton* SpeedButton14 = nullptr;

public slots:
    void SpeedButton14Click();
};

extern TfrmContabilitaClassiDettaglio* frmContabilitaClassiDettaglio;
extern TfrmContabilitaRaggruppamentiDettaglio* frmContabilitaRaggruppamentiDettaglio;
extern TfrmContabilitaConti* frmContabilitaConti;
