/*
 * Lists the rows of TableMarche; SimpleRegistryList does the work from the texts given here and
 * opens with frmMarcheDett as its detail form.
 */
#include "TfrmMarche.h"

#include "TfrmMarcheDett.h"
#include "core/DataModule.h"

using namespace Qt::StringLiterals;

TfrmMarche* frmMarche = nullptr;

TfrmMarche::TfrmMarche(QWidget* parent)
    : SimpleRegistryList(form_DB->TableMarche, &istanza(frmMarcheDett),
                         {.titolo = u"Marche"_s, .aiuto = 2700, .griglia = u"frmMarche_Griglia"_s,
                          .domanda = u"Sei sicuro di voler eliminare la Marca?"_s},
                         parent)
{
    setObjectName(u"frmMarche"_s);
    resize(520, 560);
}
