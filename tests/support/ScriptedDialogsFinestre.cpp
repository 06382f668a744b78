// The scripted answers that need a form or a printer: linked by the tests of the layers with windows.
#include "ScriptedDialogs.h"

#include <QDialog>
#include <QPrinter>

using namespace bv;

int ScriptedDialogs::modaleConFinestre(ScriptedDialogs& d, QDialog& form)
{
    const auto s = d.take(Kind::Modal, QStringLiteral("%1 \"%2\"").arg(form.objectName(), form.windowTitle()));
    if (!s) {
        form.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    form.show();
    const int result = s->action(form);
    form.hide();
    form.setResult(result);
    return result;
}

bool ScriptedDialogs::stampanteConFinestre(ScriptedDialogs& d, QPrinter& printer)
{
    const auto s = d.take(Kind::Printer, printer.printerName());
    return s && s->printerAction(printer);
}

void ScriptedDialogs::usaFinestre()
{
    s_modale = &ScriptedDialogs::modaleConFinestre;
    s_stampante = &ScriptedDialogs::stampanteConFinestre;
}
