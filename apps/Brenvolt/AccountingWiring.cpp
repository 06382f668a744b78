#include "apps/Brenvolt/AccountingWiring.h"

#include "accounting/TfrmGrigliaContabilitaChiusuraIva.h"
#include "accounting/TfrmStampaContabilita.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"

using namespace Qt::StringLiterals;

void collegaContabilita(TForm1& form1)
{
    form1.collegaPulsante(u"btnAttivitaChiusuraIva"_s, [] { apriChiusuraIva(); });
    form1.collegaPulsante(u"btnStampeContabilita"_s, [] {
        TfrmStampaContabilita& stampe = istanza(frmStampaContabilita);
        stampe.apriAnnoCorrente();
        mostraNonModale(stampe);
    });
}
