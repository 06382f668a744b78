#pragma once
#include "shopsync/magento/Archivio.h"

namespace shopsync {
class Avanzamento;
struct StatoSincronizzatore;
}

namespace shopsync::magento {

struct IdMagento;

// The shop path of an article picture under the product picture folder: its letter folders and
// its lower-cased name ("f/o/foto01.jpg"); empty for a name of four characters or fewer.
QString PercorsoImmagine(const QString& percorso);

// Copies the archive into the shop on the verified connection of the state: with `anagrafiche`
// first the categories, VAT rates and (sizes and colours managed) the options, then every article
// of the list, each taken back whole when refused. With sizes and colours managed the rows of a code are the
// variants of one configurable product. The articles go in batches, each one transaction of a few
// round trips. Texts are fitted to the shop's columns; an article whose shop rows hold its values
// already sends nothing; a batch that changed anything marks the shop's indexers for rebuilding in
// its own transaction. False when the user cancelled between two batches. Throws ErroreMySql on the
// first refused statement: the article refused is rolled back, the ones before stay. Sets
// CategoriaPredefinita.
bool trasferisci(StatoSincronizzatore& stato, const IdMagento& id, const DatiArchivio& dati, bool anagrafiche,
                 Avanzamento* avanzamento);

}  // namespace shopsync::magento
