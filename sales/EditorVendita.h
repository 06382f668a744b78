#pragma once
#include "platform/controls/DBGrid.h"

#include <QList>
#include <QVariant>

#include <optional>

#include "core/forms/DetailForm.h"
#include "documents/Scadenze.h"

struct TipoDocumento;
class MasterForm;
namespace bv { class Dataset; }

// Steps the sales editors (invoice and credit note) share over their own header query.

// Paid instalments (with a payment date) on an aqua background, in black.
class ScadenzePagateDelegate : public bv::RowColourDelegate {
public:
    ScadenzePagateDelegate(bv::Dataset* scadenze, QObject* parent);
};

// Shows or hides the contents of every page but the header.
void mostraPagineDocumento(MasterForm& editor, bool visibili);
// Posts pending edits of the header of a document of the kind, so routines read it as the user
// sees it: through the engine's SalvaTestata, a number another document has is refused (and said)
// in the same transaction as the save, whatever path saves the header. A change of what the file of an
// exported document states is stored only when the user goes on: on "No" the header shows what is
// stored of it again, and the schedule waiting for those terms is dropped. False, once the user has
// been told, when the header was not stored; it keeps what else was typed.
bool salvaTestataDocumento(bv::Dataset* testata, const TipoDocumento& tipo);
// The same with the framework's outcome: put back when the user's "No" left nothing typed to save.
DetailForm::Esito salvaTestataConEsito(bv::Dataset* testata, const TipoDocumento& tipo);
// The key of the header shown; 0 when there is none.
qint64 idDocumento(bv::Dataset* testata);
// A list's "Elimina": asks (unless told not to; a document marked exported is always said so, naming its
// file), deletes the current document through the engine, keeps the list on the document before it and
// requeries the open lists `dopo`. False when nothing was deleted.
bool eliminaDocumentoDaElenco(const TipoDocumento& tipo, bv::Dataset* testata, const QString& domanda,
                              bool senzaConferma, const QList<bv::Dataset*>& dopo);
// Rebuilds the instalments of the header shown from its payment terms (the header posted first),
// then re-reads the header and `scadenze`. Says so when the terms have too many instalments, and
// when payments recorded were kept. When
// the header cannot be saved, the rebuild is done by the next save of those terms that succeeds,
// whatever path saves the header (salvaTestataDocumento); nothing is returned then, and `salvataggio`
// says whether the header was refused or put back by the user's "No".
std::optional<EsitoScadenze> rigeneraScadenzeDocumento(bv::Dataset* testata, bv::Dataset* scadenze, const TipoDocumento& tipo,
                                                       DetailForm::Esito* salvataggio = nullptr);
void avvisaTroppeRate();
// Once a schedule was built for new terms (or the terms emptied) over payments already recorded:
// tells that they were kept, and what is still owed.
void avvisaRatePagateConservate(const TipoDocumento& tipo, qint64 documentoId);
// After a totals run that moved the shown header's total from `prima` (the header re-read): says
// when the document's paid instalments now hold more than it owes.
void avvisaIncassiEccedenti(bv::Dataset* testata, const TipoDocumento& tipo, double prima);
// A current document about to open that was stored with payment terms and no instalment gets the
// schedule of its terms (CompletaScadenze); the header and the instalments shown are re-read.
void completaScadenzeAllApertura(bv::Dataset* testata, const TipoDocumento& tipo);
// The refusal of the shown header's number when another document of its year and sequence has it;
// empty when the number is free.
QString numeroGiaUsato(bv::Dataset* testata, const TipoDocumento& tipo);
// Warns, when `precedente` names a document, that this one is numbered after a later-dated one.
void avvisaDocumentoPrecedente(const QVariant& precedente);
// Print of the document shown: the header posted (its number checked), then the print request of
// the kind.
void stampaDocumento(bv::Dataset* testata, const TipoDocumento& tipo);
