/*
 * Sets up the shared party editor on the RappresentanteFiscale columns; this kind makes VAT number
 * and country compulsory once "Includi" is ticked.
 */
#include "TfrmModificaRappresentanteFiscale.h"

TfrmModificaRappresentanteFiscale* frmModificaRappresentanteFiscale = nullptr;

TfrmModificaRappresentanteFiscale::TfrmModificaRappresentanteFiscale(QWidget* parent)
    : TfrmModificaSoggettoFiscale(Soggetto::RappresentanteFiscale, QStringLiteral("RappresentanteFiscale"),
                                  QStringLiteral("RappresentanteFiscale_DatiAnagrafici_"), parent)
{
    setObjectName(QStringLiteral("frmModificaRappresentanteFiscale"));
    setWindowTitle(QStringLiteral("Rappresentante Fiscale"));
}
