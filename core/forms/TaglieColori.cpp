/*
 * Keeps one shared record of the option and of the controls and grids that depend on it.
 * Registration adds to the record and applies the option at once if the start-up has run for the
 * current data module; otherwise applicaTaglieColori does so later.
 */
#include "TaglieColori.h"

#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "platform/controls/DBGrid.h"

#include <QPointer>
#include <QWidget>

namespace {

struct Stato {
    // The data module whose start-up read the option: a later archive starts over.
    QPointer<QObject> modulo;
    bool gestione = false;
    // Guarded pointers turn null when a form is destroyed, so old entries stay in the lists and
    // are skipped.
    QList<QPointer<QWidget>> controlli;
    QList<QPointer<bv::DBGrid>> griglie;
};

Stato& stato()
{
    static Stato s;
    return s;
}

bool avvioEseguito()
{
    // The first test matters: before the start-up both pointers can be null and would compare
    // equal.
    return stato().modulo && stato().modulo == form_DB;
}

void applicaControllo(QWidget* w, bool gestione)
{
    if (w) w->setVisible(gestione);
}

void applicaGriglia(bv::DBGrid* g, bool gestione)
{
    // Columns are only ever hidden here, never shown again.
    if (!g || gestione) return;
    NascondiColonna(QStringLiteral("Taglia"), g);
    NascondiColonna(QStringLiteral("Colore"), g);
}

}  // namespace

void applicaTaglieColori(bool gestione)
{
    Stato& s = stato();
    s.modulo = form_DB;
    s.gestione = gestione;
    for (const QPointer<QWidget>& w : std::as_const(s.controlli)) applicaControllo(w, gestione);
    for (const QPointer<bv::DBGrid>& g : std::as_const(s.griglie)) applicaGriglia(g, gestione);
}

void registraControlliTaglieColori(const QList<QWidget*>& controlli)
{
    for (QWidget* w : controlli) {
        stato().controlli.append(w);
        if (avvioEseguito()) applicaControllo(w, stato().gestione);
    }
}

void registraGrigliaTaglieColori(bv::DBGrid* griglia)
{
    stato().griglie.append(griglia);
    if (avvioEseguito()) applicaGriglia(griglia, stato().gestione);
}
