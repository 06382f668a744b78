#pragma once
#include <QString>
#include <QVariant>

namespace bv { class Connection; }

// What the file exported for an invoice or credit note states, column by column: its header's
// (the bank through the instalments that name none of their own), a row's, an instalment's beside
// its bank, an attachment's.
namespace colonneFile {
inline constexpr const char* testata[] = {"SerieFatturazione", "Num", "Data", "Cliente_ID", "ModPagamento_Id",
                                          "ScissionePagamenti", "RitAccontoAziende", "ImportoMarcaBollo", "Banca_ID",
                                          "NCFattNumRif", "NCFattDataRif", "NCFatSerieRif"};
inline constexpr const char* riga[] = {"Codice", "Descrizione", "Um", "ValoreUnitario", "Sconto", "AliquotaIva", "Iva_ID"};
inline constexpr const char* rata[] = {"DataScadenza", "Importo", "ModPagamento_Id"};
inline constexpr const char* allegato[] = {"NomeAttachment", "DescrizioneAttachment", "FormatoAttachment",
                                           "AlgoritmoCompressione", "PercorsoCompleto"};
}  // namespace colonneFile

// A value as the file reads it: null and an empty text are empty, a number is its value however it
// was written.
QString ValoreNelFile(const QVariant& v);
// Two values of a column as the file reads them: null, an empty text and 0 are one, and a number is
// its value however it was written.
bool StessoValoreNelFile(const QVariant& a, const QVariant& b);

// The refusal of a change of what the file states that the user has not agreed to.
QString ModificaFileNonConfermata(bool nota);

// The one door of a connection to what exported files state: TEMP triggers on the header, row,
// instalment and attachment tables refuse, inside the writing statement, a change of a column the
// file of an exported sales invoice or credit note states (a row, instalment or attachment added or
// deleted, the document deleted) unless the program holds the user's word for that document given
// while it was exported (ConsensoFileEsportato). Whatever writes, an engine's routine, a form's
// post or a plain statement, is refused alike, and its transaction with it. Set on every connection
// to an archive of the current version (an older one gets it once brought up to date).
void InstallaPortaFileEsportato(bv::Connection& c);
