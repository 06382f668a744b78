/*
 * Builds the editor of one unloading row on TableMovimentiScarico and reprices the row when its
 * customer changes. The constructor creates the fields, binds them to m_righe and hands several of
 * them to members inherited from the document row editor, whose code then works on them. User
 * changes are written into m_righe first and recalculated by CalcoloClick afterwards.
 * RecordModificato links repricing to printing, which saves a changed row before asking for its
 * card. After a save the totals of the list window are refreshed, when that window exists.
 */
#include "TfrmScaricoDettaglio.h"

#include "TfrmScarico.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "documents/RigaArticolo.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "registries/TfrmClienti.h"
#include "reports/PrintTab.h"

#include <QPushButton>
#include <QSqlRecord>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

TfrmScaricoDettaglio* frmScaricoDettaglio = nullptr;

// SenzaCampi goes to the base together with the kind and the table, and the fields are made here.
// DBEdit1, DBEdit2 and the other fields not declared in this class's header are inherited
// pointers, so each must be assigned below before inherited code uses it.
TfrmScaricoDettaglio::TfrmScaricoDettaglio(QWidget* parent)
    : TfrmModificaRigheDocumento(scaricoBanco(), form_DB->TableMovimentiScarico, parent, SenzaCampi{})
{
    setObjectName(u"frmScaricoDettaglio"_s);
    resize(760, 460);
    setMinimumSize(640, 400);

    auto posto = campiEditor();
    // Makes a button owned by the form but leaves it unconnected; its click is wired with the
    // others at the end of the constructor.
    const auto bottone = [this](const char* nome, const QString& testo, const QString& suggerimento) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(testo);
        b->setToolTip(suggerimento);
        return b;
    };
    const CampiDati campi(m_righe);
    // The first argument is the Qt object name, the second the database field. The object name can
    // carry another number than the member: looking up "DBEdit2" by name finds the unit price,
    // held in DBEdit6, and not the quantity held in DBEdit2.
    const auto edit = [&](const char* nome, const char* campo, int larghezza) {
        return campi.edit(this, nome, campo, larghezza);
    };
    using bv::layout::Contenuto;

    Data = edit("DBEdit4", "Data", 160);
    posto.aggiungi(u"Data"_s, Data, Contenuto::Data);
    DBCheckBox1 = campi.check(this, "DBCheckBox1", "Fatturato", u"Fatturato"_s);
    posto.controllo(DBCheckBox1);
    DBEdit8 = edit("DBEdit7", "Codice", 160);
    Barre = edit("DBEdit10", "Barre", 180);
    posto.aggiungi(u"Codice"_s, DBEdit8, Contenuto::Codice);
    posto.aggiungi(u"Cod. Barre"_s, Barre, Contenuto::Codice);
    DBEdit1 = edit("DBEdit1", "Descrizione", 0);
    // The same widget under two inherited names; both must point to it.
    m_descrizione = DBEdit1;
    posto.aggiungi(u"Descrizione"_s, DBEdit1, Contenuto::Descrizione);
    Cliente = campi.lookup(this, "DBLookupComboBox1", "Cliente_ID", form_DB->Table7, "Id", "NominativoVisualizzato", 260);
    SpeedButton4 = bottone("SpeedButton4", u"+"_s, u"Nuovo cliente"_s);
    SpeedButton2 = bottone("SpeedButton2", u"..."_s, u"Scheda del cliente"_s);
    posto.aggiungi(u"Cliente"_s, Cliente, Contenuto::Testo, {SpeedButton4, SpeedButton2});
    posto.aCapo();
    DBEdit2 = edit("DBEdit5", "Um", 110);
    DBEdit6 = edit("DBEdit2", "ValoreUnitario", 120);
    posto.aggiungi(u"Quantità"_s, DBEdit2, Contenuto::Importo);
    posto.aggiungi(u"Valore Unitario"_s, DBEdit6, Contenuto::Importo);
    DBEdit5 = edit("DBEdit8", "Sconto", 80);
    // Only the discount on the unit price goes into this list. ScontoIvato stays out, since it is
    // applied from the final price and only through BitBtn2.
    m_campiSconto = {DBEdit5};
    // The row stores the rate's Id in Iva_Id, while the user sees its Descrizione.
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox2", "Iva_Id", form_DB->TableIva, "Id", "Descrizione", 200);
    posto.aggiungi(u"Sconto"_s, DBEdit5, Contenuto::Importo);
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox1, Contenuto::Testo);
    DBEdit4 = edit("DBEdit3", "PrezzoCompleto", 120);
    BitBtn1 = pulsanteCalcolo("BitBtn1", u"Calcola il Valore Unitario"_s);
    posto.aggiungi(u"Prezzo Finale"_s, DBEdit4, Contenuto::Importo, {BitBtn1});
    ScontoIvato = edit("DBEdit11", "ScontoIvato", 80);
    BitBtn2 = pulsanteCalcolo("BitBtn2", u"Calcola il Valore Unitario"_s);
    posto.aggiungi(u"Sconto da Prezzo Finale"_s, ScontoIvato, Contenuto::Importo, {BitBtn2});
    Operatore = edit("DBEdit6", "Personale_ID", 80);
    posto.aggiungi(u"Codice Operatore"_s, Operatore, Contenuto::Codice);
    DBEdit3 = edit("DBEdit9", "Note", 0);
    posto.aggiungi(u"Note"_s, DBEdit3, Contenuto::Descrizione);

    SpeedButton3 = addSpeedButton(u"SpeedButton3"_s, u"Stampa"_s);

    // Connected last, because each sender must already exist: connecting a null pointer only logs
    // a warning and leaves the control dead. The slots for the VAT rate and for BitBtn1 are
    // inherited.
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmScaricoDettaglio::DBLookupComboBox1Click);
    connect(Cliente, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmScaricoDettaglio::ClienteClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmScaricoDettaglio::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmScaricoDettaglio::BitBtn2Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmScaricoDettaglio::SpeedButton2Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfrmScaricoDettaglio::SpeedButton4Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmScaricoDettaglio::SpeedButton3Click);
}

// Reprices in order of precedence: no customer restores the list price, an imposed price stands, a
// margin sets a new unit price, and otherwise the customer's discount applies. With Sconto 10 and
// Margine 0 the row gets discount 10 and keeps its unit price. With Margine 30 and a price found,
// it gets that price and discount 0.
void TfrmScaricoDettaglio::ClienteClick()
{
    // Field values can be set only while the row is being edited. A row already in edit or insert
    // state is left in it.
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    const auto imposta = [this](const char* campo, const QVariant& v) { m_righe->fieldByName(QLatin1String(campo)).setValue(v); };
    bv::Connection& c = m_righe->connection();
    const int articolo = int(numero("Articolo_ID"));
    // Only rows of type "N" have their unit price replaced; other rows still get the discount.
    const bool rigaArticolo = m_righe->fieldByName(u"TipoRiga"_s).asString() == u"N"_s;
    const QVariant cliente = Cliente->keyValue();
    // An invalid, null, zero or negative key counts as no customer.
    if (!cliente.isValid() || cliente.isNull() || cliente.toInt() <= 0) {
        // The customer removed: the row goes back to the article's own list price.
        imposta("Cliente_ID", QVariant());
        imposta("Sconto", 0.0);
        if (rigaArticolo) {
            const QVariant prezzo = c.scalar(u"select Prezzo from prezziar where Id = ?"_s, {articolo});
            // Without a valid price the unit price stays as it is, with customer and discount
            // already cleared.
            if (prezzo.isValid()) {
                imposta("ValoreUnitario", prezzo);
                unitarioImpostato();
            }
        }
    } else {
        // An empty record, as when no article has this Id, counts as no imposed price.
        const QSqlRecord art = c.firstRow(u"select PrezzoImposto from prezziar where Id = ?"_s, {articolo});
        // An imposed price stands whoever buys.
        if (!art.isEmpty() && art.value(0).toBool()) return;
        // Null columns become 0 here, and a customer not found also reads as 0 for both values.
        // Negative figures are then raised to 0, so a stored -5 neither adds to the price nor
        // lowers the margin.
        const QSqlRecord cli = c.firstRow(u"select ifnull(Sconto, 0), ifnull(Margine, 0) from Clienti where Id = ?"_s, {cliente});
        double sconto = std::max(cli.value(0).toDouble(), 0.0);
        const double margine = std::max(cli.value(1).toDouble(), 0.0);
        if (margine > 0 && rigaArticolo) {
            // The margin price already contains the customer's terms, so the discount is dropped
            // to 0 to avoid counting both. If no positive price comes back, the discount read
            // above is kept.
            if (const double prezzo = PrezzoDaMargine(c, articolo, margine); prezzo > 0) {
                imposta("ValoreUnitario", prezzo);
                unitarioImpostato();
                sconto = 0;
            }
        }
        imposta("Sconto", sconto);
    }
    // Runs after price and discount are both in the row, so the amounts are worked out from the
    // final pair.
    CalcoloClick();
    // SpeedButton3Click reads this mark to decide whether to save before printing.
    RecordModificato = 1;
}

void TfrmScaricoDettaglio::BitBtn2Click()
{
    scontoSulTotale(ScontoIvato);
}

// Does nothing on a row without a customer, whose id is below 1.
void TfrmScaricoDettaglio::SpeedButton2Click()
{
    if (numero("Cliente_ID") >= 1) mostraCliente(m_righe->fieldByName(u"Cliente_ID"_s).value());
}

void TfrmScaricoDettaglio::SpeedButton4Click()
{
    inserisciCliente();
}

void TfrmScaricoDettaglio::SpeedButton3Click()
{
    if (m_righe->isEmpty()) return;
    // The card shows the row as stored: an edit is saved first, with its stock move.
    if (RecordModificato) {
        spdSalvaClick();
        // spdSalvaClick returns no result; a failed save shows only in this flag, and then no card
        // is requested.
        if (SalvataggioFallito) return;
    }
    richiediStampa(54);
}

// The list window may not exist, hence the test. Its totals are refreshed before the inherited
// step runs.
void TfrmScaricoDettaglio::dopoSalvataggio()
{
    if (frmScarico) frmScarico->mostraTotali();
    TfrmModificaRigheDocumento::dopoSalvataggio();
}
