#pragma once
#include <QString>
#include <QVariant>

namespace bv { class Connection; }

// What the file exported for an invoice or credit note states, column by column (the writer's
// reading, einvoice/FatturaPAEmessa): its header's (the bank through the instalments that name none of
// their own), its transport's, a row's (its number giving the rows' order), an instalment's beside its
// bank, an attachment's. The question before a change (FileEsportato) and the archive's door judge a
// change by these lists alone. Left out: the totals, which the rows and terms give, the export's own
// mark and progressive, and what the file reads from a card (the customer's, the carrier's, the
// bank's, the firm's), which the document names by key.
namespace colonneFile {
inline constexpr const char* testata[] = {"SerieFatturazione", "Num", "Data", "Cliente_ID", "ModPagamento_Id",
                                          "ScissionePagamenti", "RitAccontoAziende", "ImportoMarcaBollo", "Banca_ID",
                                          "NCFattNumRif", "NCFattDataRif", "NCFatSerieRif", "Causale",
                                          "DatiGenerali_Divisa", "DatiTrasmissione_FormatoTrasmissione"};
// Stated only while "Includi in xml" names a carrier with a VAT number (TrasportoNelFile), before or
// after the change.
inline constexpr const char* trasporto[] = {"DatiAnagraficiVettore", "Personale_ID", "Colli",
                                            "Aspetto_ID", "Porto_ID", "DataTrasporto"};
inline constexpr const char* riga[] = {"NumeroRiga", "Codice", "Descrizione", "Um", "DataInizioPeriodo", "DataFinePeriodo",
                                       "ValoreUnitario", "Sconto", "AliquotaIva", "Iva_ID", "RiferimentoAmministrazione"};
inline constexpr const char* rata[] = {"DataScadenza", "Importo", "ModPagamento_Id"};
inline constexpr const char* allegato[] = {"NomeAttachment", "DescrizioneAttachment", "FormatoAttachment",
                                           "AlgoritmoCompressione", "PercorsoCompleto"};
}  // namespace colonneFile

// The file lists an instalment only with an amount: one of 0,00 is no payment, so neither the
// question nor the door counts it.
bool RataNelFile(const QVariant& importo);

// A value as the file reads it: null and an empty text are empty, a number is its value however it
// was written.
QString ValoreNelFile(const QVariant& v);
// Two values of a column as the file reads them: null, an empty text and 0 are one, and a number is
// its value however it was written.
bool StessoValoreNelFile(const QVariant& a, const QVariant& b);

// A header with "Includi in xml" `incluso` and carrier `vettore` states its transport in the file:
// the carrier is found and has a VAT number, as the writer asks.
bool TrasportoNelFile(bv::Connection& c, const QVariant& incluso, const QVariant& vettore);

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
