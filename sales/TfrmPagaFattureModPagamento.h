#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QPushButton;
namespace bv { class DBLookupComboBox; }

// The registration of a cumulative payment: date, optional method and bank, details.
class TfrmPagaFattureModPagamento : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmPagaFattureModPagamento(QWidget* parent = nullptr);

    QLineEdit* maskData = nullptr;
    QPushButton* Button1 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // method
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // bank
    QLineEdit* Edit2 = nullptr;

public slots:
    void Button1Click();
    void BitBtn2Click();
};

extern TfrmPagaFattureModPagamento* frmPagaFattureModPagamento;
