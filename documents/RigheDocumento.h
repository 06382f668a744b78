#pragma once
#include "RigheFatturate.h"
#include "TipiDocumento.h"
#include "platform/DbError.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

namespace bv {
class Connection;
class Dataset;
}  // namespace bv

// Row entry of every document kind. Each add writes its row, moves the article's stock (and its
// bill of materials) and rewrites the document's totals in one transaction, and returns the new
// row's key. A typed code or barcode reaches SQL only as a bound value.

// The options row entry reads. The standard VAT rate ("Aliquota Iva standard") is null while the
// options have none: a row then starts without a rate, which its editor refuses to store, rather
// than at 0 %.
struct OpzioniRighe {
    bool incrementaNumeroRiga = false;
    QVariant aliquotaIva;
    QVariant ivaId;
    // The rate for a charge's arithmetic: 0 without a standard rate (the row stays without one).
    double aliquota() const { return aliquotaIva.toDouble(); }
    double speseTrasporto = 0;
    bool speseTrasportoPercentuale = false;
    int speseTrasportoPercentualeValore = 0;
    double speseIncasso = 0;
    static OpzioniRighe leggi(bv::Connection& c);
};

// The number a new row gets: the count of the document's rows + 1, or 1 when the option is off.
int NumeroNuovaRiga(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const OpzioniRighe& opzioni);

// Commission percent of the document's agent (a Fornitor row); 0 without agent or percentage.
double ProvvigioneAgente(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// A row add found its document no longer in the archive (deleted at another workstation while its
// form was open): nothing is written, no stock moves.
class DocumentoNonInArchivio : public bv::DbError {
public:
    DocumentoNonInArchivio();
};

// An article add found the article no longer in the archive (deleted at another workstation after
// it was chosen): nothing is written. Its message names the article by its key; a form that still
// shows the article's code and description names it by them (testo).
class ArticoloNonInArchivio : public bv::DbError {
public:
    explicit ArticoloNonInArchivio(int articoloId);
    static QString testo(const QString& articolo);
    int articolo;
};

// One article row of quantity 1, priced for the document's customer. `scaffale` copies the
// article's shelf where the kind's rows keep one (barcode and code adds); `barre` is the text
// scanned, which the row keeps where the kind's rows keep a barcode (empty: the article's own).
// A kind without a header passes document 0.
qint64 AggiungiRigaArticolo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, int articoloId,
                            bool scaffale = false, const QString& barre = {});
// The articles chosen in the picker, in the given order, with the totals once at the end, all in
// one transaction. Returns the last row's key; 0 when nothing was added.
qint64 AggiungiRigheArticoli(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                             const QList<int>& articoli);
// Purchase kinds: the articles with a quantity each (a reorder), in the given order, priced and
// totalled for their quantity, read in one query and written by prepared inserts, the document's
// totals once, all in one transaction. Returns the last row's key; 0 when nothing was added.
struct ArticoloQuantita {
    int articolo;
    double quantita;
};
qint64 AggiungiRigheQuantita(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                             const QList<ArticoloQuantita>& articoli);
// By barcode: the article ScegliArticoloPerBarre names, the user choosing among several that share
// the barcode before anything is written. `riga` 0: nothing written, because no article matches, or,
// with `rinuncia`, none was chosen (the reader says nothing more: the user declined).
struct RigaPerBarre {
    qint64 riga = 0;
    bool rinuncia = false;
    // The row's key, for a caller that reads a barcode no two articles share (a benchmark, a test's set-up).
    operator qint64() const { return riga; }
};
RigaPerBarre AggiungiRigaPerBarre(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QString& barre);
// The row of the article already read from the barcode (a caller that asks before its own
// transaction): 0 when the article no longer carries it or is withdrawn.
qint64 AggiungiRigaArticoloLetto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QString& barre,
                                 int articoloId);
// By code (CercaArticoloPerCodice): 0 when no article matches (nothing written).
qint64 AggiungiRigaPerCodice(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QString& codice);

// A rate is missing when it is empty, or 0 % without a VAT record (as new articles were once
// stored): a real 0 %, an exemption, names its record. `condizione` is the same test in SQL on
// the two columns named.
bool AliquotaMancante(const QVariant& aliquota, const QVariant& ivaId);
QString CondizioneAliquotaMancante(const QString& aliquota, const QString& ivaId);

// The rows of the document with a price and no VAT rate (AliquotaMancante; a row of text alone has neither; a kind
// without prices has none), each named as "riga 2 «Vite»", in row order; `riga` looks at that row
// only. A row read by barcode or code or imported from an article or a source without a rate
// stays so until the user chooses one: the forms ask for it and name these rows on leaving.
QStringList RigheSenzaAliquota(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 riga = 0);
// The question on leaving a document that holds such rows: Yes goes back to them.
QString DomandaRigheSenzaAliquota(const QStringList& righe);
// Of the `quante` rows an add just wrote, up to its last key `ultima` (a barcode or a code: 1; the
// picker: as many as the articles chosen), the keys of those without a VAT rate, in the order written:
// the form opens each one's editor on the rate. A kind without a header looks at the rows this
// computer writes of it.
QList<qint64> RigheAggiunteSenzaAliquota(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 ultima,
                                         qsizetype quante = 1);

// "Articolo non in archivio" (kind "A"), the transport charge ("T", fixed or a percentage of the
// document's taxable total) and the collection charge ("S"). No stock moves.
qint64 AggiungiRigaLibera(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
qint64 AggiungiSpeseTrasporto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
qint64 AggiungiSpeseIncasso(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// A charge row whose amount the options state with VAT included: the collection charge, and the
// transport charge unless the options make it a percentage of the taxable (a net amount). Its
// total stays whatever rate is chosen for it.
bool SpesaIvaInclusa(bv::Connection& c, const TipoDocumento& tipo, const QString& tipoRiga);

// "riga 2 «Articolo Generico»": a row named to the user.
QString TestoRigaTralasciata(const QVariant& numeroRiga, const QString& descrizione);

// The first invoice of the kind's links (TipoDocumento::testata.tabellaFatturato) whose column
// `colonna` holds `valore`: its text empty when none.
struct FatturaDelLegame {
    QString testo;      // "n° 12 del 05/03/2024"
    bool nota = false;  // a credit note (a return to a supplier)
};
FatturaDelLegame FatturaDeiLegami(bv::Connection& c, const TipoDocumento& tipo, const QString& colonna, qint64 valore);

// Throws DocumentoFatturato, naming the invoice, when row `riga` is billed by an invoice: a till
// receipt's or counter unloading's row (RigheFatturate.h), deleted or changed, or, deleted, a row of
// a kind whose rows an invoice bills one by one (a contract's deadlines): the invoice would bill what
// no longer exists, or the sale's stock and takings would no longer be what the invoice took.
void RifiutaRigaFatturata(bv::Connection& c, const TipoDocumento& tipo, qint64 riga,
                          AzioneRiga azione = AzioneRiga::Elimina);

// Deletes a row: an article row gives its quantity back to stock (a quantity of 0 moves nothing),
// a counter unloading it came from is freed, a contract deadline it billed is due again and its
// contract recomputed, the totals are rewritten; all in one transaction.
// False when the row does not exist. A row an invoice billed (a contract's deadline, a till
// receipt's or counter unloading's row) is refused with DocumentoFatturato, nothing written.
bool EliminaRigaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 riga);

// A row editor's save of the row `righe` holds, refused: a counter sale's row an invoice billed
// keeps what it charges (quantity, price, discount, rate, as the editor is about to store them).
// The refusal naming the invoice; empty when the save may go on.
QString RifiutoModificaRigaFatturata(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& righe);

// The quantity stored for a row, or `corrente` when the row or its quantity is missing.
double QuantitaMemorizzata(bv::Connection& c, const TipoDocumento& tipo, qint64 riga, double corrente);
// What decides a row's amount, as stored: quantity, price, discounts, rate.
QVariantList ImportiRigaMemorizzati(bv::Connection& c, const TipoDocumento& tipo, qint64 riga);
// What a row's amounts are, as stored: its taxable and its total with VAT (empty for a kind
// without prices or no row).
QVariantList TotaliRigaMemorizzati(bv::Connection& c, const TipoDocumento& tipo, qint64 riga);
// The same of the row `righe` is on, as it holds it now (empty on no row).
QVariantList ImportiRigaInModifica(const TipoDocumento& tipo, bv::Dataset& righe);
// Two such lists give the same figures (a null only equals a null).
bool ImportiUguali(const QVariantList& a, const QVariantList& b);
// After a row editor stored a row: moves the article's stock by the change from `precedente`
// (article rows only) and rewrites the totals (and those of the contract of a deadline the row
// bills), in one transaction; `importiCambiati` false (only a description or an account changed)
// leaves a received invoice at its file's figures.
// Where the kind's rows write back to their article, that follows too (AggiornaArticoloDaRiga).
void ConcludiModificaRiga(bv::Connection& c, const TipoDocumento& tipo, qint64 riga, double precedente,
                          bool importiCambiati = true);

// A purchase invoice row stored by its editor, article rows ("N", "D") of an article in use only:
// under AggiornaPrezzi_FatturaAcquisto and unless the row is free of charge (marked, or nothing left
// after its discounts) or a piece going back, the article takes the row's supplier price, VAT (its
// purchase rate then no longer follows the sale rate) and four discounts, and with a mark-up its sale
// price (and the final sale price where it names a VAT record); under
// AggiornaDataInserimento_DocumentiAcquisto it takes the invoice's registration date.
void AggiornaArticoloDaRiga(bv::Connection& c, const TipoDocumento& tipo, qint64 riga);

// The last price of an article to the document's customer on the other sales invoices:
// false when there is none.
struct UltimoPrezzo {
    QString data;  // dd/mm/yyyy
    double valoreUnitario = 0;
    double sconto = 0;
};
bool UltimoPrezzoCliente(bv::Connection& c, qint64 documentoId, int clienteId, int articoloId, UltimoPrezzo& esito);
