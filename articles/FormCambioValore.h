#pragma once
#include "CambioValoreUnitario.h"
#include "core/forms/BaseForm.h"

class QLineEdit;

// The two bulk changes of a unit value (sale, supplier): a percentage or an amount, raised or
// lowered on every article the article list shows.
class FormCambioValore : public BaseForm {
    Q_OBJECT
public:
    QLineEdit* txtPercentuale = nullptr;
    QLineEdit* txtFisso = nullptr;

public slots:
    void SpeedButton1Click();  // Aumenta
    void SpeedButton2Click();  // Diminuisci

protected:
    FormCambioValore(LatoValore lato, QWidget* parent);

private:
    void cambia(bool aumenta);
    LatoValore m_lato;
};
