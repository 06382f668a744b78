#include "shopsync/shell/PromozioniInviate.h"

namespace shopsync {

namespace {

QString elenco(QStringList codici)
{
    codici.removeDuplicates();
    codici.sort(Qt::CaseInsensitive);
    return codici.join(QStringLiteral(", "));
}

}  // namespace

QString avvisoPromozioniRimesse(QStringList codici)
{
    return QStringLiteral("Promozioni dell'archivio modificate nel negozio, rimesse come nell'archivio: %1.").arg(elenco(std::move(codici)));
}

QString avvisoSaldiSostituiti(QStringList codici)
{
    return QStringLiteral("Prezzi scontati impostati nel negozio sostituiti dalla promozione dell'archivio: %1.").arg(elenco(std::move(codici)));
}

}  // namespace shopsync
