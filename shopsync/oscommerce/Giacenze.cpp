/*
 * Sets status and quantity of the shop products whose archive rows are marked for the web with no
 * stock left. The stock sums by code and the shop's product ids are read first, then each such row
 * is led to its product and its new values are queued. The queue goes out in batches inside one
 * transaction, confirmed after the last batch.
 */
#include "shopsync/oscommerce/Giacenze.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/oscommerce/Verifica.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/CodiciScomparsi.h"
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
    // By marker; with sizes and colours the program's by the whole code each stands for, never by
    // another code alike in the model.
    QHash<QString, qint64> prodotti;
    ProdottiPerCodice perCodice;
    if (s.TaglieColoriAttivi) {
        std::vector<ProdottoDelProgramma> nostri;
        for (const QVariantList& p : c.seleziona(QStringLiteral("SELECT products_id, IFNULL(products_model, ''), Brenvolt_id, %2, products_status "
                                                                "FROM %1 WHERE Brenvolt_id > 0")
                                                     .arg(c.tabella(QStringLiteral("products")),
                                                          RegistriOs().codici ? QStringLiteral("IFNULL(Brenvolt_codice, '')") : QStringLiteral("''")),
                                                 {}, fallimento).righe)
            nostri.push_back({p.at(0), p.at(1).toString(), p.at(2).toLongLong(), p.at(3).toString(), p.at(4).toInt() == 1});
        perCodice = ProdottiPerCodice(leggiRigheDelWeb(archivio), nostri, 12);
    } else {
        const RigheMySql r = c.seleziona(QStringLiteral("SELECT products_id, Brenvolt_id FROM %1 ORDER BY products_id DESC")
                                             .arg(c.tabella(QStringLiteral("products"))),
                                         {}, fallimento);
        // The ids come in descending order and a later insert replaces an earlier one, so the
        // lowest id wins: of products 9 and 4 with one marker, 4 stays. A product with a null
        // marker is left out.
        for (const QVariantList& p : r.righe)
            if (!p.at(1).isNull()) prodotti.insert(p.at(1).toString(), p.at(0).toLongLong());
    }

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
        // Both look-ups give 0 when the shop has no such product, and the row is then passed over
        // uncounted.
        const qint64 p = s.TaglieColoriAttivi ? perCodice.prodotto(codice) : prodotti.value(esauriti.value(0).toString(), 0);
        if (p == 0) continue;
        const double somma = somme.value(codice.toCaseFolded(), 0);
        // Three values a row, in the order of the columns named in `invia`, which divides by 3 to
        // get the rows. A code with a sum of 7 gives 1 and 7; one without a sum gives 0 and 0. Two
        // rows of one code carry the same sum, so they cannot disagree on a product.
        righe << p << (somma > 0 ? 1 : 0) << ArrotondaIntero(somma);
        if (++scritti % kPerIstruzione == 0) invia();
    }
    // Sends what the last full batch left: 1200 products go as 500, 500 and 200. With nothing
    // queued it returns at once.
    invia();
    t.conferma();
    return scritti;
}

}  // namespace shopsync::oscommerce
