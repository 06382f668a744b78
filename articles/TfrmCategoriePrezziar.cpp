/*
 * Sets up the list of article categories over TableCategoriePrezziar, with its detail form, and
 * gives new rows their starting values.
 */
#include "TfrmCategoriePrezziar.h"

#include "core/DataModule.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

TfrmCategoriePrezziar* frmCategoriePrezziar = nullptr;

TfrmCategoriePrezziar::TfrmCategoriePrezziar(QWidget* parent)
    : SimpleRegistryList(form_DB->TableCategoriePrezziar, &istanza(frmCategoriePrezziarDett),
                         {.titolo = u"Categorie Articoli"_s, .aiuto = 2600, .griglia = u"frmCategoriePrezziar"_s,
                          .domanda = u"Sei sicuro di voler eliminare la Categoria?"_s, .descrizioneVuota = false},
                         parent)
{
    setObjectName(u"frmCategoriePrezziar"_s);
    resize(520, 560);
}

void TfrmCategoriePrezziar::valoriIniziali(bv::Dataset& categorie)
{
    categorie.fieldByName(u"DaAggiornareWeb"_s).setValue(true);
    // Zero stands for a top-level category: the detail form shows any parent below 1 as blank, and
    // its adattamenti turns it into null.
    categorie.fieldByName(u"parent_id"_s).setValue(0);
}
