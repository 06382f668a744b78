#pragma once
#include "Scadenze.h"
#include "TipiDocumento.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace bv { class Connection; }

// The condition (" and …", its values appended to `p`) that keeps a sales document's numbering
// sequence: its series when the firm bills by series and one is given, its kind unless notes share
// the invoices' numbers (NumerazioneUnicaNoteCredito).
QString CondizioneSequenza(bv::Connection& c, const TipoDocumento& tipo, const QString& serie, QVariantList& p);

// Next number of a document of the kind: the highest current (not history), numbered document of
// the same sequence + 1; 1 when there is none. The sequence is the series when the firm bills by
// series and one is given; notes and invoices share it when NumerazioneUnicaNoteCredito is on. A
// number of this year's sequence that an exported document carried before it was deleted counts too.
int ProssimoNumeroDocumento(bv::Connection& c, const TipoDocumento& tipo, const QString& serie);

// The refusal of a sales document's number already taken, in the same year and sequence, by another
// numbered document (naming it and its date); empty when the number is free or the document is not
// numbered. Every value is the one being edited, "Non Numerare" too: the stored row may be older.
QString NumeroDocumentoGiaUsato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, int numero,
                                const QDate& data, const QString& serie, bool nonNumerare);

// Next registration number of a purchase document (ProgressivoCarico): the highest among current
// purchase documents of its kind (of both kinds under NumerazioneUnicaNoteCredito) + 1, else 1.
int ProssimoProgressivoCarico(bv::Connection& c, const TipoDocumento& tipo);

// Next transmission progressive, shared by every sales document: the options counter + 1 (and the
// counter advanced) when NumeroTrasmissione_da_Opzioni is on, else the highest progressive + 1;
// never one an exported document carried before it was deleted.
int ProssimoProgressivoTrasmissione(bv::Connection& c);

struct NuovoDocumento {
    QString serie;
    bool storico = false;  // a history view is open: number and progressive stay 1
    QDate data = QDate::currentDate();
};

// Creates a new header of the kind with its number, progressive and defaults (the record defaults
// of the header table last), in one immediate transaction: two workstations adding at once never
// take the same number. Given `scadenze`, the instalments of its default terms (and their cash-book
// entries) are built in that same transaction and the outcome stored there: one commit for the
// whole new document. Returns its key. Throws bv::DbError, leaving nothing written.
qint64 CreaDocumento(bv::Connection& c, const TipoDocumento& tipo, const NuovoDocumento& nuovo,
                     EsitoScadenze* scadenze = nullptr);
