/*
 * Binds the shared document-row editor to the sales invoice kind and Table4's rows.
 */
#include "TfrmModificaFatture.h"

#include "core/DataModule.h"

TfrmModificaFatture* frmModificaFatture = nullptr;

TfrmModificaFatture::TfrmModificaFatture(QWidget* parent)
    : TfrmModificaRigheDocumento(fatturaVendita(), form_DB->Table4, parent)
{
    setObjectName(QStringLiteral("frmModificaFatture"));
}
