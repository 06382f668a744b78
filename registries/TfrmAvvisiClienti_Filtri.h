#pragma once
#include "core/forms/BaseForm.h"

#include "AvvisiRoutines.h"

namespace bv { class DBLookupComboBox; }
class QCheckBox;
class QLineEdit;

// Second step of the notice to customers: the filters that choose the customers.
class TfrmAvvisiClienti_Filtri : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmAvvisiClienti_Filtri(QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // payment terms
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // customer category
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // town
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // province
    QLineEdit* Edit4 = nullptr;  // note
    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;
    QCheckBox* CheckBox2 = nullptr;  // payment made
    QCheckBox* CheckBox1 = nullptr;  // public administration

    // Every filter back to "no choice" (each run of the first step).
    void azzera();
    // The filters as set on screen. Throws bv::ConvertError for a date field that is not a date.
    FiltriAvvisi filtri() const;

public slots:
    void btnContinuaClick();
};

extern TfrmAvvisiClienti_Filtri* frmAvvisiClienti_Filtri;
