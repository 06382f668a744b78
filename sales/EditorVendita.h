#pragma once
#include <QStyledItemDelegate>
#include <QVariant>

#include "documents/Scadenze.h"

struct TipoDocumento;
namespace bv { class Dataset; }

// Steps the sales editors (invoice and credit note) share over their own header query.

// Paid instalments (with a payment date) on an aqua background, in black.
class ScadenzePagateDelegate : public QStyledItemDelegate {
public:
    ScadenzePagateDelegate(bv::Dataset* scadenze, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bv::Dataset* m_scadenze;
};

// Posts pending edits of the header, so routines read it as the user sees it.
bool salvaTestataDocumento(bv::Dataset* testata);
// The key of the header shown; 0 when there is none.
qint64 idDocumento(bv::Dataset* testata);
// Rebuilds the instalments of the header shown from its payment terms (the header posted first),
// then re-reads the header and `scadenze`. Says so when the terms have too many instalments.
EsitoScadenze rigeneraScadenzeDocumento(bv::Dataset* testata, bv::Dataset* scadenze, const TipoDocumento& tipo);
void avvisaTroppeRate();
// The refusal of the shown header's number when another document of its year and sequence has it;
// empty when the number is free.
QString numeroGiaUsato(bv::Dataset* testata, const TipoDocumento& tipo);
// Warns, when `precedente` names a document, that this one is numbered after a later-dated one.
void avvisaDocumentoPrecedente(const QVariant& precedente);
// Print of the document shown: the header posted without checks, then the print request of the
// kind.
void stampaDocumento(bv::Dataset* testata, const TipoDocumento& tipo);
