/*
 * Adds copies of the current article, each with its own size, colour, barcode and stock.
 * SpeedButton3Click checks the inputs, has copiaVariante write the copy, then moves the article
 * list onto the new row and empties the boxes for the next one. The barcode is also checked as
 * soon as its box loses focus, and the two "+" buttons open the size and colour forms and reload
 * their lists. Which barcode checks apply depends on two settings read from the ditta table.
 */
#include "TfrmClona.h"

#include "ArticoliRoutines.h"
#include "CopieArticolo.h"
#include "TfrmColoriDett.h"
#include "TfrmTaglie.h"
#include "core/forms/LimitiImporti.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/NumeriAmmessi.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmClona* frmClona = nullptr;

namespace {

void avviso(const QString& testo)
{
    bv::dialogs().message(testo, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
}

// The setting is a negative one: true turns off the barcode checks made in this form.
bool nessunCampoUnivoco()
{
    return form_DB->Connessione.scalar(u"select NoCampoUnivoco from ditta limit 1"_s).toBool();
}

// Names the column that must be unique. It is read again at each call, so a changed setting counts
// at once, and it is trimmed so that stray spaces do not spoil the comparison with "Barre".
QString campoUnico()
{
    return form_DB->Connessione.scalar(u"select PrezziarCampoUnico from ditta limit 1"_s).toString().trimmed();
}

// A list that is already open is read again; a closed one only needs opening.
void ricarica(bv::Dataset* d)
{
    if (d->isActive()) d->requery();
    else d->open();
}

}  // namespace

TfrmClona::TfrmClona(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmClona"_s);
    setWindowTitle(u"Copia più Articoli"_s);
    setHelpContext(2910);
    // The user can go on working in the article list while this form is open, so the article to
    // copy is looked up at each press and not when the form opens.
    setModal(false);
    connect(addSpeedButton(u"SpeedButton3"_s, u"Aggiungi"_s, u"Aggiungi l'Articolo in archivio"_s), &QToolButton::clicked,
            this, &TfrmClona::SpeedButton3Click);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &TfrmClona::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &TfrmClona::spdIndietroClick);

    auto* g = new QGridLayout;
    body()->addLayout(g);
    body()->addStretch(1);
    // Descrizione is both key and shown text, so a variant takes the name of the size or colour
    // and not an id.
    auto lista = [this](const char* nome, bv::Dataset* elenco) {
        auto* l = new bv::DBLookupComboBox(this);
        l->setObjectName(QLatin1String(nome));
        l->setListSource(elenco, u"Descrizione"_s, u"Descrizione"_s);
        l->setMinimumWidth(200);
        bv::FieldMechanics::setMechanics(l, bv::FieldMechanics::FocusColour | bv::FieldMechanics::ClearLookup);
        return l;
    };
    auto nuovo = [this](const char* nome, const QString& suggerimento, void (TfrmClona::*click)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(u"+"_s);
        b->setToolTip(suggerimento);
        connect(b, &QToolButton::clicked, this, click);
        return b;
    };
    DBLookupComboBox6 = lista("DBLookupComboBox6", form_DB->TableTaglie);
    DBLookupComboBox7 = lista("DBLookupComboBox7", form_DB->TableColori);
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    posto.aggiungi(u"Taglia"_s, DBLookupComboBox6, {nuovo("SpeedButton7", u"Nuova taglia"_s, &TfrmClona::SpeedButton7Click)});
    posto.aggiungi(u"Colore"_s, DBLookupComboBox7, {nuovo("SpeedButton5", u"Nuovo colore"_s, &TfrmClona::SpeedButton5Click)});
    txtCodiceBarre = new QLineEdit(this);
    txtCodiceBarre->setObjectName(u"txtCodiceBarre"_s);
    txtCodiceBarre->setMaximumWidth(200);
    // Needed for the check on leaving the box, which eventFilter starts.
    txtCodiceBarre->installEventFilter(this);
    txtGiacenza = new QLineEdit(this);
    txtGiacenza->setObjectName(u"txtGiacenza"_s);
    txtGiacenza->setMaximumWidth(110);
    txtGiacenza->setAlignment(Qt::AlignRight);
    for (QLineEdit* e : {txtCodiceBarre, txtGiacenza})
        bv::FieldMechanics::setMechanics(e, bv::FieldMechanics::FocusColour | bv::FieldMechanics::MoveOnEnter);
    // Adds the decimal comma to the behaviour set in the loop above; passing DecimalComma alone
    // would leave out the focus colour and the move on Enter.
    bv::FieldMechanics::setMechanics(txtGiacenza, bv::FieldMechanics::mechanics(txtGiacenza) | bv::FieldMechanics::DecimalComma);
    posto.aggiungi(u"Codice Barre"_s, txtCodiceBarre);
    posto.aggiungi(u"Giacenza"_s, txtGiacenza);
    resize(380, 200);
}

bool TfrmClona::eventFilter(QObject* o, QEvent* e)
{
    // The check only listens: the event still goes to the base class, which decides whether it is
    // filtered.
    if (o == txtCodiceBarre && e->type() == QEvent::FocusOut) txtCodiceBarreExit();
    return BaseForm::eventFilter(o, e);
}

void TfrmClona::txtCodiceBarreExit()
{
    const QString barre = txtCodiceBarre->text();
    // Duplicates matter only when unique fields are in use, the unique one is Barre and a barcode
    // was given; an empty box can be left without a warning.
    if (nessunCampoUnivoco() || campoUnico().compare(u"Barre"_s, Qt::CaseInsensitive) != 0 || barre.isEmpty()) return;
    const int altri = contaDuplicati(form_DB->Connessione, {u"Barre"_s, barre}, -1);
    if (altri == 0) return;
    bv::dialogs().message(u"Attenzione il cocice a barre %1 è già presente in altri %2 Record."_s.arg(barre).arg(altri),
                          u"Attenzione si sta cercando di caricare un articolo già presente in archivio"_s,
                          bv::MsgIcon::Warning, bv::mbOK);
    // This only warns and puts the cursor back. What really refuses a duplicate is the CopiaDoppia
    // raised when the copy is added.
    txtCodiceBarre->setFocus(Qt::OtherFocusReason);
}

// The checks come before any writing, and each input that fails gets a message and returns. The
// boxes are emptied only at the very end, so after a refusal the user corrects what is already
// typed.
void TfrmClona::SpeedButton3Click()
{
    // An empty box is refused, but a typed 0 passes: a copy without stock has to be stated.
    if (txtGiacenza->text().isEmpty()) {
        avviso(u"Attenzione manca la Giacenza"_s);
        txtGiacenza->setFocus(Qt::OtherFocusReason);
        return;
    }
    RegoleBarre regole;
    regole.automatico = opzioneBool(opz::AutoCodBarre);
    regole.lunghezza = opzioneInt(opz::LungCodBarreInterni);
    // The barcode is compulsory only if unique fields are in use, Barre is the unique one and
    // automatic codes are off. With automatic codes on, an empty box is accepted and the rules go
    // on to copiaVariante.
    if (!nessunCampoUnivoco() && txtCodiceBarre->text().isEmpty() && !regole.automatico &&
        campoUnico().compare(u"Barre"_s, Qt::CaseInsensitive) == 0) {
        avviso(u"Attenzione manca il Codice a Barre"_s);
        txtCodiceBarre->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bv::ParsedText letta = bv::parseNumber(txtGiacenza->text());
    const double giacenza = letta.value.toDouble();
    if (!letta.ok) {
        bv::dialogs().message(u"'%1' non è un numero valido: %2"_s.arg(txtGiacenza->text(), letta.error), u"Messaggio di errore"_s,
                              bv::MsgIcon::Error, bv::mbOK);
        txtGiacenza->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A second barcode read lands here: no stock an article holds.
    if (!ImportoDigitatoAmmesso(txtGiacenza, giacenza, u"Giacenza"_s)) return;
    bv::Dataset* articoli = form_DB->Table1;
    // With no article in the list there is nothing to copy.
    if (articoli->isEmpty()) return;
    // An edit or insert still open in the article list is dropped here, so the Id read below
    // belongs to a stored row.
    if (articoli->state() != bv::Dataset::State::Browse) articoli->cancel();
    Variante v;
    v.taglia = DBLookupComboBox6->currentText();
    v.colore = DBLookupComboBox7->currentText();
    v.barre = txtCodiceBarre->text();
    v.giacenza = giacenza;
    // Declared outside the try because it is needed after it. Both handlers return, so the code
    // that follows runs only with the id of a copy that was made.
    qint64 id = 0;
    try {
        id = copiaVariante(form_DB->Connessione, articoli->fieldByName(u"Id"_s).asLargeInt(), v, regole,
                           regolaUnivoca(form_DB->Connessione));
    } catch (const CopiaDoppia& e) {
        // Refused as the article card refuses it: the user gives another barcode, size or colour.
        bv::dialogs().message(e.message(), u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        // The cursor goes where the clash can be solved: to the barcode if that column clashed,
        // otherwise to the size.
        if (e.valore.colonna.compare(u"Barre"_s, Qt::CaseInsensitive) == 0) txtCodiceBarre->setFocus(Qt::OtherFocusReason);
        else DBLookupComboBox6->setFocus(Qt::OtherFocusReason);
        return;
    } catch (const bv::DbError& e) {
        // Nothing was written: the inputs stay for another try.
        bv::dialogs().message(u"Impossibile aggiungere l'articolo: "_s + e.message(), u"Messaggio di errore"_s,
                              bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    avvisaBarreCondivisa(form_DB->Connessione, id);
    // The copy becomes the list's current article, so the next press copies it.
    articoli->requery();
    // The requery has to come first, since the rows loaded before it do not include the copy.
    articoli->gotoBookmark(id);
    txtCodiceBarre->clear();
    txtGiacenza->clear();
    DBLookupComboBox6->setKeyValue(QString());
    DBLookupComboBox7->setKeyValue(QString());
    avviso(u"Articolo inserito con successo"_s);
}

void TfrmClona::SpeedButton7Click()
{
    // istanza comes first because the next line uses the global pointer directly.
    istanza(frmTaglie).Button4Click();
    frmTaglie->showModal();
    // Reloaded once the size form has closed, so that a size just added can be chosen here.
    ricarica(form_DB->TableTaglie);
}

// Works as SpeedButton7Click does, with the colour form and the colour list.
void TfrmClona::SpeedButton5Click()
{
    istanza(frmColoriDett).Button4Click();
    frmColoriDett->showModal();
    ricarica(form_DB->TableColori);
}
