/*
 * Runs the counter's unloading list: articles come in by barcode, by code, from the picker or as
 * free rows, and each change ends by reading the list again and recomputing the totals. The paths
 * that add an article meet in righeLette, which refreshes and then opens the editor for rows
 * without a VAT rate. The list shows either the current day or a past period, chosen by the two
 * opening functions through the global ModalitaStorico. They set the dataset's range before the
 * form is shown, since showEvent computes the totals from it.
 */
#include "TfrmScarico.h"

#include "Scarico.h"
#include "TfrmScaricoDettaglio.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "documents/DocumentiVendita.h"
#include "documents/RicercaArticolo.h"
#include "documents/RigheDocumento.h"
#include "core/StatoProgramma.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmScarico* frmScarico = nullptr;

namespace {

const QString kAvviso = u"Messaggio di avviso"_s;

void avviso(const QString& testo)
{
    bv::dialogs().message(testo, kAvviso, bv::MsgIcon::Warning, bv::mbOK);
}

// The one document type this form passes to the functions that add and delete rows.
const TipoDocumento& tipo() { return scaricoBanco(); }

}  // namespace

TfrmScarico::TfrmScarico(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmScarico"_s);
    setWindowTitle(u"Scarico"_s);
    setHelpContext(15000);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->TableMovimentiScarico, u"Id"_s);
    setColumns({{u"data"_s, u"Data"_s, 150},
                {u"um"_s, u"Quantita"_s, 64},
                {u"Codice"_s, u"Codice"_s, 100},
                {u"Descrizione"_s, u"Articolo"_s, 260},
                {u"ValoreUnitario"_s, u"Valore Unitario"_s, 96},
                {u"Sconto"_s, u"Sconto"_s, 56},
                {u"AliquotaIva"_s, u"Iva"_s, 48},
                {u"PrezzoCompleto"_s, u"Prezzo Finale"_s, 90},
                {u"Personale_ID"_s, u"Cod. Operat."_s, 80},
                {u"Taglia"_s, u"Taglia"_s, 60},
                {u"Colore"_s, u"Colore"_s, 70},
                {u"Giacenza"_s, u"Giacenza"_s, 70},
                {u"TipoColli"_s, u"Colli"_s, 60},
                {u"NumColli"_s, u"NumColli"_s, 64}});
    setGridLayoutKey(u"frmScarico_Griglia"_s, 1);
    DBGrid1->setToolTip(u"Gli articoli scaricati del giorno...."_s);

    // Each entry carries a pointer to the member function to run, so the loop below creates and
    // connects the four buttons in one go.
    const struct {
        const char* nome;
        const char* testo;
        const char* suggerimento;
        void (TfrmScarico::*azione)();
    } comandi[] = {
        {"spdArticoloNonArchivio", "Articolo non in archivio", "Inserisci un articolo non codificato nel tariffario",
         &TfrmScarico::spdArticoloNonArchivioClick},
        {"SpeedButton1", "Storicizza", "", &TfrmScarico::SpeedButton1Click},
        {"SpeedButton3", "Giorno", "", &TfrmScarico::SpeedButton3Click},
        {"SpeedButton2", "Attivi", "", &TfrmScarico::SpeedButton2Click},
    };
    for (const auto& k : comandi)
        connect(addSpeedButton(QLatin1String(k.nome), QString::fromUtf8(k.testo), QString::fromUtf8(k.suggerimento)),
                &QToolButton::clicked, this, k.azione);

    // The scanner's field and the code's above the list, the totals beside them.
    auto* riga = new QHBoxLayout;
    auto* campi = new QGridLayout;
    txtCodiceBarre = new QLineEdit(this);
    txtCodiceBarre->setObjectName(u"txtCodiceBarre"_s);
    txtCodiceBarre->setMinimumWidth(220);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMinimumWidth(160);
    // Focus arriving here and the F3 key are caught in eventFilter.
    Edit1->installEventFilter(this);
    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setObjectName(u"SpeedButton5"_s);
    SpeedButton5->setText(u"..."_s);
    SpeedButton5->setToolTip(u"Scheda dell'articolo"_s);
    auto posto = bv::layout::Campi::dimensionati(campi, 1);
    posto.aggiungi(u"Codice Barre"_s, txtCodiceBarre);
    posto.aggiungi(u"Codice"_s, Edit1, {SpeedButton5});
    // The label is created by posto.aggiungi, so it can be fetched only after that call. A QLabel
    // has no clicked signal, which is why its mouse release goes through eventFilter.
    Label1 = posto.etichettaDi(txtCodiceBarre);
    Label1->setObjectName(u"Label1"_s);
    Label1->installEventFilter(this);
    posto.etichettaDi(Edit1)->setObjectName(u"Label2"_s);
    riga->addLayout(campi);
    riga->addStretch();

    GroupBox1 = new QGroupBox(u"Totali"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto* totali = new QGridLayout(GroupBox1);
    const auto totale = [&](const char* nome, const QString& didascalia, int colonna) {
        auto* l = new QLabel(u"0"_s, GroupBox1);
        l->setObjectName(QLatin1String(nome));
        l->setMinimumWidth(90);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        totali->addWidget(new QLabel(didascalia, GroupBox1), 0, colonna);
        totali->addWidget(l, 1, colonna);
        return l;
    };
    lblCarico = totale("lblCarico", u"Valore Unitario"_s, 0);
    lblTotIva = totale("lblTotIva", u"Imposta"_s, 1);
    lblTotIvato = totale("lblTotIvato", u"Totale"_s, 2);
    riga->addWidget(GroupBox1);
    body()->insertLayout(0, riga);

    bv::FieldMechanics::onEnter(txtCodiceBarre, this, &TfrmScarico::txtCodiceBarreKeyPress);
    bv::FieldMechanics::onEnter(Edit1, this, &TfrmScarico::Edit1KeyPress);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfrmScarico::SpeedButton5Click);
    setTabOrder(txtCodiceBarre, Edit1);
}

qint64 TfrmScarico::rigaCorrente() const
{
    bv::Dataset* r = query();
    // 0 stands for "no row", and righeCambiate reads it the same way.
    return r->isEmpty() ? 0 : r->fieldByName(u"Id"_s).asLargeInt();
}

void TfrmScarico::mostraTotali()
{
    // The totals come from the rows the dataset holds now, so this has to run after a requery and
    // not before it.
    const TotaliScarico t = CalcolaTotaliScarico(*query());
    lblCarico->setText(bv::formatMoney(t.imponibile));
    lblTotIva->setText(bv::formatMoney(t.imposta));
    lblTotIvato->setText(bv::formatMoney(t.totale));
}

void TfrmScarico::righeCambiate(qint64 riga)
{
    bv::Dataset* r = query();
    // In the history the list must stay on the chosen period, so the day is followed only outside
    // it.
    if (!ModalitaStorico) SeguiGiornoScarico(*r);
    // A row just added stays on screen even when the list's dates leave it out (a free row in a
    // history period): the editor opened next works on it and on no other.
    r->requery(riga > 0 ? QVariant(riga) : QVariant());
    mostraTotali();
}

void TfrmScarico::showEvent(QShowEvent* e)
{
    // The dataset may have been given another range since the form was last shown, so the totals
    // are computed at each showing. The focus then goes to the barcode field, ready for the
    // scanner.
    ListForm::showEvent(e);
    mostraTotali();
    txtCodiceBarre->setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmScarico::txtCodiceBarreKeyPress()
{
    // A search filter still in force could hide the row about to be added.
    query()->setFilter({});
    const QString barre = txtCodiceBarre->text();
    // Emptied before the lookup, so the field is ready for the next scan even when this one fails.
    txtCodiceBarre->clear();
    if (barre.isEmpty()) return;
    const RigaPerBarre letta = AggiungiRigaPerBarre(form_DB->Connessione, tipo(), 0, barre);
    // No row and no rinuncia means the barcode was not found. With rinuncia set the warning is
    // left out, and the list is refreshed in both cases.
    if (!letta.riga && !letta.rinuncia) avviso(u"Attenzione il codice a barre non risulta in archivio!!!"_s);
    righeLette(letta.riga);
}

void TfrmScarico::Edit1KeyPress()
{
    query()->setFilter({});
    const QString codice = Edit1->text();
    Edit1->clear();
    if (codice.isEmpty()) return;
    // At the counter a code must name one article: the operator cannot tell which of several.
    const ArticoliPerCodice trovati = CercaArticoloPerCodice(form_DB->Connessione, codice);
    // Stays 0 unless exactly one article matches: with 3 matches the operator is warned and no row
    // is added. The list is still read again below.
    qint64 riga = 0;
    if (trovati.trovati == 0) avviso(u"Attenzione il codice non risulta in archivio!!!"_s);
    else if (trovati.trovati > 1) avviso(u"Attenzione sono presenti più articoli con lo stesso codice !"_s);
    else riga = AggiungiRigaArticolo(form_DB->Connessione, tipo(), 0, trovati.id);
    righeLette(riga);
}

void TfrmScarico::Edit1KeyDown(int key)
{
    // F3 only moves to a row already in the list with that code. Nothing is added, and the text
    // stays in the field.
    if (key != Qt::Key_F3 || Edit1->text().isEmpty()) return;
    query()->locate(u"Codice"_s, Edit1->text());
}

void TfrmScarico::Label1Click()
{
    // A barcode typed and not yet confirmed is unloaded as if Enter had been pressed.
    if (txtCodiceBarre->text().isEmpty()) return;
    // When the call comes from the code field gaining focus, this takes the focus back to the
    // barcode. The handler then empties the field before it shows any message, so a later focus on
    // the code field does not unload the same barcode twice.
    txtCodiceBarre->setFocus(Qt::OtherFocusReason);
    txtCodiceBarreKeyPress();
}

void TfrmScarico::SpeedButton5Click()
{
    bv::Dataset* r = query();
    if (r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).isNull()) return;
    // Form3 is opened only once Table1 stands on the article of this row; if it is not found,
    // nothing opens.
    if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) istanza(Form3).apri();
}

void TfrmScarico::spdInserisciClick()
{
    query()->setFilter({});
    QList<int> articoli;
    for (const QVariant& id : scegliArticoli(true)) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    // The number of chosen articles goes along with the row id, so the check for missing VAT rates
    // covers the whole batch and not one row.
    righeLette(aggiungiArticoliScelti(tipo(), 0, articoli), articoli.size());
}

void TfrmScarico::righeLette(qint64 riga, qsizetype quante)
{
    // The ids are collected first, because each editor opened below reads the list again and moves
    // the current row. If 5 articles are added and 2 have no rate, the editor opens twice; with
    // none missing, the refresh is all that happens.
    const QList<qint64> senzaAliquota = RigheAggiunteSenzaAliquota(form_DB->Connessione, tipo(), 0, riga, quante);
    righeCambiate(riga);
    for (const qint64 r : senzaAliquota) apriRigaNuova(r);
}

void TfrmScarico::apriRigaNuova(qint64 riga)
{
    // Puts the dataset on the new row, which is the one the editor will work on. With 0 nothing
    // was added, and the method ends after the refresh.
    righeCambiate(riga);
    if (!riga) return;
    TfrmScaricoDettaglio& editor = istanza(frmScaricoDettaglio);
    // A new row counts as modified from the start, while spdAvantiClick opens an existing one with
    // 0.
    editor.RecordModificato = 1;
    editor.apriNuovo();
    // Uses the row that is current once the editor has closed, which need not be riga.
    righeCambiate(rigaCorrente());
}

void TfrmScarico::spdArticoloNonArchivioClick()
{
    apriRigaNuova(AggiungiRigaLibera(form_DB->Connessione, tipo(), 0));
}

void TfrmScarico::spdEliminaClick()
{
    bv::Dataset* r = query();
    // With EliminaSenzaConferma set, the question and the test on Um are both skipped. That is why
    // the empty list is tested again below, before a row is touched.
    if (!EliminaSenzaConferma) {
        if (r->isEmpty() || r->fieldByName(u"Um"_s).isNull()) return;
        if (bv::dialogs().message(QString::fromUtf8(tipo().righe.domandaElimina), kAvviso, bv::MsgIcon::Question,
                                  bv::mbYes | bv::mbNo) != bv::mbYes) {
            mostraTotali();
            return;
        }
    }
    if (r->isEmpty()) return;
    // A pending edit is dropped before the cursor moves, as the row is about to be deleted.
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    // A row with no article reference at all (not even the 0 of a free row) is not the program's.
    if (r->fieldByName(u"Articolo_ID"_s).isNull()) return;
    const qint64 riga = rigaCorrente();
    // Finds the row to stand on afterwards while the old one still exists. With rows 11, 12 and
    // 13, deleting 12 leads to 11; deleting 11 finds nothing before it and leads to 12. If 11 is
    // the only row, both moves stay on it and righeCambiate gets 0.
    r->prior();
    qint64 prossima = rigaCorrente();
    if (prossima == riga) {
        r->next();
        prossima = rigaCorrente();
    }
    try {
        EliminaRigaDocumento(form_DB->Connessione, tipo(), riga);
    } catch (const DocumentoFatturato& e) {
        // Its invoice billed it: the row stays, and stays current.
        avviso(e.message());
        righeCambiate(riga);
        return;
    }
    righeCambiate(prossima == riga ? 0 : prossima);
}

void TfrmScarico::spdAvantiClick()
{
    if (query()->isEmpty()) return;
    TfrmScaricoDettaglio& editor = istanza(frmScaricoDettaglio);
    editor.RecordModificato = 0;
    editor.apri();
    righeCambiate(rigaCorrente());
}

void TfrmScarico::SpeedButton1Click()
{
    StoricizzaScarico(form_DB->Connessione);
    // The call has worked on the rows in the database, so the list is read again without asking
    // for a particular row.
    righeCambiate(0);
}

void TfrmScarico::SpeedButton3Click()
{
    richiediStampa(36);
}

void TfrmScarico::SpeedButton2Click()
{
    // An empty list makes no print request here.
    if (query()->isEmpty()) return;
    richiediStampa(91);
}

bool TfrmScarico::eventFilter(QObject* o, QEvent* e)
{
    // Returning true ends the event here, so the label, or the code field in the cases below, does
    // not handle it as well. Events that match no case go on to ListForm.
    if (o == Label1 && e->type() == QEvent::MouseButtonRelease) {
        Label1Click();
        return true;
    }
    if (o == Edit1 && e->type() == QEvent::FocusIn && !txtCodiceBarre->text().isEmpty()) {
        // The code field reached with a barcode still in its field: the barcode goes first.
        Label1Click();
        return true;
    }
    if (o == Edit1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        Edit1KeyDown(Qt::Key_F3);
        return true;
    }
    return ListForm::eventFilter(o, e);
}

void apriScarico()
{
    // The range is set before the form appears, so the grid and the totals of showEvent already
    // show the day.
    MostraScaricoGiorno(*form_DB->TableMovimentiScarico);
    istanza(frmScarico).showModal();
}

void apriScaricoStorico(const QDate& da, const QDate& a)
{
    // Must be true while the form is open: otherwise the first change to a row would make
    // righeCambiate follow the current day and leave the period.
    ModalitaStorico = true;
    // The destructor puts back the flag and the day's list however the function ends, even by an
    // exception. The object is created before the period is applied, so a failure there is covered
    // too.
    struct Ripristina {
        ~Ripristina()
        {
            ModalitaStorico = false;
            MostraScaricoGiorno(*form_DB->TableMovimentiScarico);
        }
    } ripristina;
    MostraScaricoPeriodo(*form_DB->TableMovimentiScarico, da, a);
    istanza(frmScarico).showModal();
}
