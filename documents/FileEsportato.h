#pragma once
#include "ConsensoFileEsportato.h"
#include "TipiDocumento.h"

#include <QSqlRecord>
#include <QVariantMap>
#include <QtGlobal>

namespace bv {
class Connection;
class Dataset;
}  // namespace bv

// An invoice or credit note whose electronic invoice was exported ("Esp. Xml") has stated in that
// file its customer, terms, bank, reason, transport, credited invoice, rows and instalments
// (colonneFile, PortaFileEsportato.h); once sent it is corrected
// by another document, never by editing it. A change of what the file states is stored only after
// the user has been told, and asked once for each thing the user does.

// The document of the kind is marked exported in the archive.
bool DocumentoEsportato(bv::Connection& c, const TipoDocumento& tipo, qint64 id);
// The header being edited in `testata`, stored as its save stores it (SalvaTestata: a bank chosen
// anew passes to the instalments not yet paid), changes what the file exported of its document states
// (the header's columns and transport of colonneFile, the instalments' bank): false when the document
// is not marked exported. The question before the save judges it the same way.
bool TestataCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata);
// The same for the row being edited in `righe` (its columns of colonneFile: order, code, description,
// quantity, period, price, discount, rate, reference).
bool RigaCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& righe);

// What an action of the user is about to store on a document, before it writes anything: header
// columns with the values it gives them, what it does to the instalments, and whether it changes its
// rows or attachments.
struct ModificaDocumento {
    QVariantMap testata;
    enum class Rate {
        Invariate,       // left as they are
        BancaTestata,    // every one takes the bank `testata` gives (Banca_ID)
        TolteNonPagate,  // the unpaid ones go (the terms emptied)
        UnaInPiuOMeno,   // one is added or deleted
    } rate = Rate::Invariate;
    bool contenuto = false;  // a row or an attachment added, changed or deleted
};

// Before an action stores `modifica` on the document shown in `testata`: the word to go on, the
// document not being exported, the action leaving what its file states as it was, or the user going
// on once told. On "No" the header's columns the action had already set show what is stored again,
// and the action is to write nothing. A failing read is said, and gives none.
Consenso ConsentiModificaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata,
                                       const ModificaDocumento& modifica);
// The same before the instalment being edited in `rata` (a row of FatturaScadenze, from whatever list)
// is stored with another due date, amount, terms or bank; a payment recorded changes nothing the file
// states, nor does a bank put back to the one the file names (BancaNelFile). On "No" those columns show
// what is stored again, and the rest stays as typed.
Consenso ConsentiModificaRata(bv::Connection& c, bv::Dataset& rata);
// The same before instalment `rataId` is deleted, whatever list shows it.
Consenso ConsentiEliminazioneRata(bv::Connection& c, qint64 rataId);
// The same before an action that `cambia` what the file of document `id` states (a row or an
// attachment added, edited or deleted): asked only when the document is exported. On "No" the row
// being edited in `riga`, when given, is dropped and shows what is stored.
Consenso ConsentiModificaContenuto(bv::Connection& c, const TipoDocumento& tipo, qint64 id, bool cambia = true,
                                   bv::Dataset* riga = nullptr);
// The same before the header being edited in `testata` is stored as typed, judged as
// TestataCambiaFileEsportato judges it (a bank chosen anew moves to the unpaid instalments). On "No"
// the columns its file states show what is stored again, with the customer's name, which follows the
// customer; the edit ends when nothing else typed is left, so nothing is left to save.
Consenso ConsentiModificaTestata(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata);

// The same before an action deletes exported document `id` (its own question: the file `nomeFile`
// sent, its number and progressive kept); the go-ahead at once when it is not exported.
Consenso ConsentiEliminazioneDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const QString& nomeFile);
// The same, asked once, before an action that changes what the files of `documenti` state (a payment
// giving their instalments another mode or bank): a word for each exported one, none to ask for when
// none is; nothing on "No".
Consensi ConsentiModificaDocumenti(bv::Connection& c, const QList<qint64>& documenti);

// The exported documents whose file changes once `valori` (column → value) are written on the
// instalments `dove` selects (SQL over FatturaScadenze `s`, with `parametri`): their due date, amount,
// mode or bank as the file names it. One statement, whatever the number of instalments.
QList<qint64> RateCambianoFileEsportato(bv::Connection& c, const QString& dove, const QVariantList& parametri,
                                       const QVariantMap& valori);

// The writers' check, before they store `modifica` on document `id` of the kind: throws bv::DbError,
// with nothing written, when the document is exported, `modifica` changes what its file states and no
// consent for it is held.
void RichiediConsensoFileEsportato(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const ModificaDocumento& modifica);
// The same for an instalment stored as `prima` that is about to be (or, in the writer's transaction,
// has just been) changed or deleted: its due date, amount, terms or bank as it now stands in the archive
// against `prima`.
void RichiediConsensoRata(bv::Connection& c, const QSqlRecord& prima);

// Says that the file exported will no longer match the document and how a sent one is corrected;
// true when the user goes on and the change is to be stored.
bool ConfermaModificaFileEsportato(const TipoDocumento& tipo);
// Says, before the document is deleted, that its file `nomeFile` (when known) was exported, how a sent
// one is corrected, and that its number and progressive stay taken; true when the user goes on.
bool ConfermaEliminazioneFileEsportato(const TipoDocumento& tipo, const QString& nomeFile);
