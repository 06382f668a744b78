#pragma once
#include "TipiDocumento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>

namespace bv {
class Connection;
class Dataset;
}  // namespace bv

// Imports of earlier documents into a document: the source is marked as carried over, a link row
// names it, its rows are copied with a back-pointer and the totals are recomputed, all in one
// transaction. An error (a row the archive refuses included) rolls everything back and reaches
// the caller as bv::DbError.

// What tells one kind of source from another.
struct MembroImportazione {
    // Stored as they are, or priced again from the articles (sales) or from their supplier side:
    // an article row from the article where it has a price, any other row as its source states.
    enum class Prezzi { Copiati, DaTrasporto, Fornitore };
    enum class Nota { Numero, Scelta };          // prefix + number, or prefix + "N° … Data: …"
    enum class DataRiga { Documento, Origine };  // the document's date (else today), or the source row's
    enum class StoricoRiga { Documento, Modalita };  // the document's flag, or the history mode's

    const char* tabellaTestata = "";                   // Ddt
    const char* marca = "Fatturato = 1";
    const char* smarca = "Fatturato = 0";
    const char* tabellaLegami = "";                    // FatturaDDTRighe
    const char* colonnaLegame = "";                    // DDT_ID
    const char* colonnaDocumentoLegami = "Fattura_ID";
    const char* tabellaRighe = "";                     // DDTRighe
    const char* colonnaTestataRighe = "";              // DDT_ID
    const char* colonnaRitorno = "";                   // back-pointer in the document's rows
    const char* colonnaRigaRitorno = nullptr;          // where the document's rows name the source's row
    Prezzi prezzi = Prezzi::Copiati;
    bool righeConPrezzi = true;            // the source's rows state prices (a supplier's transport document's do not)
    bool testSpese = true;                 // charge rows take the charge accounts
    bool muoveGiacenza = false;            // article rows move stock as if typed by hand
    const char* tipoArticolo = nullptr;    // "D": article rows ("A", "N") become this kind; nullptr keeps it
    bool tipoSempreScritto = false;        // the kind is written even when the source has none
    const char* colonnaValoreTotale = "ValoreTotale";  // source column of ValoreTotale
    std::span<const char* const> copiate = {};         // columns copied when the source has a value
    Nota nota = Nota::Scelta;
    const char* prefissoNota = "";         // "DDT "
    DataRiga data = DataRiga::Documento;
    StoricoRiga storico = StoricoRiga::Documento;
    const char* ordineOrigine = "r.NumeroRiga";  // order of the source rows
    // A source is taken only while no document holds it (two workstations picking it at once import
    // it once); without this, one already carried over into the same document may be chosen again.
    bool soloSeNonImportato = false;
    const char* tipoFisso = nullptr;  // every row becomes this kind
    bool periodi = true;              // the rows keep the period and administration reference
    bool imponibileRicalcolato = false;  // the taxable amount worked out again from the copied values
    // What was paid: the taxable amount (and the unit price) worked back from the VAT-inclusive
    // total, so the document charges what the source took.
    bool imponibileDalPagato = false;
    // SQL over the source row `r`: a row still being written at its source (the till's row whose
    // price is yet to be typed) is left out, and named to the caller.
    const char* rigaDaCompletare = nullptr;
};

// The sources of a sales invoice.
const MembroImportazione& importaDDT();
const MembroImportazione& importaPreventivo();
const MembroImportazione& importaBuono();
const MembroImportazione& importaOrdineCliente();
const MembroImportazione& importaScontrino();
// The sources of a purchase invoice (supplier transport documents and orders) and of a supplier
// credit note (returns).
const MembroImportazione& importaDDTFornitore();
const MembroImportazione& importaOrdineFornitore();
const MembroImportazione& importaReso();

struct ContestoImportazione {
    bool modalitaStorico = false;
    QDate oggi = QDate::currentDate();
};

// "N° " + number + " Data: " + date, as the drop-downs of the sources show them.
QString TestoScelta(const QVariant& numero, const QVariant& data);

// Imports source `origineId` into document `documentoId` (which must exist). An earlier import of
// the same source into this document is replaced (its link, its rows, their stock). Returns the
// rows written; -1 when another document (another workstation) took the source meanwhile, or the
// member takes only sources not carried over and this one is: nothing is written. The rows left out
// as still being written go to `tralasciate`, each as TestoRigaTralasciata names it.
int ImportaDocumento(bv::Connection& c, const TipoDocumento& tipo, const MembroImportazione& m, qint64 documentoId,
                     qint64 origineId, const ContestoImportazione& ctx = {}, QStringList* tralasciate = nullptr);
// What the user is told of the rows left out (empty: none).
QString TestoRigheTralasciate(const QStringList& tralasciate);

// Undoes the import named by link row `legameId`: the source is released, the rows carrying its
// back-pointer go (stock given back where the import took it), the link goes, the totals follow.
// False when there is no such link.
bool RimuoviImportazione(bv::Connection& c, const TipoDocumento& tipo, const MembroImportazione& m,
                         qint64 documentoId, qint64 legameId);

// Copies every counter unloading of the customer not yet invoiced, in date order, and marks
// exactly the movements copied. Each row charges what the sale collected, as a receipt's row does
// (imponibileDalPagato), so the invoice states per rate what the takings count. Returns the rows
// written.
int ImportaScarichi(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 clienteId,
                    const ContestoImportazione& ctx = {});

// Closes contract deadline `idx` as invoiced by the document and copies it as one row (an earlier
// copy in this document is replaced). Inesistente when the deadline no longer exists: nothing is
// written but the totals. GiaFatturata when another invoice bills it (another workstation imported
// it meanwhile): nothing is written.
enum class EsitoScadenzaContratto { Importata, Inesistente, GiaFatturata };
EsitoScadenzaContratto ImportaScadenzaContratto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                                                qint64 idx, const ContestoImportazione& ctx = {});

// What the user is told when ImportaDocumento finds the source taken.
QString TestoOrigineGiaImportata();
// ... and when ImportaScadenzaContratto finds the deadline billed: the invoice that bills it named.
QString TestoScadenzaGiaImportata(bv::Connection& c, qint64 idx);

// The number a new customer order takes: the highest among the current orders, plus one.
int NumeroNuovoOrdineCliente(bv::Connection& c);
// Appends to `ordini` (a query over OrdiniClientiTestata) an order of the invoice's customer,
// dated today, with the record defaults applied, and posts it, in one immediate transaction.
// A history view gives the order its number (and the history flag); otherwise it takes the next
// current number in that transaction. Returns its key (0 when refused).
qint64 CreaOrdineClienteDaFattura(bv::Dataset& ordini, bv::Dataset& personalizzazioni, qint64 fatturaId,
                                  std::optional<int> numeroStorico, const QDate& oggi = QDate::currentDate());
