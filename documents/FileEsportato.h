#pragma once
#include "TipiDocumento.h"

#include <QtGlobal>

namespace bv {
class Connection;
class Dataset;
}  // namespace bv

// An invoice or credit note whose electronic invoice was exported ("Esp. Xml") has stated in that
// file its customer, terms and rows; once sent it is corrected by another document, never by
// editing it. A change of what the file states is stored only after the user has been told.

// The document of the kind is marked exported in the archive.
bool DocumentoEsportato(bv::Connection& c, const TipoDocumento& tipo, qint64 id);
// The header being edited in `testata` changes what the file exported of its document states (its
// number, date, customer, terms, split payment, withholding or stamp): false when the document is
// not marked exported.
bool TestataCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata);
// The same for the row being edited in `righe` (code, description, quantity, price, discount, rate).
bool RigaCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& righe);
// Says that the file exported will no longer match the document and how a sent one is corrected;
// true when the user goes on and the change is to be stored.
bool ConfermaModificaFileEsportato(const TipoDocumento& tipo);
// Says, before the document is deleted, that its file `nomeFile` (when known) was exported, how a sent
// one is corrected, and that its number and progressive stay taken; true when the user goes on.
bool ConfermaEliminazioneFileEsportato(const TipoDocumento& tipo, const QString& nomeFile);
