/*
 * Sets up the shared value-change form for the sale side and makes its fixed and percentage boxes
 * exclude each other. The opening function shows it only after the user agrees.
 */
#include "TfrmCambiaValoreUnitario.h"

#include "platform/DialogService.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

TfrmCambiaValoreUnitario* frmCambiaValoreUnitario = nullptr;

TfrmCambiaValoreUnitario::TfrmCambiaValoreUnitario(QWidget* parent) : FormCambioValore(LatoValore::Vendita, parent)
{
    setObjectName(u"frmCambiaValoreUnitario"_s);
    setWindowTitle(u"Cambia il Valore Unitario"_s);
    setHelpContext(1960);
    connect(txtFisso, &QLineEdit::textChanged, this, &TfrmCambiaValoreUnitario::txtFissoChange);
    connect(txtPercentuale, &QLineEdit::textChanged, this, &TfrmCambiaValoreUnitario::txtPercentualeChange);
}

void TfrmCambiaValoreUnitario::txtFissoChange()
{
    // The test for empty text stops the two slots from undoing each other: typing 5 as a
    // percentage clears the fixed box, which fires this slot with no text, and the 5 stays.
    if (!txtFisso->text().isEmpty()) txtPercentuale->clear();
}

void TfrmCambiaValoreUnitario::txtPercentualeChange()
{
    if (!txtPercentuale->text().isEmpty()) txtFisso->clear();
}

void apriCambiaValoreUnitario()
{
    if (!bv::domanda(u"Attenzione questa funzione cambierà il valore unitario di vendita per tutti gli articoli "
                     "filtrati in archivio. Vuoi proseguire ?"_s))
        return;
    istanza(frmCambiaValoreUnitario).showModal();
}
