/*
 * Edits one sales contract: a header page with its amounts, bound to TableContrattiTestata, and a
 * page with its deadlines, bound to TableContrattiRighe. Commands that add rows store the header
 * first, then let the document functions write to the database under the contract's Id. They
 * finish in righeCambiate, which reloads the rows and then the header, so the totals on screen
 * follow. Articles and charges left without a VAT rate are taken to the row editor. Printing works
 * the totals out again beforehand, and the invoice command borrows the shared invoice dataset and
 * gives its query back.
 */
#include "TfrmContrattiDettaglio.h"

#include "EditorVendita.h"
#include "core/forms/BarraCodici.h"
#include "core/forms/RigheRosse.h"
#include "TfrmGrigliaFatture.h"
#include "TfrmModificaContratti.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/forms/FormLayout.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/ListForm.h"
#include "documents/DocumentiVendita.h"
#include "documents/Contratti.h"
#include "documents/RigheDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmModPagam.h"
#include "registries/TfrmModPagamDett.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmContrattiDettaglio* frmContrattiDettaglio = nullptr;

namespace {

// Handed to the shared document functions, which learn from it that they work on a contract; it
// also supplies the help context, the grid layout and the rows' key column.
const TipoDocumento& tipo() { return contrattoVendita(); }
bv::Dataset* testata() { return form_DB->TableContrattiTestata; }
bv::Dataset* righe() { return form_DB->TableContrattiRighe; }

}  // namespace

TfrmContrattiDettaglio::TfrmContrattiDettaglio(QWidget* parent) : MasterForm(parent)
{
    setObjectName(u"frmContrattiDettaglio"_s);
    setWindowTitle(u"Contratti"_s);
    setHelpContext(tipo().stampe.helpEditor);
    setQuery(testata(), u"Id"_s);
    resize(1100, 680);

    connect(addSpeedButton(u"SpeedButton1"_s, u"Stampa"_s, u"Stampa il documento"_s), &QToolButton::clicked, this,
            &TfrmContrattiDettaglio::SpeedButton1Click);

    // Both builders below fill this one page: the first call adds the left column to colonne and
    // the second the right one, so their order is the order on screen.
    QWidget* pagina = aggiungiPagina(u"TabSheet1"_s, u"   Testata   "_s);
    auto* colonne = colonnePagina(pagina);
    creaTestata(pagina, colonne);
    creaColonnaImporti(pagina, colonne);
    creaRighe();
    // Connected after creaRighe, because the slot passes GroupBox2 on and the pointer is null
    // until then.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmContrattiDettaglio::PageControl1Change);
    // Needs the look-ups made by creaTestata: connecting a null sender fails at run time with no
    // more than a warning.
    collegaScelte();
}

// Makes a button owned by p and tied to a callable instead of a slot, so small actions can be
// written where the button is placed. With this as context, the connection ends with the form.
QToolButton* TfrmContrattiDettaglio::bottone(QWidget* p, const char* nome, const QString& testo, std::function<void()> azione)
{
    auto* b = new QToolButton(p);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(testo);
    connect(b, &QToolButton::clicked, this, std::move(azione));
    return b;
}

// Identity, customer, agent, terms and the contract's text, on the left.
void TfrmContrattiDettaglio::creaTestata(QWidget* pagina, QHBoxLayout* colonne)
{
    const CampiDati campi(testata());
    // A show button opens the record the header names, found in its list first.
    const auto mostra = [](const char* colonna, const std::function<void(const QVariant&)>& apri) {
        // Captures by copy: the returned lambda outlives this call, and a reference to apri would
        // dangle by the time of the click. The column name is kept as a bare pointer, so it has to
        // be a string literal or something that lives as long.
        return [colonna, apri] {
            // Read at the click, so the button follows the header current at that time. An empty
            // header gives an invalid QVariant, which converts to 0 and fails the test below, as
            // does an id never chosen.
            const QVariant id = testata()->isEmpty() ? QVariant() : testata()->fieldByName(QString::fromLatin1(colonna)).value();
            if (id.toLongLong() >= 1) apri(id);
        };
    };
    auto* sinistra = new QGridLayout;
    colonne->addLayout(sinistra, 3);
    DBEdit1 = campi.edit(pagina, "DBEdit1", "Numero", 100);
    DBEdit2 = campi.edit(pagina, "DBEdit2", "Data", 110);
    DBLookupComboBox1 = campi.lookup(pagina, "DBLookupComboBox1", "Cliente_ID", form_DB->Table7, "Id", "NominativoVisualizzato", 340);
    DBLookupComboBox8 = campi.lookup(pagina, "DBLookupComboBox8", "Agente_id", form_DB->Table9, "ID", "Fornitore", 340);
    DBLookupComboBox6 = campi.lookup(pagina, "DBLookupComboBox6", "ModPagamento_Id", form_DB->TableModPaga, "Id", "Descrizione", 340);
    DBLookupComboBox4 = campi.lookup(pagina, "DBLookupComboBox4", "Banca_ID", form_DB->Table5, "ID", "Banca", 340);
    DBEdit3 = campi.edit(pagina, "DBEdit3", "Note", 0);
    DBMemo1 = new bv::DBMemo(pagina);
    DBMemo1->setObjectName(u"DBMemo1"_s);
    DBMemo1->setDataSource(testata(), u"TestoContratto"_s);
    bv::layout::Campi posto(sinistra, 1);
    posto.aggiungi(u"N° "_s, DBEdit1);
    posto.aggiungi(u"Data"_s, DBEdit2);
    posto.aggiungi(u"Cliente"_s, DBLookupComboBox1,
                   {bottone(pagina, "SpeedButton4", u"+"_s, [] { inserisciCliente(); }),
                    bottone(pagina, "SpeedButton2", u"..."_s, mostra("Cliente_ID", [](const QVariant& id) { mostraCliente(id); }))});
    posto.aggiungi(u"Agente"_s, DBLookupComboBox8,
                   {bottone(pagina, "SpeedButton16", u"+"_s, [] { inserisciFornitore(); }),
                    bottone(pagina, "SpeedButton15", u"..."_s, mostra("Agente_id", [](const QVariant& id) { mostraFornitore(id); }))});
    posto.aggiungi(u"Mod. Pagamento"_s, DBLookupComboBox6,
                   {bottone(pagina, "SpeedButton5", u"+"_s,
                            [] {
                                istanza(frmModPagam).spdInserisciClick();
                                // The look-up draws on this dataset, so a payment method just
                                // inserted can be picked only after the reload.
                                form_DB->TableModPaga->requery();
                            }),
                    bottone(pagina, "SpeedButton6", u"..."_s, mostra("ModPagamento_Id", [](const QVariant& id) {
                                // The locate puts TableModPaga on the header's method before its
                                // form opens; if the method is not found, nothing opens.
                                if (form_DB->TableModPaga->locate(u"Id"_s, id)) istanza(frmModPagamDett).apri();
                            }))});
    posto.aggiungi(u"Banca"_s, DBLookupComboBox4);
    posto.aggiungi(u"Note"_s, DBEdit3);
    // Has to stay the last field: the stretch below goes to the last filled row, so a field added
    // after this one would take the height instead.
    posto.aggiungi(u"Testo"_s, DBMemo1);
    // The contract's text takes the height left.
    sinistra->setRowStretch(sinistra->rowCount() - 1, 1);
}

// Deadlines, cost and stamp duty, the closed flag and the totals, on the right.
void TfrmContrattiDettaglio::creaColonnaImporti(QWidget* pagina, QHBoxLayout* colonne)
{
    const CampiDati campi(testata());
    auto* destra = new QGridLayout;
    colonne->addLayout(destra, 1);
    DBEdit4 = campi.edit(pagina, "DBEdit4", "NumeroScadenze", 70);
    DBEdit5 = campi.edit(pagina, "DBEdit5", "Costo", 110);
    DBEdit8 = campi.edit(pagina, "DBEdit8", "ImportoMarcaBollo", 110);
    DBCheckBox1 = campi.check(pagina, "DBCheckBox1", "Chiuso", u"Chiuso"_s);
    bv::layout::Campi posto(destra, 1);
    posto.aggiungi(u"N° Scadenze"_s, DBEdit4);
    posto.aggiungi(u"Costo"_s, DBEdit5);
    posto.aggiungi(u"Importo Bollo"_s, DBEdit8);
    posto.controllo(DBCheckBox1);
    auto* totali = new QGroupBox(u"Totali"_s, pagina);
    auto postoTotali = bv::layout::Campi::aMano(new QGridLayout(totali));
    int riga = 0;
    // Captures riga by reference and moves it on by one per call, so the five totals land on rows
    // 0 to 4 in the order of the calls below. Inserting a total needs no renumbering.
    const auto testo = [&](const char* nome, const char* colonna, const QString& etichetta) {
        auto* d = new bv::DBText(totali);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDataSource(testata(), QString::fromLatin1(colonna));
        d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        d->setMinimumWidth(110);
        d->setFrameShape(QFrame::StyledPanel);
        postoTotali.in({riga++, 0}, etichetta, d);
        return d;
    };
    DBText1 = testo("DBText1", "TotaleImponibile", u"Totale Imponibile"_s);
    DBText3 = testo("DBText3", "TotaleImposta", u"Totale Imposta"_s);
    DBText2 = testo("DBText2", "TotaleContratto", u"Totale Contratto"_s);
    DBText5 = testo("DBText5", "TotaleProvvigione", u"Totale Agente"_s);
    DBText4 = testo("DBText4", "TotaleResiduo", u"Residuo da Pagare"_s);
    // Puts the whole totals group under the fields as one row; the stretch after it goes to an
    // empty row and keeps the column at the top.
    posto.riga(totali);
    destra->setRowStretch(destra->rowCount(), 1);
}

// Righe: the code fields, the commands and the deadlines, in GroupBox2.
void TfrmContrattiDettaglio::creaRighe()
{
    QWidget* paginaRighe = aggiungiPagina(u"TabSheet2"_s, u"   Righe   "_s);
    GroupBox2 = new QGroupBox(paginaRighe);
    GroupBox2->setObjectName(u"GroupBox2"_s);
    // The cast is unchecked and depends on aggiungiPagina giving the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(paginaRighe->layout())->addWidget(GroupBox2, 1);
    auto* vr = new QVBoxLayout(GroupBox2);
    const BarraCodici codici = barraCodici(GroupBox2, "Edit2", "Edit1");
    Edit2 = codici.barre;
    Edit1 = codici.codice;
    // Goes on filling the grid that barraCodici returned, with positions given by hand: the two
    // article buttons take columns 5 and 6 of the code fields' row, and the stretch must stay
    // beyond them, in column 7.
    auto posto = bv::layout::Campi::aMano(codici.griglia);
    posto.in({0, 5}, bottone(GroupBox2, "SpeedButton13", u"Scheda articolo"_s, [this] { SpeedButton13Click(); }));
    posto.in({0, 6}, bottone(GroupBox2, "SpeedButton14", u"Nuovo articolo"_s, [this] { SpeedButton14Click(); }));
    // The rest of the row stays empty.
    codici.griglia->setColumnStretch(7, 1);
    vr->addLayout(codici.griglia);
    bv::FieldMechanics::onEnter(Edit2, this, &TfrmContrattiDettaglio::Edit2KeyPress);
    bv::FieldMechanics::onEnter(Edit1, this, &TfrmContrattiDettaglio::Edit1KeyPress);
    auto* comandi = new QHBoxLayout;
    // Unlike the buttons made with bottone, these carry a hint, which that helper has no parameter
    // for, so the loop below builds them itself. The order here is the order on screen.
    const struct {
        const char* nome;
        const char* testo;
        const char* suggerimento;
        void (TfrmContrattiDettaglio::*azione)();
    } bottoni[] = {
        {"spdEliminaDett", "Elimina", "Elimina il record corrente ", &TfrmContrattiDettaglio::spdEliminaDettClick},
        {"spdInserisciDett", "Aggiungi", "Inserisce un nuovo Record", &TfrmContrattiDettaglio::spdInserisciDettClick},
        {"SpeedButton3", "Spese di Trasporto", "", &TfrmContrattiDettaglio::SpeedButton3Click},
        {"SpeedButton25", "Spese di Incasso", "", &TfrmContrattiDettaglio::SpeedButton25Click},
        {"spdArticoloNonArchivio", "Articolo non in archivio", "Inserisci un articolo non codificato nel tariffario",
         &TfrmContrattiDettaglio::spdArticoloNonArchivioClick},
        {"spdAvantiDett", "Modifica", "Sava le modifiche effettuate", &TfrmContrattiDettaglio::spdAvantiDettClick},
    };
    for (const auto& b : bottoni) {
        auto* tb = new QToolButton(GroupBox2);
        tb->setObjectName(QString::fromLatin1(b.nome));
        tb->setText(QString::fromUtf8(b.testo));
        tb->setToolTip(QString::fromUtf8(b.suggerimento));
        connect(tb, &QToolButton::clicked, this, b.azione);
        comandi->addWidget(tb);
    }
    comandi->addStretch();
    vr->addLayout(comandi);
    DBGrid1 = creaGriglia(GroupBox2, {u"DBGrid1"_s,
                                      righe(),
                                      {{u"DataScadenza"_s, u"Data Scad."_s, 86},
                                       {u"Um"_s, u"Quantità"_s, 55},
                                       {u"Codice"_s, u"Codice"_s, 45},
                                       {u"Descrizione"_s, u"Descrizione"_s, 304},
                                       {u"ValoreUnitario"_s, u"Valore Unitario"_s, 91},
                                       {u"Sconto"_s, u"Sconto"_s, 43},
                                       {u"ValoreTotale"_s, u"Prezzo Finale"_s, 83},
                                       {u"NumeroRiga"_s, u"N° Riga"_s, 49},
                                       {u"Note"_s, u"Note"_s, 167}},
                                      QString::fromLatin1(tipo().stampe.layoutRighe),
                                      u"Descrizione"_s});
    vr->addWidget(DBGrid1, 1);
    // Open deadlines stand out.
    DBGrid1->setRowColours(righeRosse([](int r) {
        const int col = righe()->fieldIndex(u"Chiuso"_s);
        // Reads row r without moving the current one, as painting must not change the selection. A
        // missing column gives a negative index and no colour; a null flag converts to 0 and
        // counts as open.
        return col >= 0 && righe()->valueAt(r, col).toInt() == 0;
    }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmContrattiDettaglio::spdAvantiDettClick);
    QMenu* menu = DBGrid1->popupMenu();
    // A menu the grid already has is extended, so its entries stay; otherwise a new one is made,
    // owned by the grid.
    if (!menu) {
        menu = new QMenu(DBGrid1);
        DBGrid1->setPopupMenu(menu);
    }
    QAction* fattura = menu->addAction(u"Visualizza la Fattura corrispondente"_s);
    fattura->setObjectName(u"VisualizzalaFattura1"_s);
    connect(fattura, &QAction::triggered, this, &TfrmContrattiDettaglio::VisualizzalaFattura1Click);
    collegaRicercaF3(Edit1, righe(), u"Codice"_s);
}

// The customer and agent chosen or cleared in their look-ups.
void TfrmContrattiDettaglio::collegaScelte()
{
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        // Choosing a customer writes both id and name, so clearing has to empty both, or the
        // header would keep a name with no id behind it. Nothing is stored here: RecordModificato
        // leaves that to a later save. A key missing from Table7 changes nothing.
        if (k.isNull() || k.toInt() == 0) {
            testata()->edit();
            testata()->fieldByName(u"Cliente_ID"_s).clear();
            testata()->fieldByName(u"Cliente"_s).clear();
            RecordModificato = 1;
        } else if (form_DB->Table7->locate(u"Id"_s, k)) {
            DBLookupComboBox1Click();
        }
    });
    connect(DBLookupComboBox8, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        // Same rule as for the customer, with Table9 as the list the agent comes from.
        if (k.isNull() || k.toInt() == 0) {
            testata()->edit();
            testata()->fieldByName(u"Agente_id"_s).clear();
            testata()->fieldByName(u"Agente"_s).clear();
            RecordModificato = 1;
        } else if (form_DB->Table9->locate(u"ID"_s, k)) {
            DBLookupComboBox8Click();
        }
    });
}

qint64 TfrmContrattiDettaglio::idContratto() const { return idDocumento(testata()); }

void TfrmContrattiDettaglio::showEvent(QShowEvent* e)
{
    // Each showing starts with the rows visible, whatever the last page change left behind.
    GroupBox2->setVisible(true);
    MasterForm::showEvent(e);
}

bool TfrmContrattiDettaglio::salvaRiga() { return salvaTestataDocumento(testata(), tipo()); }

QList<DetailForm::Controllo> TfrmContrattiDettaglio::controlli()
{
    const QString errore = u"Messaggio di errore"_s;
    // Each entry holds the control concerned, a test that is true when its value is missing, the
    // message and its title. The tests read the controls when they are run, not when the list is
    // built. The customer is judged by the text shown in the look-up, not by its key.
    return {
        {DBEdit1, [this] { return DBEdit1->text().isEmpty(); }, u"Attenzione manca il numero del Contratto"_s, errore},
        {DBEdit2, [this] { return DBEdit2->text().isEmpty(); }, u"Attenzione manca la data del Contratto"_s, errore},
        {DBLookupComboBox1, [this] { return DBLookupComboBox1->currentText().isEmpty(); },
         u"Attenzione manca il Cliente del Contratto"_s, errore},
    };
}

void TfrmContrattiDettaglio::PageControl1Change(int index)
{
    // Index 1 is the rows page, the second one added in the constructor; a page inserted before it
    // would shift this number.
    salvaPrimaDellaPagina(PageControl1, index, 1, {GroupBox2});
}

// Copies from the current row of Table7, which the caller must have located. The customer's
// payment method replaces the header's when it is above 0: a customer with 4 sets 4, while one
// with 0 leaves the method already chosen.
void TfrmContrattiDettaglio::DBLookupComboBox1Click()
{
    bv::Dataset* clienti = form_DB->Table7;
    if (clienti->isEmpty()) return;
    bv::Dataset* t = testata();
    t->edit();
    // The header keeps its own copy of the name beside the id, so the two are written together
    // here and cleared together in collegaScelte.
    t->fieldByName(u"Cliente"_s).setValue(clienti->fieldByName(u"NominativoDocumenti"_s).value());
    t->fieldByName(u"Cliente_ID"_s).setValue(clienti->fieldByName(u"Id"_s).value());
    // The customer's own terms, when there are some.
    if (const int pagamento = clienti->fieldByName(u"Pagamento_ID"_s).asInteger(); pagamento > 0)
        t->fieldByName(u"ModPagamento_Id"_s).setValue(pagamento);
    RecordModificato = 1;
}

// The agent's counterpart: name and id come from the current row of Table9, located by the caller,
// and wait in the header until the next save.
void TfrmContrattiDettaglio::DBLookupComboBox8Click()
{
    bv::Dataset* agenti = form_DB->Table9;
    if (agenti->isEmpty()) return;
    bv::Dataset* t = testata();
    t->edit();
    t->fieldByName(u"Agente"_s).setValue(agenti->fieldByName(u"Fornitore"_s).value());
    t->fieldByName(u"Agente_id"_s).setValue(agenti->fieldByName(u"ID"_s).value());
    RecordModificato = 1;
}

// Stores the header, has the totals worked out in the database and rereads them. False means there
// was no contract or its header was not stored; the print button then does nothing.
bool TfrmContrattiDettaglio::CalcolaTotaliContratto()
{
    if (testata()->isEmpty() || !salvaTestataDocumento(testata(), tipo())) return false;
    ::CalcolaTotaliContratto(form_DB->Connessione, idContratto());
    RicaricaQuery(*testata(), u"Id"_s);
    return true;
}

// Unlike the voucher's print, this one stores the header as a side effect, through
// CalcolaTotaliContratto.
void TfrmContrattiDettaglio::SpeedButton1Click()
{
    // Totals stored before they were worked out deadline by deadline print as the deadlines bill.
    if (CalcolaTotaliContratto()) stampaDocumento(testata(), tipo());
}

void TfrmContrattiDettaglio::righeCambiate(qint64 riga)
{
    bv::Dataset* r = righe();
    r->requery();
    // Works because of the requery above: a row added through the connection cannot be found
    // before it. With 0 no row is sought, as after an edit or when the last row has gone.
    if (riga > 0) r->locate(QString::fromLatin1(tipo().righe.chiave), riga);
    RicaricaQuery(*testata(), u"Id"_s);
}

void TfrmContrattiDettaglio::Edit2KeyPress()
{
    const QString testo = Edit2->text();
    // Emptied before the tests, so a scanned code is gone even when the header is not stored; the
    // code field below keeps its text in that case.
    Edit2->clear();
    // The tests run from left to right: an empty code or a missing contract stops here without
    // touching the stored header.
    if (testo.isEmpty() || testata()->isEmpty() || !salvaTestataDocumento(testata(), tipo())) return;
    const RigaPerBarre letta = AggiungiRigaPerBarre(form_DB->Connessione, tipo(), idContratto(), testo);
    if (letta.riga) {
        spesaAggiunta(letta.riga);
        return;
    }
    // Given up, not unknown: no row was added, but the message below would be wrong.
    if (letta.rinuncia) return;
    bv::dialogs().message(u"Attenzione il codice a barre non risulta in archivio!!!"_s, u"Messaggio di avviso"_s,
                          bv::MsgIcon::Warning, bv::mbOK);
}

void TfrmContrattiDettaglio::Edit1KeyPress()
{
    const QString testo = Edit1->text();
    if (testo.isEmpty() || testata()->isEmpty() || !salvaTestataDocumento(testata(), tipo())) return;
    // Cleared only once the header is stored, so a refused save leaves the code in place for
    // another try.
    Edit1->clear();
    if (const qint64 riga = AggiungiRigaPerCodice(form_DB->Connessione, tipo(), idContratto(), testo)) {
        spesaAggiunta(riga);
        return;
    }
    bv::dialogs().message(u"Attenzione il codice non risulta in archivio!!!"_s, u"Messaggio di avviso"_s,
                          bv::MsgIcon::Warning, bv::mbOK);
}

void TfrmContrattiDettaglio::spdInserisciDettClick()
{
    // Comes before the article list opens, so nobody picks articles for a contract that cannot be
    // stored.
    if (testata()->isEmpty() || !salvaTestataDocumento(testata(), tipo())) return;
    QList<int> articoli;
    for (const QVariant& id : scegliArticoli(true)) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    const qint64 riga = aggiungiArticoliScelti(tipo(), idContratto(), articoli);
    if (!riga) return;
    // The key returned and the number of articles tell which rows are the new ones. The keys are
    // gathered before the loop opens an editor, which may itself delete rows: with five articles
    // and two lacking a rate, two rows are visited.
    const QList<qint64> senzaAliquota =
        RigheAggiunteSenzaAliquota(form_DB->Connessione, tipo(), idContratto(), riga, articoli.size());
    righeCambiate(riga);
    for (const qint64 r : senzaAliquota) {
        righeCambiate(r);
        apriEditor(true);
    }
}

void TfrmContrattiDettaglio::spdEliminaDettClick()
{
    bv::Dataset* r = righe();
    // The question is skipped when EliminaSenzaConferma is set. The empty test inside keeps it
    // from being asked about nothing, and the one after the block covers the path that skips it.
    if (!EliminaSenzaConferma) {
        if (r->isEmpty()) return;
        if (bv::dialogs().message(QString::fromUtf8(tipo().righe.domandaElimina), u"Messaggio di avviso"_s,
                                  bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
            return;
    }
    if (r->isEmpty()) return;
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    const QString chiave = QString::fromLatin1(tipo().righe.chiave);
    const qint64 riga = r->fieldByName(chiave).asLargeInt();
    // The row before it becomes current, the one after when it was the first.
    r->prior();
    // With rows 10, 20 and 30, deleting 20 gives 10. Deleting 10 leaves prior() on 10, so next()
    // gives 20. If both moves stay on the same key it was the only row, and 0 is passed at the
    // end.
    qint64 prossima = r->fieldByName(chiave).asLargeInt();
    if (prossima == riga) {
        r->next();
        prossima = r->fieldByName(chiave).asLargeInt();
    }
    // The moves above have already left the row, so a refused delete must also go back to it: both
    // handlers show the reason, reload and locate the row that is still there.
    try {
        EliminaRigaDocumento(form_DB->Connessione, tipo(), riga);
    } catch (const DocumentoFatturato& e) {
        // As the whole contract's delete says it.
        bv::dialogs().message(e.message(), u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        righeCambiate(riga);
        return;
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        righeCambiate(riga);
        return;
    }
    righeCambiate(prossima == riga ? 0 : prossima);
}

void TfrmContrattiDettaglio::SpeedButton3Click()
{
    if (testata()->isEmpty() || !salvaTestataDocumento(testata(), tipo())) return;
    // Takes the route of an article read by code: the editor opens only if the charge came without
    // a rate, whereas the voucher form opens it for every charge.
    spesaAggiunta(AggiungiSpeseTrasporto(form_DB->Connessione, tipo(), idContratto()));
}

void TfrmContrattiDettaglio::SpeedButton25Click()
{
    if (testata()->isEmpty() || !salvaTestataDocumento(testata(), tipo())) return;
    spesaAggiunta(AggiungiSpeseIncasso(form_DB->Connessione, tipo(), idContratto()));
}

void TfrmContrattiDettaglio::spesaAggiunta(qint64 riga)
{
    righeCambiate(riga);
    // The row itself is already stored at this point; the flag marks the form as modified all the
    // same.
    RecordModificato = 1;
    // Without a standard rate the charge, or an article read without a rate of its own, has none: its
    // editor asks for it (or withdraws the row), rather than bill it at none.
    bv::Dataset* r = righe();
    // The key is compared first because a failed locate would leave another row current, and its
    // rate would be tested instead. A rate of 0 is a value, not null, so it does not open the
    // editor.
    if (riga > 0 && r->fieldByName(QString::fromLatin1(tipo().righe.chiave)).asLargeInt() == riga &&
        r->fieldByName(u"AliquotaIva"_s).isNull())
        apriEditor(true);
}

void TfrmContrattiDettaglio::spdArticoloNonArchivioClick()
{
    if (testata()->isEmpty() || !salvaTestataDocumento(testata(), tipo())) return;
    // The new row becomes current through its key, then the editor opens without looking at the
    // rate, unlike in spesaAggiunta.
    righeCambiate(AggiungiRigaLibera(form_DB->Connessione, tipo(), idContratto()));
    apriEditor(true);
}

void TfrmContrattiDettaglio::apriEditor(bool nuova)
{
    // One shared editor instance serves all openings, so its callbacks and its modified flag are
    // set afresh each time.
    TfrmModificaContratti& editor = istanza(frmModificaContratti);
    editor.dopoModifica = [this] { righeCambiate(0); };
    // Deleting from the editor runs the same code as the Elimina button, so EliminaSenzaConferma
    // decides there too whether the question is asked.
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    editor.RecordModificato = nuova ? 1 : 0;
    if (nuova) editor.apriNuovo();
    else editor.apri();
}

void TfrmContrattiDettaglio::spdAvantiDettClick()
{
    if (righe()->isEmpty()) return;
    apriEditor(false);
}

void TfrmContrattiDettaglio::VisualizzalaFattura1Click()
{
    bv::Dataset* r = righe();
    if (r->isEmpty()) return;
    const qint64 fattura = r->fieldByName(u"Fattura_ID"_s).asLargeInt();
    // A deadline not billed yet has no invoice id; 0 and below count as none.
    if (fattura < 1) {
        bv::dialogs().message(u"Attenzione il contratto non risulta essere fatturato!!!"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    bv::Dataset* fatture = form_DB->Table3;
    // A filter left on the invoice dataset could hide the one invoice loaded below.
    fatture->setFilter({});
    const QString sql = fatture->sql();
    const QVariantList parametri = fatture->sqlParams();
    // Taken now because the invoice form may reload or move the rows; the key brings the same
    // deadline back at the end.
    const qint64 riga = r->fieldByName(QString::fromLatin1(tipo().righe.chiave)).asLargeInt();
    // Puts the saved query back from its destructor, so the shared dataset gets it on an exception
    // as well as on a normal return. It runs when the method ends, after the last righeCambiate;
    // the query and its parameters must therefore be saved before setSql replaces them.
    struct Ripristina {
        bv::Dataset* q;
        QString sql;
        QVariantList parametri;
        ~Ripristina()
        {
            q->close();
            q->setSql(sql, parametri);
            q->open();
        }
    } ripristina{fatture, sql, parametri};
    fatture->close();
    fatture->setSql(u"select * from fattura where ID = ?"_s, {fattura});
    fatture->open();
    // Table3 now holds just the deadline's invoice, so the invoice list's own command has no other
    // row to act on.
    istanza(frmGrigliaFatture).spdAvantiClick();
    // The invoice may have been changed while open, so the deadlines and the header are read
    // again.
    righeCambiate(riga);
}

void TfrmContrattiDettaglio::SpeedButton13Click()
{
    bv::Dataset* r = righe();
    if (r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).isNull()) return;
    // Moves the article list to the row's article before its card opens; an article outside the
    // list opens nothing.
    if (!form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) return;
    TForm3& scheda = istanza(Form3);
    // The card is a reused form and would otherwise come up on the page it was left on.
    scheda.PageControl1->setCurrentIndex(0);
    scheda.apri();
}

void TfrmContrattiDettaglio::SpeedButton14Click()
{
    nuovoArticolo(true);
}
