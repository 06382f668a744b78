/*
 * Edits one row of TableReparti, adding the Numero field to what SimpleRegistryDetail provides;
 * its help number, 1900, is the one the list uses, so both must change together.
 */
#include "TfrmRepartiDett.h"

#include "core/DataModule.h"
#include "platform/controls/DBControls.h"


using namespace Qt::StringLiterals;

TfrmRepartiDett* frmRepartiDett = nullptr;

TfrmRepartiDett::TfrmRepartiDett(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableReparti, u"Id"_s, {.titolo = u"Reparti"_s, .aiuto = 1900, .pulsanteAiuto = true},
                           parent)
{
    setObjectName(u"frmRepartiDett"_s);
    resize(460, 160);
    DBEdit3 = new bv::DBEdit(this);
    DBEdit3->setObjectName(u"DBEdit3"_s);
    DBEdit3->setDataSource(form_DB->TableReparti, u"Numero"_s);
    DBEdit3->setMaximumWidth(80);
    campi().aggiungi(u"Numero Reparto Fiscale"_s, DBEdit3);
}
