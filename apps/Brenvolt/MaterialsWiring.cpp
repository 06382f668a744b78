/*
 * Links the article form and the main window to the stock forms. collegaMaterialiAnalisi first has
 * collegaMaterialiArticolo fill the article form's static callbacks, then connects its own
 * buttons. Forms are fetched inside the handlers, not while connecting.
 */
#include "apps/Brenvolt/MaterialsWiring.h"

#include "articles/TForm3.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "reports/PrintTab.h"
#include "stock/FormStoria.h"
#include "stock/TfrmGrigliaMateriali.h"
#include "stock/TfrmInvenduto.h"
#include "stock/TfrmMaterialiDettaglio.h"
#include "stock/TfrmModificaArticoliMateriali.h"
#include "stock/TfrmProfitti.h"
#include "stock/TfrmPuntiVendita.h"
#include "stock/TfrmStampaMateriali.h"

using namespace Qt::StringLiterals;

namespace {

// Fits a form class with maskDa and maskA, the period fields passed on to apriSuAnnoCorrente.
template <class Analisi>
void apriAnalisi(Analisi*& globale)
{
    Analisi& form = istanza(globale);
    apriSuAnnoCorrente(form, *form.maskDa, *form.maskA);
}

}  // namespace

void collegaMaterialiArticolo()
{
    TForm3::ScegliMateriale = [] { return scegliMateriale(); };
    TForm3::ModificaRigaMateriale = [](bool nuova) {
        TfrmModificaArticoliMateriali& editor = istanza(frmModificaArticoliMateriali);
        // The one editor instance is reused, so its change mark is cleared before opening in both
        // cases; otherwise a mark left by an earlier row would carry over.
        editor.RecordModificato = 0;
        if (nuova) editor.apriNuovo();
        else editor.apri();
    };
    TForm3::NuovoMateriale = [] { istanza(frmGrigliaMateriali).spdInserisciClick(); };
    TForm3::ApriMateriale = [] {
        TfrmMaterialiDettaglio& dettaglio = istanza(frmMaterialiDettaglio);
        dettaglio.RecordModificato = 0;
        dettaglio.apri();
    };
}

void collegaMaterialiAnalisi(TForm1& form1)
{
    collegaMaterialiArticolo();
    form1.collegaPulsante(u"btnArchivioMateriali"_s, [] { apriArchivioMateriali(); });
    form1.collegaPulsante(u"btnStampaMateriali"_s, [] { mostraNonModale(istanza(frmStampaMateriali)); });
    form1.collegaPulsante(u"btnStampeStoria"_s, [] { apriAnalisi(frmStoriaArticoli); });
    form1.collegaPulsante(u"btnStampeProfitti"_s, [] { apriAnalisi(frmProfitti); });
    form1.collegaPulsante(u"btnStampeInvenduto"_s, [] { apriAnalisi(frmInvenduto); });
    form1.collegaPulsante(u"btnServiziOnlinePuntiVendita"_s, [] { apriPuntiVendita(); });
}
