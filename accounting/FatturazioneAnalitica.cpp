/*
 * Fills this computer's turnover work table: each document kind is a Sezione record of SQL
 * fragments, which sezione() turns into one ordered query and folds into one line per article.
 * CompilaFatturazioneAnalitica clears the old lines, then runs the invoice and credit-note
 * sections and the takings section the option selects, all through one prepared insert.
 * CompilaAnalisiQuantita reads only the lines stored there, so it has to run after it, with the
 * same computer name.
 */
#include "accounting/FatturazioneAnalitica.h"

#include "accounting/Corrispettivi.h"
#include "accounting/Inserimento.h"
#include "core/Arithmetic.h"
#include "platform/Connection.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// One document kind of the analysis.
struct Sezione {
    const char* descrizione;
    // The table of the rows. Its name also qualifies the row columns in the query, so `da` must
    // bring the table in without an alias.
    const char* righe;
    const char* chiave;   // the rows' key: the last row read lends its description
    const char* da;       // the rows joined with their document, or alone
    const char* periodo;  // the date column that selects the period
    const char* filtro;
    int sconti;           // discounts of the computed taxable amount; 0: the stored one
    // The column read as the line's VAT-inclusive total; the tax is what remains of it after the
    // taxable amount.
    const char* totale;
    // Copied unchanged onto each line; CompilaAnalisiQuantita derives the sign of the quantity
    // from them.
    bool carico, fattNota, corrispettivi;
};

// The sales invoices must stay first: CompilaFatturazioneAnalitica recognises them by that
// position. Purchase kinds select the period by registration date, sales kinds by document date.
const Sezione kSezioni[] = {
    {"Fatture di Vendita", "fattdett", "IDX", "fattdett inner join fattura on fattdett.NumFatt = fattura.ID", "fattura.Data",
     "fattura.Carico = 0 and fattura.FattNota = 0", 1, "ValoreTotale", false, false, false},
    {"Fatture di Acquisto", "Movimenti", "Id", "Movimenti inner join fattura on Movimenti.Fattura_ID = fattura.ID",
     "fattura.DataRegistrazione", "fattura.Carico = 1 and fattura.FattNota = 0", 4, "PrezzoCompleto", true, false, false},
    {"Note di Credito ai Clienti", "NotaCreditoRighe", "IDX",
     "NotaCreditoRighe inner join fattura on NotaCreditoRighe.NotaCredito_ID = fattura.ID", "fattura.Data",
     "fattura.Carico = 0 and fattura.FattNota = 1", 1, "ValoreTotale", false, true, false},
    {"Note di credito dei Fornitori", "NotaCreditoCaricoRighe", "IDX",
     "NotaCreditoCaricoRighe inner join fattura on NotaCreditoCaricoRighe.NotaCredito_ID = fattura.ID",
     "fattura.DataRegistrazione", "fattura.Carico = 1 and fattura.FattNota = 1", 0, "ValoreTotale", true, true, false},
};

// Unloadings share the table of the purchase rows, hence the same four discounts, but carry their
// own date and need no join.
const Sezione kScarichi = {"Corrispettivi", "Movimenti", "Id", "Movimenti", "Movimenti.Data", "Movimenti.Scarico = 1", 4,
                           "PrezzoCompleto", false, false, true};
// Receipt rows take their date and their fiscal flag from the receipt's head; with `sconti` at 0
// their stored taxable amount is used.
const Sezione kScontrini = {"Corrispettivi", "RegCassaRighe", "Id",
                            "RegCassaRighe inner join RegCassaTestata on RegCassaRighe.Testata_ID = RegCassaTestata.ID",
                            "RegCassaTestata.Data", "RegCassaTestata.Fiscale = 1", 0, "PrezzoCompleto", false, false, true};

// A section with n discounts reads the first n of these columns, in this order.
const char* const kSconti[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};

struct Linea {
    qint64 articolo = 0;
    QString codice, descrizione, tipoRiga;
    double um = 0, imponibile = 0, totale = 0;
};

// One read of the section's rows, articles first in key order, then goods not in the archive.
// Rows without a row kind, and rows of other kinds that name no article (transport and collection
// charges), are on no line.
// `condizione`: what more selects the section's rows.
void sezione(bv::Connection& c, Inserimento& linea, const Sezione& s, const QVariantList& limiti, const QString& computer,
             const QString& condizione = u"1"_s)
{
    const QString r = QString::fromLatin1(s.righe);
    QStringList sconti;
    // Pads the list with literal zeros so that result columns 8 to 11 exist for each section: with
    // one discount it gives Sconto, 0, 0, 0.
    for (int i = 0; i < 4; ++i) sconti << (i < s.sconti ? r + u'.' + QLatin1String(kSconti[i]) : u"0"_s);
    QSqlQuery q = c.select(
        u"select %1.Articolo_ID, %1.TipoRiga, %1.Descrizione, prezziar.Codice, %1.Um, %1.ValoreUnitario, %1.TotaleImponibile, "
        "%1.%2, %3 from %4 left join prezziar on %1.Articolo_ID = prezziar.Id where %5 between ? and ? and %6 and %8 "
        "and (%1.TipoRiga = 'A' or ifnull(%1.Articolo_ID, 0) <> 0) and %1.TipoRiga is not null "
        "order by %1.TipoRiga = 'A', %1.Articolo_ID, %1.%7"_s.arg(r, QLatin1String(s.totale), sconti.join(u", "_s),
                                                                  QLatin1String(s.da), QLatin1String(s.periodo),
                                                                  QLatin1String(s.filtro), QLatin1String(s.chiave), condizione),
        limiti);
    // The values follow the column order of the insert prepared in CompilaFatturazioneAnalitica.
    // The tax is a difference, so taxable amount plus tax always gives the total written: an
    // article summing to 100 taxable and 122.004 in total is written as 122.00 with 22.00 of tax.
    const auto scrivi = [&](const Linea& l, bool articolo) {
        const double totale = articolo ? ArrotondaDueDecimali(l.totale) : l.totale;
        linea.esegui({computer, s.descrizione, articolo ? u"Articoli di magazzino"_s : u"Articoli non in archivio"_s,
                      articolo ? QVariant(l.codice) : QVariant(u""_s), l.descrizione, l.um, l.imponibile,
                      totale - l.imponibile, totale, articolo ? l.articolo : 0, articolo ? l.tipoRiga : u"A"_s, s.carico,
                      s.fattNota, s.corrispettivi});
    };
    Linea corrente;
    bool aperta = false;
    while (q.next()) {
        const bool fuoriArchivio = q.value(1).toString() == "A"_L1;
        const qint64 articolo = fuoriArchivio ? 0 : q.value(0).toLongLong();
        // Grouping relies on the query's order: a line is complete when the article changes or the
        // goods outside the archive begin. Articles 5, 5, 8 followed by an 'A' row write 5 on
        // reaching 8, and 8 on reaching the 'A' row.
        if (aperta && (fuoriArchivio || articolo != corrente.articolo)) {
            scrivi(corrente, true);
            aperta = false;
        }
        // With discounts declared, the amount is worked out again from quantity, unit price and
        // discounts; the stored TotaleImponibile in column 6 is then ignored.
        const double imponibile =
            s.sconti ? CalcolaImponibileRiga(0, q.value(8).toDouble(), q.value(9).toDouble(), q.value(10).toDouble(),
                                             q.value(11).toDouble(), q.value(5).toDouble(), q.value(4).toDouble())
                     : q.value(6).toDouble();
        Linea riga{articolo, q.value(3).toString(), q.value(2).toString(), q.value(1).toString(), q.value(4).toDouble(),
                   imponibile, q.value(7).toDouble()};
        // These goods have no key to group by, so two rows with the same description stay two
        // lines.
        if (fuoriArchivio) {
            scrivi(riga, false);
            continue;
        }
        if (!aperta) {
            corrente = riga;
            aperta = true;
            continue;
        }
        // The last row read lends its texts to the article's line.
        corrente.codice = riga.codice;
        // Rows of one article come in key order, so after the last of them these texts are those
        // of its highest key.
        corrente.descrizione = riga.descrizione;
        corrente.tipoRiga = riga.tipoRiga;
        corrente.um += riga.um;
        corrente.imponibile += riga.imponibile;
        corrente.totale += riga.totale;
    }
    // The last article has no following row to close it, unless goods outside the archive came
    // after it and already did.
    if (aperta) scrivi(corrente, true);
}

}  // namespace

void CompilaFatturazioneAnalitica(bv::Connection& c, const PeriodoStampa& periodo, const QString& computer)
{
    bv::Connection::Transaction tx(c);
    // Only this computer's lines go; those of other computers in the shared table stay.
    c.exec(u"delete from TempFatturazioneAnalitica where NomeComputer = ?"_s, {computer});
    Inserimento linea(c, u"insert into TempFatturazioneAnalitica (NomeComputer, DescrizioneTipologia, DescrizioneTipoRiga, "
                         "Codice, Descrizione, Um, Imponibile, Imposta, Totale, Articolo_ID, TipoRiga, Carico, FattNota, "
                         "Corrispettivi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    const QVariantList limiti = periodo.limiti();
    const int opzione = c.scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni limit 1"_s).toInt();
    // A sale the takings certify is turnover of the takings' settlement period, once: of the
    // invoice of the same settlement period that took it in, else of the takings
    // (accounting/Corrispettivi.h).
    const PeriodoIva liquidazione = PeriodoIvaDitta(c);
    // SQL that marks the invoice rows already counted in the takings of another settlement period;
    // empty when the source is one that no invoice takes in.
    const QString tassata = tassataAltroPeriodoSql(opzione, u"fattdett"_s, liquidazione);
    for (const Sezione& s : kSezioni) {
        // The condition speaks of `fattdett`, which only the sales invoice section reads, so the
        // other sections run without it.
        if (&s == &kSezioni[0] && !tassata.isEmpty())
            sezione(c, linea, s, limiti, computer, u"not ("_s + tassata + u')');
        else
            sezione(c, linea, s, limiti, computer);
    }
    // The other half of the rule: takings keep only sales that no invoice of their own period
    // names. With monthly settlement, a January sale invoiced in January counts in the invoice;
    // invoiced in February it stays in January's takings and the February row is left out.
    if (opzione == 1) sezione(c, linea, kScarichi, limiti, computer, nonFatturatoSql(opzione, liquidazione));
    if (opzione == 2) sezione(c, linea, kScontrini, limiti, computer, nonFatturatoSql(opzione, liquidazione));
    tx.commit();
}

// Sales, takings and supplier credit notes count as minus, purchases and customer credit notes as
// plus: 10 bought, 4 sold, 1 returned by a customer and 2 returned to the supplier give 5. Goods
// outside the archive were written with article 0 and drop out.
void CompilaAnalisiQuantita(bv::Connection& c, const QString& computer)
{
    bv::Connection::Transaction tx(c);
    // In the insert that follows, max(Id) looks unused but must stay: with it, SQLite takes the
    // bare Codice and Descrizione from the row holding that highest Id.
    c.exec(u"delete from TempAnalisiQuantita where NomeComputer = ?"_s, {computer});
    // Receipts first, whatever their other flags; the texts of the article's last line.
    c.exec(u"insert into TempAnalisiQuantita (NomeComputer, Articolo_ID, Codice, Descrizione, Um) "
           "select ?, Articolo_ID, Codice, Descrizione, Netto from (select Articolo_ID, max(Id), Codice, Descrizione, "
           "sum(case when ifnull(Corrispettivi, 0) <> 0 then -Um when ifnull(Carico, 0) = 0 and ifnull(FattNota, 0) = 0 then -Um "
           "when ifnull(Carico, 0) = 0 then Um when ifnull(FattNota, 0) = 0 then Um else -Um end) as Netto "
           "from TempFatturazioneAnalitica where NomeComputer = ? and Articolo_ID > 0 group by Articolo_ID)"_s,
           {computer, computer});
    tx.commit();
}
