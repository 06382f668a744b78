#include "apps/Brenvolt/SupplierOrdersWiring.h"

#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "purchases/TfrmOrdini.h"

void collegaOrdiniFornitori(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnOrdiniFornitori"), [] {
        TfrmGrigliaOrdini& lista = istanza(frmGrigliaOrdini);
        const Azzeramento azzera{.filtriVuoti = {form_DB->TableOrdiniTestata, form_DB->TableOrdiniRighe},
                                 .filtri = {{form_DB->Table1, QStringLiteral("Annullato = 0")}},
                                 .altro = [&lista] { lista.BitBtn3Click(); }};
        apriElenco(lista, azzera, azzera);
    });
}
