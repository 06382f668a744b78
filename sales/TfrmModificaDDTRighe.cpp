/*
 * Binds the shared document-row editor to the DDT kind and the rows in TableDDTRighe.
 */
#include "TfrmModificaDDTRighe.h"

#include "core/DataModule.h"

TfrmModificaDDTRighe* frmModificaDDTRighe = nullptr;

TfrmModificaDDTRighe::TfrmModificaDDTRighe(QWidget* parent) : TfrmModificaRigheDocumento(ddtVendita(), form_DB->TableDDTRighe, parent)
{
    setObjectName(QStringLiteral("frmModificaDDTRighe"));
}
