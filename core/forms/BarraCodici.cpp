#include "BarraCodici.h"

#include "FormLayout.h"

#include <QGridLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

BarraCodici barraCodici(QWidget* padre, const char* nomeBarre, const char* nomeCodice)
{
    const auto campo = [padre](const char* nome) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(180);
        return e;
    };
    // Made barcode first: the keyboard goes from it to the code.
    BarraCodici b{campo(nomeBarre), campo(nomeCodice), new QGridLayout};
    b.codice->setToolTip(u"F3: trova la riga con questo codice"_s);
    auto posto = bv::layout::Campi::aMano(b.griglia);
    posto.in({0, 0}, u"Codice Barre"_s, b.barre);
    b.griglia->setColumnMinimumWidth(2, 12);
    posto.in({0, 3}, u"Codice"_s, b.codice);
    // The code fields widen to their limit.
    for (int colonna : {1, 4}) b.griglia->setColumnStretch(colonna, 1);
    return b;
}
