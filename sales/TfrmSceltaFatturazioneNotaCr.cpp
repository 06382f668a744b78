/*
 * Ties the shared series chooser to the credit note header TableNotaCredito; form_DB must exist
 * before this form is built.
 */
#include "TfrmSceltaFatturazioneNotaCr.h"

#include "core/DataModule.h"

TfrmSceltaFatturazioneNotaCr* frmSceltaFatturazioneNotaCr = nullptr;

TfrmSceltaFatturazioneNotaCr::TfrmSceltaFatturazioneNotaCr(QWidget* parent) : TfrmSceltaSerie(form_DB->TableNotaCredito, QStringLiteral("Scegli la Serie Fatturazione"), parent)
{
    setObjectName(QStringLiteral("frmSceltaFatturazioneNotaCr"));
}
