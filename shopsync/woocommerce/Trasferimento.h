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

// "Aggiorna Articoli": the two questions, the shop check, the categories, sizes and colours when
// asked for, then the articles, one transfer into the shop at a time.
void BitBtn1Click();

}  // namespace shopsync::woocommerce
