#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace bv {
class Connection;
class Dataset;
}
struct TipoDocumento;

// The warnings of a purchase document's header: how many other documents already hold what the
// user has typed. They only warn; the values stay.

// Other purchase invoices of the supplier with this supplier number and date.
int DuplicatiFatturaFornitore(bv::Connection& c, qint64 documentoId, const QString& numero, const QDate& data,
                              int fornitoreId);
// Other purchase documents (invoices and credit notes, of any supplier) with this number and date.
int DuplicatiNumeroData(bv::Connection& c, qint64 documentoId, const QString& numero, const QDate& data);
// Other documents of the kind's sequence with this registration number, registered in the year of
// `registrazione` (none when it has no date). An invoice is checked against every purchase document;
// a credit note against credit notes only, unless NumerazioneUnicaNoteCredito joins the sequences.
int DuplicatiProgressivo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 progressivo,
                         const QDate& registrazione);

// The invoice row editor's check on leaving: a row whose quantity was changed without going
// through the save (an empty one reads 0) is stored, and its article's stock moves by the change
// from the stored quantity, by the rule of every row edit (article rows only, materials following),
// in one transaction. A row with nothing pending, or no longer in the archive, is left as it is.
// Refused: the archive refused the row, the error was shown and the values are kept.
enum class EsitoControllo : quint8 { Nulla, Registrata, Rifiutata };
EsitoControllo ControlloGiacenzaRiga(bv::Dataset& righe, const TipoDocumento& tipo);
