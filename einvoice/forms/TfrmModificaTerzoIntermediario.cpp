/*
 * Sets up the shared party editor on the TerzoIntermediarioOSoggettoEmittente columns; this kind
 * may omit the VAT number, and needs a country only beside one.
 */
#include "TfrmModificaTerzoIntermediario.h"

TfrmModificaTerzoIntermediario* frmModificaTerzoIntermediario = nullptr;

TfrmModificaTerzoIntermediario::TfrmModificaTerzoIntermediario(QWidget* parent)
    : TfrmModificaSoggettoFiscale(Soggetto::TerzoIntermediario, QStringLiteral("TerzoIntermediarioOSoggettoEmittente"),
                                  QStringLiteral("TerzoIntermediarioOSoggettoEmittente_"), parent)
{
    setObjectName(QStringLiteral("frmModificaTerzoIntermediario"));
    setWindowTitle(QStringLiteral("Terzo Intermediario"));
}
