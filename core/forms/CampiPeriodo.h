#pragma once

class QGridLayout;
class QLineEdit;
class QWidget;

// A period, as the analyses and the histories ask it: "Dalla data" maskDa and "Alla data" maskA, typed as dd/mm/yyyy,
// laid out on one row of `griglia` from column 0.
struct CampiPeriodo {
    QLineEdit* maskDa;
    QLineEdit* maskA;
};
CampiPeriodo campiPeriodo(QWidget* form, QGridLayout* griglia, int riga);
