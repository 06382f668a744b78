#pragma once
#include "shopsync/woocommerce/Archivio.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>

namespace shopsync {
class Avanzamento;
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// Writes every article of the list into the shop (ScritturaArticoli), stepping the progress by the
// articles in the shop. False when the user cancelled between articles. Throws ErroreMySql as the
// writing does, a refused article named with those not sent after it.
bool trasferisci(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& archivio, const QDate& data,
                         Avanzamento* avanzamento);

}  // namespace shopsync::woocommerce
