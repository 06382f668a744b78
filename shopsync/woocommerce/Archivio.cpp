#include "shopsync/woocommerce/Archivio.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"

#include <QSqlQuery>

namespace shopsync::woocommerce {

namespace {

QString testo(bv::Dataset& q, const char* campo) { return q.fieldByName(QLatin1String(campo)).asString(); }
double numero(bv::Dataset& q, const char* campo) { return q.fieldByName(QLatin1String(campo)).asFloat(); }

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
    bv::Dataset& articoli = *db.TablePrezziar;
    for (articoli.first(); !articoli.eof(); articoli.next()) {
        Articolo r;
        r.id = articoli.fieldByName(QStringLiteral("Id")).asLargeInt();
        r.codice = testo(articoli, "Codice");
        r.barre = testo(articoli, "Barre");
        r.descrizione = testo(articoli, "Descrizione");
        r.dettagliata = testo(articoli, "DescrizioneDettagliata");
        r.colore = testo(articoli, "Colore");
        r.taglia = testo(articoli, "Taglia");
        r.categoria = testo(articoli, "categoria");
        r.immagine = testo(articoli, "Immagine");
        r.categoriaId = articoli.fieldByName(QStringLiteral("categoria_id")).asLargeInt();
        r.prezzoCompleto = numero(articoli, "PrezzoCompleto");
        r.giacenza = numero(articoli, "Giacenza");
        r.peso = numero(articoli, "Peso");
        r.quaMinima = numero(articoli, "QuaMinima");
        r.aliquotaIva = numero(articoli, "AliquotaIva");
        a.articoli.push_back(r);
    }
    articoli.first();

    bv::Dataset& ditta = *db.TableDitta;
    ditta.first();
    // The firm's key compared exactly: "barre" is not "Barre".
    a.raggruppa = opzione(*db.TableOpzioni, "GestioneTaglieColori") && !ditta.isEmpty()
                  && testo(ditta, "PrezziarCampoUnico") == QLatin1String("Barre");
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
    if (a.promozioni) {
        // A promotion switched off is not offered, whatever its dates.
        QSqlQuery p = archivio.select(QStringLiteral("select Articolo_ID, PrezzoCompleto, DataInizio, DataFine from Promozioni "
                                                     "where Attivo<>0 and DataFine>=? order by Id"),
                                      {bv::dateText(oggi)});
        while (p.next())
            a.promozioniArticolo[p.value(0).toLongLong()].push_back(
                {p.value(1).toDouble(), bv::parseDbDateTime(p.value(2)).date(), bv::parseDbDateTime(p.value(3)).date()});
    }
    return a;
}

}  // namespace shopsync::woocommerce
