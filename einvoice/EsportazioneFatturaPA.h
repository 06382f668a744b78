#pragma once
#include <QString>
#include <QVariant>

class DetailForm;
struct TipoDocumento;
namespace bv { class Connection; }

// "Esporta xml" of the invoice and credit-note editors: the checks and questions, the file chosen
// by the user, written under a temporary name, validated against the FatturaPA schema and only
// then put in place; the document is marked exported after that. `editor` is the form showing
// the document (its unsaved edits are saved first); nullptr works on the archive alone.
// True when the file was written.
bool esportaFatturaPA(DetailForm* editor, const TipoDocumento& tipo, const QVariant& id);

// The differences between the stored totals and the rows, one line each; empty when they agree.
QString VerificaCoerenzaFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id);

// Why "Esporta xml" would refuse the stored document (its data, its customer's addressing, the
// exchange system's checks, the schema); empty when it would write it.
QString RifiutoFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id);

// Writes the document's file at `percorso`: temporary file, validation, rename. Empty when done,
// otherwise the message that refused it (nothing is left under `percorso` then).
QString ScriviFileFatturaPA(const QByteArray& xml, const QString& percorso);
