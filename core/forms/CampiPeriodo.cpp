/*
 * Builds the two masked date fields of a period, whose text dataCompleta() can read.
 */
#include "core/forms/CampiPeriodo.h"

#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"

#include <QGridLayout>
#include <QLineEdit>

CampiPeriodo campiPeriodo(QWidget* form, QGridLayout* griglia, int riga)
{
    // 9 requires a digit, 0 merely permits one, and "_" shows the blanks.
    const QString maschera = QStringLiteral("99/99/0000;_");
    CampiPeriodo p{campoFiltro(form, "maskDa", 110, maschera), campoFiltro(form, "maskA", 110, maschera)};
    auto posto = bv::layout::Campi::aMano(griglia);
    posto.in({riga, 0}, QStringLiteral("Dalla data"), p.maskDa);
    posto.in({riga, 2}, QStringLiteral("Alla data"), p.maskA);
    return p;
}
