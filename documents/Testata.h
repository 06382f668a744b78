#pragma once
#include "Scadenze.h"
#include "TipiDocumento.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace bv {
class Connection;
class Dataset;
}

// What choosing a customer writes into a sales header (column → value): its document name, key,
// split payment, its payment terms when it has some, the transmission format (FPA12 for a public
// administration, else FPR12) and, when the firm uses withholding tax, whether it bears it (the
// customer in Italy has a VAT number). Empty when the customer does not exist. A credit note takes the
// terms whenever the customer has any stored, 0 included (modalitaAncheZero).
QVariantMap DatiClienteDocumento(bv::Connection& c, int clienteId, bool ritenutaAcconto, bool modalitaAncheZero = false);

// The number of an earlier document of the same year and sequence dated after `data`, the warning
// of a document registered out of order; null when there is none.
QVariant DocumentoPrecedenteDataSuccessiva(bv::Connection& c, const TipoDocumento& tipo, int numero, const QDate& data,
                                            const QString& serie);

// The refusal of the number of the header shown in `testata` (a query of the kind's header table,
// read as on screen, "Non Numerare" too) when another document of its kind already has it in the
// same sequence and period: the sales sequence of invoices and notes, else the kind's own table,
// per series where the kind numbers by series, per year (receipts: per day). Empty when the number
// is free, or the kind keeps no number of its own (a purchase registration is only warned about).
QString NumeroTestataGiaUsato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata);

// Saves the header being edited: its number checked and the row posted in one immediate
// transaction, so two workstations saving one number at the same instant never both store it.
// Every path that saves a header (its form's save, a choice that saves it first, a print, an
// import) goes through here; on an exported document, a change of what its file states is refused
// unless the user's word is held (ConsensoFileEsportato). A header stored with payment terms and no instalment gets the
// schedule of its terms in the same transaction (CompletaScadenze), and a header whose bank changed
// gives it to its instalments not yet paid in it (a payment stays on the bank the money reached). Returns the refusal of a taken number, with nothing written; empty
// once stored (or when nothing was being edited). Throws bv::DbError when the archive refuses the
// row; the header keeps its state and the values typed.
// Given `ricostruzione`, a header stored with those payment terms has their schedule rebuilt in the
// same transaction (a rebuild its refused save left waiting), and the outcome is written back.
struct RicostruzioneScadenze {
    QVariant termini;  // ModPagamento_Id
    bool fatta = false;
    EsitoScadenze esito = EsitoScadenze::SenzaModalita;
};
QString SalvaTestata(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata,
                     RicostruzioneScadenze* ricostruzione = nullptr);

// Stores at once, on the stored header `id` of the kind, the columns of `valori` (column → value):
// what an action of the user writes of the header beside its other work, so that the header's later
// save finds it stored. The names are the program's own, never the user's. On an exported document,
// a column its file states changes only while the user's word is held (ConsensoFileEsportato).
void ScriviColonneTestata(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const QVariantMap& valori);

// The kind of header `id` of table fattura (sales or purchase invoice or credit note, by Carico and
// FattNota); nothing when it is gone.
const TipoDocumento* TipoDocumentoFattura(bv::Connection& c, qint64 id);
