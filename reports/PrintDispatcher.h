#pragma once
#include "reports/ReportKinds.h"

#include <QString>

#include <functional>

namespace bv { class Connection; }

// The print dispatcher is Tform_DB::Button2Click (core/DataModule.h): it reads the request
// globals (CodiceStampa, QueryStampa, ParametroStampa, EsportaStampa, FileEsportazioneStampa),
// writes this computer's one request row of TempStampa and starts the report runner.

// The fields of the requesting form that kinds 56, 57 and 84 to 87 read; the form fills them
// just before the call.
extern CampiModuloStampa CampiStampa;

// The history tab's period as the main window shows it, read by a request made under
// ModalitaStorico; set by the wiring at start-up.
struct PeriodoMostrato {
    QString da, a;
};
inline std::function<PeriodoMostrato()> PeriodoStorico;

// The request as stored, for one computer.
struct RigaRichiestaStampa {
    int codice = 0;
    RichiestaReport report;
    QString cartellaProgramma;  // with its trailing separator
    QString nomeComputer;
    bool setup = false;
    bool esporta = false;
    QString fileEsportazione;
    int tipoEsportazione = 0;
};

// Replaces this computer's request rows by this one in one transaction; with a stopped request
// only the old rows go. Other computers' rows are never touched. Returns whether a row was stored.
bool scriviRichiestaStampa(bv::Connection& c, const RigaRichiestaStampa& riga);

// The runner's exit code when the report was written but no viewer could open it; its message
// names the file.
inline constexpr int kStampaSenzaVisualizzatore = 7;

// The runner's exit code when no printer could take the report: it was written as a PDF, shown
// where possible, and its message names the file.
inline constexpr int kStampaSenzaStampante = 10;

// The runner tells its progress on its standard output, a line each: "pagine N" while it lays
// the pages out, then "pagina N M" as it writes page N of M. Asked to end (SIGTERM), it stops
// with this code and leaves no file.
inline constexpr int kStampaAnnullata = 9;

// The report runner's full name in the program folder.
QString programmaReport();
