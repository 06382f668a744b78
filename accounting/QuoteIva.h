#pragma once
#include "accounting/Corrispettivi.h"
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
    // A sales invoice's share of the sales the takings of another settlement period certified and taxed
    // (accounting/Corrispettivi.h), at the figures the takings declared: registered, never settled or
    // counted again.
    bool giaTassata = false;
};

// The documents of the kind whose date falls within `limiti` (and `condizione` over `fattura`, when
// given), each at its own figures, in the order of their keys and of their rows. An invoice that
// takes in sales of the takings of another settlement period (`periodo`: the firm's, or the
// settlement's own) has its figures split: what its other rows make, with what its own figures
// state of those sales beyond what their takings declared (rate by rate, never below nothing),
// and, apart, what the takings declared as already taxed. When its rows of them bill at their
// sales' rates no more than the takings declared, the rest of its own figures is already taxed,
// whole. A few statements whatever the number of documents.
// Where the caller adds the figures by rate record alone (`Ripartizione::PerCodiceIva`), a
// document whose rates are each booked on one rate record has one share per rate, its account
// left 0: the same sums, without sharing each rate among the accounts.
enum class Ripartizione : quint8 { PerContoECodiceIva, PerCodiceIva };
std::vector<QuotaDocumento> QuoteIvaPeriodo(bv::Connection& c, DocumentiIva documenti, const QVariantList& limiti,
                                            PeriodoIva periodo, const QString& condizione = {},
                                            Ripartizione ripartizione = Ripartizione::PerContoECodiceIva);
