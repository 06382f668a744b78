#include "apps/Brenvolt/VouchersWiring.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "sales/TfrmGrigliaDocumenti.h"

void collegaBuoni(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnBuoni"), [] {
        TfrmGrigliaConti& lista = istanza(frmGrigliaConti);
        apriElenco(lista, {.altro = [&lista] { lista.BitBtn3Click(); }});
    });
}
