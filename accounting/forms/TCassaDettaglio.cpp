/*
 * Builds the form that edits one cash-book entry, with its controls bound to the current row of
 * Table2. Choices made through the search buttons, and the percentage that goes with a VAT rate,
 * are written by scrivi, which puts the row in edit and marks the record as changed. controlli
 * lists the checks on missing data. The form doesn't load the entry itself: the caller fills
 * Table2 and calls abilitaCampiDocumento before opening it.
 */
#include "TCassaDettaglio.h"

#include "TfrmGrigliaContabilita.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "registries/TAnaBanca.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmGrigliaBanche.h"

#include <QGridLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

TCassaDettaglio* CassaDettaglio = nullptr;

TCassaDettaglio::TCassaDettaglio(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"CassaDettaglio"_s);
    setWindowTitle(u"Prima nota"_s);
    setHelpContext(7200);
    bv::Dataset* q = form_DB->Table2;
    setQuery(q, u"Id"_s);
    const CampiDati campi(q);
    auto* g = new QGridLayout;
    body()->addLayout(g);
    body()->addStretch();

    // Passing the form as the connection's context ends the connection with the form, so an action
    // capturing this can't run after it is gone.
    const auto bottone = [this](const char* nome, const QString& testo, const QString& suggerimento,
                                std::function<void()> azione) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(testo);
        b->setToolTip(suggerimento);
        connect(b, &QToolButton::clicked, this, std::move(azione));
        return b;
    };
    // Reads the column when the button is clicked, not when the form is built, so the card opened
    // belongs to the entry shown at that moment. The buttons capture this lambda by value because
    // it is local to the constructor.
    const auto chiave = [q](const char* colonna) { return q->fieldByName(QLatin1String(colonna)).value(); };

    DBEdit1 = campi.edit(this, "DBEdit1", "Data", 110);
    DBEdit2 = campi.edit(this, "DBEdit2", "Operazione", 0);
    DBEdit3 = campi.edit(this, "DBEdit3", "Entrata", 120);
    DBEdit4 = campi.edit(this, "DBEdit4", "Uscita", 120);
    DBEdit5 = campi.edit(this, "DBEdit5", "Note", 0);
    DBEdit3->setNumeric(true);
    DBEdit4->setNumeric(true);
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Cliente_id", form_DB->Table7, "Id", "NominativoVisualizzato", 300);
    DBLookupComboBox2 = campi.lookup(this, "DBLookupComboBox2", "Fornitore_id", form_DB->Table9, "id", "Fornitore", 300);
    DBLookupComboBox3 = campi.lookup(this, "DBLookupComboBox3", "ModPagamento_Id", form_DB->TableModPaga, "Id", "Descrizione", 300);
    DBLookupComboBox4 = campi.lookup(this, "DBLookupComboBox4", "Banca_ID", form_DB->Table5, "ID", "Banca", 300);
    // Key and shown column are both the description: the entry stores the department's text and
    // not an ID, so renaming a department doesn't reach entries already written.
    DBLookupComboBox5 = campi.lookup(this, "DBLookupComboBox5", "Reparto", form_DB->TableReparti, "Descrizione", "Descrizione", 300);
    DBLookupComboBox6 = campi.lookup(this, "DBLookupComboBox6", "Tipologia_ID", form_DB->TableTipoPrimaNota, "Id", "Descrizione", 200);
    DBLookupComboBox7 = campi.lookup(this, "DBLookupComboBox7", "ContabilitaConti_ID", form_DB->TableContabilitaCercaConti, "Id", "Conto", 300);
    DBCheckBox1 = campi.check(this, "DBCheckBox1", "Corrispettivi", u"Corrispettivi"_s);
    // The rate is written with its percentage by the choice below, not by the box itself.
    DBLookupComboBox8 = new bv::DBLookupComboBox(this);
    DBLookupComboBox8->setObjectName(u"DBLookupComboBox8"_s);
    DBLookupComboBox8->setListSource(form_DB->TableIva, u"Id"_s, u"Descrizione"_s);
    DBLookupComboBox8->setDataSource(q, u"Iva_Id"_s);
    DBLookupComboBox8->setMinimumWidth(200);
    // Besides the box's own binding, each change of choice runs the slot that keeps AliquotaIva in
    // step with the rate.
    connect(DBLookupComboBox8, &bv::DBLookupComboBox::keyValueChanged, this, &TCassaDettaglio::DBLookupComboBox8Click);

    auto posto = bv::layout::Campi::dimensionati(g, 1);
    for (const auto& [testo, campo] : {std::pair{u"Data"_s, DBEdit1}, {u"Operazione"_s, DBEdit2}, {u"Entrata"_s, DBEdit3},
                                       {u"Uscita"_s, DBEdit4}, {u"Note"_s, DBEdit5}})
        posto.aggiungi(testo, campo);
    posto.aggiungi(u"Cliente"_s, DBLookupComboBox1,
                   {bottone("spdTrova", u"Cerca"_s, u"Cerca il cliente"_s, [this] { spdTrovaClick(); }),
                    bottone("SpeedButton2", u"+"_s, u"Nuovo cliente"_s, [] { inserisciCliente(); }),
                    bottone("SpeedButton4", u"..."_s, u"Scheda del cliente"_s, [chiave] { mostraCliente(chiave("Cliente_id")); })});
    posto.aggiungi(u"Fornitore"_s, DBLookupComboBox2,
                   {bottone("SpeedButton7", u"Cerca"_s, u"Cerca il fornitore"_s, [this] { SpeedButton7Click(); }),
                    bottone("SpeedButton1", u"+"_s, u"Nuovo fornitore"_s, [] { inserisciFornitore(); }),
                    bottone("SpeedButton3", u"..."_s, u"Scheda del fornitore"_s,
                            [chiave] { mostraFornitore(chiave("Fornitore_id")); })});
    posto.aggiungi(u"Modalità di Pagamento"_s, DBLookupComboBox3);
    posto.aggiungi(u"Banca"_s, DBLookupComboBox4,
                   {bottone("SpeedButton6", u"+"_s, u"Nuova banca"_s, [] { istanza(frmGrigliaBanche).spdInserisciClick(); }),
                    bottone("SpeedButton5", u"..."_s, u"Scheda della banca"_s, [chiave] {
                        const QVariant banca = chiave("Banca_ID");
                        // The locate moves Table5 to the entry's bank before the card opens, as
                        // apri is given no key. An entry without a bank converts to 0 and opens
                        // nothing, and so does a bank that the list doesn't contain.
                        if (banca.toLongLong() >= 1 && form_DB->Table5->locate(u"Id"_s, banca)) istanza(AnaBanca).apri();
                    })});
    posto.aggiungi(u"Reparto"_s, DBLookupComboBox5);
    posto.aggiungi(u"Tipologia"_s, DBLookupComboBox6);
    posto.aggiungi(u"Conto"_s, DBLookupComboBox7,
                   {bottone("SpeedButton14", u"..."_s, u"Cerca il tipo di Conto"_s, [this] { SpeedButton14Click(); })});
    posto.controllo(DBCheckBox1);
    posto.aggiungi(u"Aliquota Iva "_s, DBLookupComboBox8);
    // Fields left out of this list, such as the notes, payment mode, bank, department, type,
    // account and VAT rate, stay enabled even when the document's fields are locked.
    m_campiDocumento = {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBLookupComboBox2, DBLookupComboBox1};
}

// The setting stays on the form until the next call, so a caller reusing the form has to state it
// again for its own entry.
void TCassaDettaglio::abilitaCampiDocumento(bool on)
{
    // as_const keeps the loop from detaching the list, which would copy it if it were shared.
    for (QWidget* w : std::as_const(m_campiDocumento)) w->setEnabled(on);
}

void TCassaDettaglio::scrivi(const char* colonna, const QVariant& valore)
{
    bv::Dataset* q = query();
    // Puts the row in edit when it is merely being browsed. A row already being edited or inserted
    // keeps its state and the values entered so far.
    if (q->state() == bv::Dataset::State::Browse) q->edit();
    q->fieldByName(QLatin1String(colonna)).setValue(valore);
    // Set by hand because the value comes from code and not from typing in a box.
    RecordModificato = 1;
}

// Each entry gives the control concerned, a test that is true when the data is missing, the
// message and its title. The tests read the values when they are run, not when the list is made.
// The VAT rate is required just for takings: with Corrispettivi ticked an Iva_Id of 0 is refused,
// with it unticked the same 0 passes.
QList<DetailForm::Controllo> TCassaDettaglio::controlli()
{
    return {
        {DBEdit1, [this] { return vuoto(DBEdit1); }, u"Attenzione manca la data"_s, u"Messaggio di errore"_s},
        {DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca l'Operazione"_s, u"Messaggio di errore"_s},
        {DBLookupComboBox8,
         [this] { return query()->fieldByName(u"Corrispettivi"_s).asBoolean() && query()->fieldByName(u"Iva_Id"_s).asLargeInt() == 0; },
         u"Attenzione manca l'Aliquota Iva"_s, u"Messaggio di errore"_s},
    };
}

void TCassaDettaglio::spdTrovaClick()
{
    // A null ID means that no customer was chosen; the entry then keeps the one it has and isn't
    // marked as changed. The supplier and account searches below follow the same rule.
    const QVariant id = scegliCliente();
    if (!id.isNull()) scrivi("Cliente_id", id);
}

void TCassaDettaglio::SpeedButton7Click()
{
    const QVariant id = scegliFornitore();
    if (!id.isNull()) scrivi("Fornitore_id", id);
}

void TCassaDettaglio::SpeedButton14Click()
{
    const QVariant id = scegliConto();
    if (!id.isNull()) scrivi("ContabilitaConti_ID", id);
}

// Copies the rate's percentage into the entry. The locate in the condition does two jobs: it tells
// whether the rate exists, and it leaves TableIva on that rate for the read at the end. A rate
// whose Iva is 22 puts 22 in AliquotaIva. Since the number is copied, a later change to the rate's
// row leaves entries already written as they are.
void TCassaDettaglio::DBLookupComboBox8Click(const QVariant& iva)
{
    // Emptied: the percentage goes with the rate.
    if (iva.isNull() || iva.toLongLong() == 0 || !form_DB->TableIva->locate(u"Id"_s, iva)) {
        scrivi("AliquotaIva", QVariant());
        scrivi("Iva_Id", QVariant());
        return;
    }
    scrivi("AliquotaIva", form_DB->TableIva->fieldByName(u"Iva"_s).value());
}
