#pragma once
#include <QString>
#include <QStringList>

namespace shopsync {

// What the closing message says of the sales a run found changed in the shop, by code ("TAZZA2,
// PENNA"): the program's running promotion the shop's owner had changed, put back as the archive runs
// it; the owner's own sale that the archive's promotion takes the place of, which comes back at the
// promotion's end while it still runs where the program's record keeps it (`ricordati`).
QString avvisoPromozioniRimesse(QStringList codici);
QString avvisoSaldiSostituiti(QStringList codici, bool ricordati = true);

}  // namespace shopsync
