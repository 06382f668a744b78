/*
 * Adds two labelled date fields, the start and end of a period, to one row of a form's grid and
 * returns them.
 */
#include "CampiPeriodo.h"

#include "core/forms/CampiDati.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CampiPeriodo campiPeriodo(QWidget* form, QGridLayout* griglia, int riga)
{
    // In Qt's masks a 9 requires a digit, a 0 allows a blank, and blanks show as _.
    const QString maschera = QStringLiteral("99/99/0000;_");
    CampiPeriodo p{campoFiltro(form, "maskDa", 110, maschera), campoFiltro(form, "maskA", 110, maschera)};
    int colonna = 0;
    for (const auto& [etichetta, campo] : {std::pair{"Dalla data", p.maskDa}, std::pair{"Alla data", p.maskA}}) {
        auto* l = new QLabel(QString::fromLatin1(etichetta), form);
        l->setBuddy(campo);
        // Labels and fields alternate over columns 0 to 3.
        griglia->addWidget(l, riga, colonna++);
        griglia->addWidget(campo, riga, colonna++);
    }
    return p;
}
