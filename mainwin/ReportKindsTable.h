#pragma once
// The data of the report kinds, shared by the table's two halves and the builder.
#include "ReportKinds.h"

#include <span>

namespace tipi {

// How the file names are formed from the base name.
enum class Nomi : quint8 {
    Ritratto,       // base.rpt and baseLan.rpt
    SoloLandscape,  // baseLan.rpt only
    Etichetta,      // base.rpt in both columns
};

// The option that chooses another file.
enum class Variante : quint8 {
    Nessuna,
    RigaIvato,         // off: baseNoRigaIva
    Preventivo,        // PrezzoPreventivo off: Preventivi2 / PreventiviLan2; on: as RigaIvato
    PrezzoOrdini,      // off: baseNoPrezzo
    EtichettePiccole,  // off: base without its "Piccole"
};

// When the request stops for a missing document.
enum class Verifica : quint8 {
    Nessuna,  // no document reads as identifier 0, which selects no row
    IdNullo,  // no record, or a record whose identifier is null
    Vuota,    // no record
};

enum class Parametro : quint8 { Nessuno, Grafico, SaldoOpzione, SaldoCampo };

using Costruttore = void (*)(const ContestoStampa&, RichiestaReport&);

// In `query` and the sub-reports, {id} stands for the identifier of the current record of the
// query named by `idDa`, {pc} for this computer's name inside an SQL text literal.
struct TipoReport {
    int codice = 0;
    const char* nome = "";
    const char* query = nullptr;
    bool filtro = false;
    const char* idDa = nullptr;
    Verifica verifica = Verifica::Nessuna;
    Nomi nomi = Nomi::Ritratto;
    Variante variante = Variante::Nessuna;
    Parametro parametro = Parametro::Nessuno;
    const char* sub1 = nullptr;
    const char* sub2 = nullptr;
    Costruttore costruisci = nullptr;  // the SQL depends on the requesting form
};

std::span<const TipoReport> tipiDa1a50();
std::span<const TipoReport> tipiDa51a101();

// Builders of the kinds whose SQL takes the requesting form's fields.
void scaricoGiorno(const ContestoStampa&, RichiestaReport&);         // 36
void scaricoGiornoAttivi(const ContestoStampa&, RichiestaReport&);   // 91
void registroAcquisti(const ContestoStampa&, RichiestaReport&);      // 56
void registroVendite(const ContestoStampa&, RichiestaReport&);       // 57
void situazioneClienti(const ContestoStampa&, RichiestaReport&);     // 84
void situazioneFornitori(const ContestoStampa&, RichiestaReport&);   // 85
void primaNotaMese(const ContestoStampa&, RichiestaReport&);         // 86
void primaNotaBanca(const ContestoStampa&, RichiestaReport&);        // 87

}  // namespace tipi

// The cash book's SELECT and FROM, shared by kinds 9, 10, 11, 86 and 87.
#define BV_PRIMA_NOTA                                                                                         \
    "SELECT finanzia.Data, finanzia.Operazione, TipologiaPrimaNota.Descrizione AS Tipologia, "                \
    "Clienti.NominativoDocumenti AS Cliente, Fornitor.Fornitore, ModPagamento.Descrizione AS ModPagamento, "  \
    "Bank.Banca, ContabilitaConti.Descrizione AS Conto, finanzia.Entrata, finanzia.Uscita, finanzia.Note "    \
    "FROM finanzia LEFT JOIN Clienti ON finanzia.Cliente_id = Clienti.Id "                                    \
    "LEFT JOIN Fornitor ON finanzia.Fornitore_id = Fornitor.Id "                                              \
    "LEFT JOIN ModPagamento ON finanzia.ModPagamento_Id = ModPagamento.Id "                                   \
    "LEFT JOIN Bank ON finanzia.Banca_ID = Bank.Id "                                                          \
    "LEFT JOIN TipologiaPrimaNota ON finanzia.Tipologia_ID = TipologiaPrimaNota.Id "                          \
    "LEFT JOIN ContabilitaConti ON finanzia.ContabilitaConti_ID = ContabilitaConti.Id"

// The instalments of a document (kinds 4 and 8).
#define BV_SCADENZE_DOCUMENTO                                                                                 \
    "SELECT FatturaScadenze.Numero, FatturaScadenze.DataScadenza, FatturaScadenze.Operazione, "               \
    "FatturaScadenze.DataPagamento, FatturaScadenze.Importo, ModPagamento.Descrizione AS ModPagamento, "      \
    "FatturaScadenze.Note, FatturaScadenze.Dettagli, Bank.Banca, Bank.Iban, "                                 \
    "FatturaScadenze.Fattura_ID,ModPagamento.NonVisualizzareStampa"                                           \
    " FROM (FatturaScadenze LEFT JOIN ModPagamento ON FatturaScadenze.ModPagamento_Id = ModPagamento.id) "    \
    "LEFT JOIN Bank ON FatturaScadenze.Banca_ID = Bank.Id Where FatturaScadenze.Fattura_ID = {id}"            \
    " order by FatturaScadenze.Numero, FatturaScadenze.DataScadenza"
