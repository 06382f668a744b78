#pragma once
#include "ConsensoFileEsportato.h"
#include "Numerazione.h"
#include "RigheFatturate.h"
#include "TipiDocumento.h"
#include "platform/DbError.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace bv {
class Connection;
class Dataset;
}  // namespace bv

// Transport documents, vouchers, contracts, customer orders and quotes: the kinds with a header
// table of their own (TipoDocumento::testataPropria).

// Next number of the kind: the highest current (not history) number + 1, per series when the kind
// numbers by series, the firm bills by series and one is given; 1 when there is none.
int ProssimoNumeroDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, const QString& serie);

struct NuovoDocumentoVendita : NuovoDocumento {
    int numero = 0;  // given by the caller (a history period's last + 1); 0: the next of the year
    QTime ora = QTime::currentTime();
};

// The dispatch time of a new transport document, "hh:mm" (09:05).
QString TestoOra(const QTime& ora);

// Creates a new header with its number, date, the kind's values from the options and the record
// defaults, in one immediate transaction: two workstations adding at once never take the same
// number. Returns its key. Throws bv::DbError, leaving nothing written.
qint64 CreaDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, const NuovoDocumentoVendita& nuovo);

// The invoice that holds the document ("n° 12 del 05/03/2024"); empty when none does.
QString FatturaDelDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// Throws DocumentoFatturato (RigheFatturate.h) when an invoice holds the document: deleting it would give back stock
// the invoice still accounts for.
void RifiutaSeFatturato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// A transport document an invoice bills (a customer's, or a supplier's billed by a purchase invoice;
// a return to a supplier credited by its credit note) states, and has moved the stock by, the goods the
// invoice bills: a change of its rows would leave the two apart. Before an action adds, edits or
// deletes a row, the user is told, naming the invoice; true when the action may go on: no invoice
// bills the document, its rows move no stock, or the user agreed. A failing read is said, and gives false.
bool ConfermaModificaDocumentoFatturato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// The same before the row being edited in `righe` is stored (the row editor's primaDiSalvare): asked
// only when its quantity, price, discounts, rate or article differ from what is stored. The go-ahead
// (the document has no file to keep), or none: on "No" the row shows what is stored again.
Consenso ConsentiModificaRigaDocumentoFatturato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                                                bv::Dataset& righe);

// Deletes a document in one transaction: its article rows give their stock back (rows of
// quantity 0 give nothing), then the rows, then the header. A document an invoice holds is
// refused with DocumentoFatturato and nothing changes; any other error rolls everything back.
void EliminaDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

struct TotaliDdt {
    double TotImponibile = 0;
    double TotImposta = 0;
    double ImportoMarcaBollo = 0;
    double TotDDT = 0;
    double quantita = 0;
    QString Quantita;  // "3,5 PZ"
};
// The totals of a document from its rows (rows with a quantity; each row's VAT at its rate as
// stored, 4.5 included), the sums rounded once at the end, with the stamp duty of the options, and
// the total quantity; written into the header. Returns them.
TotaliDdt CalcolaTotaliDdt(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// The same for a voucher, which keeps no quantity text.
TotaliDdt CalcolaTotaliBuono(bv::Connection& c, qint64 documentoId);

// The number of an earlier document of the same year (and series, when the firm bills by series
// and one is given) dated after `data`: the warning of a document registered out of order; null
// when there is none. The whole table counts, history included.
QVariant DocumentoVenditaPrecedente(bv::Connection& c, const TipoDocumento& tipo, qint64 numero, const QDate& data,
                                    const QString& serie);
