/*
 * Binds the shared description editor to form_DB->TableStatoUso. The base class receives the
 * dataset and its four texts and does the editing; the constructor body only names the form and
 * adjusts the inherited DBEdit2, which must exist by then.
 */
#include "TfrmStatoUso.h"

#include "core/DataModule.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/FieldMechanics.h"

TfrmStatoUso* frmStatoUso = nullptr;

TfrmStatoUso::TfrmStatoUso(QWidget* parent)
    : EditorDescrizioni(form_DB->TableStatoUso,
                        {QStringLiteral("Stato di Utilizzo"), QStringLiteral("Sei sicuro di voler eliminare lo Stato di Uso?"),
                         QStringLiteral("Attenzione manca la Descrizione"),
                         QStringLiteral("Muoviti di una o più posizioni nella tabella delle Tipologie di Colli")},
                        parent)
{
    setObjectName(QStringLiteral("frmStatoUso"));
    // This editor's description has neither the focus colour nor the moving keys.
    bv::FieldMechanics::setMechanics(DBEdit2, {});
}
