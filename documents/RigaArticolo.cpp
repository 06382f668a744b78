/*
 * Works out what an article costs a given customer and fills a document row with the result. The
 * customer, the options and the article joined to its price-list row and promotion are read first;
 * one chooser then settles the price from those records without touching the database again. The
 * same chooser serves a bulk lookup over many articles and the filling of a single row, so both
 * follow the same order of precedence. Filling a row also moves the article's stock, in the same
 * transaction that posts the row.
 */
#include "RigaArticolo.h"

#include "RigheDocumento.h"
#include "TipiDocumento.h"
#include "core/Arithmetic.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/GuastoArchivio.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The one row a statement gives, or an empty record when there is none.
QSqlRecord leggiRiga(bv::Connection& c, const QString& sql, const QVariantList& params)
{
    // A statement that fails to prepare or run throws, so callers can take an empty record to mean
    // that no row matched.
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    for (const QVariant& p : params) q.addBindValue(bv::toDb(p));
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    return q.next() ? q.record() : QSqlRecord();
}

// Null and absent columns both read as 0; where the difference matters, callers ask nullo first.
double numero(const QSqlRecord& r, const char* campo)
{
    return r.value(QLatin1String(campo)).toDouble();
}

// Also true when the record has no such column, as in an empty record.
bool nullo(const QSqlRecord& r, const char* campo)
{
    return r.isNull(QLatin1String(campo));
}

using Prezzo = PrezzoCliente;

// A price-list or promotion row, read as the columns bv<prefix>Prezzo, … : its own VAT-inclusive
// total, no discount.
Prezzo prezzoFisso(const QSqlRecord& r, const QString& prefisso)
{
    const auto v = [&](const char* campo) { return r.value(prefisso + QLatin1String(campo)); };
    Prezzo p;
    p.valore = v("Prezzo").toDouble();
    // Set whatever the column holds: the matched row itself counts as a stated price, even where
    // its Prezzo is null and reads 0.
    p.valoreIndicato = true;
    p.aliquota = v("AliquotaIva").toDouble();
    p.ivaId = v("Iva_ID").toInt();
    p.totale = v("PrezzoCompleto").toDouble();
    return p;
}

// The supplier cost after the four supplier discounts, plus the margin percent, in cents.
double prezzoDaMargine(const QSqlRecord& art, double margine)
{
    const double costo = CalcolaImponibileRiga(0, numero(art, "Fornitore_Sconto1"), numero(art, "Fornitore_Sconto2"),
                                               numero(art, "Fornitore_Sconto3"), numero(art, "Fornitore_Sconto4"),
                                               numero(art, "Fornitore_ValoreUnitario"), 1);
    // The margin goes on top of the cost as a VAT rate would: a cost of 80 with a margin of 25
    // gives 100.
    return AggiungiIva(margine, costo);
}

Prezzo prezzoArticolo(const QSqlRecord& art, const QSqlRecord& cli, const QSqlRecord& opz, bool aliquotaStandard)
{
    Prezzo p;
    if (!nullo(art, "Sconto")) p.sconto = numero(art, "Sconto");
    double margine = 0;
    // An article with PrezzoImposto set ignores the customer's terms altogether. Otherwise a
    // customer discount replaces the article's rather than adding to it: null leaves the article's
    // in force, while a stored 0 cancels it.
    if (!art.value(QStringLiteral("PrezzoImposto")).toBool() && !cli.isEmpty()) {
        if (!nullo(cli, "Sconto")) p.sconto = numero(cli, "Sconto");
        if (!nullo(cli, "Margine")) margine = numero(cli, "Margine");
    }
    // A margin price needs a supplier cost to start from; without one the article's own price
    // applies, with whichever discount was settled above. The discount is cleared here because it
    // would eat into the margin: 100 reached from a cost of 80 would sell at 90 with a 10 %
    // discount left on.
    if (margine > 0 && numero(art, "Fornitore_ValoreUnitario") > 0) {
        p.valore = prezzoDaMargine(art, margine);
        p.valoreIndicato = true;
        p.sconto = 0;
    } else {
        p.valore = numero(art, "Prezzo");
        // Tells an article with no price from one priced at 0, since both give a valore of 0.
        p.valoreIndicato = !nullo(art, "Prezzo");
    }
    // An article with no rate of its own sells at the standard one and its record, as its card
    // reckons it; with none standard the row stays without a rate, for the user to choose, rather
    // than sell at 0 %.
    const auto aliquotaDi = [](const QSqlRecord& r) -> const QSqlRecord* {
        const QVariant aliquota = r.value(QStringLiteral("AliquotaIva")), iva = r.value(QStringLiteral("Iva_Id"));
        return r.isEmpty() || AliquotaMancante(aliquota, iva) ? nullptr : &r;
    };
    const QSqlRecord* aliquota = aliquotaDi(art);
    if (!aliquota && aliquotaStandard) aliquota = aliquotaDi(opz);
    if (aliquota) {
        // Rate and record id are taken from the same record, never one from the article and the
        // other from the options.
        p.aliquota = numero(*aliquota, "AliquotaIva");
        p.ivaId = aliquota->value(QStringLiteral("Iva_Id")).toInt();
    }
    // A rate left unset converts to 0 here, so the total then carries no VAT while p.aliquota
    // itself stays unset.
    p.totale = CalcolaTotaleRiga(1, p.sconto, 0, 0, 0, p.aliquota.toDouble(), p.valore, 1);
    return p;
}

// `art`: an article's row as articoliPrezzati reads it.
Prezzo scegliPrezzo(const QSqlRecord& art, const QSqlRecord& cli, const QSqlRecord& opz, bool aliquotaStandard)
{
    // The price list comes before the promotion even when it is dearer: with 12 on the list and 10
    // on promotion, the customer pays 12. It needs a customer, whereas a promotion also applies
    // without one. A null id from the left join means no row matched.
    if (opz.value(QStringLiteral("Listini")).toBool() && !cli.isEmpty() && !nullo(art, "bvListinoId"))
        return prezzoFisso(art, QStringLiteral("bvListino"));
    if (opz.value(QStringLiteral("Promozioni")).toBool() && !nullo(art, "bvPromozioneId"))
        return prezzoFisso(art, QStringLiteral("bvPromozione"));
    return prezzoArticolo(art, cli, opz, aliquotaStandard);
}

// The articles whose keys `articoli` yields, each with the first price-list row of the customer's
// category and the promotion running on `giorno` (real dates against the stored date text: a
// promotion runs from its first to its last day), in one query.
QSqlQuery articoliPrezzati(bv::Connection& c, const QSqlRecord& cli, const QDate& giorno, const QString& articoli,
                           const QVariantList& parametri)
{
    // Renames the joined columns, l.Prezzo becoming bvListinoPrezzo, because a.* already brings in
    // names such as Id and Prezzo and a lookup by name would find the article's.
    const auto colonne = [](const char* alias, const char* prefisso) {
        QStringList v;
        for (const char* col : {"Id", "Prezzo", "AliquotaIva", "Iva_ID", "PrezzoCompleto"})
            v << QStringLiteral("%1.%2 as bv%3%2").arg(QLatin1String(alias), QLatin1String(col), QLatin1String(prefisso));
        return v.join(QStringLiteral(", "));
    };
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    // Each subquery picks a single id, so an article stays one row however many list rows or
    // promotions match. Of two running promotions the later start wins, then the lower id.
    // `articoli` is pasted into the text as SQL, so its values must travel in `parametri`.
    const QString sql =
        QStringLiteral("select a.*, %1, %2 from prezziar a"
                       " left join Listini l on l.Id = (select x.Id from Listini x where x.Articolo_ID = a.Id"
                       " and x.ClientiCategoria_id = ? order by x.ClientiCategoria, x.Id limit 1)"
                       " left join Promozioni p on p.Id = (select y.Id from Promozioni y where y.Articolo_ID = a.Id"
                       " and y.DataFine >= ? and y.DataInizio <= ? and y.Attivo <> 0 order by y.DataInizio desc, y.Id limit 1)"
                       " where a.Id in (%3)")
            .arg(colonne("l", "Listino"), colonne("p", "Promozione"), articoli);
    if (!q.prepare(sql)) throw bv::DbError(bv::erroreArchivio(q.lastError(), sql));
    const QString giorno_ = bv::dateText(giorno);
    // Values are bound in the order of the placeholders: category, the day against DataFine, the
    // day against DataInizio, then those of `articoli`. Without a customer the category is null,
    // which equals nothing in SQL, so no list row joins.
    q.addBindValue(cli.isEmpty() ? QVariant() : bv::toDb(cli.value(QStringLiteral("Categoria_ID"))));
    q.addBindValue(giorno_);
    q.addBindValue(giorno_);
    for (const QVariant& p : parametri) q.addBindValue(bv::toDb(p));
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    return q;
}

// An id of 0 stands for no customer and skips the query; an id not found gives the same empty
// record.
QSqlRecord cliente(bv::Connection& c, int clienteId)
{
    return clienteId ? leggiRiga(c, QStringLiteral("select * from Clienti where Id = ?"), {clienteId}) : QSqlRecord();
}

QSqlRecord opzioni(bv::Connection& c)
{
    // With no options row the record is empty, so price lists and promotions read as switched off.
    return leggiRiga(c, QStringLiteral("select * from opzioni limit 1"), {});
}

}  // namespace

double PrezzoDaMargine(bv::Connection& c, int articoloId, double margine)
{
    const QSqlRecord art = leggiRiga(c,
                                     QStringLiteral("select Fornitore_ValoreUnitario, Fornitore_Sconto1, Fornitore_Sconto2,"
                                                    " Fornitore_Sconto3, Fornitore_Sconto4 from prezziar where Id = ?"),
                                     {articoloId});
    return art.isEmpty() ? 0 : PrezzoDaMargine(art, margine);
}

double PrezzoDaMargine(const QSqlRecord& articolo, double margine)
{
    // Gives 0 when there is no supplier cost to build on. The record must carry the cost and its
    // four discounts, as absent columns would silently count as 0.
    return numero(articolo, "Fornitore_ValoreUnitario") > 0 ? prezzoDaMargine(articolo, margine) : 0;
}

QHash<int, PrezzoCliente> PrezziCliente(bv::Connection& c, int clienteId, const QDate& giorno, const QString& articoli,
                                        const QVariantList& parametri, bool aliquotaStandard)
{
    // Customer and options are read once for the whole set. Articles not found are simply absent
    // from the result.
    const QSqlRecord cli = cliente(c, clienteId), opz = opzioni(c);
    QSqlQuery q = articoliPrezzati(c, cli, giorno, articoli, parametri);
    QHash<int, PrezzoCliente> prezzi;
    while (q.next()) prezzi.insert(q.value(QStringLiteral("Id")).toInt(), scegliPrezzo(q.record(), cli, opz, aliquotaStandard));
    return prezzi;
}

ValoriRigaArticolo ValoriRigaDocumento(bv::Connection& c, int articoloId, int clienteId, const TipoDocumento& tipo)
{
    const TipoRighe& k = tipo.righe;
    const QSqlRecord cli = cliente(c, clienteId), opz = opzioni(c);
    // Priced as of today, not as of the document's date.
    QSqlQuery q = articoliPrezzati(c, cli, QDate::currentDate(), QStringLiteral("?"), {articoloId});
    const QSqlRecord art = q.next() ? q.record() : QSqlRecord();

    ValoriRigaArticolo v;
    v.articoloTrovato = !art.isEmpty();
    Prezzo p;
    if (!art.isEmpty()) {
        if (k.contoVenditaOpzione) {
            // The article's own account is used when the kind names a column for it; null or 0
            // reads below 1 and falls back to the account in the options.
            int conto = k.contoVendita ? art.value(QLatin1String(k.contoVendita)).toInt() : 0;
            if (conto < 1) conto = opz.value(QLatin1String(k.contoVenditaOpzione)).toInt();
            v.colonne.emplace_back(QStringLiteral("ContabilitaConti_ID"), conto);
        }
        if (k.repartoVendita) v.colonne.emplace_back(QStringLiteral("Reparto"), art.value(QStringLiteral("Reparto")));
        p = scegliPrezzo(art, cli, opz, true);
    }
    // These columns are given even when the article was not found, from an unfilled price, so they
    // overwrite what the row held before.
    v.colonne.emplace_back(QStringLiteral("Sconto"), p.sconto);
    v.colonne.emplace_back(QStringLiteral("Um"), 1.0);
    v.colonne.emplace_back(QStringLiteral("TipoRiga"), QStringLiteral("N"));
    v.colonne.emplace_back(QStringLiteral("AliquotaIva"), p.aliquota);
    v.colonne.emplace_back(QStringLiteral("Iva_Id"), p.ivaId);
    v.colonne.emplace_back(QStringLiteral("ValoreUnitario"), p.valore);
    // Taxable amount of one unit, worked from price and discount: 100 less 10 % gives 90. A list
    // or promotion total is the stored one and is not recomputed from this.
    v.colonne.emplace_back(QStringLiteral("TotaleImponibile"), CalcolaImponibileRiga(0, p.sconto, 0, 0, 0, p.valore, 1));
    v.colonne.emplace_back(QLatin1String(k.colonnaTotale), p.totale);
    return v;
}

int CompilaRigaDocumento(int articoloId, int clienteId, bv::Dataset& riga, const TipoDocumento& tipo)
{
    bv::Connection& c = riga.connection();
    // Read before the row is touched, so a failed lookup throws with the row still as it was.
    const ValoriRigaArticolo v = ValoriRigaDocumento(c, articoloId, clienteId, tipo);

    if (riga.state() == bv::Dataset::State::Browse) riga.edit();
    for (const auto& [colonna, valore] : v.colonne) riga.fieldByName(colonna).setValue(valore);

    {
        bv::Connection::Transaction tx(c);
        // Moves one unit of type N, matching the TipoRiga written to the row. It shares the
        // transaction with the post so that stock and row are stored together.
        if (v.articoloTrovato) AggiornaGiacenzaArticolo(c, articoloId, tipo.righe.versoGiacenza, QStringLiteral("N"), 1);
        riga.post();
        tx.commit();
    }

    // Re-read so the row stands where the query's order puts it; the re-read stays on it by key.
    riga.requery();
    // Leaves the row open for further changes, unless the re-read ended on no row.
    if (riga.recNo() > 0) riga.edit();
    return 0;
}
