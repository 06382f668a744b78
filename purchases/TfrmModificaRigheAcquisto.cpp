/*
 * Edits one row of a purchase invoice or of a supplier credit note, with fattura() choosing the
 * fields and checks that differ. The unit price can be worked back from the total through the
 * inherited BitBtn1Click, or from the taxable amount through BitBtn2Click. Leaving runs in a fixed
 * order: save if the row was changed, check the stock, then let the base class leave.
 * SalvataggioFallito links these steps: once one sets it, the user stays on the row.
 */
#include "TfrmModificaRigheAcquisto.h"

#include "ControlliAcquisto.h"

#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/forms/ListForm.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

TfrmModificaRigheAcquisto::TfrmModificaRigheAcquisto(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent)
    : TfrmModificaRigheDocumento(tipo, righe, parent, SenzaCampi{})
{
    setObjectName(fattura() ? u"frmModificaCaricoRighe"_s : u"frmModificaNotaCreditoFornitoreRighe"_s);
    resize(780, fattura() ? 470 : 540);
    setMinimumSize(680, 420);

    using bv::layout::Contenuto;
    auto posto = campiEditor();
    const CampiDati campi(righe);
    const auto pulsante = [this](const char* nome, const char* suggerimento) {
        return pulsanteCalcolo(nome, QString::fromUtf8(suggerimento));
    };

    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 180);
    DBEdit7 = campi.edit(this, "DBEdit7", "NumeroRiga", 70);
    posto.aggiungi(u"Codice"_s, DBEdit8);
    posto.aggiungi(u"Numero riga"_s, DBEdit7);
    if (fattura()) {
        Descrizione = campi.edit(this, "DBEdit12", "Descrizione", 0);
    } else {
        auto* memo = new bv::DBMemo(this);
        memo->setObjectName(u"DBMemo1"_s);
        memo->setDataSource(righe, u"Descrizione"_s);
        memo->setMinimumHeight(70);
        Descrizione = memo;
    }
    // The base class gets the description through this pointer, so it must be set for the single
    // line and the memo alike.
    m_descrizione = Descrizione;
    posto.aggiungi(u"Descrizione"_s, Descrizione);
    if (!fattura()) {
        DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
        posto.aggiungi(u"Note"_s, DBEdit3);
    }
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    posto.aggiungi(u"Quantità"_s, DBEdit2);
    DBEdit6 = campi.edit(this, "DBEdit6", "ValoreUnitario", 120);
    // Made here but placed further down, beside the taxable amount it starts from. By default Qt
    // moves the focus in order of creation, so moving this line changes the Tab order.
    BitBtn2 = pulsante("BitBtn2", "Calcola il Valore Unitario");
    posto.aggiungi(u"Valore Unitario"_s, DBEdit6);
    DBEdit5 = campi.edit(this, "DBEdit5", "Sconto", 70);
    DBEdit9 = campi.edit(this, "DBEdit9", "Sconto2", 70);
    DBEdit10 = campi.edit(this, "DBEdit10", "Sconto3", 70);
    DBEdit11 = campi.edit(this, "DBEdit11", "Sconto4", 70);
    // Sconto to Sconto4 in order, although the second field is DBEdit9; DBEdit3 is the note on the
    // credit note and no discount.
    m_campiSconto = {DBEdit5, DBEdit9, DBEdit10, DBEdit11};
    // The four discounts, one after another, take a row.
    posto.aggiungi(u"Sconto"_s, DBEdit5, Contenuto::Descrizione, altriSconti({DBEdit9, DBEdit10, DBEdit11}));
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmModificaRigheAcquisto::DBLookupComboBox1Click);
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox1, Contenuto::Testo);
    posto.aCapo();
    // The name of the total column comes from the kind of document, so the two row tables need not
    // name it alike.
    DBEdit4 = campi.edit(this, "DBEdit4", m_tipo.righe.colonnaTotale, 120);
    BitBtn1 = pulsante("BitBtn1", fattura() ? "Calcola il Valore Unitario e l'Imponibile" : "Calcola il Valore Unitario");
    posto.aggiungi(u"Valore Totale"_s, DBEdit4, {BitBtn1});
    DBEdit1 = campi.edit(this, "DBEdit1", "TotaleImponibile", 120);
    posto.aggiungi(fattura() ? u"Totale Imponibile"_s : u"Imponibile"_s, DBEdit1, {BitBtn2});
    DBLookupComboBox10 = campi.lookup(this, "DBLookupComboBox10", "ContabilitaConti_ID", form_DB->TableContabilitaCercaConti,
                                      "Id", "Conto", 200);
    posto.aggiungi(u"Contabilità conto"_s, DBLookupComboBox10, Contenuto::Descrizione, {pulsanteConto()});
    if (fattura()) {
        DBLookupComboBox5 =
            campi.lookup(this, "DBLookupComboBox5", "Reparto", form_DB->TableReparti, "Descrizione", "Descrizione", 200);
        posto.aggiungi(u"Reparto"_s, DBLookupComboBox5, Contenuto::Testo);
        DBCheckBox1 = campi.check(this, "DBCheckBox1", "Omaggio", u"Omaggio"_s);
        posto.controllo(DBCheckBox1);
    }

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaRigheAcquisto::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmModificaRigheAcquisto::BitBtn2Click);
    btnControllo = new QPushButton(u"Controllo"_s, this);
    btnControllo->setObjectName(u"btnControllo"_s);
    btnControllo->hide();
    connect(btnControllo, &QPushButton::clicked, this, &TfrmModificaRigheAcquisto::btnControlloClick);
}

// Turns the result of the stock check into what the form understands: a recorded change tells the
// opener through dopoModifica, if one is set, and a refusal raises SalvataggioFallito. It never
// lowers that flag, so the caller must have reset it beforehand.
void TfrmModificaRigheAcquisto::btnControlloClick()
{
    if (!fattura()) return;
    switch (ControlloGiacenzaRiga(*m_righe, m_tipo)) {
    case EsitoControllo::Nulla: break;
    case EsitoControllo::Registrata:
        if (dopoModifica) dopoModifica();
        break;
    case EsitoControllo::Rifiutata: SalvataggioFallito = 1; break;
    }
}

void TfrmModificaRigheAcquisto::spdIndietroClick()
{
    if (ritiroAllUscita() || lasciaRecordScomparso()) return;
    // The save when the row was changed here; then, staying only on a refusal, the stock check.
    if (RecordModificato == 1) spdSalvaClick();
    else SalvataggioFallito = 0;
    if (SalvataggioFallito) return;
    // The check follows the save so that it sees the row as stored. On a credit note it returns at
    // once and the flag stays as it was.
    btnControlloClick();
    if (SalvataggioFallito) return;
    TfrmModificaRigheDocumento::spdIndietroClick();
}

// Works back from the taxable amount to the price before the four discounts. With quantity 2,
// taxable amount 180 and a single discount of 10%, one piece costs 90 after the discount, so the
// unit price is 100.
void TfrmModificaRigheAcquisto::BitBtn2Click()
{
    // Brings the text still in the field into the dataset first, as the calculation reads the
    // column and not the control.
    DBEdit1->commit();
    // A field can be set only while the row is being edited. A row already in edit or insert is
    // left in that state.
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    m_righe->fieldByName(u"ValoreUnitario"_s)
        .setValue(CalcolaPrezzoPrimaDegliSconti(numero("Um"), numero("TotaleImponibile"), numero("Sconto4"),
                                                numero("Sconto3"), numero("Sconto2"), numero("Sconto")));
    unitarioImpostato();
    // Must come after the new price is in its column, so that the recalculation starts from it.
    CalcoloClick();
    // The price was set by code and not typed, so the row is marked as changed here; otherwise
    // spdIndietroClick would skip the save.
    RecordModificato = 1;
}

TfrmModificaCaricoRighe* frmModificaCaricoRighe = nullptr;
TfrmModificaNotaCreditoFornitoreRighe* frmModificaNotaCreditoFornitoreRighe = nullptr;

// TableMovimentiCarico is the dataset the invoice list points at the opened document, so the row
// edited is the current one there.
TfrmModificaCaricoRighe::TfrmModificaCaricoRighe(QWidget* parent)
    : TfrmModificaRigheAcquisto(fatturaAcquisto(), form_DB->TableMovimentiCarico, parent)
{
}

TfrmModificaNotaCreditoFornitoreRighe::TfrmModificaNotaCreditoFornitoreRighe(QWidget* parent)
    : TfrmModificaRigheAcquisto(notaCreditoFornitore(), form_DB->TableNotaCreditoRigheFornitori, parent)
{
}
