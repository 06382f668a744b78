/*
 * Lists the rows of TableModelli; SimpleRegistryList does the work from the texts given here, with
 * frmModelliDett handed to it as the detail form.
 */
#include "TfrmModelli.h"

#include "TfrmModelliDett.h"
#include "core/DataModule.h"

using namespace Qt::StringLiterals;

TfrmModelli* frmModelli = nullptr;

TfrmModelli::TfrmModelli(QWidget* parent)
    : SimpleRegistryList(form_DB->TableModelli, &istanza(frmModelliDett),
                         {.titolo = u"Modelli"_s, .aiuto = 1850, .griglia = u"frmModelli_Griglia"_s,
                          .domanda = u"Sei sicuro di voler eliminare il Modello?"_s},
                         parent)
{
    setObjectName(u"frmModelli"_s);
    resize(520, 560);
}
