#include "apps/Brenvolt/PartiesWiring.h"

#include "core/DataModule.h"
#include "core/forms/TfrmOpzioni.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmGrigliaBanche.h"
#include "registries/TfrmGrigliaComuni.h"

void collegaPulsantiAnagrafiche(TForm1& form1)
{
    const QString annullati = QStringLiteral("Annullato = 0");
    form1.collegaPulsante(QStringLiteral("btnClienti"), [annullati] {
        apriElenco(istanza(frmClienti), {.filtriVuoti = {form_DB->Table7}},
                   {.filtri = {{form_DB->Table7, annullati}},
                    .campi = {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"),
                              QStringLiteral("Edit5"), QStringLiteral("Edit6"), QStringLiteral("DBLookupComboBox1")}});
    });
    form1.collegaPulsante(QStringLiteral("btnFornitori"), [annullati] {
        apriElenco(istanza(Fornitori), {.filtriVuoti = {form_DB->Table9}},
                   {.filtri = {{form_DB->Table9, annullati}},
                    .campi = {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4")}});
    });
    form1.collegaPulsante(QStringLiteral("btnBanche"), [] {
        apriElenco(istanza(frmGrigliaBanche), {.filtriVuoti = {form_DB->Table5}}, {.filtriVuoti = {form_DB->Table5}});
    });
    form1.collegaPulsante(QStringLiteral("btnComuni"), [] {
        apriElenco(istanza(frmGrigliaComuni), {},
                   {.filtriVuoti = {form_DB->Table8},
                    .campi = {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"),
                              QStringLiteral("Edit5"), QStringLiteral("txtCap")}});
    });
    TfrmOpzioni::MostraClienteDettaglio = [] {
        mostraCliente(form_DB->Table7->fieldByName(QStringLiteral("Id")).value());
    };
    TfrmOpzioni::InserisciCliente = [] { inserisciCliente(); };
}
