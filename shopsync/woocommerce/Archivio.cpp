#include "shopsync/woocommerce/Archivio.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"

#include <QSqlQuery>

#include <utility>

namespace shopsync::woocommerce {

namespace {

bool opzione(bv::Dataset& q, const char* campo)
{
    q.first();
    return q.isActive() && !q.isEmpty() && q.fieldByName(QLatin1String(campo)).asBoolean();
}

}  // namespace

bool raggruppaVarianti(Tform_DB& db)
{
    bv::Dataset& ditta = *db.TableDitta;
    ditta.first();
    // The firm's key compared exactly: "barre" is not "Barre".
    return opzione(*db.TableOpzioni, "GestioneTaglieColori") && !ditta.isEmpty()
           && ditta.fieldByName(QStringLiteral("PrezziarCampoUnico")).asString() == QLatin1String("Barre");
}

DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi)
{
    DatiArchivio a;
    ArticoliDaInviare articoli = leggiArticoliDaInviare(db);
    a.righePerCodice = std::move(articoli.righePerCodice);

    a.raggruppa = raggruppaVarianti(db);
    // A size in two rows is one variation; a row without the size its code's others have would be
    // one for any size.
    ListaPerScelte lista = listaPerScelte(articoli.articoli, articoli.righeDeiCodici, Mancante::Qualsiasi, [&a](const QString& codice) { return a.inGruppo(codice); });
    a.articoli = std::move(lista.articoli);
    a.scelte = std::move(lista.scelte);
    a.avvisi = std::move(lista.avvisi);
    bv::Connection& archivio = db.Connessione;
    if (a.raggruppa) {
        QSqlQuery v = archivio.select(QStringLiteral(
            "select Codice, Taglia, Colore from prezziar where DaAggiornareWeb<>0 and annullato=0 and Giacenza>0 order by Id"));
        while (v.next()) a.varianti[v.value(0).toString().toCaseFolded()].push_back({v.value(1).toString(), v.value(2).toString()});
    }

    a.promozioni = opzione(*db.TableOpzioni, "Promozioni");
    // The sale prices keep their dates, so one that starts later goes too.
    std::vector<const Articolo*> inviati;
    for (const Articolo& x : a.articoli) inviati.push_back(&x);
    a.promozioniArticolo = promozioniDaInviare(leggiPromozioni(db), inviati, oggi, a.avvisi);
    a.web = leggiRigheDelWeb(archivio);
    a.listaIntera = listaIntera(db);
    return a;
}

std::vector<Voce> leggiVociAggiornate(bv::Dataset& q)
{
    if (q.isActive()) q.requery();
    return leggiVoci(q, "Descrizione");
}

}  // namespace shopsync::woocommerce
