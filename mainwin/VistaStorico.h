#pragma once
#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "mainwin/Navigazione.h"

class QDialog;
class QLineEdit;
class TForm1;
namespace bv {
class Dataset;
}

// The history tab: a document list shown modally on the period typed in `maskDa`/`maskA`, its
// query on a statement of that period for the time of the view, back on its own statement after.

struct PeriodoStorico {
    QDate da, a;
};

// The tab's period check: both dates typed and valid, in one year unless the view spans years.
// Says what is wrong in the tab's message box; nothing when the period is usable.
std::optional<PeriodoStorico> periodoStorico(const TForm1& form1, bool stessoAnno);
// The same check on any form's two date fields (the analyses' maskDa and maskA).
std::optional<PeriodoStorico> periodoDaCampi(const QLineEdit* maskDa, const QLineEdit* maskA, bool stessoAnno = false);

// A query of a view: `prima`, the period condition, `dopo`. The condition is "where <colonna> >= ?
// and <colonna> <= ?", the end counted through 23:59:59 unless `fineGiorno` is false; or
// `condizione`, with the same two placeholders, when the view has its own.
struct QueryStorico {
    bv::Dataset* query;
    const char* prima;
    const char* dopo;
    const char* colonna = "Data";
    const char* condizione = nullptr;
    bool fineGiorno = true;
};

struct VistaStorico {
    std::vector<QueryStorico> query;
    bool stessoAnno = true;
    bool storico = true;  // ModalitaStorico raised while the list is shown
};

// Runs one view: the period check, then the statements, the list, and everything put back.
// Returns the list's result code, or -1 when the check stopped it.
int apriVistaStorico(const TForm1& form1, const VistaStorico& vista, QDialog& elenco, const Azzeramento& prima,
                     const Azzeramento& dopo);

// Leaving the start date with its year typed and the end date empty proposes 31/12 of that year.
void completaFineStorico(TForm1& form1);
void collegaFineStorico(TForm1& form1);
