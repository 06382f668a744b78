/*
 * Declares the editor of the billing series, which the "....." button of the series chooser opens.
 * The constructor creates the controls behind the pointers with the form as parent, so Qt deletes
 * them with it.
 */
#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBEdit;
class DBNavigator;
}
class QPushButton;

// The billing series (TableSerieFatturazione), edited where the query stands.
class TfrmSerieFatturazione : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmSerieFatturazione(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;  // Serie
    bv::DBEdit* DBEdit2 = nullptr;  // Descrizione
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* Button4 = nullptr;  // +
    QPushButton* Button3 = nullptr;  // -

public slots:
    void Button4Click();
    void Button3Click();

protected:
    QList<Controllo> controlli() override;
};

extern TfrmSerieFatturazione* frmSerieFatturazione;
