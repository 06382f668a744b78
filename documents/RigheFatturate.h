#pragma once
#include "platform/DbError.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace bv { class Connection; }

// The rows of a counter sale an invoice billed: a till receipt's row its invoice row names (of a
// receipt an earlier version's invoice names whole, its rows naming none, the rows such a row
// billed as the takings match it), a counter unloading's row. Such a row is the invoice's as well
// as the sale's: deleting it, or changing its quantity, price, discount or rate, would give its
// goods back to stock and change the takings of a period already filed while the invoice still
// bills it, so it is refused, as the sale itself is. The indexes the guard's statements name are
// made again at its installation where another program dropped them.

enum class AzioneRiga { Elimina, Modifica };

// The refusal of a delete or change an invoice's billing forbids (a document it holds, a row it
// billed); the message names the invoice.
class DocumentoFatturato : public bv::DbError {
public:
    using bv::DbError::DbError;
};

// "n° 12 del 03/11/2024" ("n° A/12 …" for a series) from an invoice's number, date and series.
QString TestoFattura(const QVariant& numero, const QVariant& data, const QVariant& serie);

// Whether invoice row `fatturata`, written before rows were named (it names a receipt alone),
// billed the receipt's row `riga`, as the takings match it.
using RigaScontrinoPresa = std::function<bool(bv::Connection& c, qint64 fatturata, qint64 riga)>;

// Sets the guard below on every connection the program opens from now on, `presa` telling the rows
// an earlier version's invoice row billed (without it such a row holds every row of its receipt).
// Called at each program's start-up, before the archive is opened; a second call only sets `presa`.
void RegistraGuardiaRigheFatturate(RigaScontrinoPresa presa = {});

// The invoice that billed row `riga` of the rows table `tabella` ("RegCassaRighe", "Movimenti"),
// the earliest when several did; empty when none did or the table holds no sales.
QString FatturaDellaRigaVenduta(bv::Connection& c, const char* tabella, qint64 riga);

// The refusal, naming the invoice.
QString RigaVendutaFatturata(const char* tabella, AzioneRiga azione, const QString& fattura);

// The refusal of storing row `riga` with the values `valore` gives for its columns, when an invoice
// billed it and they change what it charges (as the guard below tells a change); empty when they
// may be stored.
QString RifiutoModificaRigaVenduta(bv::Connection& c, const char* tabella, qint64 riga,
                                   const std::function<QVariant(const QString& colonna)>& valore);

// The archive's guard of those rows: TEMP triggers refuse, inside the writing statement, the delete
// of a billed row and a change of what it charges, whoever writes (an engine's routine, a form's
// post, a plain statement), and its transaction with it: no stock moves, nothing is written. Rows
// no invoice billed are left alone. Set on every connection to an archive of the current version
// (RegistraGuardiaRigheFatturate).
void InstallaGuardiaRigheFatturate(bv::Connection& c);
