/*
 * Caps typed numbers at one shared maximum, set in advance on bound fields and checked on demand
 * for unbound ones.
 */
#include "LimitiImporti.h"

#include "core/Arithmetic.h"
#include "platform/DialogService.h"
#include "platform/controls/DBControls.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

void LimitaImporti(QWidget* modulo)
{
    QHash<const QWidget*, QString> didascalie;
    // Shortcut marks and the final colon are dropped: "&Prezzo Finale :" becomes "Prezzo Finale".
    for (const QLabel* l : modulo->findChildren<QLabel*>())
        if (l->buddy()) didascalie.insert(l->buddy(), QString(l->text()).remove(u'&').trimmed().remove(QRegularExpression(u"\\s*:$"_s)));
    static const QRegularExpression cifra(u"(\\d)$"_s);
    for (bv::DBEdit* campo : modulo->findChildren<bv::DBEdit*>()) {
        if (!campo->isNumeric()) continue;
        QString nome = didascalie.value(campo);
        // Without a caption the column names the field, its last digit set apart: "Sconto2"
        // becomes "Sconto 2".
        if (nome.isEmpty()) nome = QString(campo->dataField()).replace(cifra, u" \\1"_s);
        campo->setMassimo(kImportoMassimo, nome);
    }
}

bool ImportoDigitatoAmmesso(QLineEdit* campo, double valore, const QString& nome)
{
    if (ImportoAmmesso(valore)) return true;
    bv::messaggioErrore(u"Attenzione \"%1\" deve essere inferiore a %2 (digitato: %3)"_s.arg(nome, TestoImportoMassimo(),
                                                                                             campo->text().trimmed()));
    // Focus comes first, then the selection, so the next keystroke replaces the refused text.
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
    return false;
}
