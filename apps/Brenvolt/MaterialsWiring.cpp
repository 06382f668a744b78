#include "apps/Brenvolt/MaterialsWiring.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "reports/PrintTab.h"
#include "stock/FormStoria.h"
#include "stock/TfrmGrigliaMateriali.h"
#include "stock/TfrmInvenduto.h"
#include "stock/TfrmProfitti.h"
#include "stock/TfrmPuntiVendita.h"
#include "stock/TfrmStampaMateriali.h"

using namespace Qt::StringLiterals;

void collegaMaterialiAnalisi(TForm1& form1)
{
    form1.collegaPulsante(u"btnArchivioMateriali"_s, [] { apriArchivioMateriali(); });
    form1.collegaPulsante(u"btnStampaMateriali"_s, [] { mostraNonModale(istanza(frmStampaMateriali)); });
    form1.collegaPulsante(u"btnStampeStoria"_s, [] { apriSuAnnoCorrente(istanza(frmStoriaArticoli)); });
    form1.collegaPulsante(u"btnStampeProfitti"_s, [] { apriSuAnnoCorrente(istanza(frmProfitti)); });
    form1.collegaPulsante(u"btnStampeInvenduto"_s, [] { apriSuAnnoCorrente(istanza(frmInvenduto)); });
    form1.collegaPulsante(u"btnServiziOnlinePuntiVendita"_s, [] { apriPuntiVendita(); });
}
