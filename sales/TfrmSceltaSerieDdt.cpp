/*
 * Ties the shared series chooser to the transport document header Table13, reached through
 * form_DB.
 */
#include "TfrmSceltaSerieDdt.h"

#include "core/DataModule.h"

TfrmSceltaSerieDdt* frmSceltaSerieDdt = nullptr;

TfrmSceltaSerieDdt::TfrmSceltaSerieDdt(QWidget* parent) : TfrmSceltaSerie(form_DB->Table13, QStringLiteral("Scelta serie Ddt"), parent)
{
    setObjectName(QStringLiteral("frmSceltaSerieDdt"));
}
