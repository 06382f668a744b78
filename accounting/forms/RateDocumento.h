#pragma once
#include <QtGlobal>

namespace bv { class Dataset; }
struct TipoDocumento;

// The small buttons beside a document editor's instalment grid, over TableFatturaScadenze on the
// document's instalments. Adding or removing one by hand leaves the other instalments and the
// totals as they are. On a document whose electronic invoice was exported, each asks first
// (documents/FileEsportato).

// A new instalment after the others (due today, amount 0, the header's payment mode, bank and
// party), stored at once and opened in the due-date detail with "Annulla".
void AggiungiRataDocumento(const TipoDocumento& tipo, bv::Dataset& testata);
// The current instalment in the due-date detail; nothing when there is none.
void ModificaRataDocumento(const TipoDocumento& tipo);
// The current instalment deleted after the question, with its payment entry under the option.
void EliminaRataDocumento(const TipoDocumento& tipo, bv::Dataset& testata);
// Before the document's form closes: a document left owing nothing loses its unpaid instalments of
// 0,00 (TogliRateSenzaImporto); when its instalments (edited by hand) no longer add up to what it
// owes, asks with both figures whether to go back and mend them. False when the user goes back; the
// form may always be left by answering no.
bool LasciaRateDocumento(const TipoDocumento& tipo, qint64 documentoId);
