/*
 * Ties the shared row editor to sales quotations and Table11, read from form_DB, which must
 * already exist.
 */
#include "TfrmModificaPreventiviRighe.h"

#include "core/DataModule.h"

TfrmModificaPreventiviRighe* frmModificaPreventiviRighe = nullptr;

TfrmModificaPreventiviRighe::TfrmModificaPreventiviRighe(QWidget* parent) : TfrmModificaRigheDocumento(preventivoVendita(), form_DB->Table11, parent)
{
    setObjectName(QStringLiteral("frmModificaPreventiviRighe"));
}
