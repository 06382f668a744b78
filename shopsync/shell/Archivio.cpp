#include "shopsync/shell/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

namespace shopsync {

std::vector<Voce> leggiVoci(bv::Dataset& q, const char* campoNome)
{
    std::vector<Voce> out;
    perOgniRiga(q, [&](bv::Dataset& r) {
        Voce v;
        v.id = intero(r, "Id");
        v.nome = testo(r, campoNome);
        if (r.fieldIndex(QStringLiteral("Immagine")) >= 0) v.immagine = testo(r, "Immagine");
        if (r.fieldIndex(QStringLiteral("parent_id")) >= 0) v.padre = intero(r, "parent_id");
        if (r.fieldIndex(QStringLiteral("Iva")) >= 0) v.aliquota = numero(r, "Iva");
        if (r.fieldIndex(QStringLiteral("NumeroColore")) >= 0) v.colore = intero(r, "NumeroColore");
        out.push_back(v);
    });
    return out;
}

QHash<qint64, std::vector<Promozione>> leggiPromozioni(Tform_DB& db)
{
    QHash<qint64, std::vector<Promozione>> out;
    bv::Dataset& opzioni = *db.TableOpzioni;
    if (!opzioni.isActive() || opzioni.isEmpty() || !opzioni.fieldByName(QStringLiteral("Promozioni")).asBoolean()) return out;
    QSqlQuery p = db.Connessione.select(QStringLiteral(
        "select Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine from Promozioni where Attivo = true order by Id"));
    while (p.next())
        out[p.value(0).toLongLong()].push_back({p.value(1).toDouble(), p.value(2).toDouble(), bv::parseDbDateTime(p.value(3)).date(),
                                                bv::parseDbDateTime(p.value(4)).date()});
    return out;
}

QHash<QString, double> leggiGiacenze(Tform_DB& db)
{
    QHash<QString, double> out;
    QSqlQuery g = db.Connessione.select(QStringLiteral(
        "select Codice, sum(Giacenza) from prezziar where DaAggiornareWeb = true and annullato = false and Giacenza > 0 "
        "group by Codice"));
    while (g.next()) out[g.value(0).toString().toCaseFolded()] += g.value(1).toDouble();
    return out;
}

QHash<qint64, double> leggiAliquote(Tform_DB& db)
{
    QHash<qint64, double> out;
    QSqlQuery i = db.Connessione.select(QStringLiteral("select Id, Iva from Iva"));
    while (i.next()) out.insert(i.value(0).toLongLong(), i.value(1).toDouble());
    return out;
}

}  // namespace shopsync
