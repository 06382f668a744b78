#include "shopsync/oscommerce/Giacenze.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Stato.h"

#include <QHash>
#include <QSqlQuery>

namespace shopsync::oscommerce {

int disattivaSenzaGiacenza(StatoSincronizzatore& s, bv::Connection& archivio)
{
    // Withdrawn rows never count; negative stock is left out of the sum.
    const QHash<QString, double> somme = leggiGiacenze(archivio);

    ConnessioneMySql& c = s.ConnessioneMySql;
    const QString fallimento = QStringLiteral("Query di acquisizione id prodotto Fallita; Errore:");
    QHash<QString, qint64> prodotti;  // by model (case-blind) or by marker
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT products_id, %2 FROM %1 ORDER BY products_id DESC")
            .arg(c.tabella(QStringLiteral("products")), s.TaglieColoriAttivi ? QStringLiteral("products_model") : QStringLiteral("Brenvolt_id")),
        {}, fallimento);
    for (const QVariantList& p : r.righe)
        if (!p.at(1).isNull()) prodotti.insert(p.at(1).toString().toCaseFolded(), p.at(0).toLongLong());

    QSqlQuery esauriti = archivio.select(
        QStringLiteral("select Id, Codice from prezziar where DaAggiornareWeb = true and Giacenza <= 0 order by Id"));
    TransazioneMySql t(c);
    int scritti = 0;
    // Many products a statement: a hosted shop is far away.
    constexpr int kPerIstruzione = 500;
    QVariantList righe;
    const auto invia = [&] {
        if (righe.isEmpty()) return;
        c.esegui(QStringLiteral("UPDATE %1 p INNER JOIN (%2) v ON v.id = p.products_id "
                                "SET p.products_status = v.stato, p.products_quantity = v.quantita")
                     .arg(c.tabella(QStringLiteral("products")),
                          tabellaDiValori({QStringLiteral("id"), QStringLiteral("stato"), QStringLiteral("quantita")}, righe.size() / 3)),
                 righe, QStringLiteral("Query di aggiornamento giacenza articolo fallita; Errore:"));
        righe.clear();
    };
    while (esauriti.next()) {
        const QString codice = esauriti.value(1).toString();
        const QString chiave = s.TaglieColoriAttivi ? primi(codice, 12).toCaseFolded() : esauriti.value(0).toString();
        const auto p = prodotti.constFind(chiave);
        if (p == prodotti.cend()) continue;
        const double somma = somme.value(codice.toCaseFolded(), 0);
        righe << *p << (somma > 0 ? 1 : 0) << ArrotondaIntero(somma);
        if (++scritti % kPerIstruzione == 0) invia();
    }
    invia();
    t.conferma();
    return scritti;
}

}  // namespace shopsync::oscommerce
