/*
 * Sets up the shared row editor for customer-order rows; the constructor reads form_DB, so the
 * data module comes first.
 */
#include "TfrmModificaOrdiniClientiRighe.h"

#include "core/DataModule.h"

TfrmModificaOrdiniClientiRighe* frmModificaOrdiniClientiRighe = nullptr;

TfrmModificaOrdiniClientiRighe::TfrmModificaOrdiniClientiRighe(QWidget* parent) : TfrmModificaRigheDocumento(ordineCliente(), form_DB->TableOrdiniClientiRighe, parent)
{
    setObjectName(QStringLiteral("frmModificaOrdiniClientiRighe"));
}
