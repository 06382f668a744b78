#pragma once
#include "core/forms/BaseForm.h"

class QPushButton;
class QToolButton;
namespace bv { class DBLookupComboBox; }

// "Cerca Conto": the account whose movements in the accounting prints' period are printed, chosen
// in its box or in the chart's list.
class TfrmStampaSituazioneConto : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaSituazioneConto(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // "Conto"
    QToolButton* SpeedButton14 = nullptr;               // the account picker
    QPushButton* btnStampaSituazioneConto = nullptr;

public slots:
    void SpeedButton14Click();
    void btnStampaSituazioneContoClick();
};

extern TfrmStampaSituazioneConto* frmStampaSituazioneConto;
