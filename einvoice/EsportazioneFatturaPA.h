#pragma once
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

struct TipoDocumento;
class QSqlRecord;
namespace bv { class Connection; }

// What the form showing the document does around the export, given by the form; a step left empty
// is skipped (the archive alone then).
struct PassiEditorFatturaPA {
    // The progressive of transmission as the form shows it, unsaved edits included; nothing: the
    // archive's.
    std::function<std::optional<QString>()> progressivo;
    // Brings the progressive's field forward when it is missing.
    std::function<void()> mostraProgressivo;
    // Saves the form's pending edits before the file is written; false when the save failed.
    std::function<bool()> salva;
    // Shows the mark of export the archive now holds.
    std::function<void()> esportato;
};

// "Esporta xml" of the invoice and credit-note editors: the checks and questions, the file chosen
// by the user, then file and mark as ScriviEMarcaFatturaPA makes them. True when the file was written.
bool esportaFatturaPA(const TipoDocumento& tipo, const QVariant& id, const PassiEditorFatturaPA& editor = {});

// The name "Esporta xml" gives the stored document's file ("IT01234567890_00012.xml"); empty when
// its progressive makes none.
QString NomeFileFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id);

// The differences between the stored totals and the rows, one line each; empty when they agree.
QString VerificaCoerenzaFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id);

// Why "Esporta xml" would refuse the stored document (its data, its customer's addressing, the
// exchange system's checks, the schema); empty when it would write it.
QString RifiutoFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id);

// Writes the document's file at `percorso`: temporary file, validation, rename. Empty when done,
// otherwise the message that refused it (nothing is left under `percorso` then).
QString ScriviFileFatturaPA(const QByteArray& xml, const QString& percorso);

// The export's file and mark as one (FileFatturaPA): `xml`, written from the document for `percorso`,
// is validated under a temporary name; the mark's transaction settles what earlier exports into the
// folder left, reads the document again and refuses it when the file would no longer state it
// (another workstation changed it meanwhile), and the file takes its name before the mark is
// committed. Empty when done, otherwise the message: nothing marked, the previous file in place.
// `passo` hears each step by name ("inizio", "temporaneo", "marcato", "rinominato", "registrato").
QString ScriviEMarcaFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const QByteArray& xml,
                              const QString& percorso, const std::function<void(const char*)>& passo = {});

// At the program's start: what exports into the options' folder cut short left is settled
// (RiprendiEsportazioniInterrotte); other folders are at their next export. Runs on the open archive;
// empty when done, otherwise what could not be settled: a failure, or a previous version's export
// whose file took its place without its mark, named with the file and the mark, until the document
// is exported again.
QString RiprendiEsportazioniAllAvvio(bv::Connection& c);

// Keeps with exported document `id` its customer as the file names it: `nome` and the address and
// codes of the card `cliente` it was written from, with the document's customer. Its prints are headed
// so while the document keeps that customer, and its list shows that name, whatever the card says
// later. In the export's transaction.
void ConservaClienteInviato(bv::Connection& c, qint64 id, const QString& nome, const QSqlRecord& cliente);
