#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBEdit;
class DBLookupComboBox;
}

// One bank, the current row of Table5. The town comes from the town list with its post code and
// province.
class TAnaBanca : public DetailForm {
    Q_OBJECT
public:
    explicit TAnaBanca(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;  // Banca
    bv::DBEdit* DBEdit9 = nullptr;  // Iban
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Comune

public slots:
    void DBLookupComboBox1Click(const QVariant& comune);

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

extern TAnaBanca* AnaBanca;
