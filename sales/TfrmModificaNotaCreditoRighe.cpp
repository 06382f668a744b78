/*
 * Opens the shared row editor on TableNCRighe with the sales credit-note type; form_DB must exist
 * before construction.
 */
#include "TfrmModificaNotaCreditoRighe.h"

#include "core/DataModule.h"

TfrmModificaNotaCreditoRighe* frmModificaNotaCreditoRighe = nullptr;

TfrmModificaNotaCreditoRighe::TfrmModificaNotaCreditoRighe(QWidget* parent)
    : TfrmModificaRigheDocumento(notaCreditoVendita(), form_DB->TableNCRighe, parent)
{
    setObjectName(QStringLiteral("frmModificaNotaCreditoRighe"));
}
