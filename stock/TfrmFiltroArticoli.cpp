/*
 * Manages the list of labels to print: articles come in by barcode, by search or as the goods of a
 * day, and go out by one of three kinds of print. The handlers that change the list write to its
 * table through the connection and then call rilettura, because the open dataset does not see
 * those writes by itself. The description filter works on that same dataset, and both the clearing
 * and the prints are given the result of RigheMostrate on it, so what the user has filtered
 * matters to them.
 */
#include "TfrmFiltroArticoli.h"

#include "Etichette.h"
#include "TfrmBarre.h"
#include "TfrmModificaEtichette.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/DateText.h"
#include "core/TextHelpers.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/RicercaArticolo.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmFiltroArticoli* frmFiltroArticoli = nullptr;

namespace {

const QString kAvviso = u"Messaggio di avviso"_s;

void avviso(const QString& testo, const QString& titolo = kAvviso)
{
    bv::dialogs().message(testo, titolo, bv::MsgIcon::Warning, bv::mbOK);
}

bv::Connection& archivio() { return form_DB->Connessione; }

}  // namespace

TfrmFiltroArticoli::TfrmFiltroArticoli(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmFiltroArticoli"_s);
    setWindowTitle(u"Stampa Articoli"_s);
    setHelpContext(11300);
    // Id is the key by which rilettura finds a row again and spdEliminaClick picks the neighbour
    // of a deleted one.
    setQuery(form_DB->TableTempEtichette, u"Id"_s);
    setColumns({{u"Barre"_s, u"Codice Barre"_s, 100},
                {u"Codice"_s, u"Codice"_s, 100},
                {u"Descrizione"_s, u"Articolo"_s, 564},
                {u"Um"_s, u"Quantità"_s, 80},
                {u"Prezzo"_s, u"Prezzo"_s, 80}});
    setGridLayoutKey(u"frmFiltroArticoli_Griglia"_s, 1);
    DBGrid1->setToolTip(u"Le etichette da stampare !!"_s);
    setSpeedButtonVisible(u"spdAggiorna"_s, false);
    // The standard button gets a new caption here, and spdAvantiClick opens the row editor.
    speedButton(u"spdAvanti"_s)->setText(u"Modifica"_s);
    connect(addSpeedButton(u"spdAzzera"_s, u"Azzera"_s), &QToolButton::clicked, this, &TfrmFiltroArticoli::spdAzzeraClick);

    auto* campi = new QGridLayout;
    txtCodiceBarre = new QLineEdit(this);
    txtCodiceBarre->setObjectName(u"txtCodiceBarre"_s);
    txtCodiceBarre->setMinimumWidth(220);
    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setObjectName(u"SpeedButton5"_s);
    SpeedButton5->setText(u"..."_s);
    SpeedButton5->setToolTip(u"Scheda dell'articolo"_s);
    auto posto = bv::layout::Campi::dimensionati(campi, 1);
    posto.aggiungi(u"Codice Barre"_s, txtCodiceBarre, {SpeedButton5});

    Data = campoFiltro(this, "Data", 110, u"99/99/0000;_"_s);
    const auto pulsante = [this](const char* nome, const QString& testo, const QString& suggerimento = {}) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(suggerimento);
        // Enter ends a scan in txtCodiceBarre; an auto-default button in a dialog would be pressed
        // by the same key.
        b->setAutoDefault(false);
        return b;
    };
    Button1 = pulsante("Button1", u"Fatt. acquisto del giorno :"_s);
    Button3 = pulsante("Button3", u"DDT Fornitore del giorno :"_s);
    Button2 = pulsante("Button2", u"Inserimento del giorno :"_s);
    // The three loads keep their own widths, the day they load after them.
    auto* giorno = new QWidget(this);
    auto* hg = new QHBoxLayout(giorno);
    hg->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {Button1, Button3, Button2}) hg->addWidget(b);
    hg->addWidget(Data);
    hg->addStretch();
    posto.aggiungi(u"Carica"_s, giorno);

    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(u"txtDesc"_s);
    txtDesc->setMinimumWidth(260);
    posto.aggiungi(u"Filtra per descrizione"_s, txtDesc);
    // Position 0 puts the fields above what the base form has already placed in the body.
    body()->insertLayout(0, campi);

    bitStampaNormali = pulsante("bitStampaNormali", u"Etichette Adesive"_s, u"Stampa un foglio già progettato di etichette normali"_s);
    SpeedButton12 = pulsante("SpeedButton12", u"Codici a Barre"_s, u"Progetta e stampa i codici a barre"_s);
    BitBtn1 = pulsante("BitBtn1", u"Stampante Meteor"_s, u"Stampa le etichette su stampante Meteor"_s);
    auto* stampe = new QHBoxLayout;
    for (QPushButton* b : {bitStampaNormali, SpeedButton12, BitBtn1}) stampe->addWidget(b);
    stampe->addStretch();
    body()->addLayout(stampe);

    bv::FieldMechanics::onEnter(txtCodiceBarre, this, &TfrmFiltroArticoli::txtCodiceBarreKeyPress);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfrmFiltroArticoli::SpeedButton5Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmFiltroArticoli::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmFiltroArticoli::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmFiltroArticoli::Button2Click);
    // The list is filtered again at each change of the text, not only on Enter.
    connect(txtDesc, &QLineEdit::textChanged, this, &TfrmFiltroArticoli::txtDescChange);
    connect(bitStampaNormali, &QPushButton::clicked, this, &TfrmFiltroArticoli::bitStampaNormaliClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TfrmFiltroArticoli::SpeedButton12Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFiltroArticoli::BitBtn1Click);
    // Escape in the day field empties it and goes on to the description filter.
    bv::FieldMechanics::onEscape(Data, [this] { Data->clear(); txtDesc->setFocus(Qt::TabFocusReason); return true; });
    setTabOrder(txtCodiceBarre, Data);
    setTabOrder(Data, txtDesc);
}

void TfrmFiltroArticoli::showEvent(QShowEvent* e)
{
    ListForm::showEvent(e);
    // Today is proposed once; at later openings the day the user left in the field is kept.
    if (m_primaApertura) {
        m_primaApertura = false;
        Data->setText(bv::shortDateText(QDate::currentDate()));
    }
    // The focus goes to the barcode field at every showing, so a scan can follow at once.
    txtCodiceBarre->setFocus(Qt::ActiveWindowFocusReason);
}

// Rereads the list and goes back to the row with this Id. A value of 0 or less means there is no
// row to return to, and the position is whatever the requery leaves.
void TfrmFiltroArticoli::rilettura(qint64 riga)
{
    query()->requery();
    if (riga > 0) query()->locate(u"Id"_s, riga);
}

void TfrmFiltroArticoli::txtCodiceBarreKeyPress()
{
    const QString barre = txtCodiceBarre->text();
    // Emptied before the search, so the next scan starts on a clear field however this one ends,
    // and its text is not appended to the old one.
    txtCodiceBarre->clear();
    if (barre.isEmpty()) return;
    const ArticoloLetto letto = ScegliArticoloPerBarre(archivio(), barre);
    // Giving up the choice is not an error and passes in silence; an id of 0 without it means the
    // barcode was not found, and is reported.
    if (letto.rinuncia) return;
    const int articolo = letto.id;
    if (!articolo) {
        bv::dialogs().message(u"Codice Barre non trovato!!!"_s, u"Errore di ricerca"_s, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    // A second scan of a listed article adds no label: the row editor changes the number.
    if (AggiungiEtichetta(archivio(), NomeComputerLocale, articolo)) rilettura();
}

void TfrmFiltroArticoli::spdInserisciClick()
{
    QList<qint64> articoli;
    for (const QVariant& id : scegliArticoli(true)) articoli << id.toLongLong();
    // Nothing chosen in the search leaves the list as it is, without a requery.
    if (articoli.isEmpty()) return;
    AggiungiEtichette(archivio(), NomeComputerLocale, articoli);
    rilettura();
}

// Shared by the three load buttons, which differ only in origine, a MerceDelGiorno value passed as
// int. The day is checked in two steps, first for being complete and then for existing in the
// calendar, and each failure has its own message and leaves the list untouched.
void TfrmFiltroArticoli::merceDelGiorno(int origine)
{
    // The mask's blanks are removed before counting. A full day is eight digits and two slashes,
    // 10 characters; with the year still to type only 6 remain, as in 01/02/, and the load is
    // refused.
    if (Data->text().remove(u'_').trimmed().size() != 10) {
        avviso(u"La Data deve essere 10 caratteri"_s);
        return;
    }
    QDate giorno;
    try {
        // A day such as 31/02 has the right length and is caught only here, by the conversion.
        giorno = bv::dateFromShortText(Data->text());
    } catch (const bv::ConvertError&) {
        avviso(u"Attenzione la data %1 non esiste"_s.arg(Data->text()));
        return;
    }
    const int n = AggiungiMerceDelGiorno(archivio(), NomeComputerLocale, MerceDelGiorno(origine), giorno);
    if (n == 0) {
        avviso(u"Attenzione non è stato caricato nessun articolo nella data specificata"_s);
        return;
    }
    rilettura();
}

void TfrmFiltroArticoli::Button1Click() { merceDelGiorno(int(MerceDelGiorno::FattureAcquisto)); }
void TfrmFiltroArticoli::Button3Click() { merceDelGiorno(int(MerceDelGiorno::DDTFornitore)); }
void TfrmFiltroArticoli::Button2Click() { merceDelGiorno(int(MerceDelGiorno::Inserimento)); }

// An empty field removes the filter instead of searching for "%", because like is not true for a
// null Descrizione and such rows would stay hidden. Otherwise the typed text travels as a
// parameter, so quotes in it cannot break the condition. The backslash of the escape clause has to
// be the character ModelloLike puts before a literal % or _.
void TfrmFiltroArticoli::txtDescChange()
{
    const QString testo = txtDesc->text();
    if (testo.isEmpty()) query()->setFilter({});
    else query()->setFilter(u"Descrizione like ? escape '\\'"_s, {ModelloLike(testo) + u'%'});
}

void TfrmFiltroArticoli::spdEliminaClick()
{
    bv::Dataset* r = query();
    if (r->isEmpty()) return;
    const qint64 riga = r->fieldByName(u"Id"_s).asLargeInt();
    // The row after it takes its place, or the one before at the end of the list.
    const int posto = r->recNo() < r->recordCount() ? r->recNo() : r->recNo() - 2;
    // The neighbour's key is read before the delete and the requery, while the positions still
    // refer to the list on screen.
    const qint64 accanto = posto >= 0 ? r->keyAt(posto).toLongLong() : 0;
    archivio().exec(u"delete from TempoEtichette where Id = ?"_s, {riga});
    rilettura(accanto);
}

// Clears the rows the list is showing: with a description filter on, the rows it hides are not
// passed on and remain in the list.
void TfrmFiltroArticoli::spdAzzeraClick()
{
    EliminaEtichette(archivio(), NomeComputerLocale, RigheMostrate(*query()));
    rilettura();
}

void TfrmFiltroArticoli::spdAvantiClick()
{
    bv::Dataset* r = query();
    if (r->isEmpty()) return;
    const qint64 riga = r->fieldByName(u"Id"_s).asLargeInt();
    TfrmModificaEtichette& editor = istanza(frmModificaEtichette);
    // A flag left up by an earlier use must not save a row the user has not touched.
    editor.RecordModificato = 0;
    editor.apri();
    // Rereads even if the editor was left without saving, and returns to the edited row so the
    // user does not lose the place.
    rilettura(riga);
}

void TfrmFiltroArticoli::SpeedButton5Click()
{
    bv::Dataset* r = query();
    if (r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).isNull()) return;
    // The card opens only once Table1 has been placed on the article; if the article is no longer
    // found there, nothing opens.
    if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) istanza(Form3).apri();
}

void TfrmFiltroArticoli::bitStampaNormaliClick()
{
    if (query()->isEmpty()) return;
    // The expansion has to run before the print is requested, as it prepares the adhesive labels
    // from the rows shown.
    EspandiEtichetteAdesive(archivio(), NomeComputerLocale, RigheMostrate(*query()));
    richiediStampa(26);
}

void TfrmFiltroArticoli::SpeedButton12Click()
{
    if (query()->isEmpty()) {
        avviso(u"Attenzione prima di stampare bisogna scegliere le etichette!!!"_s);
        return;
    }
    // showModal returns when the form is closed. The list is reread then, because printing from
    // that form updates the label rows through the connection.
    istanza(frmBarre).showModal();
    rilettura();
}

void TfrmFiltroArticoli::BitBtn1Click()
{
    try {
        // Failures arrive in two ways: a returned text, shown as a warning, and a FileError, shown
        // as an error. An empty text means there is nothing to report.
        const QString errore = StampaMetLabel(archivio(), RigheMostrate(*query()));
        if (!errore.isEmpty()) avviso(errore);
    } catch (const bv::FileError& e) {
        bv::messaggioErrore(e.message());
    }
}
