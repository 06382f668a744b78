#include "apps/Brenvolt/TypologiesWiring.h"

#include "articles/TfrmCategoriePrezziar.h"
#include "registries/TfrmArchivioTipologie.h"
#include "registries/TfrmColli.h"
#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"

#include <QLineEdit>

void collegaPulsantiTipologie(TForm1& form)
{
    form.collegaPulsante(QStringLiteral("btnColli"), [] {
        bv::Dataset* colli = form_DB->TableColli;
        TfrmColli& l = istanza(frmColli);
        apriElenco(l, {.filtriVuoti = {colli}}, {.filtriVuoti = {colli}, .campi = {l.Edit1}});
    });
    TfrmArchivioTipologie::CategorieArticoli = []() -> SimpleRegistryList& { return istanza(frmCategoriePrezziar); };
    form.collegaPulsante(QStringLiteral("btnTipologie"), [] { mostraNonModale(istanza(frmArchivioTipologie)); });
}
