#include "apps/Brenvolt/ScadenziarioWiring.h"

#include "accounting/forms/TfrmPromemoriaScadenze.h"
#include "accounting/forms/TfrmScadenziario.h"
#include "accounting/forms/TfrmStampaScadenziario.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"

void collegaPromemoria()
{
    TForm1::MostraPromemoria = [](const RighePromemoria& righe) {
        TfrmPromemoriaScadenze& promemoria = istanza(frmPromemoriaScadenze);
        promemoria.scrivi(righe);
        promemoria.showModal();
    };
}

void collegaScadenziario(TForm1& form)
{
    collegaPromemoria();
    const struct {
        const char* pulsante;
        ElencoRate elenco;
    } elenchi[] = {{"btnScadenziarioScadenzeClienti", ElencoRate::ScadenzeClienti},
                   {"btnScadenziarioScadenzeFornitori", ElencoRate::ScadenzeFornitori},
                   {"btnScadenziarioPagamentiClienti", ElencoRate::PagamentiClienti},
                   {"btnScadenziarioPagamentiFornitori", ElencoRate::PagamentiFornitori}};
    for (const auto& e : elenchi) {
        const ElencoRate elenco = e.elenco;
        form.collegaPulsante(QLatin1String(e.pulsante), [elenco] { istanza(frmScadenziario).apri(elenco); });
    }
    form.collegaPulsante(QStringLiteral("btnStampeScadenziario"), [] { mostraNonModale(istanza(frmStampaScadenziario)); });
}
