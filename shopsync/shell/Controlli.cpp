/*
 * Builds ready-styled widgets owned by the parent passed in; placing them in a layout is left to
 * the caller.
 */
#include "shopsync/shell/Controlli.h"

#include <QLabel>
#include <QToolButton>

namespace shopsync {

QToolButton* bottoneBarra(QWidget* padre, const char* nome, const QString& testo, const QString& suggerimento)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolTip(suggerimento);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A floor only: longer captions still widen the button.
    b->setMinimumWidth(80);
    return b;
}

QLabel* intestazione(QWidget* padre, const QString& testo, double ingrandimento)
{
    auto* l = new QLabel(testo, padre);
    QFont f = l->font();
    f.setBold(true);
    // Relative to the inherited size, fractions kept: 9 points by 1.5 gives 13.5.
    f.setPointSizeF(f.pointSizeF() * ingrandimento);
    l->setFont(f);
    return l;
}

}  // namespace shopsync
