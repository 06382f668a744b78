#pragma once
#include "core/forms/DetailForm.h"
#include "core/forms/FormLayout.h"

class QPushButton;
namespace bv {
class DBEdit;
class DBNavigator;
}

// A form that steps through a whole small table with a record navigator and edits the current row
// in place: "+" starts a new row (stored by leaving or moving), "-" removes the current one,
// "Indietro" saves a changed row once its name is given.
class SchedaSingola : public DetailForm {
    Q_OBJECT
public:
    SchedaSingola(bv::Dataset* query, const QString& titolo, const QString& domandaElimina, QWidget* parent = nullptr);

    bv::DBNavigator* DBNavigator2 = nullptr;
    QPushButton* Button4 = nullptr;  // +
    QPushButton* Button3 = nullptr;  // -
    bv::DBEdit* DBEdit2 = nullptr;

public slots:
    void Button4Click();
    void Button3Click();

protected:
    QList<Controllo> controlli() override;
    // What a member resets for a new row, and how it removes a stored one.
    virtual void nuovaRiga() {}
    virtual void eliminaRiga();
    // The row of fields: the description's caption and field in the first two cells, a member's after them.
    bv::layout::Campi& campi() { return m_campi; }

private:
    QString m_domanda;
    bv::layout::Campi m_campi;
};
