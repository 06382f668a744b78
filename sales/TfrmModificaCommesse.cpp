/*
 * Binds the shared document-row editor to the voucher kind and the rows in Table14.
 */
#include "TfrmModificaCommesse.h"

#include "core/DataModule.h"

TfrmModificaCommesse* frmModificaCommesse = nullptr;

TfrmModificaCommesse::TfrmModificaCommesse(QWidget* parent)
    : TfrmModificaRigheDocumento(buonoVendita(), form_DB->Table14, parent)
{
    setObjectName(QStringLiteral("frmModificaCommesse"));
}
