#include "shopsync/woocommerce/Archivio.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"

#include <QSqlQuery>

namespace shopsync::woocommerce {

namespace {

bool opzione(bv::Dataset& q, const char* campo)
{
    q.first();
    return q.isActive() && !q.isEmpty() && q.fieldByName(QLatin1String(campo)).asBoolean();
}

}  // namespace

DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi)
{
    DatiArchivio a;
    // What another workstation changed since the list was opened goes to the shop as it is now.
    for (bv::Dataset* q : {db.TablePrezziar, db.TableDitta, db.TableOpzioni})
        if (q->isActive()) q->requery();
    a.articoli = leggiArticoli(*db.TablePrezziar);

    bv::Dataset& ditta = *db.TableDitta;
    ditta.first();
    // The firm's key compared exactly: "barre" is not "Barre".
    a.raggruppa = opzione(*db.TableOpzioni, "GestioneTaglieColori") && !ditta.isEmpty()
                  && ditta.fieldByName(QStringLiteral("PrezziarCampoUnico")).asString() == QLatin1String("Barre");
    bv::Connection& archivio = db.Connessione;
    if (a.raggruppa) {
        QSqlQuery g = archivio.select(QStringLiteral(
            "select Codice, count(*) from prezziar where DaAggiornareWeb<>0 and annullato=0 group by Codice"));
        while (g.next()) a.perCodice[g.value(0).toString().toCaseFolded()] += g.value(1).toInt();
        QSqlQuery v = archivio.select(QStringLiteral(
            "select Codice, Taglia, Colore from prezziar where DaAggiornareWeb<>0 and annullato=0 and Giacenza>0 order by Id"));
        while (v.next()) a.varianti[v.value(0).toString().toCaseFolded()].push_back({v.value(1).toString(), v.value(2).toString()});
    }

    a.promozioni = opzione(*db.TableOpzioni, "Promozioni");
    // The sale prices keep their dates, so one that starts later goes too.
    a.promozioniArticolo = promozioniNonFinite(leggiPromozioni(db), oggi);
    return a;
}

std::vector<Voce> leggiVociAggiornate(bv::Dataset& q)
{
    if (q.isActive()) q.requery();
    return leggiVoci(q, "Descrizione");
}

}  // namespace shopsync::woocommerce
