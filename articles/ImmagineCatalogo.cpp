/*
 * Stores a picked picture path in a dataset row, and opens the viewer on a path.
 */
#include "ImmagineCatalogo.h"

#include "core/DataModule.h"
#include "core/forms/TfrmImmagine.h"
#include "platform/Dataset.h"

#include <QFileInfo>

bool scegliImmagine(bv::Dataset& riga, const QString& colonna)
{
    const QString file = form_DB->OpenPictureDialog.execute();
    if (file.isEmpty()) return false;
    // A row already in insert or edit keeps its pending values.
    if (riga.state() == bv::Dataset::State::Browse) riga.edit();
    riga.fieldByName(colonna).setValue(file);
    return true;
}

void vediImmagine(const QString& percorso)
{
    if (percorso.isEmpty() || !QFileInfo::exists(percorso)) return;
    // Set first, since mostraImmagine takes no path.
    FileImmagineVisualizzata = percorso;
    istanza(frmImmagine).mostraImmagine();
}
