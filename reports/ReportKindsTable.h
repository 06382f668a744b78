#pragma once
// The data of the report kinds, shared by the table's two halves and the builder.
#include "reports/ReportKinds.h"
#include "reports/ReportSql.h"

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
