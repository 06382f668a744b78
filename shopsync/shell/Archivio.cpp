#include "shopsync/shell/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

#include <optional>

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

namespace {

// Where each field of an article is in the article query's row.
struct ColonneArticolo {
    std::vector<std::pair<QString Articolo::*, int>> testi;
    std::vector<std::pair<double Articolo::*, int>> numeri;
    std::vector<std::pair<qint64 Articolo::*, int>> interi;
};

ColonneArticolo colonneArticolo(bv::Dataset& q)
{
    auto indice = [&q](const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).index(); };
    return {{{&Articolo::codice, indice("Codice")},
             {&Articolo::barre, indice("Barre")},
             {&Articolo::descrizione, indice("Descrizione")},
             {&Articolo::dettagliata, indice("DescrizioneDettagliata")},
             {&Articolo::immagine, indice("Immagine")},
             {&Articolo::taglia, indice("Taglia")},
             {&Articolo::colore, indice("Colore")},
             {&Articolo::nomeCategoria, indice("categoria")}},
            {{&Articolo::prezzo, indice("Prezzo")},
             {&Articolo::prezzoCompleto, indice("PrezzoCompleto")},
             {&Articolo::aliquota, indice("AliquotaIva")},
             {&Articolo::sconto, indice("Sconto")},
             {&Articolo::peso, indice("Peso")},
             {&Articolo::giacenza, indice("Giacenza")},
             {&Articolo::quaMinima, indice("QuaMinima")}},
            {{&Articolo::id, indice("Id")},
             {&Articolo::marca, indice("marca_id")},
             {&Articolo::fornitore, indice("Fornitore_ID")},
             {&Articolo::categoria, indice("categoria_id")},
             {&Articolo::iva, indice("Iva_Id")}}};
}

}  // namespace

std::vector<Articolo> leggiArticoli(bv::Dataset& q)
{
    std::vector<Articolo> out;
    // Each column found once, at the first row, not on every row of a long list.
    std::optional<ColonneArticolo> c;
    perOgniRiga(q, [&](bv::Dataset& r) {
        if (!c) c = colonneArticolo(r);
        Articolo a;
        for (const auto& [campo, i] : c->testi) a.*campo = r.field(i).asString();
        for (const auto& [campo, i] : c->numeri) a.*campo = r.field(i).asFloat();
        for (const auto& [campo, i] : c->interi) a.*campo = r.field(i).asLargeInt();
        out.push_back(std::move(a));
    });
    return out;
}

QHash<qint64, std::vector<Promozione>> leggiPromozioni(Tform_DB& db)
{
    QHash<qint64, std::vector<Promozione>> out;
    bv::Dataset& opzioni = *db.TableOpzioni;
    if (!opzioni.isActive() || opzioni.isEmpty() || !opzioni.fieldByName(QStringLiteral("Promozioni")).asBoolean()) return out;
    QSqlQuery p = db.Connessione.select(QStringLiteral(
        "select Articolo_ID, Prezzo, PrezzoCompleto, AliquotaIva, DataInizio, DataFine from Promozioni where Attivo = true "
        "order by Id"));
    while (p.next())
        out[p.value(0).toLongLong()].push_back({.prezzo = p.value(1).toDouble(),
                                                .prezzoCompleto = p.value(2).toDouble(),
                                                .aliquota = p.value(3).toDouble(),
                                                .inizio = bv::parseDbDateTime(p.value(4)).date(),
                                                .fine = bv::parseDbDateTime(p.value(5)).date()});
    return out;
}

QHash<qint64, std::vector<Promozione>> promozioniNonFinite(const QHash<qint64, std::vector<Promozione>>& promozioni,
                                                           const QDate& giorno)
{
    QHash<qint64, std::vector<Promozione>> out;
    for (auto i = promozioni.cbegin(); i != promozioni.cend(); ++i) {
        std::vector<Promozione> restano;
        for (const Promozione& p : *i)
            if (p.fine.isValid() && p.fine >= giorno) restano.push_back(p);
        if (!restano.empty()) out.insert(i.key(), std::move(restano));
    }
    return out;
}

ArticoliDaInviare leggiArticoliDaInviare(Tform_DB& db)
{
    for (bv::Dataset* q : {db.TablePrezziar, db.TableDitta, db.TableOpzioni})
        if (q->isActive()) q->requery();
    ArticoliDaInviare a;
    a.articoli = leggiArticoli(*db.TablePrezziar);
    QSqlQuery g = db.Connessione.select(
        QStringLiteral("select Codice, count(*) from prezziar where DaAggiornareWeb = true and annullato = false group by Codice"));
    while (g.next()) a.righePerCodice[g.value(0).toString().toCaseFolded()] += g.value(1).toInt();
    return a;
}

QHash<QString, double> leggiGiacenze(bv::Connection& archivio)
{
    QHash<QString, double> out;
    QSqlQuery g = archivio.select(QStringLiteral(
        "select Codice, sum(Giacenza) from prezziar where DaAggiornareWeb = true and annullato = false and Giacenza > 0 "
        "group by Codice"));
    while (g.next()) out[g.value(0).toString().toCaseFolded()] += g.value(1).toDouble();
    return out;
}

QHash<qint64, double> leggiAliquote(bv::Connection& archivio)
{
    QHash<qint64, double> out;
    QSqlQuery i = archivio.select(QStringLiteral("select Id, Iva from Iva"));
    while (i.next()) out.insert(i.value(0).toLongLong(), i.value(1).toDouble());
    return out;
}

}  // namespace shopsync
