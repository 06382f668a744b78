/*
 * Gives one VAT rate to the articles in Table1. The opening function asks for consent and shows
 * the form; the "Cambia" button then checks the choice, finds its row in TableIva and hands that
 * row's Id and Iva to CambiaAliquotaArticoli. The form closes only after a success, so a refused
 * choice or a database error leaves it open for another try.
 */
#include "TfrmCambiaAliquotaIva.h"

#include "core/DataModule.h"
#include "core/Repricing.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmCambiaAliquotaIva* frmCambiaAliquotaIva = nullptr;

TfrmCambiaAliquotaIva::TfrmCambiaAliquotaIva(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmCambiaAliquotaIva"_s);
    setWindowTitle(u"Cambia l'aliquota iva"_s);
    auto* applica = addSpeedButton(u"SpeedButton2"_s, u"Cambia"_s, u"Applica l'aliquota iva agli articoli filtrati"_s);
    connect(applica, &QToolButton::clicked, this, &TfrmCambiaAliquotaIva::SpeedButton2Click);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this,
            &BaseForm::spdIndietroClick);

    DBLookupComboBox2 = new bv::DBLookupComboBox(this);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    // The combo shows Descrizione but its key is Id, which is what the search in SpeedButton2Click
    // expects.
    DBLookupComboBox2->setListSource(form_DB->TableIva, u"Id"_s, u"Descrizione"_s);
    DBLookupComboBox2->setMinimumWidth(260);
    bv::layout::Campi::elenco(body()).aggiungi(u"Aliquota Iva"_s, DBLookupComboBox2);
    setMinimumSize(380, 130);
}

void TfrmCambiaAliquotaIva::SpeedButton2Click()
{
    if (DBLookupComboBox2->currentText().isEmpty()) {
        bv::messaggioAvviso(u"Inserisci l'Aliquota Iva da cambiare"_s);
        DBLookupComboBox2->setFocus();
        return;
    }
    bv::Dataset& iva = *form_DB->TableIva;
    // The search also moves TableIva onto the chosen row, and the two fields read below depend on
    // that position. A key that is not found gets the same warning as an empty box.
    if (!iva.locate(u"Id"_s, DBLookupComboBox2->keyValue())) {
        bv::messaggioAvviso(u"Inserisci l'Aliquota Iva da cambiare"_s);
        DBLookupComboBox2->setFocus();
        return;
    }
    try {
        CambiaAliquotaArticoli(*form_DB->Table1, iva.fieldByName(u"Id"_s).value(),
                               iva.fieldByName(u"Iva"_s).value());
    } catch (const bv::DbError& e) {
        // One statement: the articles keep the rate they had.
        bv::messaggioErrore(u"L'aliquota Iva non è stata cambiata:\n"_s + e.message());
        // Returning here skips both the success message and the closing of the form.
        return;
    }
    bv::messaggioAvviso(u"L'aliquota Iva è stata cambiata con successo"_s);
    chiudi();
}

void apriCambiaAliquotaIva()
{
    if (!bv::domanda(u"Attenzione questa funzione cambierà il valore dell'aliquota iva per tutte le tariffe "
                     "filtrate in archivio. Vuoi proseguire ?"_s))
        return;
    istanza(frmCambiaAliquotaIva).showModal();
}
