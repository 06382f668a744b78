/*
 * Holds the two editors of a receipt row: the full one adds a VAT-inclusive discount and a keypad
 * to the document row editor, the quick one asks just for quantity and price. Both work on the
 * current row of TableCassaRighe, so the caller makes the new row current before opening either.
 * In the quick one showEvent resets the fields, controlli lists the checks, salvaRiga reads the
 * numbers and writes the row, and the ways out end in spdAnnullaClick or in the base class's Back.
 */
#include "TfrmModificaRegCassa.h"

#include "Scontrini.h"
#include "TastierinoVirtuale.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/forms/LimitiImporti.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/NomeCampo.h"
#include "platform/Dataset.h"
#include "platform/NumeriAmmessi.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

// Both windows are reached through these pointers, so one instance serves many openings and keeps
// its callbacks until they are set again.
TfrmModificaRegCassa* frmModificaRegCassa = nullptr;
TfrmModificaRegCassaVeloce* frmModificaRegCassaVeloce = nullptr;

namespace {
const QString MessaggioVeloceSenzaAliquota = u"Attenzione manca l'Aliquota Iva\nImpostare l'Aliquota Iva standard nelle opzioni,"
                                             " oppure usare \"Articolo non in archivio\""_s;
}  // namespace

TfrmModificaRegCassa::TfrmModificaRegCassa(QWidget* parent)
    : TfrmModificaRigheDocumento(scontrinoCassa(), form_DB->TableCassaRighe, parent)
{
    setObjectName(u"frmModificaRegCassa"_s);
    resize(900, 460);
    auto* riga = new QHBoxLayout;
    DBEdit12 = CampiDati(m_righe).edit(this, "DBEdit12", "ScontoIvato", 80);
    BitBtn2 = pulsanteCalcolo("BitBtn2", u"Calcola il Valore Unitario"_s);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmModificaRegCassa::BitBtn2Click);
    auto* sconto = new QGridLayout;
    bv::layout::Campi::dimensionati(sconto, 1).aggiungi(u"Sconto da Val. Tot."_s, DBEdit12, {BitBtn2});
    // Level with the keypad's top.
    sconto->setRowStretch(1, 1);
    riga->addLayout(sconto);
    riga->addStretch(1);
    Tastierino = new TastierinoVirtuale(this);
    connect(Tastierino, &TastierinoVirtuale::premuto, this, [this] { RecordModificato = 1; });
    riga->addWidget(Tastierino);
    // Inserted before the last item of the body, which therefore stays at the bottom.
    body()->insertLayout(body()->count() - 1, riga);
}

TfrmModificaRegCassaVeloce::TfrmModificaRegCassaVeloce(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"frmModificaRegCassaVeloce"_s);
    setWindowTitle(u"Inserimento Veloce Articoli"_s);
    setHelpContext(scontrinoCassa().editor.help);
    setQuery(form_DB->TableCassaRighe, u"Id"_s);
    QToolButton* annulla = speedButton(u"spdAnnulla"_s);
    // The form's own handler is removed before the new one is connected; in the reverse order this
    // call would drop the new connection too, as it clears every link from the button's click to
    // this form.
    disconnect(annulla, &QToolButton::clicked, this, nullptr);
    connect(annulla, &QToolButton::clicked, this, &TfrmModificaRegCassaVeloce::spdAnnullaClick);
    auto* riga = new QHBoxLayout;
    auto* g = new QGridLayout;
    const auto campo = [&](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(140);
        QFont f = e->font();
        f.setPointSizeF(f.pointSizeF() * 1.4);
        e->setFont(f);
        // textEdited is emitted for typing but not for setText, so the reset in showEvent does not
        // mark the row as modified.
        connect(e, &QLineEdit::textEdited, this, [this] { RecordModificato = 1; });
        return e;
    };
    Edit1 = campo("Edit1");
    Edit2 = campo("Edit2");
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    posto.aggiungi(u"Quantità"_s, Edit1);
    posto.aggiungi(u"Prezzo"_s, Edit2);
    g->setRowStretch(2, 1);
    riga->addLayout(g, 1);
    Tastierino = new TastierinoVirtuale(this);
    connect(Tastierino, &TastierinoVirtuale::premuto, this, [this] { RecordModificato = 1; });
    riga->addWidget(Tastierino);
    body()->addLayout(riga);
}

// The window is reused, so each showing starts again from one piece and an empty price. The price
// takes the focus last, after the base class has handled the event.
void TfrmModificaRegCassaVeloce::showEvent(QShowEvent* e)
{
    Edit1->setText(u"1"_s);
    Edit2->clear();
    RecordModificato = 0;
    DetailForm::showEvent(e);
    Edit2->setFocus(Qt::OtherFocusReason);
}

QList<DetailForm::Controllo> TfrmModificaRegCassaVeloce::controlli()
{
    const QString avviso = u"Messaggio di avviso"_s;
    // The row takes the options' standard rate when it is added: without one there is no rate to
    // work the price back at, and this window has no field to choose one.
    const auto senzaAliquota = [this] { return query()->fieldByName(u"AliquotaIva"_s).isNull(); };
    return {{Edit1, [this] { return vuoto(Edit1); }, u"Attenzione manca la quantità"_s, avviso},
            {Edit2, [this] { return vuoto(Edit2); }, u"Attenzione manca Il prezzo"_s, avviso},
            {Edit2, senzaAliquota, MessaggioVeloceSenzaAliquota, avviso}};
}

// Raises m_uscita while the base class handles Escape, so that spdIndietroClick can tell a way out
// from a press of the Back button. The rollback restores the old value on return, even through an
// exception.
void TfrmModificaRegCassaVeloce::keyPressEvent(QKeyEvent* e)
{
    const QScopedValueRollback uscita(m_uscita, e->key() == Qt::Key_Escape);
    DetailForm::keyPressEvent(e);
}

void TfrmModificaRegCassaVeloce::reject()
{
    const QScopedValueRollback uscita(m_uscita, true);
    DetailForm::reject();
}

// Withdraws the new row only when the call comes from Escape or the close box and "Annulla" is
// showing; in the other cases the base class's Back runs.
void TfrmModificaRegCassaVeloce::spdIndietroClick()
{
    if (m_uscita && isSpeedButtonVisible(u"spdAnnulla"_s)) spdAnnullaClick();
    else DetailForm::spdIndietroClick();
}

// Returns false, with the window's row unwritten, when a number cannot be read or is out of range,
// and otherwise what SalvaRigaVeloce answers.
bool TfrmModificaRegCassaVeloce::salvaRiga()
{
    // Either decimal mark reads as one: the keypad types a comma, a keyboard may give a point; a point
    // beside a comma, or one of several, is a thousands' point ("1.000,50").
    const auto numero = [](const QLineEdit* e) -> std::optional<double> {
        bv::ParsedText letto = bv::parseNumber(e->text());
        // Second try for a text without commas: "12.50", if refused as it stands, is read again as
        // "12,50". A text with a comma is not retried, so its points are never turned into decimal
        // marks.
        if (!letto.ok && !e->text().contains(u',')) letto = bv::parseNumber(QString(e->text()).replace(u'.', u','));
        return letto.ok ? std::optional<double>(letto.value.toDouble()) : std::nullopt;
    };
    const std::optional<double> quantita = numero(Edit1), prezzo = numero(Edit2);
    if (!quantita || !prezzo) {
        // The quantity is reported first when both fields are unreadable.
        QLineEdit* errato = quantita ? Edit2 : Edit1;
        bv::dialogs().message(u"Attenzione \"%1\" non è un numero valido nel campo \"%2\""_s.arg(
                                  errato->text(), bv::nomeDelCampo(errato, errato->objectName())),
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        (quantita ? Edit2 : Edit1)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A barcode read into the price is no price a row holds.
    if (!ImportoDigitatoAmmesso(Edit1, *quantita, u"Quantità"_s) || !ImportoDigitatoAmmesso(Edit2, *prezzo, u"Prezzo"_s))
        return false;
    bv::Dataset* righe = query();
    // The row is written by SQL below, so edits pending in the dataset are dropped first and the
    // requery at the end brings in the stored values.
    if (righe->state() != bv::Dataset::State::Browse) righe->cancel();
    bv::Connection& c = righe->connection();
    const qint64 riga = righe->fieldByName(u"Id"_s).asLargeInt();
    bool salvata = false;
    {
        // The row's save and the PrezzoIvato mark belong to one transaction: commit is reached
        // only when SalvaRigaVeloce succeeds and the update has run.
        bv::Connection::Transaction tx(c);
        salvata = SalvaRigaVeloce(c, riga, *quantita, *prezzo);
        // The price typed is a piece's with VAT: it leads the row, as a total typed in its editor does.
        if (salvata) {
            c.exec(u"update RegCassaRighe set PrezzoIvato = ? where Id = ?"_s, {*prezzo, riga});
            tx.commit();
        }
    }
    righe->requery();
    return salvata;
}

void TfrmModificaRegCassaVeloce::spdAnnullaClick()
{
    if (bv::dialogs().message(u"Sei sicuro di voler annullare l'inserimento ?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    // The modified mark is cleared before the row is withdrawn and the window closed, since what
    // was typed is being given up. A "No" above leaves window and row as they were.
    RecordModificato = 0;
    RitiraRigaNuova(query(), scontrinoCassa(), eliminaRiga);
    chiudi();
}
