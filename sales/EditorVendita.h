#pragma once
#include "platform/DBGrid.h"

#include <QVariant>

#include "documents/Scadenze.h"

struct TipoDocumento;
namespace bv { class Dataset; }

// Steps the sales editors (invoice and credit note) share over their own header query.

// Paid instalments (with a payment date) on an aqua background, in black.
class ScadenzePagateDelegate : public bv::RowColourDelegate {
public:
    ScadenzePagateDelegate(bv::Dataset* scadenze, QObject* parent);
};

// Posts pending edits of the header, so routines read it as the user sees it.
bool salvaTestataDocumento(bv::Dataset* testata);
// The key of the header shown; 0 when there is none.
qint64 idDocumento(bv::Dataset* testata);
// Rebuilds the instalments of the header shown from its payment terms (the header posted first),
// then re-reads the header and `scadenze`. Says so when the terms have too many instalments.
EsitoScadenze rigeneraScadenzeDocumento(bv::Dataset* testata, bv::Dataset* scadenze, const TipoDocumento& tipo);
void avvisaTroppeRate();
// Warns, when `precedente` names a document, that this one is numbered after a later-dated one.
void avvisaDocumentoPrecedente(const QVariant& precedente);
// Print of the document shown: the header posted without checks, then the print request of the
// kind.
void stampaDocumento(bv::Dataset* testata, const TipoDocumento& tipo);
