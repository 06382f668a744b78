#pragma once
#include "shopsync/woocommerce/Archivio.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>

namespace shopsync {
class Avanzamento;
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// Writes every article of the list into the shop (ScritturaArticoli), stepping the progress per
// article. False when the user cancelled between articles. Throws ErroreMySql as the writing does.
bool trasferisci(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& archivio, const QDate& data,
                         Avanzamento* avanzamento);

}  // namespace shopsync::woocommerce
