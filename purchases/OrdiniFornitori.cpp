/*
 * Fills a supplier order with the supplier's articles below minimum stock, empties an order, and
 * composes the texts shown or mailed about it. ImportaSottoscorta collects the names added and
 * left out in an EsitoSottoscorta, which MessaggioSottoscorta turns into the user's message. Both
 * functions that change rows work inside a transaction. EmailOrdineFornitore only reads and
 * returns the mail, without sending it.
 */
#include "OrdiniFornitori.h"

#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "platform/Connection.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// "id<TAB>number<TAB>date" of the order holding an article, as the reason it is not added again.
QString motivoEsclusione(const QString& ordine, qint64 ordineId)
{
    // With 12, 7 and 2024-03-05 as the three parts, order 9 is told of order n° 7 del 05/03/2024,
    // while order 12 is told the article is already in it. An invalid date is left out of the
    // text.
    const QStringList p = ordine.split(u'\t');
    if (p.value(0).toLongLong() == ordineId) return u" (già in questo ordine)"_s;
    const QDate data = bv::parseDbDateTime(p.value(2)).date();
    return u" (già nell'ordine n° %1%2)"_s.arg(p.value(1), data.isValid() ? u" del "_s + data.toString(u"dd/MM/yyyy"_s) : QString());
}

}  // namespace

EsitoSottoscorta ImportaSottoscorta(bv::Connection& c, qint64 ordineId)
{
    EsitoSottoscorta esito;
    bv::Connection::Transaction tx(c);
    const int fornitore = c.scalar(u"select ifnull(Fornitore_ID, 0) from OrdiniTestata where Id = ?"_s, {ordineId}).toInt();
    // Without a supplier the return comes before anything has been written.
    if (fornitore < 1) return esito;
    // The check is part of the read: an article on any order of the supplier is left out, and the
    // order that holds it (this one first, else the latest) is named to the user.
    QSqlQuery q = c.select(u"select p.Id, p.QuaMinima - p.Giacenza, ifnull(p.Descrizione, ''),"
                           " (select t.Id || char(9) || ifnull(t.Numero, '') || char(9) || ifnull(t.Data, '')"
                           "  from OrdiniRighe r join OrdiniTestata t on t.Id = r.Ordine_ID"
                           "  where t.Fornitore_ID = p.Fornitore_ID and r.Articolo_ID = p.Id"
                           "  order by t.Id = ? desc, t.Data desc, t.Id desc limit 1)"
                           " from prezziar p where p.annullato = 0 and p.Giacenza < p.QuaMinima and p.Fornitore_ID = ?"
                           " order by p.Id"_s,
                           {ordineId, fornitore});
    // The quantity to order is the shortfall: minimum 10 and stock 4 give 6. The order's id is
    // bound first because its placeholder, in the subquery's sort, comes before the supplier's.
    QList<ArticoloQuantita> righe;
    // Tells no article below minimum from all of them excluded: the first returns without
    // committing, the second still goes on to the insert call and the commit.
    bool candidati = false;
    while (q.next()) {
        candidati = true;
        const QString descrizione = q.value(2).toString();
        if (!q.value(3).isNull()) {
            esito.esclusi += descrizione + motivoEsclusione(q.value(3).toString(), ordineId) + u";  "_s;
            continue;
        }
        // An article without a description is still added to the order, though the message cannot
        // name it.
        if (!descrizione.isEmpty()) esito.inseriti += descrizione + u"; "_s;
        righe.push_back({q.value(0).toInt(), q.value(1).toDouble()});
    }
    // Ends the read before the same connection is used to write.
    q.finish();
    if (!candidati) return esito;
    const TipoDocumento& tipo = ordineFornitore();
    esito.ultimaRiga = AggiungiRigheQuantita(c, tipo, ordineId, righe);
    esito.righe = int(righe.size());
    if (!esito.ultimaRiga) AggiornaTotaliRighe(c, tipo, ordineId);
    tx.commit();
    return esito;
}

void EliminaRigheOrdine(bv::Connection& c, qint64 ordineId)
{
    // Rows and totals change together, so an order does not keep the total of rows it no longer
    // has.
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from OrdiniRighe where Ordine_ID = ?"_s, {ordineId});
    AggiornaTotaliRighe(c, ordineFornitore(), ordineId);
    tx.commit();
}

QString MessaggioSottoscorta(const EsitoSottoscorta& esito)
{
    const auto nessuno = [](const QString& s) { return s.isEmpty() ? u"Nessuno"_s : s; };
    return u"Articoli Inseriti correttamente : \n"_s + nessuno(esito.inseriti) + u"\n Articoli Esclusi: \n"_s +
           nessuno(esito.esclusi);
}

std::optional<EmailOrdine> EmailOrdineFornitore(bv::Connection& c, qint64 ordineId, bool prezzoOrdini,
                                                const QString& ragioneSociale)
{
    const QSqlRecord t = c.firstRow(u"select f.Fornitore, f.Email, o.Numero, o.Data, o.TotaleOrdine from OrdiniTestata o"
                                    " join Fornitor f on f.Id = o.Fornitore_ID where o.Id = ?"_s,
                                    {ordineId});
    // No mail when the order or its supplier is not found, since the join then gives no row, or
    // when the supplier has no address.
    if (t.isEmpty() || t.value(1).toString().isEmpty()) return std::nullopt;
    QLocale numeri;
    numeri.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads as 0.3; the decimal
    // separator is the default locale's.
    const auto numero = [&](const QVariant& v) { return numeri.toString(v.toDouble(), 'g', 15); };
    // Number and date from the header, so an order without rows still names itself.
    const QDate data = bv::parseDbDateTime(t.value(3)).date();
    QString testo = u"Gentilissimo "_s + t.value(0).toString() + u" in riferimento a questo Ordine n°"_s +
                    t.value(2).toString() + u" Data: "_s + (data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString()) +
                    u"\n ho necessità di richiederle i seguenti articoli : \n\n\n"_s;
    QSqlQuery r = c.select(u"select Codice, Descrizione, Um from OrdiniRighe where Ordine_ID = ? order by Descrizione"_s,
                           {ordineId});
    while (r.next()) {
        if (!r.value(0).toString().isEmpty()) testo += u"Codice : "_s + r.value(0).toString() + u"  "_s;
        if (!r.value(1).toString().isEmpty()) testo += u"Articolo : "_s + r.value(1).toString();
        testo += u"    Quantità : "_s + numero(r.value(2)) + u"\n"_s;
    }
    if (prezzoOrdini && !t.isNull(4)) testo += u"\n Totale Ordine : €"_s + numero(t.value(4)) + u"\n"_s;
    testo += u"\n\nDistinti saluti :"_s + ragioneSociale;
    return EmailOrdine{t.value(1).toString(), u"Ordine "_s + ragioneSociale, testo};
}
