#include "apps/Brenvolt/CreditNotesWiring.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "sales/TfrmGrigliaNoteCredito.h"

#include <QLineEdit>

void collegaNoteCredito(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnNoteCreditoClienti"), [] {
        TfrmGrigliaNoteCredito& lista = istanza(frmGrigliaNoteCredito);
        // The series filter is kept from one opening to the next.
        apriElenco(lista, {.campi = {lista.DBLookupComboBox1, lista.Edit2, lista.maskDaData, lista.maskAData}});
    });
}
