#pragma once
#include "core/forms/BaseForm.h"

namespace bv {
class Dataset;
class DBLookupComboBox;
}
class QPushButton;

// A chooser of the billing series of a new document: the lookup writes the chosen code straight
// into the header being inserted; "....." opens the series editor. The callers read the header's
// series when it closes.
class TfrmSceltaSerie : public BaseForm {
    Q_OBJECT
public:
    TfrmSceltaSerie(bv::Dataset* testata, const QString& caption, QWidget* parent = nullptr);

    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();

private:
    bv::Dataset* m_testata;
};
