/*
 * Connects the print and statistics tabs to the report code. Direct prints come from the
 * stampeDirette() table, each button sending its own code to richiediStampa. PeriodoStorico is a
 * global callback, so print code can ask for the period without holding the window.
 */
#include "apps/Brenvolt/ReportsWiring.h"

#include "mainwin/TForm1.h"
#include "reports/PrintDispatcher.h"
#include "reports/PrintTab.h"
#include "reports/StatisticsTab.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

void collegaTabStampe(TForm1& form)
{
    for (const StampaDiretta& s : stampeDirette()) {
        // Copied so that the handler keeps the number and not a reference to the loop's entry.
        const int codice = s.codice;
        form.collegaPulsante(QString::fromLatin1(s.pulsante), [codice] { richiediStampa(codice); });
    }
    form.collegaPulsante(u"btnStampeLifo"_s, [] { StampaLifo(); });
    // The window that lives now: a request made after it has gone reads no period.
    PeriodoStorico = [] {
        return Form1 ? PeriodoMostrato{Form1->maskDa->text(), Form1->maskA->text()} : PeriodoMostrato{};
    };
}

TabStatistiche* collegaTabStatistiche(TForm1& form)
{
    // Gathers pointers to the widgets, not their values, so the tab works on what the controls
    // hold when it is used.
    const ControlliStatistiche controlli{
        .optConti = form.optConti,
        .optNoteCedito = form.optNoteCedito,
        .optPreventivi = form.optPreventivi,
        .optDDT = form.optDDT,
        .optCarico = form.optCarico,
        .optScarico = form.optScarico,
        .optScontrini = form.optScontrini,
        .optFattVendita = form.optFattVendita,
        .optStorico = form.optStorico,
        .optNonStorico = form.optNonStorico,
        .optTutti = form.optTutti,
        .ListBox1 = form.ListBox1,
        .maskStatisticheDa = form.maskStatisticheDa,
        .maskStatisticheA = form.maskStatisticheA,
        .txtCodiceBarre = form.txtCodiceBarre,
        .maskDa = form.maskDa,
        .maskA = form.maskA,
    };
    // The three handlers and the caller share this one object, so it must stay alive while the
    // buttons can be pressed.
    auto* tab = new TabStatistiche(controlli, &form);
    form.collegaPulsante(u"SpeedButton9"_s, [tab] { tab->SpeedButton9Click(); });
    form.collegaPulsante(u"SpeedButton11"_s, [tab] { tab->SpeedButton11Click(); });
    form.collegaPulsante(u"SpeedButton12"_s, [tab] { tab->SpeedButton12Click(); });
    return tab;
}
