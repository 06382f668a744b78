/*
 * Opens the options form from the main window, handing it the current tab captions.
 */
#include "apps/Brenvolt/OptionsWiring.h"

#include "mainwin/TForm1.h"

#include "core/forms/TfrmOpzioni.h"

#include <QTabWidget>

void collegaOpzioni(TForm1& f)
{
    f.collegaPulsante(QStringLiteral("btnAttivitaOpzioni"), [&f] {
        TfrmOpzioni& opzioni = istanza(frmOpzioni);
        // Rebuilt on each press in tab order, so entry i is tab i.
        QStringList schede;
        for (int i = 0; i < f.pgcBarra->count(); ++i) schede << f.pgcBarra->tabText(i);
        opzioni.SchedeFinestraPrincipale = schede;
        opzioni.PageControl1->setCurrentIndex(0);
        opzioni.showModal();
    });
}
