#include "apps/Brenvolt/VatPaymentsWiring.h"

#include "registries/TfrmGrigliaIva.h"
#include "registries/TfrmModPagam.h"
#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"

#include <QLineEdit>

void collegaPulsantiIvaPagamenti(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnIva"), [] {
        apriElenco(istanza(frmGrigliaIva), {.filtriVuoti = {form_DB->TableIva}});
    });
    form1.collegaPulsante(QStringLiteral("btnModalitaPagamento"), [] {
        TfrmModPagam& l = istanza(frmModPagam);
        apriElenco(l, {.filtriVuoti = {form_DB->TableModPaga}},
                   {.filtriVuoti = {form_DB->TableModPaga}, .campi = {l.Edit1}});
    });
}
