/*
 * Edits one appointment of TableCalendario, with its customer, staff member, type and notice date.
 * Choosing a customer or staff member also copies the name into the appointment row through
 * copiaNome(), so key and name change together. Small buttons beside the lookups add a new entry
 * to the related registry or open the chosen one. Saving and cancelling differ from the base form:
 * salvaRiga() compares the dates after storing the row, and spdAnnullaClick() therefore has to
 * deal with rows that are already stored.
 */
#include "TfrmCalendario.h"

#include "TfrmClienti.h"
#include "TfrmGrigliaPersonale.h"
#include "TfrmGrigliaTipologieCalendario.h"
#include "TfrmTipologiaCalendario.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/RecordRoutines.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QToolButton>
#include <QVBoxLayout>

TfrmCalendario* frmCalendario = nullptr;

namespace {

bv::Dataset* calendario()
{
    return form_DB->TableCalendario;
}

QToolButton* pulsantino(QWidget* parent, const char* nome, const QString& testo, const QString& suggerimento)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolTip(suggerimento);
    return b;
}

// The text copy of a name kept beside its key, from the list row of the chosen key.
void copiaNome(bv::Dataset* lista, const QVariant& chiave, const char* colonnaNome, const char* colonnaChiave,
               const char* copia)
{
    bv::Dataset* c = calendario();
    // Both outcomes below write to the appointment row, so it is put in edit mode first.
    c->edit();
    const int riga = lista->rowOfKey(chiave);
    // When the key is not in the list, key and name are cleared together, so the row does not keep
    // the name of a customer or staff member it no longer refers to.
    if (riga < 0) {
        c->fieldByName(QLatin1String(colonnaChiave)).clear();
        c->fieldByName(QLatin1String(copia)).clear();
        return;
    }
    // The name is read by row number, with no locate() on the list.
    const QVariant nome = lista->valueAt(riga, lista->fieldIndex(QLatin1String(colonnaNome)));
    if (nome.isNull()) return;
    c->fieldByName(QLatin1String(copia)).setValue(nome);
}

}  // namespace

TfrmCalendario::TfrmCalendario(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmCalendario"));
    setWindowTitle(QStringLiteral("Calendario"));
    setHelpContext(21700);
    setQuery(calendario(), QStringLiteral("Id"));
    resize(640, 320);
    QToolButton* annulla = speedButton(QStringLiteral("spdAnnulla"));
    // Removes the connections from this button to the form before the new one is made. Without
    // this the handler connected earlier would run as well as spdAnnullaClick(); done after the
    // connect, it would remove the new one too.
    disconnect(annulla, nullptr, this, nullptr);
    connect(annulla, &QToolButton::clicked, this, &TfrmCalendario::spdAnnullaClick);

    const CampiDati campi(calendario());
    auto posto = bv::layout::Campi::elenco(body());
    DBEdit1 = campi.edit(this, "DBEdit1", "Data", 160);
    posto.aggiungi(QStringLiteral("Data"), DBEdit1);

    DBLookupComboBox2 =
        campi.lookup(this, "DBLookupComboBox2", "Cliente_ID", form_DB->Table7, "ID", "NominativoVisualizzato", 0);
    // The combo shows NominativoVisualizzato, but the text stored in Cliente is
    // NominativoDocumenti, so the two can differ for the same customer.
    connect(DBLookupComboBox2, &bv::DBLookupComboBox::keyValueChanged, this, [](const QVariant& k) {
        copiaNome(form_DB->Table7, k, "NominativoDocumenti", "Cliente_ID", "Cliente");
    });
    SpeedButton2 = pulsantino(this, "SpeedButton2", QStringLiteral("+"), QStringLiteral("Nuovo cliente"));
    SpeedButton4 = pulsantino(this, "SpeedButton4", QStringLiteral("..."), QStringLiteral("Apri il cliente"));
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmCalendario::SpeedButton2Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfrmCalendario::SpeedButton4Click);
    posto.aggiungi(QStringLiteral("Cliente"), DBLookupComboBox2, {SpeedButton2, SpeedButton4});

    DBLookupComboBox3 =
        campi.lookup(this, "DBLookupComboBox3", "Personale_Id", form_DB->TablePersonale, "ID", "Personale", 0);
    connect(DBLookupComboBox3, &bv::DBLookupComboBox::keyValueChanged, this, [](const QVariant& k) {
        copiaNome(form_DB->TablePersonale, k, "Personale", "Personale_Id", "Personale");
    });
    auto* nuovoPersonale = pulsantino(this, "SpeedButton5", QStringLiteral("+"), QStringLiteral("Nuovo personale"));
    auto* apriPersonale = pulsantino(this, "SpeedButton6", QStringLiteral("..."), QStringLiteral("Apri il personale"));
    connect(nuovoPersonale, &QToolButton::clicked, this, &TfrmCalendario::SpeedButton5Click);
    connect(apriPersonale, &QToolButton::clicked, this, &TfrmCalendario::SpeedButton6Click);
    posto.aggiungi(QStringLiteral("Personale"), DBLookupComboBox3, {nuovoPersonale, apriPersonale});

    // Descrizione is both the key and the shown text, so the appointment stores the description
    // itself and not an Id. That is why there is no copiaNome() here and why SpeedButton8Click()
    // searches by description.
    DBLookupComboBox4 = campi.lookup(this, "DBLookupComboBox4", "TipologiaCalendario", form_DB->TableTipologiaCalendario,
                                     "Descrizione", "Descrizione", 0);
    auto* nuovoTipo = pulsantino(this, "SpeedButton7", QStringLiteral("+"), QStringLiteral("Nuova tipologia"));
    auto* apriTipo = pulsantino(this, "SpeedButton8", QStringLiteral("..."), QStringLiteral("Apri la tipologia"));
    connect(nuovoTipo, &QToolButton::clicked, this, &TfrmCalendario::SpeedButton7Click);
    connect(apriTipo, &QToolButton::clicked, this, &TfrmCalendario::SpeedButton8Click);
    posto.aggiungi(QStringLiteral("Tipologia"), DBLookupComboBox4, {nuovoTipo, apriTipo});

    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    posto.aggiungi(QStringLiteral("Note"), DBEdit3);
    DBEdit2 = campi.edit(this, "DBEdit2", "DataAvviso", 160);
    posto.aggiungi(QStringLiteral("Data avviso"), DBEdit2);
    DBCheckBox1 = campi.check(this, "DBCheckBox1", "Conclusa", QStringLiteral("Conclusa"));
    posto.riga(DBCheckBox1);
}

QList<DetailForm::Controllo> TfrmCalendario::controlli()
{
    // Only the date is mandatory; an appointment can be saved without a customer, staff member or
    // type.
    return {{DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca la Data"),
             QStringLiteral("Messaggio di errore")}};
}

bool TfrmCalendario::salvaRiga()
{
    bv::Dataset* c = calendario();
    // SalvaRecordConIdentity() comes first, and a failure there ends the save before the dates are
    // looked at.
    if (!SalvaRecordConIdentity(*c, QStringLiteral("Id"))) return false;
    // Checked after the post: the row stays stored, the form open until the dates agree.
    const QDateTime data = c->fieldByName(QStringLiteral("Data")).asDateTime();
    const QDateTime avviso = c->fieldByName(QStringLiteral("DataAvviso")).asDateTime();
    // An empty notice date is not valid and skips the comparison. Equal values pass: with the
    // appointment on 10 May, a notice on 10 May is accepted and one on 12 May is refused.
    if (avviso.isValid() && data < avviso) {
        bv::messaggioErrore(QStringLiteral("Attenzione la Data di avviso è minore della data dell'impegno"));
        // Points the user to the notice date; returning false tells the caller that the save is
        // not complete.
        mostraControllo(DBEdit2);
        return false;
    }
    return true;
}

void TfrmCalendario::spdAnnullaClick()
{
    // The question comes before any change, so refusing it leaves both the row and the form as
    // they were.
    if (!bv::domanda(QStringLiteral("Sei sicuro di voler annullare l'inserimento ?"))) return;
    // The change flag is reset before the form closes, since the edits are being given up.
    RecordModificato = 0;
    bv::Dataset* c = calendario();
    // A row never saved is only dropped; a stored one is deleted.
    if (c->state() == bv::Dataset::State::Insert) c->cancel();
    else EliminaRecord(*c, QStringLiteral("ID"));
    // Reached from both branches, whether the row was dropped or deleted. The second one also
    // covers a new appointment that salvaRiga() had stored before refusing its dates, as such a
    // row is no longer in the Insert state.
    chiudi();
}

void TfrmCalendario::SpeedButton2Click()
{
    // Runs the insert command of the customer list directly, without showing the list first.
    istanza(frmClienti).spdInserisciClick();
}

void TfrmCalendario::SpeedButton4Click()
{
    // The key comes from the appointment row, which is the field the customer lookup is bound to.
    mostraCliente(calendario()->fieldByName(QStringLiteral("Cliente_ID")).value());
}

void TfrmCalendario::SpeedButton5Click()
{
    istanza(frmGrigliaPersonale).spdInserisciClick();
}

void TfrmCalendario::SpeedButton6Click()
{
    mostraPersonale(calendario()->fieldByName(QStringLiteral("Personale_Id")).value());
}

void TfrmCalendario::SpeedButton7Click()
{
    istanza(frmGrigliaTipologieCalendario).spdInserisciClick();
}

void TfrmCalendario::SpeedButton8Click()
{
    const QString t = calendario()->fieldByName(QStringLiteral("TipologiaCalendario")).asString();
    // Without a type there is nothing to open, and an empty text is not searched for.
    if (t.isEmpty()) return;
    // Moves the type table to the row with this description before its form is shown.
    form_DB->TableTipologiaCalendario->locate(QStringLiteral("Descrizione"), t);
    istanza(frmTipologiaCalendario).showModal();
}
