#pragma once
#include <QString>
#include <QtGlobal>

#include <span>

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

enum class VarianteTotali { Completa, Ridotta };

struct TipoDocumento {
    const char* nome;
    // Header: the rows of tabellaTestata with these two flags.
    const char* tabellaTestata;
    bool carico;
    bool nota;
    // Rows: their table, the column holding the header's key, their own key.
    const char* tabellaRighe;
    const char* colonnaTestataRighe;
    const char* chiaveRiga;
    // Stock direction of the document's article rows (1: the goods leave); a deletion moves the
    // other way.
    quint8 versoGiacenza;
    // Numbering: per series when the firm bills by series; notes and invoices share the sequence
    // when the option asks.
    bool numeraPerSerie;
    VarianteTotali totali;
    // Instalments and cash book.
    const char* tipoScadenza;        // FatturaScadenze.Tipo
    const char* tipoPrimaNota;       // finanzia.Tipo of the document's own entry
    const char* colonnaPrimaNota;    // column of the own entry's amount
    const char* colonnaPagamento;    // column of an instalment's payment
    const char* testoPrimaNota;      // "Emessa fattura n° "
    const char* testoRata;           // after the instalment's number
    const char* testoPagamento;      // immediate instalment
    // The immediate instalment is paid on the document's date (else on its due date).
    bool pagamentoAllaData;
    // Print kind, grid layouts, help.
    int codiceStampa;
    const char* layoutElenco;
    const char* layoutCollegamenti;
    const char* layoutRighe;
    const char* layoutScadenze;
    int helpEditor;
    // Rows that moved no stock of their own: any of these columns set.
    std::span<const char* const> colonneRigheSenzaGiacenza;
    // Row column naming the counter unloading a row came from (nullptr: none).
    const char* colonnaScarico;
    std::span<const CollegamentoOrigine> origini;
    // Name under which the user's record defaults of a new header are kept (nullptr: the header
    // table's).
    const char* personalizzazioni = nullptr;
};

const TipoDocumento& fatturaVendita();
const TipoDocumento& notaCreditoVendita();
