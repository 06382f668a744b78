/*
 * Connects the D.D.T. button to its list, passing the list's BitBtn3Click as the extra reset
 * action, and sets that document's customer picker.
 */
#include "apps/Brenvolt/SalesDocumentsWiring.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "registries/TfrmClienti.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmGrigliaDocumenti.h"

void collegaDocumentiVendita(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnDDTClienti"), [] {
        TfrmGrigliaDDT& lista = istanza(frmGrigliaDDT);
        apriElenco(lista, {.altro = [&lista] { lista.BitBtn3Click(); }});
    });
    TfrmDDT::sceltaCliente = [] { return scegliCliente(); };
}
