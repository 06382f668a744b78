/*
 * Fills a computer's work table with the document rows of its listed articles or materials, and
 * maintains that list. CalcolaStoria walks kTipi and has sqlTipo turn each entry into one insert
 * from a select, so what differs between documents is kept as data and the shape of the SQL in one
 * place. The list rows in TempoEtichette are written by the two adding functions, read by those
 * statements and removed by SvuotaElenco. The lists and the work tables are keyed by computer
 * name, so one computer's run leaves the rows of the others alone.
 */
#include "Storia.h"

#include "Etichette.h"

#include "platform/Connection.h"

#include <QDateTime>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Which of the row's amounts a kind copies.
enum class Importi {
    Quantita,        // the quantity alone
    PrezzoCompleto,  // unit price, discount, VAT and the row's full price as its total
    ValoreTotale,    // the same with the row's ValoreTotale
};

// One kind of document: its rows (alias r), its header (alias t) and what the history copies.
struct TipoStoria {
    // Stored in TipoRiga of each history row and compared with kTipoDdtClienti to choose the
    // caption.
    int tipo;
    const char* operazione;
    // The table must have Articolo_ID and Um, plus the amount and discount columns that importi
    // and scontiAggiuntivi ask for.
    const char* righe;
    const char* testata = nullptr;  // no header: the rows are the document
    // Required whenever testata is set: it is the whole text after "on" in the join.
    const char* legame = nullptr;
    // Without a testata there is no alias t in the statement, so the column must then be one of r.
    const char* data;               // tested against the period, copied as the registration date
    const char* numero = nullptr;   // the firm's own number
    // Appended with "and" and no parentheses of its own: an "or" at its top level would let rows
    // escape the period.
    const char* condizione = nullptr;
    Importi importi = Importi::ValoreTotale;
    bool scontiAggiuntivi = false;  // Sconto2 to Sconto4
    bool documentoFornitore = false;  // the supplier's own date and number
    bool serie = false;
};

// A member left out keeps its default, so kind 5 copies ValoreTotale, no extra discounts and no
// series. Kinds 1 and 2 both read Movimenti and are told apart by Scarico, 1 for the counter and 0
// for purchases. Kinds 2, 4, 6 and 7 share the header table fattura, but each joins it to a
// different table of rows. Designated initialisers have to follow the order of the members in
// TipoStoria.
const TipoStoria kTipi[] = {
    {.tipo = 1, .operazione = "Vendita al Banco", .righe = "Movimenti", .data = "r.Data", .condizione = "r.Scarico = 1",
     .importi = Importi::PrezzoCompleto},
    {.tipo = 2, .operazione = "Fatture di acquisto", .righe = "Movimenti", .testata = "fattura",
     .legame = "r.Fattura_ID = t.ID", .data = "t.DataRegistrazione", .numero = "t.ProgressivoCarico",
     .condizione = "t.Carico = 1 and t.FattNota = 0 and r.Scarico = 0", .importi = Importi::PrezzoCompleto,
     .scontiAggiuntivi = true, .documentoFornitore = true},
    {.tipo = 3, .operazione = "Scontrini Fiscali", .righe = "RegCassaRighe", .testata = "RegCassaTestata",
     .legame = "r.Testata_ID = t.ID", .data = "t.Data", .numero = "t.Numero", .importi = Importi::PrezzoCompleto},
    {.tipo = 4, .operazione = "Fatture di Vendita", .righe = "fattdett", .testata = "fattura",
     .legame = "r.NumFatt = t.ID", .data = "t.Data", .numero = "t.Num", .serie = true},
    {.tipo = 5, .operazione = "Buoni", .righe = "Conti", .testata = "TotaliCo", .legame = "r.Testata_ID = t.ID",
     .data = "t.Data", .numero = "t.Numero"},
    {.tipo = 6, .operazione = "Note di Credito ai Clienti", .righe = "NotaCreditoRighe", .testata = "fattura",
     .legame = "r.NotaCredito_ID = t.ID", .data = "t.Data", .numero = "t.Num", .serie = true},
    {.tipo = 7, .operazione = "Note di Credito da Fornitori", .righe = "NotaCreditoCaricoRighe", .testata = "fattura",
     .legame = "r.NotaCredito_ID = t.ID", .data = "t.DataRegistrazione", .numero = "t.ProgressivoCarico",
     .scontiAggiuntivi = true, .documentoFornitore = true},
    {.tipo = 8, .operazione = "Documenti di trasporto ai Clienti", .righe = "DDTRighe", .testata = "Ddt",
     .legame = "r.DDT_ID = t.Id", .data = "t.Data", .numero = "t.Numero"},
    {.tipo = 9, .operazione = "Documenti di trasporto da Fornitori", .righe = "DDTRigheFornitori",
     .testata = "DdtFornitori", .legame = "r.DDTFornitori_ID = t.Id", .data = "t.Data", .numero = "t.Numero",
     .importi = Importi::Quantita},
    {.tipo = 10, .operazione = "Preventivi", .righe = "PreventiRighe", .testata = "PreventiTestata",
     .legame = "r.Prev_ID = t.ID", .data = "t.Data", .numero = "t.Numero"},
    {.tipo = 11, .operazione = "Ordini Clienti", .righe = "OrdiniClientiRighe", .testata = "OrdiniClientiTestata",
     .legame = "r.Ordine_ID = t.ID", .data = "t.Data", .numero = "t.NumeroInterno"},
    {.tipo = 12, .operazione = "Ordini Fornitori", .righe = "OrdiniRighe", .testata = "OrdiniTestata",
     .legame = "r.Ordine_ID = t.ID", .data = "t.Data", .numero = "t.Numero", .scontiAggiuntivi = true},
    {.tipo = 13, .operazione = "Assistenza", .righe = "Assistenza_Ricambi", .testata = "Assistenza",
     .legame = "r.Assistenza_ID = t.ID", .data = "t.DataConsegnaNegozio", .numero = "t.ID"},
    {.tipo = 14, .operazione = "Contratti", .righe = "ContrattiRighe", .testata = "ContrattiTestata",
     .legame = "r.Testata_ID = t.Id", .data = "t.Data", .numero = "t.Numero"},
    {.tipo = 15, .operazione = "Resi", .righe = "ResiRighe", .testata = "ResiTestata", .legame = "r.Reso_ID = t.Id",
     .data = "t.Data", .numero = "t.Numero"},
};

// The material history's printed caption of the customers' transport documents.
constexpr int kTipoDdtClienti = 8;

QString testo(const char* s)
{
    // A column the kind lacks becomes the SQL word null, so the later values keep their places in
    // the select.
    return s ? QString::fromLatin1(s) : u"null"_s;
}

// The statement of one kind. Parameters, in order: computer, caption, kind, computer, list rows, start, end.
QString sqlTipo(const TipoStoria& k, Storia storia)
{
    const bool materiali = storia == Storia::Materiali;
    const bool completo = k.importi == Importi::PrezzoCompleto;
    const bool prezzi = k.importi != Importi::Quantita;
    // These values meet the names in colonne by position only: a value added here needs its column
    // at the same place there. The three placeholders are the computer, the caption and the kind.
    QStringList valori{u"?"_s, u"r.Articolo_ID"_s, u"?"_s, u"?"_s, testo(k.data), testo(k.numero),
                       k.documentoFornitore ? u"t.Data"_s : u"null"_s,
                       k.documentoFornitore ? u"t.NumeroCarico"_s : u"null"_s,
                       k.serie ? u"t.SerieFatturazione"_s : u"null"_s, u"r.Um"_s};
    const auto colonna = [](bool si, const char* c) { return si ? u"r."_s + QLatin1String(c) : u"null"_s; };
    // Eight values, matching ValoreUnitario to Iva_id. For kind 9, which copies the quantity
    // alone, all eight are null. For kind 1 the history's ValoreTotale receives r.PrezzoCompleto,
    // and Sconto2 to Sconto4 are null.
    valori << colonna(prezzi, "ValoreUnitario") << colonna(prezzi, "Sconto")
           << colonna(k.scontiAggiuntivi, "Sconto2") << colonna(k.scontiAggiuntivi, "Sconto3")
           << colonna(k.scontiAggiuntivi, "Sconto4") << colonna(prezzi, completo ? "PrezzoCompleto" : "ValoreTotale")
           << colonna(prezzi, "AliquotaIva") << colonna(prezzi, "Iva_ID");
    QString colonne = u"NomeComputer, Articolo_Id, TipologiaOperazione, TipoRiga, DocumentoDataRegistrazione, "
                      "DocumentoNumeroRegistrazione, DocumentoData, DocumentoNumero, DocumentoSerie, Um, ValoreUnitario, "
                      "Sconto, Sconto2, Sconto3, Sconto4, ValoreTotale, AliquotaIva, Iva_id"_s;
    // Both branches start from the distinct ids of the list: an item standing on two list rows
    // would otherwise have each document row copied twice. The row ids travel as one JSON
    // parameter, so the statement has the same number of placeholders however long the list is.
    QString da;
    if (materiali) {
        colonne += u", Materiale_Id, MaterialeUM"_s;
        // Added at the end of both lists, so the first eighteen pairs stay aligned. MaterialeUM
        // receives the quantity from the bill of materials, while Um remains that of the document
        // row. An article made of two listed materials gives two history rows for one document
        // row.
        valori << u"l.Materiale_ID"_s << u"b.Quantita"_s;
        // One history row per document row and bill-of-materials row of the listed material.
        da = u"(select distinct Materiale_ID from TempoEtichette where NomeComputer = ? and Id in"
             " (select value from json_each(?)) and Materiale_ID > 0) l"
             " join PrezziarMateriali b on b.Materiale_id = l.Materiale_ID"
             " join %1 r on r.Articolo_ID = b.Prezziar_id"_s.arg(QLatin1String(k.righe));
    } else {
        // Rows with a null Materiale_ID count as article rows, just like those with 0.
        da = u"(select distinct Articolo_ID from TempoEtichette where NomeComputer = ? and Id in"
             " (select value from json_each(?)) and ifnull(Materiale_ID, 0) = 0 and Articolo_ID > 0) l"
             " join %1 r on r.Articolo_ID = l.Articolo_ID"_s.arg(QLatin1String(k.righe));
    }
    // An inner join: a row whose header is not found is left out of the history.
    if (k.testata) da += u" join %1 t on %2"_s.arg(QLatin1String(k.testata), QLatin1String(k.legame));
    // A null date fails both comparisons, so for instance an Assistenza without
    // DataConsegnaNegozio does not appear in any period.
    QString dove = u"%1 >= ? and %1 <= ?"_s.arg(QLatin1String(k.data));
    if (k.condizione) dove += u" and "_s + QLatin1String(k.condizione);
    // The five pieces are put in by a single arg call, which replaces the markers in one pass and
    // does not look for new ones inside the inserted SQL.
    return u"insert into %1 (%2) select %3 from %4 where %5"_s.arg(
        materiali ? u"tempStoriaMateriali"_s : u"tempStoriaArticoli"_s, colonne, valori.join(u", "_s), da, dove);
}

// The query selects a constant, so a valid result means that a row exists, whatever its columns
// hold. The column name goes into the SQL text and must be a literal of the caller. The id has to
// be above 0: article rows hold 0 in Materiale_ID and material rows 0 in Articolo_ID, so 0 would
// match rows of the other sort.
bool giaElencato(bv::Connection& c, const QString& computer, const char* colonna, const QVariant& id)
{
    return c.scalar(u"select 1 from TempoEtichette where NomeComputer = ? and %1 = ? limit 1"_s.arg(QLatin1String(colonna)),
                    {computer, id}).isValid();
}

}  // namespace

int CalcolaStoria(bv::Connection& c, Storia storia, const QString& computer, const QList<qint64>& elenco,
                  const QDate& da, const QDate& a)
{
    const QString righeElenco = ChiaviJson(elenco);
    // The end bound is the last second of the day a; a bare date would lose the documents of that
    // day that carry a time.
    const QVariantList periodo{bv::dateText(da), bv::dateTimeText(QDateTime(a, QTime(23, 59, 59)))};
    bv::Connection::Transaction tx(c);
    // The old rows go in the same transaction as the new ones are written. The table must be the
    // one sqlTipo inserts into for the same storia, or rows of earlier runs would pile up.
    c.exec(storia == Storia::Materiali ? u"delete from tempStoriaMateriali where NomeComputer = ?"_s
                                       : u"delete from tempStoriaArticoli where NomeComputer = ?"_s,
           {computer});
    int righe = 0;
    for (const TipoStoria& k : kTipi) {
        // Only the caption differs between the two histories; TipoRiga stays 8 in both.
        const QString operazione = storia == Storia::Materiali && k.tipo == kTipoDdtClienti
                                       ? u"Ddt"_s
                                       : QString::fromLatin1(k.operazione);
        // Seven values for seven placeholders, in the order they stand in the text: select list,
        // from, where. The computer comes twice, once to mark the rows written and once to pick
        // the list rows read.
        righe += c.exec(sqlTipo(k, storia), {computer, operazione, k.tipo, computer, righeElenco, periodo[0], periodo[1]});
    }
    tx.commit();
    return righe;
}

EsitoElenco AggiungiArticoloElenco(bv::Connection& c, const QString& computer, const QVariant& articoloId)
{
    bv::Connection::Transaction tx(c);
    // The check and the insert share the transaction. Leaving here abandons it with nothing
    // written.
    if (giaElencato(c, computer, "Articolo_ID", articoloId)) return EsitoElenco::GiaPresente;
    // The 0 in Materiale_ID is what makes this an article row for sqlTipo and SvuotaElenco. The
    // texts and the price are copied, so a later change in prezziar does not alter the listed row.
    c.exec(u"insert into TempoEtichette (NomeComputer, Articolo_ID, Materiale_ID, Barre, Codice, Descrizione, Prezzo, Um)"
           " select ?, Id, 0, Barre, Codice, Descrizione, PrezzoCompleto, 1 from prezziar where Id = ?"_s,
           {computer, articoloId});
    tx.commit();
    return EsitoElenco::Aggiunto;
}

EsitoElenco AggiungiMaterialeElenco(bv::Connection& c, const QString& computer, const QVariant& materialeId)
{
    bv::Connection::Transaction tx(c);
    if (giaElencato(c, computer, "Materiale_ID", materialeId)) return EsitoElenco::GiaPresente;
    // A material no article in use is made of has nothing to show.
    if (!c.scalar(u"select 1 from PrezziarMateriali b join prezziar p on b.Prezziar_id = p.Id"
                  " where p.Annullato = 0 and b.Materiale_id = ? limit 1"_s,
                  {materialeId})
             .isValid())
        return EsitoElenco::MaterialeNonUsato;
    // The mirror of an article row: 0 in Articolo_ID and the id in Materiale_ID. Barre is not set,
    // and the price is the material's ValoreUnitario.
    c.exec(u"insert into TempoEtichette (NomeComputer, Articolo_ID, Materiale_ID, Codice, Descrizione, Prezzo, Um)"
           " select ?, 0, Id, Codice, Descrizione, ValoreUnitario, 1 from Materiali where Id = ?"_s,
           {computer, materialeId});
    tx.commit();
    return EsitoElenco::Aggiunto;
}

void SvuotaElenco(bv::Connection& c, Storia storia, const QString& computer)
{
    // The two conditions split the table the way sqlTipo reads it: above 0 for materials, 0 or
    // null for articles. Emptying the article list also removes the computer's article rows that
    // were added for labels, since they are the same rows.
    c.exec(storia == Storia::Materiali
               ? u"delete from TempoEtichette where NomeComputer = ? and Materiale_ID > 0"_s
               : u"delete from TempoEtichette where NomeComputer = ? and ifnull(Materiale_ID, 0) = 0"_s,
           {computer});
}
