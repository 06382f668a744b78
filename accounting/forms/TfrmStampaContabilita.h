#pragma once
#include "accounting/PeriodoStampa.h"
#include "core/forms/BaseForm.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The accounting prints of a period: the VAT registers, the balance, the account situation and
// history, the settlement print, the analytic invoicing and the quantity analysis.
class TfrmStampaContabilita : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaContabilita(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;  // "Registri Iva"
    QLineEdit* maskDa = nullptr;     // "Dalla data"
    QLineEdit* maskA = nullptr;      // "Alla data"
    QPushButton* btnContabilita = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* btnStampeStoria = nullptr;
    QPushButton* btnStampeFattureClienti = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button1 = nullptr;  // hidden

    // The main window's opening: the current calendar year.
    void apriAnnoCorrente();

public slots:
    void SpeedButton2Click();
    void SpeedButton3Click();
    void btnContabilitaClick();
    void SpeedButton6Click();
    void SpeedButton1Click();
    void btnStampeStoriaClick();
    // The analytic invoicing fill; false when it refused a missing date.
    bool Button1Click();
    void btnStampeFattureClientiClick();
    void BitBtn1Click();
    void maskDaExit();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The period, or nullopt when a date is missing (the user has been told).
    std::optional<PeriodoStampa> periodo();
    void registro(bool acquisti);
    void stampa(int codice);
};

extern TfrmStampaContabilita* frmStampaContabilita;

// The digits of a masked date field: empty when nothing was typed, 8 for a whole date.
QString cifreData(const QLineEdit* campo);
