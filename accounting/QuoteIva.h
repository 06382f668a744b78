#pragma once
#include "documents/RiepilogoIva.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace bv { class Connection; }

// The four kinds of document the VAT books hold.
enum class DocumentiIva : quint8 { FattureAcquisto, NoteAcquisto, FattureVendita, NoteVendita };

// One document's tax figures where its rows are booked (account and rate record), as its own VAT
// summary states them.
struct QuotaDocumento {
    qint64 documento = 0;
    QString data;  // the document's date that selects the period (registration date for purchases)
    QuotaIva quota;
};

// The documents of the kind whose date falls within `limiti` (and `condizione` over `fattura`, when
// given), each at its own figures, in the order of their keys and of their rows. Three statements
// whatever the number of documents.
std::vector<QuotaDocumento> QuoteIvaPeriodo(bv::Connection& c, DocumentiIva documenti, const QVariantList& limiti,
                                            const QString& condizione = {});
