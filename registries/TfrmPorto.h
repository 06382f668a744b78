#pragma once
#include "core/forms/DetailForm.h"

namespace bv { class DBNavigator; }
class QPushButton;
namespace bv {
class DBEdit;
}

// The carriage terms of invoices, kept in one form without a list: the navigator moves between
// the rows, "+" starts a new row (stored when the form is left) and "-" deletes one.
class TfrmPorto : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmPorto(QWidget* parent = nullptr);

    bv::DBNavigator* DBNavigator2 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button3 = nullptr;
    bv::DBEdit* DBEdit1 = nullptr;
    bv::DBEdit* DBEdit2 = nullptr;

public slots:
    // Also the invoice forms' command for new carriage terms, run without showing the form.
    void Button4Click();
    void Button3Click();

protected:
    QList<Controllo> controlli() override;
};

extern TfrmPorto* frmPorto;
