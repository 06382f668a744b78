#include "platform/controls/NomeCampo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace bv {

namespace {

// A caption as it reads: no markup, no mnemonic, no closing colon.
QString leggibile(const QLabel* l)
{
    QString t = Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
    static const QRegularExpression mnemonico(u"&(?!&)"_s);
    t.remove(mnemonico).replace(u"&&"_s, u"&"_s);
    t = t.simplified();
    while (t.endsWith(u':')) t.chop(1);
    return t.trimmed();
}

// The label just before `campo` in `l` or a layout inside it: the cell to its left in a grid, the
// item before it in a row.
const QLabel* etichettaAccanto(const QLayout* l, const QWidget* campo)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == campo) {
            QLayoutItem* prima = nullptr;
            if (const auto* g = qobject_cast<const QGridLayout*>(l)) {
                int riga = 0, colonna = 0, righe = 0, colonne = 0;
                g->getItemPosition(i, &riga, &colonna, &righe, &colonne);
                if (colonna > 0) prima = g->itemAtPosition(riga, colonna - 1);
            } else if (i > 0) {
                prima = l->itemAt(i - 1);
            }
            return prima ? qobject_cast<const QLabel*>(prima->widget()) : nullptr;
        }
        if (const QLayout* dentro = item->layout())
            if (const QLabel* trovata = etichettaAccanto(dentro, campo)) return trovata;
    }
    return nullptr;
}

}  // namespace

QString nomeDelCampo(const QWidget* campo, const QString& ripiego)
{
    if (!campo) return ripiego;
    for (const QLabel* l : campo->window()->findChildren<QLabel*>())
        if (l->buddy() == campo)
            if (const QString t = leggibile(l); !t.isEmpty()) return t;
    if (const QWidget* p = campo->parentWidget(); p && p->layout())
        if (const QLabel* l = etichettaAccanto(p->layout(), campo))
            if (const QString t = leggibile(l); !t.isEmpty()) return t;
    if (!campo->accessibleName().isEmpty()) return campo->accessibleName();
    return ripiego;
}

}  // namespace bv
