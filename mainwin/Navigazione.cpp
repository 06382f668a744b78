#include "mainwin/Navigazione.h"

#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>

namespace {

void applicaFiltri(const Azzeramento& a)
{
    for (bv::Dataset* ds : a.filtriVuoti) ds->setFilter(QString());
    for (const auto& [ds, filtro] : a.filtri) ds->setFilter(filtro);
}

}  // namespace

void svuotaCampi(const std::vector<QWidget*>& campi)
{
    for (QWidget* w : campi) {
        if (auto* lookup = qobject_cast<bv::DBLookupComboBox*>(w))
            lookup->setKeyValue(0);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->clear();
        else
            throw std::invalid_argument(QStringLiteral("%1 non è un campo da svuotare")
                                            .arg(w ? w->objectName() : QStringLiteral("(nessuno)"))
                                            .toStdString());
    }
}

int apriElenco(QDialog& elenco, const Azzeramento& prima, const Azzeramento& dopo)
{
    applicaFiltri(prima);
    svuotaCampi(prima.campi);
    if (prima.altro) prima.altro();

    const int esito = bv::dialogs().showModal(elenco);

    svuotaCampi(dopo.campi);
    if (dopo.altro) dopo.altro();
    applicaFiltri(dopo);
    return esito;
}

void mostraNonModale(QWidget& form)
{
    form.show();
    form.raise();
    form.activateWindow();
}
