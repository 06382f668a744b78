#pragma once
#include "einvoice/EsportazioneFatturaPA.h"

class DetailForm;

// The export's steps done by a document editor: its progressive as shown, its field brought forward,
// its pending edits saved, the exported mark shown. The steps use the editor while the export runs.
PassiEditorFatturaPA passiEditorFatturaPA(DetailForm& editor, const QVariant& id);
