#include "apps/Brenvolt/TypologiesWiring.h"

#include "articles/TfrmCategoriePrezziar.h"
#include "registries/TfrmArchivioTipologie.h"
#include "registries/TfrmColli.h"
#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"

void collegaPulsantiTipologie(TForm1& form)
{
    form.collegaPulsante(QStringLiteral("btnColli"), [] {
        bv::Dataset* colli = form_DB->TableColli;
        apriElenco(istanza(frmColli), {.filtriVuoti = {colli}},
                   {.filtriVuoti = {colli}, .campi = {QStringLiteral("Edit1")}});
    });
    TfrmArchivioTipologie::CategorieArticoli = []() -> QDialog& { return istanza(frmCategoriePrezziar); };
    form.collegaPulsante(QStringLiteral("btnTipologie"), [] { mostraNonModale(istanza(frmArchivioTipologie)); });
}
