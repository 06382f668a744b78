#pragma once
#include "exchange/VCard.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace bv { class Connection; }

// vCard exchange of the three party tables: customers (Clienti), suppliers (Fornitor) and staff
// (Personale). Files are UTF-8, one card per row, written and read by the vCard routines.
enum class TipoParte { Clienti, Fornitori, Personale };

// The card of each row, in the order given; ids without a row are left out.
QString TestoVCardParti(bv::Connection& c, TipoParte tipo, const QVariantList& ids);

// What an import did.
struct EsitoImportazione {
    int inseriti = 0;
    int aggiornati = 0;
    int saltati = 0;
};

// Inserts or updates one row per card, in one transaction; a card that names neither a person nor
// an organisation is skipped and counted. A card carrying one of our own
// identifiers (written by TestoVCardParti for this table) finds its row by it; any other card is
// matched by name. `azione` is the option AzioneImportazioneVCard: 1 skips a card that matches a
// row, 0 asks `saltaEsistente` (true skips), any other value overwrites. Throws bv::DbError.
EsitoImportazione ImportaVCardParti(bv::Connection& c, TipoParte tipo, const QList<Vcard4>& schede, int azione,
                                    const std::function<bool(const QString& domanda)>& saltaEsistente);

// The list's two buttons: export of the selected rows (message when none is selected; the save
// dialog after the text is built; ".vcf" added to a name without extension) and import of a file
// chosen in the open dialog, asking through the dialog service and saying at the end how many cards
// were added, updated and skipped. Both return false when nothing was done.
bool EsportaVCardSelezionati(bv::Connection& c, TipoParte tipo, const QVariantList& ids);
bool ImportaVCardDaFile(bv::Connection& c, TipoParte tipo, int azione);
