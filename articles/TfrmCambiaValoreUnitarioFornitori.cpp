/*
 * Opens the shared value-change form for the purchase side, once the user has agreed to the
 * change.
 */
#include "TfrmCambiaValoreUnitarioFornitori.h"

#include "platform/DialogService.h"

using namespace Qt::StringLiterals;

TfrmCambiaValoreUnitarioFornitori* frmCambiaValoreUnitarioFornitori = nullptr;

// The Acquisto side, the titles and the help number are all that is set here; the boxes are not
// linked, so both may be filled.
TfrmCambiaValoreUnitarioFornitori::TfrmCambiaValoreUnitarioFornitori(QWidget* parent)
    : FormCambioValore(LatoValore::Acquisto, parent)
{
    setObjectName(u"frmCambiaValoreUnitarioFornitori"_s);
    setWindowTitle(u"Cambia il Valore Unitario dei prezzi dei fornitori"_s);
    setHelpContext(2860);
}

void apriCambiaValoreUnitarioFornitori()
{
    if (!bv::domanda(u"Attenzione questa funzione cambierà il valore di acquisto per tutti gli articoli filtrati "
                     "in archivio. Vuoi proseguire ?"_s))
        return;
    istanza(frmCambiaValoreUnitarioFornitori).showModal();
}
