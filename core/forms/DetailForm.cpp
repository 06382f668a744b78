#include "DetailForm.h"

#include "LimitiImporti.h"
#include "ListForm.h"
#include "core/RecordRoutines.h"
#include "core/SchedeNuove.h"
#include "platform/controls/DBControls.h"
#include "platform/ArchivioOccupato.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <optional>

DetailForm::DetailForm(QWidget* parent) : BaseForm(parent)
{
    connect(addSpeedButton(QStringLiteral("spdAnnulla"), QStringLiteral("Annulla"), QStringLiteral("Torna indietro senza salvare")),
            &QToolButton::clicked, this, &DetailForm::spdAnnullaClick);
    connect(addSpeedButton(QStringLiteral("spdSalva"), QStringLiteral("Salva"), QStringLiteral("Sava le modifiche effettuate")),
            &QToolButton::clicked, this, &DetailForm::spdSalvaClick);
    connect(addSpeedButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto")), &QToolButton::clicked, this,
            &DetailForm::spdHelpClick);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &DetailForm::spdIndietroClick);
    setSpeedButtonVisible(QStringLiteral("spdAnnulla"), false);
    setSpeedButtonVisible(QStringLiteral("spdSalva"), false);
    // Qt tells of a focus change after the control left has had its focus-out (and written).
    // While a field's text waits refused (a barcode in a price), leaving it or coming back to it works
    // nothing out, which would write the record and tell the refusal again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!old || !now || old->window() != this || now->window() != this || old == this) return;
        for (const QWidget* w : {old, now})
            if (const auto* campo = qobject_cast<const bv::DBEdit*>(w); campo && !campo->testoAccettabile()) return;
        uscitaCampo(old);
    });
    connect(bv::FieldMechanics::install(this), &bv::FieldMechanics::edited, this, [this](QWidget* w) {
        if (bv::FieldMechanics::formOf(w) == this) RecordModificato = 1;
    });
}

void DetailForm::setQuery(bv::Dataset* query, const QString& keyField)
{
    m_query = query;
    m_keyField = keyField;
}

int DetailForm::apri()
{
    return showModal();
}

int DetailForm::apriNuovo()
{
    setSpeedButtonVisible(QStringLiteral("spdAnnulla"), true);
    m_nuova = true;
    struct Fine {
        DetailForm* f;
        ~Fine()
        {
            f->m_nuova = false;
            f->setSpeedButtonVisible(QStringLiteral("spdAnnulla"), false);
        }
    } fine{this};
    return showModal();
}

void DetailForm::showEvent(QShowEvent* e)
{
    // A form opened afresh starts clean: a refused save of an earlier opening does not linger.
    SalvataggioFallito = 0;
    collegaControlli();
    LimitaImporti(this);
    BaseForm::showEvent(e);
}

void DetailForm::collegaControlli()
{
    // Choices in lookups and clicks on check boxes edit the record too; a choice the form's own
    // handler took back (the user said "No" to it) leaves the flag as taking it back left it.
    for (auto* cb : findChildren<bv::DBCheckBox*>()) {
        if (cb->property("bvEditFlag").toBool()) continue;
        cb->setProperty("bvEditFlag", true);
        connect(cb, &QAbstractButton::clicked, this, [this] { RecordModificato = 1; });
    }
    for (auto* lk : findChildren<bv::DBLookupComboBox*>()) {
        if (lk->property("bvEditFlag").toBool()) continue;
        lk->setProperty("bvEditFlag", true);
        connect(lk, &bv::DBLookupComboBox::keyValueChanged, this, [this, lk](const QVariant& scelta) {
            if (bv::sameKey(lk->keyValue(), scelta)) RecordModificato = 1;
        });
    }
}

void DetailForm::mostraControllo(QWidget* control)
{
    if (!control) return;
    // A field on a page behind others: its page comes forward first.
    for (QWidget* w = control; w && w != this; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
    control->setFocus(Qt::OtherFocusReason);
}

bool DetailForm::salvaPagina(const QWidget* lasciata)
{
    m_soloPagina = lasciata;
    struct Fine {
        DetailForm* f;
        ~Fine() { f->m_soloPagina = nullptr; }
    } fine{this};
    if (RecordModificato == 1) {
        spdSalvaClick();
        // What the other pages hold has not been checked yet.
        if (SalvataggioFallito == 0) RecordModificato = 1;
        return SalvataggioFallito == 0;
    }
    SalvataggioFallito = 0;
    if (m_query) Q_EMIT m_query->updateRecord();
    for (const Controllo& c : controlliDelSalvataggio()) {
        if (!c.fallito()) continue;
        bv::dialogs().message(c.messaggio, c.titolo, bv::MsgIcon::Error, bv::mbOK);
        SalvataggioFallito = 1;
        mostraControllo(c.controllo);
        return false;
    }
    return true;
}

bool DetailForm::nelSalvataggio(const QWidget* w) const
{
    return !m_soloPagina || (w && m_soloPagina->isAncestorOf(w));
}

QList<DetailForm::Controllo> DetailForm::controlliDelSalvataggio()
{
    QList<Controllo> tutti = controlli();
    if (!m_soloPagina) return tutti;
    // A check without a control to show belongs to no page the user can be sent back to.
    tutti.removeIf([this](const Controllo& c) { return !nelSalvataggio(c.controllo); });
    return tutti;
}

bool DetailForm::recordDiSchedaNuova(QString& tabella, qint64& id) const
{
    if (!m_query || !m_query->isActive() || m_query->isEmpty()) return false;
    tabella = m_query->updateTable();
    if (!SchedaNuovaGestita(tabella)) return false;
    id = m_query->fieldByName(m_keyField).asLargeInt();
    return id > 0;
}

void DetailForm::schedaDellUtente()
{
    QString tabella;
    qint64 id = 0;
    if (!recordDiSchedaNuova(tabella, id)) return;
    try {
        // A save that wrote the row ended the note with it; one that found nothing to write did not.
        if (SchedaNuovaAperta(m_query->connection(), tabella, id)) ChiudiSchedaNuova(m_query->connection(), tabella, id);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
}

bool DetailForm::salvaPrimaDellaPagina(QTabWidget* pagine, int pagina, int primaPagina, const QList<QWidget*>& righe)
{
    for (QWidget* w : righe) w->setVisible(true);
    if (pagina < primaPagina) return true;
    if (RecordModificato == 1) spdSalvaClick();
    if (SalvataggioFallito == 1) {
        for (QWidget* w : righe) w->setVisible(false);
        return false;
    }
    // A save may bring the header's page forward; the page chosen stays in front.
    if (pagine->currentIndex() != pagina) {
        const QSignalBlocker fermo(pagine);
        pagine->setCurrentIndex(pagina);
    }
    return true;
}

QList<QWidget*> DetailForm::contenutoPagine(const QTabWidget* pagine, int daPagina)
{
    QList<QWidget*> controlli;
    for (int i = daPagina; i < pagine->count(); ++i)
        controlli += pagine->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return controlli;
}

bool DetailForm::vuoto(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control)) return e->text().isEmpty();
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->currentText().isEmpty();
    if (auto* m = qobject_cast<QPlainTextEdit*>(control)) return m->toPlainText().isEmpty();
    if (auto* t = qobject_cast<QTextEdit*>(control)) return t->toPlainText().isEmpty();
    return false;
}

void DetailForm::spdSalvaClick()
{
    // The form keeps what was typed whatever the archive says, and a busy archive's question says so.
    const bv::DomandaArchivioOccupato domanda(bv::domandaSchedaOccupata());
    SalvataggioFallito = 0;
    // The bound controls write what they still hold, so the checks see what is on screen. A text
    // that is not what its field takes stops the save: its control has said so, and keeps the
    // text and the focus until it is put right.
    for (bv::DBEdit* e : findChildren<bv::DBEdit*>()) {
        if (!nelSalvataggio(e) || e->commit()) continue;
        SalvataggioFallito = 1;
        mostraControllo(e);
        e->selectAll();
        return;
    }
    if (m_query) Q_EMIT m_query->updateRecord();
    for (const Controllo& c : controlliDelSalvataggio()) {
        if (!c.fallito()) continue;
        bv::dialogs().message(c.messaggio, c.titolo, bv::MsgIcon::Error, bv::mbOK);
        SalvataggioFallito = 1;
        mostraControllo(c.controllo);
        return;
    }
    // What the user's save writes to the record ends, in the same statement, the note that the
    // program made it for a card not yet saved; a quiet save is the program's and leaves it.
    std::optional<SalvataggioDellUtente> dellUtente;
    QString tabella;
    qint64 id = 0;
    if (!SalvataggioSilenzioso && recordDiSchedaNuova(tabella, id)) dellUtente.emplace(tabella, id);
    adattamenti();
    if (SalvataggioFallito) return;  // an adjustment (a second row saved with this one) was refused
    Esito esito = Esito::Salvato;
    try {
        if (m_query) esito = salvaConEsito();
    } catch (const bv::DbError& e) {
        // A transaction of the form's own that did not commit: the data layer put the edit back.
        bv::messaggioErrore(e.message());
        esito = Esito::Rifiutato;
    }
    switch (esito) {
    case Esito::Salvato:
        break;
    case Esito::Rifiutato:
        // The user was told why; the values are kept and the form stays open.
        SalvataggioFallito = 1;
        return;
    case Esito::Rimesso:
        // Nothing was stored: this "Indietro" shows what is, the next one leaves.
        rimetti();
        SalvataggioFallito = 1;
        return;
    }
    // Only a save with the checks makes the stored row the user's: after a quiet one, "Indietro", a
    // change of page and the export still check what was chosen (a customer without terms).
    RecordModificato = SalvataggioSilenzioso ? 1 : 0;
    if (!SalvataggioSilenzioso) schedaDellUtente();
    dopoSalvataggio();
}

void DetailForm::salvaInSilenzio()
{
    const quint8 prima = SalvataggioSilenzioso;
    SalvataggioSilenzioso = 1;
    spdSalvaClick();
    SalvataggioSilenzioso = prima;
}

void DetailForm::rimetti()
{
    if (m_query && m_query->isActive() && !m_query->isEmpty()) {
        if (m_query->state() != bv::Dataset::State::Browse) m_query->cancel();
        try {
            m_query->resync();
        } catch (const bv::DbError& e) {
            bv::messaggioErrore(e.message());
        }
    }
    RecordModificato = 0;
}

bool DetailForm::salvaRiga()
{
    return m_conIdentita ? SalvaRecordConIdentity(*m_query, m_keyField) : SalvaRecord(*m_query);
}

bool DetailForm::lasciaRecordScomparso()
{
    // Its save has said the record is gone: what was typed has nowhere to go, and a form that only
    // said so again could never be left. It goes with nothing stored, and its list shows the archive.
    if (!m_query || !m_query->rowVanished()) return false;
    m_query->cancel();
    try {
        m_query->requery();
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    RecordModificato = 0;
    SalvataggioFallito = 0;
    chiudi();
    return true;
}

void DetailForm::spdIndietroClick()
{
    if (lasciaRecordScomparso()) return;
    // Only the save run here decides: a refusal left from before does not hold the form.
    if (RecordModificato == 1) spdSalvaClick();
    else SalvataggioFallito = 0;
    if (SalvataggioFallito == 0 && lasciabile()) {
        // A row left in edit by the save, or never touched, goes back to browse.
        if (m_query && m_query->state() == bv::Dataset::State::Edit) m_query->cancel();
        // Left as it is, a new card's row is kept by the user as surely as one saved.
        if (m_nuova) schedaDellUtente();
        chiudi();
    }
}

void DetailForm::spdAnnullaClick()
{
    if (bv::dialogs().message(QStringLiteral("Sei sicuro di voler annullare l'inserimento ?"),
                              QStringLiteral("Messaggio di avviso"), bv::MsgIcon::Question,
                              bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    RecordModificato = 0;
    if (m_query && m_query->state() != bv::Dataset::State::Browse) m_query->cancel();
    if (m_list) {
        // Lowered however the delete ends: left up, every later delete would skip its question.
        struct Abbassa {
            ~Abbassa() { EliminaSenzaConferma = false; }
        } abbassa;
        EliminaSenzaConferma = true;
        m_list->spdEliminaClick();
    } else if (m_query) {
        EliminaRecord(*m_query, m_keyField);
    }
    chiudi();
}
