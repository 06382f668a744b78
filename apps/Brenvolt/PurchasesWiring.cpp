/*
 * Connects the two supplier document buttons to their lists, fetched when pressed and opened by
 * apriElenco with an empty reset set.
 */
#include "apps/Brenvolt/PurchasesWiring.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "purchases/TfrmGrigliaCarico.h"

void collegaAcquisti(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnFattureFornitori"), [] { apriElenco(istanza(frmGrigliaCarico), {}); });
    form1.collegaPulsante(QStringLiteral("btnNoteCreditoFornitori"),
                          [] { apriElenco(istanza(frmGrigliaNoteCreditoFornitori), {}); });
}
