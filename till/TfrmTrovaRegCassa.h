#pragma once
#include "core/forms/ListForm.h"

// "Trova Scontrino": a picker of receipts over its own query, which the caller fills (at least Id,
// Data, Numero and TotFattura) and opens. "Avanti" or a double click chooses the current receipt,
// "Indietro" gives up; RicercaScontrinoAnnullata tells which.
class TfrmTrovaRegCassa : public ListForm {
    Q_OBJECT
public:
    explicit TfrmTrovaRegCassa(QWidget* parent = nullptr);

    bv::Dataset* TableTrovaRegCassa = nullptr;
    // 0: a receipt was chosen; 1: the window was left with "Indietro".
    int RicercaScontrinoAnnullata = 1;

public slots:
    void spdAvantiClick() override;
    void spdIndietroClick() override;
};

extern TfrmTrovaRegCassa* frmTrovaRegCassa;
