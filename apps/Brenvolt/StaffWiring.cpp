#include "apps/Brenvolt/StaffWiring.h"

#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "registries/TfrmAvvisiClienti_Campi.h"
#include "registries/TfrmGrigliaAvvisi.h"
#include "registries/TfrmGrigliaCalendario.h"
#include "registries/TfrmGrigliaPersonale.h"
#include "registries/TfrmStampaPersonale.h"

#include <QLineEdit>

void collegaPersonaleCalendarioAvvisi(TForm1& form)
{
    form.collegaPulsante(QStringLiteral("btnPersonale"), [] {
        bv::Dataset* personale = form_DB->TablePersonale;
        apriElenco(istanza(frmGrigliaPersonale), {.filtriVuoti = {personale}},
                   {.filtri = {{personale, QStringLiteral("Annullato = false")}}});
    });
    form.collegaPulsante(QStringLiteral("btnStampePersonale"), [] { mostraNonModale(istanza(frmStampaPersonale)); });
    form.collegaPulsante(QStringLiteral("btnArchivioAvvisi"), [] {
        bv::Dataset* avvisi = form_DB->TableAvvisi;
        TfrmGrigliaAvvisi& l = istanza(frmGrigliaAvvisi);
        apriElenco(l, {.filtriVuoti = {avvisi}}, {.filtriVuoti = {avvisi}, .campi = {l.searchBoxes().constFirst()}});
    });
    form.collegaPulsante(QStringLiteral("btnAttivitaAvvisiClienti"), [] { istanza(frmAvvisiClienti_Campi).showModal(); });
    form.collegaPulsante(QStringLiteral("btnAttivitaCalendario"), [] {
        TfrmGrigliaCalendario& lista = istanza(frmGrigliaCalendario);
        apriElenco(lista, {.altro = [&lista] { lista.BitBtn3Click(); }},
                   {.filtriVuoti = {form_DB->TableCalendario}});
    });
}
