#include "apps/Brenvolt/CreditNotesWiring.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "sales/TfrmGrigliaNoteCredito.h"

void collegaNoteCredito(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnNoteCreditoClienti"), [] {
        TfrmGrigliaNoteCredito& lista = istanza(frmGrigliaNoteCredito);
        // The series filter is kept from one opening to the next.
        apriElenco(lista, {.campi = {QStringLiteral("DBLookupComboBox1"), QStringLiteral("Edit2"), QStringLiteral("maskDaData"),
                                     QStringLiteral("maskAData")}});
    });
}
