#pragma once
#include "shopsync/woocommerce/Archivio.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>

namespace shopsync {
class Avanzamento;
class ConnessioneMySql;
struct StatoSincronizzatore;
class Tform_DB;
}

namespace shopsync::woocommerce {

// Writes every article of the list into the shop (ScritturaArticoli), stepping the progress by the
// articles in the shop. False when the user cancelled between articles. Throws ErroreMySql as the
// writing does, a refused article named with those not sent after it.
bool trasferisci(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& archivio, const QDate& data,
                         Avanzamento* avanzamento);

// "Aggiorna Articoli" on a shop checked and prepared: the shop's turn, the registries when asked,
// then the articles of the archive `db`'s list. False when the user cancelled between articles.
bool aggiornaNelNegozio(StatoSincronizzatore& stato, Tform_DB& db, Avanzamento* avanzamento);

}  // namespace shopsync::woocommerce
