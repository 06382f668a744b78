#pragma once
#include "TipiDocumento.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace bv { class Connection; }

// What choosing a customer writes into a sales header (column → value): its document name, key,
// split payment, its payment terms when it has some, the transmission format (FPA12 for a public
// administration, else FPR12) and, when the firm uses withholding tax, whether it bears it (the
// customer in Italy has a VAT number). Empty when the customer does not exist. A credit note takes the
// terms whenever the customer has any stored, 0 included (modalitaAncheZero).
QVariantMap DatiClienteDocumento(bv::Connection& c, int clienteId, bool ritenutaAcconto, bool modalitaAncheZero = false);

// The number of an earlier document of the same year and sequence dated after `data`, the warning
// of a document registered out of order; null when there is none.
QVariant DocumentoPrecedenteDataSuccessiva(bv::Connection& c, const TipoDocumento& tipo, int numero, const QDate& data,
                                            const QString& serie);
