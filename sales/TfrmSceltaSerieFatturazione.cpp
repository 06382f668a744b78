/*
 * Ties the shared series chooser to the invoice header Table3, which form_DB must already hold
 * when this runs.
 */
#include "TfrmSceltaSerieFatturazione.h"

#include "core/DataModule.h"

TfrmSceltaSerieFatturazione* frmSceltaSerieFatturazione = nullptr;

TfrmSceltaSerieFatturazione::TfrmSceltaSerieFatturazione(QWidget* parent) : TfrmSceltaSerie(form_DB->Table3, QStringLiteral("Seleziona la Serie di Fatturazione"), parent)
{
    setObjectName(QStringLiteral("frmSceltaSerieFatturazione"));
}
