#pragma once
#include "TipiDocumento.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace bv { class Connection; }

// A sales invoice or credit note a routine makes without its form (the deferred invoicing of
// transport documents) gets here what choosing its customer and its terms in the form would give
// it: the customer's payment terms, else the firm's standard ones (opzioni), and their instalments
// over what it owes. Nothing a routine makes owes money in no instalment unless its closing message
// names it.

// What a document owes in no instalment: what it owes, in cents, and the description of its payment
// terms (empty: it has none, or they no longer exist). Nothing when it owes nothing or has an
// instalment.
struct DovutoSenzaRate {
    qint64 centesimi = 0;
    QString termini;
};
std::optional<DovutoSenzaRate> DovutoSenzaScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// "la fattura n° 5/A del 31/03/2026 (Rossi S.r.l.)": the document as a message names it.
QString NomeDocumentoVendita(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// The terms of a document made without its form, once its rows are in, and their instalments (what
// was due at once dropped when it owes nothing), in one transaction. `senzaScadenze`: it owes money
// in no instalment (no terms anywhere, or terms the schedule cannot hold); `avvisi` says why, and what
// else was chosen for the user (terms of the customer deleted since), each to be named with the
// document in the routine's closing message.
struct TerminiDocumento {
    bool senzaScadenze = false;
    QStringList avvisi;
};
TerminiDocumento AssegnaTerminiDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
