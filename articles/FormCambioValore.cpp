/*
 * Builds a form with a percentage field and a fixed amount field, and applies the one filled in to
 * the unit value of the listed articles. Both action buttons end in cambia, which checks the typed
 * text and passes a VariazioneValore to CambiaValoreUnitario, with the sale or supplier side
 * chosen at construction. A refused value or a database error leaves the form open for another
 * try; only a completed change closes it.
 */
#include "FormCambioValore.h"

#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "core/forms/LimitiImporti.h"
#include "platform/NumeriAmmessi.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

using namespace Qt::StringLiterals;

FormCambioValore::FormCambioValore(LatoValore lato, QWidget* parent) : BaseForm(parent), m_lato(lato)
{
    connect(addSpeedButton(u"SpeedButton1"_s, u"Aumenta"_s, u"aumenta il valore unitario per gli articoli selezionati"_s),
            &QToolButton::clicked, this, &FormCambioValore::SpeedButton1Click);
    connect(addSpeedButton(u"SpeedButton2"_s, u"Diminuisci"_s,
                           u"diminuisci il valore unitario per gli articoli selezionati"_s),
            &QToolButton::clicked, this, &FormCambioValore::SpeedButton2Click);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this,
            &BaseForm::spdIndietroClick);

    auto posto = bv::layout::Campi::elenco(body());
    auto campo = [&](const QString& nome, const QString& etichetta) {
        // The form is the Qt parent, so the field is freed with it and needs no delete.
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaximumWidth(110);
        bv::FieldMechanics::setMechanics(e, bv::FieldMechanics::FocusColour | bv::FieldMechanics::MoveOnEnter |
                                                bv::FieldMechanics::MoveOnArrows |
                                                bv::FieldMechanics::DecimalComma);
        posto.aggiungi(etichetta, e);
        return e;
    };
    txtPercentuale = campo(u"txtPercentuale"_s, u"Percentuale"_s);
    txtFisso = campo(u"txtFisso"_s, u"Valore Fisso"_s);
    setMinimumSize(360, 150);
}

void FormCambioValore::SpeedButton1Click()
{
    cambia(true);
}

void FormCambioValore::SpeedButton2Click()
{
    cambia(false);
}

void FormCambioValore::cambia(bool aumenta)
{
    // Only a text without characters counts as empty; anything else goes on to parseNumber as
    // typed.
    if (txtFisso->text().isEmpty() && txtPercentuale->text().isEmpty()) {
        bv::messaggioAvviso(aumenta ? u"Inserisci un valore da aumentare"_s : u"Inserisci un valore da diminuire"_s);
        txtPercentuale->setFocus();
        return;
    }
    VariazioneValore v;
    v.aumenta = aumenta;
    // The percentage wins when both fields are filled: with 10 and 5 the articles move by 10
    // percent and the 5 is not read.
    v.percentuale = !txtPercentuale->text().isEmpty();
    QLineEdit* usato = v.percentuale ? txtPercentuale : txtFisso;
    const bv::ParsedText letto = bv::parseNumber(usato->text());
    // Usable only once letto.ok has been checked below; until then nothing acts on it.
    v.valore = letto.value.toDouble();
    if (!letto.ok) {
        bv::messaggioErrore(u"'%1' non è un valore numerico valido: %2."_s.arg(usato->text(), letto.error));
        usato->setFocus();
        return;
    }
    if (!ImportoDigitatoAmmesso(usato, v.valore, v.percentuale ? u"Percentuale"_s : u"Valore Fisso"_s)) return;
    try {
        // Works on the rows listed by the shared Table1 of the data module, so the list's current
        // query decides which articles change.
        CambiaValoreUnitario(*form_DB->Table1, m_lato, v);
    } catch (const bv::DbError& e) {
        // One statement: no article has been changed.
        bv::messaggioErrore(u"Il valore degli articoli non è stato cambiato:\n"_s + e.message());
        return;
    }
    bv::messaggioAvviso(aumenta ? u"Il valore degli articoli selezionati è stato aumentato con successo"_s
                                : u"Il valore degli articoli selezionati è stato diminuito con successo"_s);
    // Reached only after success, so the same change is not applied twice by a second click.
    chiudi();
}
