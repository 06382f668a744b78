/*
 * Lists the rows of TableReparti through SimpleRegistryList, with frmRepartiDett as the detail
 * form.
 */
#include "TfrmReparti.h"

#include "TfrmRepartiDett.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

TfrmReparti* frmReparti = nullptr;

TfrmReparti::TfrmReparti(QWidget* parent)
    : SimpleRegistryList(form_DB->TableReparti, &istanza(frmRepartiDett),
                         {.titolo = u"Reparti"_s, .aiuto = 1900, .griglia = u"frmReparti_Griglia"_s,
                          .domanda = u"Sei sicuro di voler eliminare il Reparto?"_s, .descrizioneVuota = false},
                         parent)
{
    setObjectName(u"frmReparti"_s);
    resize(520, 560);
}

// Presets Numero to 1 and touches no other field; DBEdit3 in frmRepartiDett edits the same field.
void TfrmReparti::valoriIniziali(bv::Dataset& reparti)
{
    reparti.fieldByName(u"Numero"_s).setValue(1);
}
