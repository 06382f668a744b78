/*
 * Links the company form and the main window both ways: a button opens the form, and a save
 * refreshes the window.
 */
#include "apps/Brenvolt/CompanyWiring.h"

#include "mainwin/TForm1.h"
#include "core/forms/TfrmDitta.h"

#include <QPointer>

void collegaDitta(TForm1& form)
{
    form.collegaPulsante(QStringLiteral("Button2"), [] { istanza(frmDitta).caricaDitta(); });
    // The slot is static and can outlive the window; QPointer turns null when the window is
    // destroyed, and a later save then skips the refresh.
    TfrmDitta::DittaSalvata = [finestra = QPointer<TForm1>(&form)] {
        if (finestra) finestra->mostraDitta();
    };
}
