/*
 * Connects the main window's accounting buttons to their forms and lends the account picker to two
 * forms outside accounting. The handlers fetch their form when clicked, so the wiring itself opens
 * no window.
 */
#include "apps/Brenvolt/AccountingWiring.h"

#include "accounting/forms/TForm5.h"
#include "accounting/forms/TfrmArchivioContabilita.h"
#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "accounting/forms/TfrmGrigliaContabilitaChiusuraIva.h"
#include "accounting/forms/TfrmStampaContabilita.h"
#include "accounting/forms/TfrmStampaPrimNota.h"
#include "core/forms/TfrmOpzioni.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"

using namespace Qt::StringLiterals;

// Fills a static function slot in each form, so those forms can call the picker without including
// accounting. It needs no main window, and so can be called apart from the button wiring.
void collegaSceltaConto()
{
    TfrmOpzioni::ScegliConto = [] { return scegliConto(); };
    TfrmModificaRigheDocumento::ScegliConto = [] { return scegliConto(); };
}

void collegaContabilita(TForm1& form1)
{
    form1.collegaPulsante(u"btnContabilitaConti"_s, [] { istanza(frmArchivioContabilita).show(); });
    form1.collegaPulsante(u"btnAttivitaPrimaNota"_s, [] { apriPrimaNota(); });
    form1.collegaPulsante(u"btnStampePrimaNota"_s, [] { istanza(frmStampaPrimNota).show(); });
    collegaSceltaConto();
    form1.collegaPulsante(u"btnAttivitaChiusuraIva"_s, [] { apriChiusuraIva(); });
    form1.collegaPulsante(u"btnStampeContabilita"_s, [] {
        TfrmStampaContabilita& stampe = istanza(frmStampaContabilita);
        // Runs at each click, before the window is shown.
        stampe.apriAnnoCorrente();
        mostraNonModale(stampe);
    });
}
