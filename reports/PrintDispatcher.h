#pragma once
#include "core/EsitiStampa.h"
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

// The report runner's full name in the program folder.
QString programmaReport();
