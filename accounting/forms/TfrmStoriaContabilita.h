#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
namespace bv { class DBGrid; }

// "Storia Contabilità": the accounts this computer chose in the chart's list, and the print of
// their documents in a period.
class TfrmStoriaContabilita : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStoriaContabilita(QWidget* parent = nullptr);

    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;
    bv::DBGrid* DBGrid1 = nullptr;
    QPushButton* bitStampaNormali = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

public slots:
    void spdInserisciClick();
    void spdEliminaClick();
    void spdAzzeraClick();
    void bitStampaNormaliClick();
    void DBGrid1TitleClick(const QString& campo);
};

extern TfrmStoriaContabilita* frmStoriaContabilita;
