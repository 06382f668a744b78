/*
 * Edits one service ticket on two tabs, its data and its spare parts, for open or delivered
 * tickets according to the VistaAssistenza it is given. The fields are bound to the view's query,
 * the parts grid to a data module table that caricaRicambi loads for the current ticket. Leaving
 * the unit value or the discount, or choosing a VAT rate, recomputes the total through totali;
 * BitBtn1Click goes the other way, from total to unit value. Opening the parts tab saves the
 * ticket first. Parts are added and deleted by the document engine in the database, after which
 * ricambiCambiati reads rows and ticket again.
 */
#include "TfrmAssistenzaDettaglio.h"

#include "Assistenza.h"
#include "Ricambi.h"
#include "TfrmAssistenzaElenco.h"
#include "TfrmModificaAssistenza_Ricambi.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/RecordRoutines.h"
#include "core/forms/TfrmStatoUso.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/forms/FormTools.h"
#include "documents/RigheDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "reports/PrintTab.h"
#include "registries/TfrmClienti.h"

#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmAssistenzaDaConsegnareDettaglio* frmAssistenzaDaConsegnareDettaglio = nullptr;
TfrmAssistenzaConsegnatiDettaglio* frmAssistenzaConsegnatiDettaglio = nullptr;

namespace {

const QString kAvviso = u"Messaggio di avviso"_s;

const TipoDocumento& tipo() { return ricambiAssistenza(); }

}  // namespace

TfrmAssistenzaDettaglio::TfrmAssistenzaDettaglio(const VistaAssistenza& vista, QWidget* parent)
    : DetailForm(parent), m_vista(vista)
{
    setObjectName(QLatin1String(vista.nomeDettaglio));
    setWindowTitle(QString::fromUtf8(vista.titoloDettaglio));
    setHelpContext(vista.helpDettaglio);
    setQuery(vista.query(), u"Id"_s);
    setSalvaConIdentita(true);
    // "Annulla" of a ticket just made deletes it through the open list, spare parts and all.
    if (!vista.consegnato) setDeleteThroughList(&istanza(frmAssistenzaDaConsegnare));

    // A view whose stampaRichiesta is 0 has no such printout and gets no button for it;
    // SpeedButton8Click repeats the test.
    if (vista.stampaRichiesta)
        connect(addSpeedButton(u"SpeedButton8"_s, u"Stampa Richiesta"_s, u"Stampa la richiesta di riparazione"_s),
                &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::SpeedButton8Click);
    connect(addSpeedButton(u"SpeedButton1"_s, QString::fromUtf8(vista.testoStampaScheda)), &QToolButton::clicked, this,
            &TfrmAssistenzaDettaglio::SpeedButton1Click);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->addTab(paginaGenerale(), u"   Generale   "_s);
    PageControl1->addTab(paginaRicambi(), u"   Ricambi   "_s);
    body()->addWidget(PageControl1, 1);
    // Connected after both pages exist: adding the first tab makes it current and emits
    // currentChanged, and the slot uses pnlRicambi, which paginaRicambi has yet to create at that
    // point.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmAssistenzaDettaglio::PageControl1Change);
    resize(900, 560);
}

// Builds the first tab in three steps: the data-bound controls, their placement in the grid, then
// the connections. The lookups store a key in the ticket but list the rows of data module tables,
// so a change to those tables shows here once they are read again.
QWidget* TfrmAssistenzaDettaglio::paginaGenerale()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(u"TabSheet1"_s);
    auto* g = new QGridLayout(pagina);
    bv::Dataset* q = m_vista.query();
    const CampiDati campi(q);
    DBText2 = new bv::DBText(pagina);
    DBText2->setObjectName(u"DBText2"_s);
    DBText2->setDataSource(q, u"Id"_s);
    QFont grassetto = DBText2->font();
    grassetto.setBold(true);
    DBText2->setFont(grassetto);
    DBEdit9 = campi.edit(pagina, "DBEdit9", "Articolo", 0);
    DBEdit10 = campi.edit(pagina, "DBEdit10", "Codice", 200);
    DBLookupComboBox2 = campi.lookup(pagina, "DBLookupComboBox2", "Cliente_ID", form_DB->Table7, "Id", "Cliente", 280);
    DBEdit1 = campi.edit(pagina, "DBEdit1", "Guasto", 0);
    DBEdit2 = campi.edit(pagina, "DBEdit2", "NoteTecniche", 0);
    DBEdit6 = campi.edit(pagina, "DBEdit6", "Note", 0);
    DBEdit3 = campi.edit(pagina, "DBEdit3", "DataConsegnaNegozio", 0);
    DBEdit4 = campi.edit(pagina, "DBEdit4", "DataConsegnaCliente", 0);
    DBEdit4->setToolTip(
        u"Cancellando il contenuto di questo campo, verrà visualizato tra gli articoli in riparazione da ritirare....."_s);
    DBEdit5 = campi.edit(pagina, "DBEdit5", "ValoreUnitario", 0);
    DBEdit7 = campi.edit(pagina, "DBEdit7", "Sconto", 0);
    DBLookupComboBox3 = campi.lookup(pagina, "DBLookupComboBox3", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    DBEdit8 = campi.edit(pagina, "DBEdit8", "ValoreTotale", 0);
    DBLookupComboBox4 = campi.lookup(pagina, "DBLookupComboBox4", "StatoUso_ID", form_DB->TableStatoUso, "Id", "Descrizione", 200);
    DBLookupComboBox1 = campi.lookup(pagina, "DBLookupComboBox1", "Assistenza_StatoServizio_id",
                                     form_DB->TableAssistenzaStatoServizio, "Id", "Descrizione", 200);
    DBCheckBox1 = campi.check(pagina, "DBCheckBox1", "Garanzia", u"Articolo in Garanzia"_s);
    DBCheckBox2 = campi.check(pagina, "DBCheckBox2", "trasferito_Online", u"Aggiornato su Internet"_s);
    namespace L = bv::layout;
    L::dimensiona(DBEdit3, L::Contenuto::Data);
    L::dimensiona(DBEdit4, L::Contenuto::Data);
    for (bv::DBEdit* e : {DBEdit5, DBEdit7, DBEdit8}) L::dimensiona(e, L::Contenuto::Importo);

    SpeedButton4 = bottone(pagina, "SpeedButton4", u"..."_s, u"Scheda del cliente"_s);
    SpeedButton2 = bottone(pagina, "SpeedButton2", u"+"_s, u"Nuovo cliente"_s);
    spdTrova = bottone(pagina, "spdTrova", u"Cerca"_s, u"Cerca il cliente"_s);
    SpeedButton3 = bottone(pagina, "SpeedButton3", u"..."_s, u"Scheda dello stato"_s);
    SpeedButton5 = bottone(pagina, "SpeedButton5", u"+"_s, u"Nuovo stato"_s);
    btnOggi = new QPushButton(u"oggi"_s, pagina);
    btnOggi->setObjectName(u"btnOggi"_s);
    BitBtn1 = new QPushButton(u"="_s, pagina);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setToolTip(u"Calcola il Valore Unitario"_s);
    BitBtn1->setMaximumWidth(32);
    // A click on these two leaves the focus in the edit being typed in, so no field exit takes
    // place; BitBtn1Click therefore commits the edits it reads by itself.
    for (QWidget* w : {static_cast<QWidget*>(btnOggi), static_cast<QWidget*>(BitBtn1)}) w->setFocusPolicy(Qt::NoFocus);

    auto posto = L::Campi::dimensionati(g, 1);
    posto.aggiungi(u"Codice Assistenza"_s, DBText2);
    posto.aggiungi(u"Articolo"_s, DBEdit9);
    posto.aggiungi(u"Codice"_s, DBEdit10);
    posto.aggiungi(u"Cliente"_s, DBLookupComboBox2, {SpeedButton4, SpeedButton2, spdTrova});
    posto.aggiungi(u"Guasto"_s, DBEdit1);
    posto.aggiungi(u"Note Tecniche"_s, DBEdit2);
    posto.aggiungi(u"Note"_s, DBEdit6);
    posto.aggiungi(u"Data di Consegna al Negozio"_s, DBEdit3);
    posto.aggiungi(u"Data di consegna al Cliente"_s, DBEdit4, {btnOggi});
    posto.aggiungi(u"ValoreUnitario"_s, DBEdit5);
    posto.aggiungi(u"Sconto"_s, DBEdit7);
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox3);
    posto.aggiungi(u"Valore Totale"_s, DBEdit8, {BitBtn1});
    posto.aggiungi(u"Stato prodotto"_s, DBLookupComboBox4, {SpeedButton3, SpeedButton5});
    posto.aggiungi(u"Stato Lavoro"_s, DBLookupComboBox1);
    posto.controllo(DBCheckBox1);
    posto.controllo(DBCheckBox2);
    g->setRowStretch(g->rowCount(), 1);

    connect(btnOggi, &QPushButton::clicked, this, &TfrmAssistenzaDettaglio::btnOggiClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAssistenzaDettaglio::BitBtn1Click);
    connect(DBLookupComboBox3, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmAssistenzaDettaglio::DBLookupComboBox3Click);
    connect(spdTrova, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::spdTrovaClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::SpeedButton4Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::SpeedButton3Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::SpeedButton5Click);
    return pagina;
}

QWidget* TfrmAssistenzaDettaglio::paginaRicambi()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(u"TabSheet2"_s);
    auto* v = new QVBoxLayout(pagina);
    // Commands, grid and total all sit in this one panel, so that PageControl1Change can take the
    // whole tab's content away with a single hide when the ticket could not be saved.
    pnlRicambi = new QWidget(pagina);
    pnlRicambi->setObjectName(u"pnlRicambi"_s);
    v->addWidget(pnlRicambi);
    auto* area = new QVBoxLayout(pnlRicambi);
    area->setContentsMargins(0, 0, 0, 0);

    auto* comandi = new QGridLayout;
    spdInserisciDett = bottone(pnlRicambi, "spdInserisciDett", u"Aggiungi"_s, u"Inserisce un nuovo Record"_s);
    spdAvantiDett = bottone(pnlRicambi, "spdAvantiDett", u"Modifica"_s, u"Sava le modifiche effettuate"_s);
    spdEliminaDett = bottone(pnlRicambi, "spdEliminaDett", u"Elimina"_s, u"Elimina il record corrente "_s);
    SpeedButton6 = bottone(pnlRicambi, "SpeedButton6", u"Articolo"_s, u"Scheda dell'articolo"_s);
    SpeedButton7 = bottone(pnlRicambi, "SpeedButton7", u"Nuovo articolo"_s, u"Crea un nuovo articolo"_s);
    Edit1 = new QLineEdit(pnlRicambi);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMinimumWidth(200);
    auto posto = bv::layout::Campi::aMano(comandi);
    int colonna = 0;
    for (QToolButton* b : {spdInserisciDett, spdAvantiDett, spdEliminaDett, SpeedButton6, SpeedButton7})
        posto.in({0, colonna++}, b);
    // The five buttons have used columns 0 to 4, so colonna is 5 here: that column is the gap, the
    // barcode label starts at 6, and the stretch at colonna + 2 is column 8, which keeps the
    // controls to the left.
    comandi->setColumnMinimumWidth(colonna++, 16);
    posto.in({0, colonna}, u"Codice Barre"_s, Edit1);
    comandi->setColumnStretch(colonna + 2, 1);
    area->addLayout(comandi);

    DBGrid1 = new bv::DBGrid(pnlRicambi);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataSource(righe());
    DBGrid1->setColumns({{u"Um"_s, u"Quantità"_s, 70},
                         {u"Codice"_s, u"Codice"_s, 120},
                         {u"Descrizione"_s, u"Descrizione"_s, 300},
                         {u"ValoreUnitario"_s, u"Val. Unitario"_s, 100},
                         {u"Sconto"_s, u"Sconto"_s, 70},
                         {u"ValoreTotale"_s, u"Prezzo Finale"_s, 100}});
    // The window's name is part of the layout's name, so the open and the delivered ticket keep
    // separate column settings for this grid.
    const QString layoutRicambi = QLatin1String(m_vista.nomeDettaglio) + u"_dbGrid1"_s;
    registerGrid(layoutRicambi, DBGrid1);
    installGridLayoutMenu(DBGrid1, layoutRicambi);
    area->addWidget(DBGrid1, 1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmAssistenzaDettaglio::spdAvantiDettClick);
    connect(DBGrid1, &bv::DBGrid::titleClicked, this, [this](const QString& campo) {
        bv::Dataset* r = righe();
        // The direction flips on the previous sort, whichever column that was on: with no sort
        // set, a click on "Codice" gives "Codice ASC", a second one "Codice DESC". After an
        // ascending sort, a click on another column starts it descending.
        r->setSort(r->sort().endsWith(u"ASC"_s) ? campo + u" DESC"_s : campo + u" ASC"_s);
    });

    auto* totale = new QGridLayout;
    DBEditTotaleRicambi = CampiDati(m_vista.query()).edit(pnlRicambi, "DBEdit11", "TotaleRicambi", 0);
    // The total is the engine's sum of the stored rows; typing here would set a figure that the
    // rows do not support.
    DBEditTotaleRicambi->setReadOnly(true);
    bv::layout::dimensiona(DBEditTotaleRicambi, bv::layout::Contenuto::Importo);
    totale->setColumnStretch(0, 1);
    bv::layout::Campi::aMano(totale).in({0, 1}, u"Totale Ricambi"_s, DBEditTotaleRicambi);
    area->addLayout(totale);

    bv::FieldMechanics::onEnter(Edit1, this, &TfrmAssistenzaDettaglio::Edit1KeyPress);
    connect(spdInserisciDett, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::spdInserisciDettClick);
    connect(spdAvantiDett, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::spdAvantiDettClick);
    connect(spdEliminaDett, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::spdEliminaDettClick);
    connect(SpeedButton6, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TfrmAssistenzaDettaglio::SpeedButton7Click);
    return pagina;
}

// The rows live in a data module table, not in this window, so both kinds of detail window work on
// the same dataset and the same current row. What it holds depends on the last caricaRicambi.
bv::Dataset* TfrmAssistenzaDettaglio::righe() const { return form_DB->TableAssistenza_Ricambi; }

// The ticket's key, or 0 when the query has no record. It is read from the query at each call, so
// it follows the ticket on display and must not be taken before a new ticket has been stored.
qint64 TfrmAssistenzaDettaglio::assistenza() const
{
    return query()->isEmpty() ? 0 : query()->fieldByName(u"Id"_s).asLargeInt();
}

void TfrmAssistenzaDettaglio::primaScheda()
{
    PageControl1->setCurrentIndex(0);
}

// The required fields, each with the test that finds it empty and the message to show. An open
// ticket needs article, customer and code; a delivered one also needs VAT rate and total, since it
// has been charged. The lambdas look at the controls when they are called, not when the list is
// built.
QList<DetailForm::Controllo> TfrmAssistenzaDettaglio::controlli()
{
    const QString errore = u"Messaggio di errore"_s;
    const Controllo articolo{DBEdit9, [this] { return vuoto(DBEdit9); },
                             m_vista.consegnato ? u"Attenzione Manca l'articolo"_s : u"Attenzione manca l'Articolo"_s, errore};
    const Controllo cliente{DBLookupComboBox2, [this] { return vuoto(DBLookupComboBox2); },
                            u"Attenzione manca Il Cliente"_s, errore};
    const Controllo codice{DBEdit10, [this] { return vuoto(DBEdit10); }, u"Attenzione Manca il Codice Articolo"_s, errore};
    if (!m_vista.consegnato) return {articolo, cliente, codice};
    return {{DBLookupComboBox3, [this] { return vuoto(DBLookupComboBox3); }, u"Attenzione manca l'IVA"_s, errore},
            articolo,
            codice,
            cliente,
            {DBEdit8, [this] { return vuoto(DBEdit8); }, u"Attenzione manca Prezzo Ivato"_s, errore}};
}

// Brings taxable amount and total into line with the unit value, discount and rate stored in the
// ticket. A unit value leads when there is one: 100.00 less 10 % at 22 % gives 90.00 taxable and
// 109.80 in total, replacing whatever total was there. A total without a unit value is kept
// instead.
void TfrmAssistenzaDettaglio::adattamenti()
{
    bv::Dataset* q = query();
    // Fields can be written only while the dataset is editing. A record already in edit or insert
    // is left in that state, so that its pending values survive; the same test comes before the
    // other writes in this class.
    if (q->state() == bv::Dataset::State::Browse) q->edit();
    const double aliquota = q->fieldByName(u"AliquotaIva"_s).asFloat();
    const bv::Field valoreUnitario = q->fieldByName(u"ValoreUnitario"_s);
    const bv::Field valoreTotale = q->fieldByName(u"ValoreTotale"_s);
    if (valoreUnitario.isNull() && !valoreTotale.isNull()) {
        // A price typed with VAT and no unit value is the price: it stays, its taxable part beside it.
        double imponibile = 0;
        // Discount 0, because the typed price is already what the customer pays: 122.00 at 22 %
        // leaves 100.00 taxable. With the ticket's own discount the result would be the value
        // before discount, not the taxable amount. The return value can be ignored, as failure
        // concerns discounts of 100 % and more.
        ValoreUnitarioDaPrezzo(valoreTotale.asFloat(), aliquota, 0, imponibile);
        q->fieldByName(u"TotaleImponibile"_s).setValue(imponibile);
        return;
    }
    const PrezzoAssistenza p =
        CalcolaPrezzoAssistenza(valoreUnitario.asFloat(), q->fieldByName(u"Sconto"_s).asFloat(), aliquota);
    q->fieldByName(u"TotaleImponibile"_s).setValue(p.imponibile);
    q->fieldByName(u"ValoreTotale"_s).setValue(p.totale);
}

// Refreshes the total while the user types. Without a VAT rate or a unit value it does nothing, so
// a total entered by hand stays. It leaves TotaleImponibile alone; that is written by adattamenti.
void TfrmAssistenzaDettaglio::totali()
{
    if (DBLookupComboBox3->currentText().isEmpty() || DBEdit5->text().isEmpty()) return;
    bv::Dataset* q = query();
    if (q->state() == bv::Dataset::State::Browse) q->edit();
    const PrezzoAssistenza p = CalcolaPrezzoAssistenza(q->fieldByName(u"ValoreUnitario"_s).asFloat(),
                                                       q->fieldByName(u"Sconto"_s).asFloat(),
                                                       q->fieldByName(u"AliquotaIva"_s).asFloat());
    q->fieldByName(u"ValoreTotale"_s).setValue(p.totale);
    RecordModificato = 1;
}

void TfrmAssistenzaDettaglio::uscitaCampo(QWidget* campo)
{
    // The total's own field, DBEdit8, is left out on purpose: recomputing on its exit would
    // overwrite a price just typed before "=" could work the unit value back from it.
    if (campo == DBEdit5 || campo == DBEdit7) totali();
}

// Copies the chosen rate's percentage into the ticket, beside its key. The calculations read this
// copy and not the VAT table, so it has to be set before totali runs. With the choice emptied,
// totali finds no text in the combo box and leaves the total as it was.
void TfrmAssistenzaDettaglio::DBLookupComboBox3Click()
{
    RecordModificato = 1;
    bv::Dataset* q = query();
    if (q->state() == bv::Dataset::State::Browse) q->edit();
    bv::Dataset* iva = form_DB->TableIva;
    const int riga = iva->rowOfKey(DBLookupComboBox3->keyValue());
    // Emptied: the rate goes with its key.
    q->fieldByName(u"AliquotaIva"_s).setValue(riga < 0 ? QVariant() : iva->valueAt(riga, iva->fieldIndex(u"Iva"_s)));
    if (riga < 0) q->fieldByName(u"Iva_ID"_s).setValue(QVariant());
    totali();
}

// Works the unit value back from the VAT-inclusive total: 109.80 at 22 % with a 10 % discount
// gives 100.00. Without a rate chosen on the ticket the options' standard rate serves, for this
// calculation alone: it is not stored in the ticket. An empty discount counts as 0, and a
// delivered ticket's 12.6 counts as 13.
void TfrmAssistenzaDettaglio::BitBtn1Click()
{
    // Text still in the edits has to reach the dataset first, since the amounts below are read
    // from its fields and not from the controls.
    DBEdit8->commit();
    DBEdit7->commit();
    RecordModificato = 1;
    bv::Dataset* q = query();
    double aliquota = form_DB->TableOpzioni->fieldByName(u"AliquotaIva"_s).asFloat();
    if (!DBLookupComboBox3->currentText().isEmpty()) aliquota = q->fieldByName(u"AliquotaIva"_s).asFloat();
    double sconto = 0;
    if (!DBEdit7->text().isEmpty()) {
        sconto = q->fieldByName(u"Sconto"_s).asFloat();
        // The delivered ticket's discount counts in whole per cent here.
        if (m_vista.consegnato) sconto = double(ArrotondaIntero(sconto));
    }
    if (q->fieldByName(u"ValoreTotale"_s).isNull()) {
        bv::dialogs().message(u"Attenzione Inserire il Valore Ivato prima di calcolare il valore unitario"_s, kAvviso,
                              bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    double valoreUnitario = 0;
    // At a discount of 100 % the total is zero whatever the unit value, so there is nothing to
    // work back from; the unit value already in the ticket is then left unchanged.
    if (!ValoreUnitarioDaPrezzo(q->fieldByName(u"ValoreTotale"_s).asFloat(), aliquota, sconto, valoreUnitario)) {
        bv::dialogs().message(u"Attenzione lo sconto deve essere inferiore al 100% per calcolare il valore unitario"_s,
                              kAvviso, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    if (q->state() == bv::Dataset::State::Browse) q->edit();
    q->fieldByName(u"ValoreUnitario"_s).setValue(valoreUnitario);
}

// Fills in the delivery date without storing it: the record stays in edit, marked as modified,
// until it is saved. As the field's tooltip says, a ticket with this date empty is listed among
// the repairs still to be collected.
void TfrmAssistenzaDettaglio::btnOggiClick()
{
    bv::Dataset* q = query();
    if (q->isEmpty()) return;
    if (q->state() == bv::Dataset::State::Browse) q->edit();
    q->fieldByName(u"DataConsegnaCliente"_s).setValue(QDate::currentDate());
    RecordModificato = 1;
}

void TfrmAssistenzaDettaglio::spdTrovaClick()
{
    const QVariant id = scegliCliente();
    // A null key means that no customer was chosen; the ticket keeps the one it has and is not
    // marked as modified.
    if (id.isNull()) return;
    bv::Dataset* q = query();
    if (q->state() == bv::Dataset::State::Browse) q->edit();
    q->fieldByName(u"Cliente_ID"_s).setValue(id);
    RecordModificato = 1;
}

void TfrmAssistenzaDettaglio::SpeedButton4Click()
{
    mostraCliente(query()->fieldByName(u"Cliente_ID"_s).value());
}

void TfrmAssistenzaDettaglio::SpeedButton2Click()
{
    inserisciCliente();
}

void TfrmAssistenzaDettaglio::SpeedButton3Click()
{
    const QVariant stato = query()->fieldByName(u"StatoUso_ID"_s).value();
    // A null state converts to 0 and stops here as well. Otherwise locate moves the shared table
    // to the ticket's state, which has to happen before the editor opens, as the editor is not
    // told which state to show.
    if (stato.toLongLong() < 1 || !form_DB->TableStatoUso->locate(u"Id"_s, stato)) return;
    istanza(frmStatoUso).showModal();
}

void TfrmAssistenzaDettaglio::SpeedButton5Click()
{
    TfrmStatoUso& editor = istanza(frmStatoUso);
    editor.Button4Click();
    editor.showModal();
    // DBLookupComboBox4 lists this table's rows, so it is read again once the modal editor has
    // closed, to offer a state just added. The ticket's own state is not changed: the user still
    // has to choose it.
    form_DB->TableStatoUso->requery();
}

// Shared by both print buttons; codice selects the printout. The edits are committed before the
// dataset's state is tested, because a commit can itself put the record into edit, and a test made
// earlier would miss the need to post.
void TfrmAssistenzaDettaglio::stampa(int codice)
{
    bv::Dataset* q = query();
    if (q->isEmpty()) return;
    // What is on screen is printed: stored as it stands, without the save's checks.
    for (bv::DBEdit* e : findChildren<bv::DBEdit*>()) e->commit();
    if (q->state() != bv::Dataset::State::Browse) q->post();
    richiediStampa(codice);
}

void TfrmAssistenzaDettaglio::SpeedButton8Click()
{
    if (m_vista.stampaRichiesta) stampa(m_vista.stampaRichiesta);
}

void TfrmAssistenzaDettaglio::SpeedButton1Click()
{
    stampa(m_vista.stampaScheda);
}

// Page 1 is the spare parts tab; going back to page 0 neither saves nor reloads. When the save
// fails the tab stays selected but empty, so no part can be added to a ticket that is not stored.
void TfrmAssistenzaDettaglio::PageControl1Change(int pagina)
{
    // Undoes the hide left by an earlier failed save, so that the panel is back once the ticket
    // can be saved.
    pnlRicambi->show();
    if (pagina != 1) return;
    // The spare parts hang on a stored ticket: it is saved first, edited or not.
    spdSalvaClick();
    if (SalvataggioFallito) {
        pnlRicambi->hide();
        return;
    }
    caricaRicambi();
}

// Points the shared rows table at this ticket. Filter and old result go first, as they may belong
// to another ticket shown before. It has to run after the save, when assistenza() returns the
// stored key.
void TfrmAssistenzaDettaglio::caricaRicambi()
{
    bv::Dataset* r = righe();
    r->setFilter({});
    r->close();
    r->setSql(u"select * from Assistenza_Ricambi where Assistenza_ID = ? order by Descrizione"_s, {assistenza()});
    r->open();
}

// Called after the parts have changed in the database. A positive riga is the row to make current
// after the reload; 0 asks for no particular row, as when the last one has been deleted.
void TfrmAssistenzaDettaglio::ricambiCambiati(qint64 riga)
{
    righe()->requery(riga > 0 ? QVariant(riga) : QVariant());
    // The engine summed the rows and stored the ticket's total in its own transaction: the ticket
    // is read again to show it, never written back (another workstation may have added a part since).
    RicaricaQuery(*query(), u"Id"_s);
}

// Runs an insertion and turns its exceptions into messages, returning true when it went through.
// Callers must stop on false, since the variables their lambda fills then hold no result. After a
// database error the window stays open; after a ticket found deleted it closes.
bool TfrmAssistenzaDettaglio::aggiungiRicambi(const std::function<void()>& aggiunta)
{
    try {
        aggiunta();
        return true;
    } catch (const DocumentoNonInArchivio&) {
        // Deleted at another workstation: nothing was added; the form has no record left to show.
        bv::dialogs().message(u"Attenzione la scheda non è più in archivio: è stata eliminata da un'altra postazione."
                              " Nessun ricambio è stato aggiunto"_s,
                              u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        // The order matters: the modified mark is cleared and the pending edit cancelled before
        // the window closes, so that nothing is left to save for a ticket that no longer exists.
        RecordModificato = 0;
        if (query()->state() != bv::Dataset::State::Browse) query()->cancel();
        query()->requery();
        chiudi();
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(testoRifiutoAggiunta(e));
    }
    return false;
}

// Adds the part whose barcode was entered and confirmed with Enter. Three outcomes are told apart:
// rinuncia ends without a message, a riga of 0 means that the code is unknown and says so, and a
// key goes on to ricambiLetti as one added row.
void TfrmAssistenzaDettaglio::Edit1KeyPress()
{
    const QString barre = Edit1->text();
    if (barre.isEmpty()) return;
    // Cleared before the search and whatever its outcome, so that the next code read is not
    // appended to this one.
    Edit1->clear();
    RigaPerBarre letta;
    if (!aggiungiRicambi([&] { letta = AggiungiRigaPerBarre(query()->connection(), tipo(), assistenza(), barre); })) return;
    if (letta.rinuncia) return;
    const qint64 riga = letta.riga;
    if (!riga) {
        bv::dialogs().message(u"Attenzione il codice a barre non risulta in archivio!!!"_s, kAvviso, bv::MsgIcon::Warning,
                              bv::mbOK);
        return;
    }
    ricambiLetti(riga, 1);
}

void TfrmAssistenzaDettaglio::ricambiLetti(qint64 riga, qsizetype quante)
{
    // A part without a rate, and none standard: its editor asks for it now (or withdraws it).
    const QList<qint64> senzaAliquota =
        RigheAggiunteSenzaAliquota(query()->connection(), tipo(), assistenza(), riga, quante);
    // The new rows have to be in the dataset before the loop can make one of them current.
    ricambiCambiati(riga);
    for (const qint64 r : senzaAliquota) {
        // The editor is not given a key: it works on the current row of the shared table, so that
        // row is selected first. RecordModificato is set to 1 because a new row counts as modified
        // even if the user touches nothing. The reload afterwards names no row, since this one may
        // have been withdrawn.
        ricambiCambiati(r);
        TfrmModificaAssistenza_Ricambi& editor = istanza(frmModificaAssistenza_Ricambi);
        editor.RecordModificato = 1;
        editor.apriNuovo();
        ricambiCambiati(0);
    }
}

// Offers the spare parts that are not cancelled and adds the chosen ones in a single engine call,
// so they share one outcome. The returned key and the number of articles together tell
// ricambiLetti which rows to check for a missing rate.
void TfrmAssistenzaDettaglio::spdInserisciDettClick()
{
    QList<int> articoli;
    for (const QVariant& id : scegliArticoli(true, u"annullato = 0 and Ricambio = 1"_s)) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    qint64 riga = 0;
    if (!aggiungiRicambi([&] { riga = AggiungiRigheArticoli(query()->connection(), tipo(), assistenza(), articoli); }))
        return;
    if (riga) ricambiLetti(riga, articoli.size());
}

void TfrmAssistenzaDettaglio::spdAvantiDettClick()
{
    bv::Dataset* r = righe();
    if (!r->isActive() || r->isEmpty()) return;
    // The key is kept before the editor opens, so that the reload can return to this row even if
    // the dataset has moved meanwhile. Here RecordModificato starts at 0: an existing row left
    // untouched needs no saving.
    const qint64 riga = r->fieldByName(u"Id"_s).asLargeInt();
    TfrmModificaAssistenza_Ricambi& editor = istanza(frmModificaAssistenza_Ricambi);
    editor.RecordModificato = 0;
    editor.apri();
    ricambiCambiati(riga);
}

void TfrmAssistenzaDettaglio::spdEliminaDettClick()
{
    bv::Dataset* r = righe();
    if (!r->isActive() || r->isEmpty()) return;
    if (bv::dialogs().message(QString::fromUtf8(tipo().righe.domandaElimina), kAvviso, bv::MsgIcon::Question,
                              bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    // A pending edit of the row is dropped before the cursor moves, so that it cannot be stored on
    // the way to the deletion.
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    const qint64 riga = r->fieldByName(u"Id"_s).asLargeInt();
    // Finds the row to select afterwards, while the deleted one is still there. With rows 5, 7 and
    // 9, deleting 7 selects 5; deleting 5, where prior cannot move, selects 7. If next cannot move
    // either, it was the only row and 0 is passed.
    r->prior();
    qint64 vicina = r->fieldByName(u"Id"_s).asLargeInt();
    if (vicina == riga) {
        r->next();
        vicina = r->fieldByName(u"Id"_s).asLargeInt();
    }
    // Deletes by key through the engine and not through the dataset, whose cursor now stands on
    // the neighbouring row.
    EliminaRigaDocumento(query()->connection(), tipo(), riga);
    ricambiCambiati(vicina == riga ? 0 : vicina);
}

void TfrmAssistenzaDettaglio::SpeedButton6Click()
{
    bv::Dataset* r = righe();
    // A row without an article has no card to open. For the others, locate places the shared
    // articles table on the article before Form3 is opened; if it is no longer there, nothing
    // happens.
    if (!r->isActive() || r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).isNull()) return;
    if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) istanza(Form3).apri();
}

void TfrmAssistenzaDettaglio::SpeedButton7Click()
{
    nuovoArticolo(true);
}
