/*
 * Declares the menu form with one button and one click slot per list; the button pointers are null
 * until the constructor creates them, and a global pointer gives access to the form.
 */
#pragma once
#include "core/forms/BaseForm.h"

class QPushButton;

// "Contabilità": the way into the chart of accounts' three lists.
class TfrmArchivioContabilita : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmArchivioContabilita(QWidget* parent = nullptr);

    QPushButton* btnContabilitaClassi = nullptr;
    QPushButton* btnContabilitaRaggruppamenti = nullptr;
    QPushButton* btnContabilitaConti = nullptr;

public slots:
    void btnContabilitaClassiClick();
    void btnContabilitaRaggruppamentiClick();
    void btnContabilitaContiClick();
};

extern TfrmArchivioContabilita* frmArchivioContabilita;
