/*
 * Words the closing notices about promotions, putting the article codes into fixed sentences
 * through one shared helper that tidies the list.
 */
#include "shopsync/shell/PromozioniInviate.h"

namespace shopsync {

namespace {

QString elenco(QStringList codici)
{
    // Works on its own copy, so the caller's list keeps its order: TAZZA2, PENNA, TAZZA2 becomes
    // "PENNA, TAZZA2". Duplicates are matched exactly, so codes differing only in letter case both
    // stay.
    codici.removeDuplicates();
    codici.sort(Qt::CaseInsensitive);
    return codici.join(QStringLiteral(", "));
}

}  // namespace

QString avvisoPromozioniRimesse(QStringList codici)
{
    return QStringLiteral("Promozioni dell'archivio modificate nel negozio, rimesse come nell'archivio: %1.").arg(elenco(std::move(codici)));
}

QString avvisoSaldiSostituiti(QStringList codici, bool ricordati)
{
    return (ricordati ? QStringLiteral("Prezzi scontati impostati nel negozio sostituiti dalla promozione dell'archivio, alla cui fine "
                                       "tornano se ancora in corso: %1.")
                      : QStringLiteral("Prezzi scontati impostati nel negozio sostituiti dalla promozione dell'archivio, che alla sua "
                                       "fine non tornano: il negozio non tiene la registrazione delle promozioni inviate, dove il "
                                       "programma li ricorderebbe: %1."))
        .arg(elenco(std::move(codici)));
}

}  // namespace shopsync
