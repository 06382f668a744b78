#pragma once
#include "core/forms/BaseForm.h"

class QPushButton;
namespace bv { class DBLookupComboBox; }

// "Cerca Conto": the account whose movements in the accounting prints' period are printed.
class TfrmStampaSituazioneConto : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaSituazioneConto(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // "Conto", chosen from the chart
    QPushButton* btnStampaSituazioneConto = nullptr;

public slots:
    void btnStampaSituazioneContoClick();
};

extern TfrmStampaSituazioneConto* frmStampaSituazioneConto;

// A box choosing an account of the chart (TableContabilitaCercaConti, shown by its name).
bv::DBLookupComboBox* casellaConto(QWidget* padre, const char* nome);
