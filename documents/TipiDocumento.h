#pragma once
#include "core/StockRoutines.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <span>

namespace bv { class Connection; }

// What tells one document kind from another. Every routine of the engine takes a kind and works
// on its tables and texts; a kind's form adds only its controls.

// A source document an import marks as turned into this one, released again when this is deleted:
// the link table (by the document's key) names the source header whose flag goes back to false.
struct CollegamentoOrigine {
    const char* tabellaLegami;    // FatturaDDTRighe
    const char* colonnaDocumento; // Fattura_ID
    const char* colonnaOrigine;   // DDT_ID
    const char* tabellaOrigine;   // Ddt
    const char* chiaveOrigine;    // Id
    const char* colonnaFlag;      // Fatturato
};

// Completa: invoices and credit notes. Testata: a header of its own (quotes, orders):
// withholding tax only where the header keeps it. Every variant takes each row's rate as stored.
// Acquisto: the four cascaded discounts of purchase rows; withholding tax and stamp duty as typed
// (a header of its own keeps neither: its total is taxable + VAT).
// Contratto: the contract's own totals (commission, closed state, residue).
enum class VarianteTotali { Completa, Testata, Acquisto, Contratto };

// What the row editor of a kind shows beside the fields every kind has.
namespace CampiRiga {
enum : quint8 { DescrizioneMemo = 1, Reparto = 2, Note = 4, Conto = 8, Provvigione = 16 };
}
// What the row editor of a kind checks before it stores a row, in this order. A row with prices is
// checked for its quantity and unit price in every kind: never stored at 0,00 for one emptied.
namespace ControlliRiga {
enum : quint8 {
    QuantitaNulla = 1,     // Um null
    PrezzoNullo = 2,       // ValoreUnitario null, and no total typed to work it back from
    AliquotaNulla = 4,     // AliquotaIva null
    QuantitaVuota = 8,     // the quantity field shows no text
    DescrizioneVuota = 16, // the description field shows no text
};
}

namespace ValoriNuovo {
enum : quint8 { Ora = 1, NumeroInterno = 2, Banca = 4, ModPagamento = 8, RitenutaAcconto = 16,
                // Supplier documents: the supplier's number starts as ours; booked today.
                NumeroFornitore = 32, DataRegistrazione = 64 };
}

struct TipoDocumento;

// A column every new row of a kind gets with the same value.
struct ValoreFisso {
    const char* colonna;
    int valore;
};

// Rows that stand alone, without a header (counter unloadings): what a header would give them.
// Each is dated at the moment it is made.
struct RigheSenzaTestata {
    std::span<const ValoreFisso> valori = {};  // columns of every new row
    const char* clienteOpzione = nullptr;     // opzioni column: the customer article rows are priced for
    bool nomeComputer = false;                // a new row names the computer it was made on
    const char* personalizzazioni = nullptr;  // record defaults of a new free row
};

// Header and numbering: the rows of `tabella` with these two flags; nullptr: the kind's rows have
// no header (RigheSenzaTestata).
struct TipoTestata {
    const char* tabella = "fattura";
    bool carico = false;
    bool nota = false;
    // A header table of its own (transport documents, vouchers, contracts, customer orders, quotes)
    // rather than a share of `fattura`.
    bool propria = false;
    const char* colonnaNumero = "Num";
    // Numbering per series when the firm bills by series; notes and invoices share the sequence
    // when the option asks.
    bool numeraPerSerie = false;
    // The numbers start again every day (receipts), else every year.
    bool numeraPerGiorno = false;
    // What calls the document in a message ("il DDT").
    const char* nomeDocumento = "";
    // Record defaults key of a new header (empty: the header table's).
    const char* chiavePersonalizzazioni = "";
    // Columns a new header takes besides number, date and history flag (ValoriNuovo bits).
    quint8 valoriNuovo = 0;
    // Where an invoice names it: a table holding the document's key and the invoice's.
    const char* tabellaFatturato = nullptr;  // FatturaDDTRighe
    const char* colonnaFatturato = nullptr;  // DDT_ID
    // The documents an import turned into this one.
    std::span<const CollegamentoOrigine> origini = {};
    // The link's column naming the invoice, and the invoice's number a refused delete quotes.
    const char* colonnaFatturaLegame = "Fattura_ID";  // FatturaCarico_ID
    const char* numeroFattura = "Num";                // NumeroCarico
    // The header's date; nullptr: it has none, and its rows are dated the day they are made.
    const char* colonnaData = "Data";
};

// Rows, their entry and their stock moves.
struct TipoRighe {
    // Their table, the column holding the header's key (nullptr: no header), their own key, their
    // order.
    const char* tabella = "";
    const char* colonnaTestata = "";
    const char* chiave = "";
    const char* ordine = "NumeroRiga";
    // The column numbering the rows (nullptr: the rows carry no number).
    const char* colonnaNumeroRiga = "NumeroRiga";
    // Stock direction of the article rows; a deletion moves the other way.
    VersoGiacenza versoGiacenza = VersoGiacenza::Uscita;
    bool muoveGiacenza() const { return versoGiacenza != VersoGiacenza::Nessuno; }
    // Article rows are "N" only (else "n" counts too) for a deletion's and an edit's stock move.
    bool soloRigheN = false;
    // Rows that moved no stock of their own: any of these columns set.
    std::span<const char* const> senzaGiacenza = {};
    const char* colonnaScarico = nullptr;    // the counter unloading a row came from (nullptr: none)
    const char* colonnaContratto = nullptr;  // a contract deadline (nullptr: none)
    // The till receipt a row came from (nullptr: none): such a row carries in colonnaTotale what
    // was paid for it, VAT included. So does a row whose flag colonnaPagata holds (a counter
    // unloading invoiced; nullptr: the kind has none).
    const char* colonnaScontrino = nullptr;
    const char* colonnaPagata = nullptr;
    // An article row priced from the sales side (ValoriRigaDocumento) keeps the account in the
    // article's column `contoVendita` when set, else the one in the opzioni column
    // `contoVenditaOpzione` (nullptr: the rows keep no account); and the article's department
    // unless the kind's rows have none.
    const char* contoVendita = nullptr;
    const char* contoVenditaOpzione = nullptr;
    bool repartoVendita = true;
    const char* colonnaScaffale = nullptr;   // the article's shelf, copied by barcode and code adds
    const char* colonnaReparto = nullptr;    // the article's department, copied with the shelf
    bool repartoDaOgniAggiunta = false;      // ... or by every article add (picker, reorder) too
    // The row keeps a barcode: the text scanned, else the article's own (nullptr: none).
    const char* colonnaBarre = nullptr;
    RigheSenzaTestata senzaTestata = {};
    const char* colonnaDataArticolo = "Data";  // header column dating an article row
    const char* colonnaTotale = "ValoreTotale";  // the row's total with VAT
    // Purchase documents: article rows priced from the article's supplier side, with the article's
    // own account (this column) when it has one, else the goods option (contoRigaLibera).
    bool prezziFornitore = false;
    const char* contoArticolo = nullptr;  // nullptr: the rows keep no account
    bool codicePerFornitore = false;        // a code finds the document supplier's article first
    bool dataInserimentoArticolo = false;   // a row dates the article (under the option)
    bool numeraSempre = false;              // rows numbered on whatever the option says
    // New article rows carry the commission of the document's agent.
    bool provvigioneAgente = true;
    const char* contoRigaLibera = nullptr;      // opzioni column: account of a free-text row
    const char* contoSpeseTrasporto = nullptr;  // opzioni column: account of the transport charge
    const char* contoSpeseIncasso = nullptr;    // opzioni column: account of the collection charge
    bool speseTrasportoPercentuale = true;      // the transport charge may be a percentage
    // What a free-text row shows until it is edited, and its code (nullptr: none).
    // A free-text row starts at the standard rate (none: its editor asks for one) and a price of 1
    // with its VAT (else unpriced, for the editor to price).
    bool prezziRigaLibera = true;
    const char* codiceRigaLibera = nullptr;
    const char* descrizioneRigaLibera = "Articolo da inserire";
    const char* domandaElimina = "Sei sicuro di voler eliminare la riga?";
    // Rows without prices (supplier transport documents): an article row copies code and
    // description only, and the editor writes no amounts.
    bool senzaPrezzi = false;
    // The rows carry a history flag of their own.
    bool storico = true;
};

struct TipoTotali {
    VarianteTotali variante = VarianteTotali::Completa;
    const char* colonna = "TotFattura";
    // The header's taxable total (a transport charge in percent reads it).
    const char* colonnaImponibile = "TotImponibile";
    // The kind's totals after a change of its rows; nullptr: AggiornaTotaliDocumento.
    void (*dopoRighe)(bv::Connection&, const TipoDocumento&, qint64) = nullptr;
    // A header of its own keeps its rows' total quantity as text ("2,5 PZ") here (nullptr: none).
    const char* colonnaQuantita = nullptr;
};

// Instalments and cash book (empty: the kind has none of its own).
struct TipoScadenze {
    const char* tipo = "";              // FatturaScadenze.Tipo
    const char* tipoPrimaNota = "";     // finanzia.Tipo of the document's own entry
    const char* colonnaPrimaNota = "";  // column of the own entry's amount
    const char* colonnaPagamento = "";  // column of an instalment's payment
    const char* testoPrimaNota = "";    // "Emessa fattura n° "
    const char* testoRata = "";         // after the instalment's number
    const char* testoPagamento = "";    // immediate instalment
    // The immediate instalment is paid on the document's date (else on its due date).
    bool pagamentoAllaData = false;
    // Whom the instalments and cash-book entries name, and the number their texts quote.
    const char* colonnaControparte = "Cliente_ID";
    const char* colonnaNumeroTesti = "Num";
    // The cash-book entries are dated on the registration date (else on the document's date): the
    // document's own entry, and the payment entry of an instalment paid at once.
    bool primaNotaAllaRegistrazione = false;
    bool pagamentoAllaRegistrazione = false;
    // A document read from a supplier's electronic invoice (ImportatoXml) keeps the instalments of
    // its file when its totals run: their amounts and due dates are the supplier's, not a share.
    bool rateDelFile = false;
};

struct TipoEditorRighe {
    const char* titolo = "";
    int help = 0;
    quint8 campi = CampiRiga::DescrizioneMemo | CampiRiga::Reparto | CampiRiga::Note | CampiRiga::Conto |
                   CampiRiga::Provvigione;
    quint8 controlli = ControlliRiga::QuantitaNulla | ControlliRiga::PrezzoNullo | ControlliRiga::AliquotaNulla |
                       ControlliRiga::DescrizioneVuota;
    const char* messaggioDescrizione = "Attenzione manca la descrizione";
    // A refused check puts the focus on its field.
    bool fuocoSuControllo = true;
    const char* etichettaTotale = "Valore Totale";
    double quantitaVuotaRicalcolo = 0;  // an empty quantity in the recalculation
    bool ultimoPrezzoCliente = false;   // F12 in the unit price
    // The unit-price button reads quantity and discount when they are above 0 (quantity 0 without
    // one), else when their fields show text (quantity 1 without one); and the row's rate when it
    // is set, else when the VAT field shows one.
    bool prezzoDaValoriPositivi = false;
    // Articles added from the picker open the row editor on the last of them.
    bool dopoScelta = false;
    // Discount columns of a row: Sconto, then Sconto2, Sconto3 and Sconto4.
    quint8 sconti = 1;
    // The recalculation writes the taxable amount too; so does the unit price worked back from
    // the total (imponibileDalPrezzo).
    bool imponibileNelCalcolo = false;
    bool imponibileDalPrezzo = false;
    // A first discount of 100 % gives a unit price of 0 (else that discount is left out); or the
    // unit-price button refuses it with a message.
    bool prezzoNulloScontoPieno = true;
    bool rifiutaScontoPieno = false;
    // The row's total is one piece's, rounded, times the quantity (else the whole quantity's).
    bool totaleDaUnPezzo = false;
};

// Print kind, grid layouts, help.
struct TipoStampe {
    int codice = 0;
    const char* layoutElenco = "";
    const char* layoutCollegamenti = "";
    const char* layoutRighe = "";
    const char* layoutScadenze = "";
    int helpEditor = 0;
};

// A kind: its name and one group of settings per concern; each kind is written in TipiDocumento.cpp
// as the settings where it differs from these defaults.
struct TipoDocumento {
    const char* nome;
    TipoTestata testata = {};
    TipoRighe righe = {};
    TipoTotali totali = {};
    TipoScadenze scadenze = {};
    TipoEditorRighe editor = {};
    TipoStampe stampe = {};
};

const TipoDocumento& fatturaVendita();
const TipoDocumento& notaCreditoVendita();
const TipoDocumento& ddtVendita();
const TipoDocumento& buonoVendita();
const TipoDocumento& contrattoVendita();
const TipoDocumento& ordineCliente();
const TipoDocumento& preventivoVendita();
// Purchase invoices and supplier credit notes: headers in `fattura` with Carico set.
const TipoDocumento& fatturaAcquisto();
const TipoDocumento& notaCreditoFornitore();
// Counter unloadings: rows of Movimenti with Scarico set, without a header.
const TipoDocumento& scaricoBanco();
// Supplier orders: a header of their own (OrdiniTestata), no stock, no instalments.
const TipoDocumento& ordineFornitore();
// Supplier transport documents: goods received raise the stock; rows carry no prices.
const TipoDocumento& ddtFornitore();
// Returns to suppliers: goods sent back lower the stock, priced from the supplier's side.
const TipoDocumento& resoFornitore();
