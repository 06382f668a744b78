/*
 * Builds and runs the quotation and customer order editors, two thin forms over one shared class
 * driven by a SchedaDocumentoCliente: datasets, fields, checks, buttons and texts. The constructor
 * turns that description into a header page and a rows page, and the handlers then work on
 * m_s.testata and m_s.righe. Adding a row first stores the header and asks for confirmation
 * through righeModificabili, then an archive routine writes the row, and righeCambiate rereads
 * both datasets. Rows without a VAT rate are sent to the row editor. The look-up handlers copy
 * from the current record of form_DB's lists, so a locate has to come before them.
 */
#include "TfrmPreventiviOrdini.h"

#include "EditorVendita.h"
#include "TForm7.h"
#include "TfrmModificaOrdiniClientiRighe.h"
#include "TfrmModificaPreventiviRighe.h"
#include "articles/TForm2.h"
#include "core/forms/BarraCodici.h"
#include "core/forms/FormLayout.h"
#include "core/forms/FormTools.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "documents/DocumentiVendita.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/RigheSenzaAliquotaForm.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "core/StatoProgramma.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "registries/TFornitori.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmPreventivi* frmPreventivi = nullptr;
TfrmOrdiniClienti* frmOrdiniClienti = nullptr;

namespace {

// For object names, column names and layout keys, which are plain ASCII in the descriptions.
// Visible texts go through fromUtf8 instead, since labels such as "N° Preventivo" or "Modalità
// Pagamento" would come out garbled as Latin-1.
QString L(const char* s) { return QString::fromLatin1(s); }

}  // namespace

// m_s is filled before the body runs because every later step, from the object name to the print
// buttons, reads it.
TfrmDocumentoCliente::TfrmDocumentoCliente(const SchedaDocumentoCliente& scheda, QWidget* parent)
    : MasterForm(parent), m_s(scheda)
{
    setObjectName(L(m_s.oggetto));
    setWindowTitle(QString::fromUtf8(m_s.titolo));
    setHelpContext(m_s.tipo.stampe.helpEditor);
    setQuery(m_s.testata, u"Id"_s);
    resize(1000, 640);
    // The print code is copied into the lambda, so one slot serves every button: for quotations
    // "Stampa" passes 5 and "St. Metà" passes 6 to stampa.
    for (const auto& s : m_s.stampe)
        connect(addSpeedButton(L(s.nome), QString::fromUtf8(s.testo)), &QToolButton::clicked, this,
                [this, codice = s.codice] { stampa(codice); });
    // The header page has to be added first: PageControl1Change treats index 1 as the rows page.
    creaTestata();
    creaRighe();
    // Connected last because a QTabWidget emits currentChanged when its first page is added, at a
    // moment when GroupBox1 does not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmDocumentoCliente::PageControl1Change);
}

// Testata: identity, counterpart and terms on the left, the totals on the right.
void TfrmDocumentoCliente::creaTestata()
{
    QWidget* testata = aggiungiPagina(u"TabSheet1"_s, u"  Testata  "_s);
    auto* colonne = colonnePagina(testata);
    auto* sinistra = new QGridLayout;
    auto* destra = new QGridLayout;
    colonne->addLayout(sinistra, 3);
    colonne->addSpacing(24);
    colonne->addLayout(destra, 1);
    bv::layout::Campi campiSinistra(sinistra, 1);
    bv::layout::Campi campiDestra(destra, 1);
    // Fields appear in the order of m_s.campi, and the totale flag alone picks the column:
    // "Fatturato" is a check box, yet it goes to the right with the amounts.
    for (const CampoTestata& c : m_s.campi) campoTestata(testata, c.totale ? campiDestra : campiSinistra, c);
    // An empty row after the last field takes the spare height, so the fields stay packed at the
    // top of both columns.
    sinistra->setRowStretch(sinistra->rowCount(), 1);
    destra->setRowStretch(destra->rowCount(), 1);
}

// Creates one bound control from its description and places it with its label. For the look-ups
// the description's width is not used: they pass their own, 260 or 340, which is why the tables
// give 0 there.
void TfrmDocumentoCliente::campoTestata(QWidget* testata, bv::layout::Campi& posto, const CampoTestata& c)
{
    const CampiDati campi(m_s.testata);
    const QString etichetta = QString::fromUtf8(c.etichetta);
    switch (c.tipo) {
    case CampoTestata::Testo: {
        bv::DBEdit* e = campi.edit(testata, c.nome, c.colonna, c.larghezza);
        // Totals are shown read-only, except the stamp duty amount, which can be typed. QByteArray
        // makes this a comparison of text; two plain const char* would compare addresses.
        if (c.totale && QByteArray(c.colonna) != "ImportoMarcaBollo") e->setReadOnly(true);
        // Room for 200 px or more: free text (a CUP, an agreement's code), whatever the column's name says.
        posto.aggiungi(etichetta, e, c.larghezza >= 200 ? bv::layout::Contenuto::Testo : bv::layout::contenutoDi(e));
        break;
    }
    case CampoTestata::Casella:
        posto.controllo(campi.check(testata, c.nome, c.colonna, etichetta));
        break;
    case CampoTestata::Cliente:
    case CampoTestata::Fornitore:
        campoControparte(testata, posto, c);
        break;
    case CampoTestata::Vettore:
        posto.aggiungi(etichetta, campi.lookup(testata, c.nome, c.colonna, form_DB->TableVettore, "Id", "Descrizione", 260));
        break;
    case CampoTestata::Personale:
        posto.aggiungi(etichetta, campi.lookup(testata, c.nome, c.colonna, form_DB->TablePersonale, "Id", "Personale", 260));
        break;
    case CampoTestata::Banca:
        posto.aggiungi(etichetta, campi.lookup(testata, c.nome, c.colonna, form_DB->Table5, "ID", "Banca", 260));
        break;
    case CampoTestata::Pagamento: {
        bv::DBLookupComboBox* l =
            campi.lookup(testata, c.nome, c.colonna, form_DB->TableModPaga, "Id", "Descrizione", 260);
        QToolButton* nuova = bottone(testata, "SpeedButton8", u"Nuova"_s, u"Nuova modalità di pagamento"_s);
        QToolButton* dettaglio = bottone(testata, "SpeedButton9", u"Scheda"_s, u"Scheda della modalità di pagamento"_s);
        const TForm7::Anagrafiche& a = TForm7::anagrafiche;
        // Enabled state is decided once, here, so the callbacks in TForm7::anagrafiche must be set
        // before the form is built. The click handlers test them again because calling an empty
        // std::function-like member would fail.
        nuova->setEnabled(bool(a.nuovaModalita));
        dettaglio->setEnabled(bool(a.dettaglioModalita));
        connect(nuova, &QToolButton::clicked, this, [] {
            if (TForm7::anagrafiche.nuovaModalita) TForm7::anagrafiche.nuovaModalita();
        });
        connect(dettaglio, &QToolButton::clicked, this, [this] {
            // An empty header counts as id 0 and does nothing. Otherwise the method must be found
            // in TableModPaga first: the card callback takes no id, so the list's current record
            // is what tells it which method to show.
            const int id = m_s.testata->isEmpty() ? 0 : m_s.testata->fieldByName(u"ModPagamento_Id"_s).asInteger();
            if (id >= 1 && TForm7::anagrafiche.dettaglioModalita && form_DB->TableModPaga->locate(u"Id"_s, id))
                TForm7::anagrafiche.dettaglioModalita();
        });
        posto.aggiungi(etichetta, l, {nuova, dettaglio});
        break;
    }
    }
}

// The customer, or the supplier, with its search, new and card buttons. A look-up cleared by
// Backspace or Delete empties the header's counterpart.
void TfrmDocumentoCliente::campoControparte(QWidget* testata, bv::layout::Campi& posto, const CampoTestata& c)
{
    // The kind of field decides list, name column and texts. Setting m_fornitore or m_cliente also
    // records which kind of document this is: spdTrovaClick, schedaClienteClick and
    // spdInserisciDettClick later test m_fornitore for that.
    const bool fornitore = c.tipo == CampoTestata::Fornitore;
    const CampiDati campi(m_s.testata);
    bv::Dataset* elenco = fornitore ? form_DB->Table9 : form_DB->Table7;
    bv::DBLookupComboBox* l = campi.lookup(testata, c.nome, c.colonna, elenco, "Id",
                                           fornitore ? "Fornitore" : "NominativoVisualizzato", 340);
    (fornitore ? m_fornitore : m_cliente) = l;
    const QString chi = fornitore ? u"fornitore"_s : u"cliente"_s;
    QToolButton* trova = bottone(testata, "spdTrova", u"Cerca"_s, u"Cerca il "_s + chi);
    QToolButton* nuovo = bottone(testata, m_s.nuovoCliente, u"Nuovo"_s, u"Nuovo "_s + chi);
    QToolButton* dettaglio = bottone(testata, m_s.schedaCliente, u"Scheda"_s, u"Scheda del "_s + chi);
    connect(trova, &QToolButton::clicked, this, &TfrmDocumentoCliente::spdTrovaClick);
    connect(dettaglio, &QToolButton::clicked, this, &TfrmDocumentoCliente::schedaClienteClick);
    if (fornitore) {
        connect(nuovo, &QToolButton::clicked, this, [] {
            inserisciFornitore();
            // Reread so that a supplier just entered can be found in the look-up.
            form_DB->Table9->requery();
        });
    } else {
        const TForm7::Anagrafiche& a = TForm7::anagrafiche;
        nuovo->setEnabled(bool(a.nuovoCliente));
        dettaglio->setEnabled(bool(a.dettaglioCliente));
        connect(nuovo, &QToolButton::clicked, this, [] {
            if (TForm7::anagrafiche.nuovoCliente) TForm7::anagrafiche.nuovoCliente();
        });
    }
    const QString colonna = fornitore ? u"Fornitore"_s : u"Cliente"_s;
    // Both handlers have the same signature, so the choice is made once and the connection below
    // calls it through a member pointer.
    const auto scelta = fornitore ? &TfrmDocumentoCliente::sceltaFornitoreClick : &TfrmDocumentoCliente::sceltaClienteClick;
    // Runs when the look-up's key changes. A null or zero key clears both the id and the copied
    // name, for example Cliente_ID and Cliente, so that no name is left without its key. For a
    // real key the list is moved to that record first, since the handler copies from the current
    // one; a key not in the list changes nothing here.
    connect(l, &bv::DBLookupComboBox::keyValueChanged, this, [this, elenco, colonna, scelta](const QVariant& k) {
        if (k.isNull() || k.toInt() == 0) {
            m_s.testata->edit();
            m_s.testata->fieldByName(colonna + u"_ID"_s).clear();
            m_s.testata->fieldByName(colonna).clear();
            RecordModificato = 1;
        } else if (elenco->locate(u"Id"_s, k)) {
            (this->*scelta)();
        }
    });
    posto.aggiungi(QString::fromUtf8(c.etichetta), l, {trova, nuovo, dettaglio});
}

// Righe: everything in GroupBox1, hidden while the header fails its checks.
void TfrmDocumentoCliente::creaRighe()
{
    QWidget* righe = aggiungiPagina(u"TabSheet2"_s, u"  Righe  "_s);
    GroupBox1 = new QGroupBox(righe);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    // The cast relies on aggiungiPagina giving the page a QVBoxLayout; another layout type would
    // make this undefined behaviour.
    static_cast<QVBoxLayout*>(righe->layout())->addWidget(GroupBox1, 1);
    auto* vr = new QVBoxLayout(GroupBox1);
    vr->addLayout(barraCampiRighe());

    auto* comandi = new QHBoxLayout;
    // One entry per button, in left-to-right order. For quotations, which ask for both expense
    // buttons, the result is Elimina, Aggiungi, Spese di Trasporto, Spese di Incasso, Articolo non
    // in archivio, Modifica.
    struct Comando {
        const char* nome;
        const char* testo;
        const char* suggerimento;
        void (TfrmDocumentoCliente::*azione)();
    };
    std::vector<Comando> elenco{
        {"spdEliminaDett", "Elimina", "Elimina il record corrente ", &TfrmDocumentoCliente::spdEliminaDettClick},
        {"spdInserisciDett", "Aggiungi", "Inserisce un nuovo Record", &TfrmDocumentoCliente::spdInserisciDettClick}};
    if (m_s.speseTrasporto)
        elenco.push_back({"SpeedButton18", "Spese di Trasporto", "", &TfrmDocumentoCliente::SpeedButton18Click});
    if (m_s.speseIncasso)
        elenco.push_back({"SpeedButton25", "Spese di Incasso", "", &TfrmDocumentoCliente::SpeedButton25Click});
    elenco.push_back({"spdArticoloNonArchivio", "Articolo non in archivio",
                      "Inserisci un articolo non codificato nel tariffario",
                      &TfrmDocumentoCliente::spdArticoloNonArchivioClick});
    elenco.push_back({"spdAvantiDett", "Modifica", "", &TfrmDocumentoCliente::spdAvantiDettClick});
    for (const Comando& c : elenco) {
        QToolButton* b = bottone(GroupBox1, c.nome, QString::fromUtf8(c.testo), QString::fromUtf8(c.suggerimento));
        connect(b, &QToolButton::clicked, this, c.azione);
        comandi->addWidget(b);
    }
    comandi->addStretch(1);
    vr->addLayout(comandi);
    grigliaRighe = creaGriglia(GroupBox1, {L(m_s.griglia), m_s.righe, m_s.colonne, L(m_s.layout), L(m_s.nonOrdinabile), 1});
    vr->addWidget(grigliaRighe, 1);
    connect(grigliaRighe, &QAbstractItemView::doubleClicked, this, &TfrmDocumentoCliente::spdAvantiDettClick);
    // Needs campoCodice, which barraCampiRighe has set above.
    collegaRicercaF3(campoCodice, m_s.righe, u"Codice"_s);
}

// The barcode and code fields, the article buttons and, for some kinds, the document total.
QGridLayout* TfrmDocumentoCliente::barraCampiRighe()
{
    const BarraCodici codici = barraCodici(GroupBox1, m_s.campoBarre, m_s.campoCodice);
    QGridLayout* barra = codici.griglia;
    // Cells are given by hand because barraCodici has already laid its fields in this grid. The
    // article buttons take columns 5 and 6, column 7 stretches, and the optional total in column 8
    // is thereby pushed to the right edge.
    auto posto = bv::layout::Campi::aMano(barra);
    campoBarre = codici.barre;
    campoCodice = codici.codice;
    bv::FieldMechanics::onEnter(campoBarre, this, &TfrmDocumentoCliente::barreInvio);
    bv::FieldMechanics::onEnter(campoCodice, this, &TfrmDocumentoCliente::codiceInvio);
    QToolButton* articolo = bottone(GroupBox1, m_s.schedaArticolo, u"Scheda articolo"_s);
    QToolButton* nuovoArticolo = bottone(GroupBox1, "SpeedButton7", u"Nuovo articolo"_s);
    articolo->setEnabled(bool(TForm7::anagrafiche.dettaglioArticolo));
    nuovoArticolo->setEnabled(bool(TForm7::anagrafiche.nuovoArticolo));
    connect(articolo, &QToolButton::clicked, this, &TfrmDocumentoCliente::schedaArticoloClick);
    connect(nuovoArticolo, &QToolButton::clicked, this, [] {
        if (TForm7::anagrafiche.nuovoArticolo) TForm7::anagrafiche.nuovoArticolo();
    });
    posto.in({0, 5}, articolo);
    posto.in({0, 6}, nuovoArticolo);
    barra->setColumnStretch(7, 1);
    if (m_s.totaleSuRighe) {
        auto* totale = new bv::DBText(GroupBox1);
        totale->setObjectName(u"DBText1"_s);
        // Bound to the header's total column of this document type, so it follows the header each
        // time righeCambiate rereads it.
        totale->setDataSource(m_s.testata, L(m_s.tipo.totali.colonna));
        totale->setMinimumWidth(100);
        posto.in({0, 8}, QString::fromUtf8(m_s.totaleSuRighe), totale);
    }
    return barra;
}

// Zero stands for "no document", when the header dataset is empty.
qint64 TfrmDocumentoCliente::idDocumento() const
{
    bv::Dataset* t = m_s.testata;
    return t->isEmpty() ? 0 : t->fieldByName(u"Id"_s).asLargeInt();
}

// The form may be shown again after a failed header check hid the rows, so they are made visible
// before the base class handles the event.
void TfrmDocumentoCliente::showEvent(QShowEvent* e)
{
    GroupBox1->setVisible(true);
    MasterForm::showEvent(e);
}

// An empty header counts as not saved, which stops the callers from going on to add rows or
// compute totals without a document.
bool TfrmDocumentoCliente::salvaTestata()
{
    bv::Dataset* t = m_s.testata;
    return !t->isEmpty() && salvaTestataDocumento(t, m_s.tipo);
}

bool TfrmDocumentoCliente::salvaRiga() { return salvaTestataDocumento(m_s.testata, m_s.tipo); }

// Gate for the handlers that add rows. The order matters: the header is stored first, so that
// idDocumento then reads the id of a saved record, and the confirmation for an invoiced document
// is not asked when saving has failed.
bool TfrmDocumentoCliente::righeModificabili()
{
    return salvaTestata() && ConfermaModificaDocumentoFatturato(form_DB->Connessione, m_s.tipo, idDocumento());
}

void TfrmDocumentoCliente::CalcolaTotali()
{
    // What the header shows is stored first (a withholding flag ticked by hand counts).
    if (!salvaTestata()) return;
    // The totals are computed in the archive from the saved document, so the header is reread
    // afterwards to show them, keeping its place by Id.
    AggiornaTotaliDocumento(form_DB->Connessione, m_s.tipo, idDocumento(), m_s.tipo.totali.variante);
    RicaricaQuery(*m_s.testata, u"Id"_s);
}

// Refreshes the screen after the archive's rows have changed. A positive id makes that row
// current; 0 asks for no particular row. The header is reread too, so unsaved header edits must be
// stored before calling this.
void TfrmDocumentoCliente::righeCambiate(qint64 riga)
{
    bv::Dataset* r = m_s.righe;
    r->requery();
    if (riga > 0) r->locate(L(m_s.tipo.righe.chiave), riga);
    RicaricaQuery(*m_s.testata, u"Id"_s);
}

// Turns the description's name and message pairs into checks. Each name must be the object name of
// a control made from m_s.campi: for orders "DBEdit6" is the internal number, while for quotations
// the same name is the notes field. Whether the control is empty is tested when the check runs,
// not here.
QList<DetailForm::Controllo> TfrmDocumentoCliente::controlli()
{
    QList<Controllo> l;
    for (const auto& [nome, messaggio] : m_s.controlli) {
        QWidget* w = findChild<QWidget*>(L(nome));
        l.push_back({w, [w] { return vuoto(w); }, QString::fromUtf8(messaggio), QString::fromUtf8(m_s.titoloControlli)});
    }
    return l;
}

// Stamps the current ModalitaStorico on headers that have none. A value already present is kept,
// so later saves do not move a document to another mode. The flag is tested first because the
// Storico column is read just for kinds that ask for it.
void TfrmDocumentoCliente::adattamenti()
{
    bv::Dataset* t = m_s.testata;
    if (!m_s.storicoAlSalvataggio || !t->fieldByName(u"Storico"_s).isNull()) return;
    t->edit();
    t->fieldByName(u"Storico"_s).setValue(ModalitaStorico);
}

void TfrmDocumentoCliente::PageControl1Change(int index)
{
    salvaPrimaDellaPagina(PageControl1, index, 1, {GroupBox1});
}

// Copies the current customer of Table7 into the header; callers have to locate it first. The
// look-up shows NominativoVisualizzato, but the document stores NominativoDocumenti, as a copy
// that later changes to the customer do not touch. Where withholding applies, the flag is set when
// the customer's Iva field is filled and reset when it is blank, replacing one ticked by hand.
void TfrmDocumentoCliente::sceltaClienteClick()
{
    bv::Dataset* t = m_s.testata;
    bv::Dataset* clienti = form_DB->Table7;
    if (clienti->isEmpty() || clienti->fieldByName(u"Id"_s).isNull()) return;
    t->edit();
    t->fieldByName(u"Cliente_ID"_s).setValue(clienti->fieldByName(u"Id"_s).value());
    t->fieldByName(u"Cliente"_s).setValue(clienti->fieldByName(u"NominativoDocumenti"_s).value());
    // The new flag counts from the next totals run.
    if (m_s.ritenutaDaCliente && opzioneBool(opz::RitenutaAcconto, form_DB->Connessione))
        t->fieldByName(u"RitAccontoAziende"_s).setValue(!clienti->fieldByName(u"Iva"_s).asString().isEmpty());
    RecordModificato = 1;
}

// The supplier's counterpart of sceltaClienteClick: key and name are copied from the current
// record of Table9.
void TfrmDocumentoCliente::sceltaFornitoreClick()
{
    bv::Dataset* fornitori = form_DB->Table9;
    if (fornitori->isEmpty() || fornitori->fieldByName(u"Id"_s).isNull()) return;
    m_s.testata->edit();
    m_s.testata->fieldByName(u"Fornitore_ID"_s).setValue(fornitori->fieldByName(u"Id"_s).value());
    m_s.testata->fieldByName(u"Fornitore"_s).setValue(fornitori->fieldByName(u"Fornitore"_s).value());
    RecordModificato = 1;
}

void TfrmDocumentoCliente::spdTrovaClick()
{
    // A supplier look-up exists just on supplier documents, so its presence selects this branch. A
    // cancelled search, or an id missing from the list, leaves the header as it was.
    if (m_fornitore) {
        const QVariant id = scegliFornitore();
        if (!id.isValid() || id.isNull() || !form_DB->Table9->locate(u"Id"_s, id)) return;
        {
            // With its signal blocked, setting the key does not run the keyValueChanged handler,
            // which would copy the supplier once here and again below. The inner braces end the
            // block before the explicit call.
            const QSignalBlocker b(m_fornitore);
            m_s.testata->edit();
            m_fornitore->setKeyValue(id);
        }
        sceltaFornitoreClick();
        return;
    }
    // The customer search is a callback that may not be set; the button then does nothing.
    if (!sceltaCliente) return;
    const QVariant id = sceltaCliente();
    if (!id.isValid() || id.isNull() || !form_DB->Table7->locate(u"Id"_s, id)) return;
    if (m_cliente) {
        const QSignalBlocker b(m_cliente);
        m_s.testata->edit();
        m_cliente->setKeyValue(id);
    }
    sceltaClienteClick();
}

void TfrmDocumentoCliente::schedaClienteClick()
{
    if (m_fornitore) {
        // By its key too: the name copied into the header may have changed since.
        if (!m_s.testata->isEmpty()) mostraFornitore(m_s.testata->fieldByName(u"Fornitore_ID"_s).value());
        return;
    }
    // Found by its key: two customers may share a name.
    const int id = m_s.testata->isEmpty() ? 0 : m_s.testata->fieldByName(u"Cliente_ID"_s).asInteger();
    if (id < 1 || !TForm7::anagrafiche.dettaglioCliente) return;
    if (form_DB->Table7->locate(u"Id"_s, id)) TForm7::anagrafiche.dettaglioCliente();
}

void TfrmDocumentoCliente::stampa(int codice)
{
    bv::Dataset* t = m_s.testata;
    if (t->isEmpty()) return;
    // Printed as it stands, checks or not: the report reads the archive, so a header the archive
    // refuses (its number taken) is not printed.
    if (!salvaTestataDocumento(t, m_s.tipo)) return;
    // Button2Click takes no argument, so the report's code has to be in CodiceStampa before the
    // call.
    CodiceStampa = codice;
    form_DB->Button2Click();
}

// Enter in the barcode field. The text is copied before the field is cleared, and the field is
// cleared after the checks, so a refused header or confirmation leaves the code in place for
// another try. A result with neither a row nor rinuncia is treated as an unknown article.
void TfrmDocumentoCliente::barreInvio()
{
    const QString testo = campoBarre->text();
    if (testo.isEmpty() || !righeModificabili()) return;
    campoBarre->clear();
    const RigaPerBarre letta = AggiungiRigaPerBarre(form_DB->Connessione, m_s.tipo, idDocumento(), testo);
    if (letta.riga) {
        rigaArticoloLetta(letta.riga);
        return;
    }
    if (!letta.rinuncia) articoloMancante(true, testo);
}

void TfrmDocumentoCliente::codiceInvio()
{
    const QString testo = campoCodice->text();
    if (testo.isEmpty() || !righeModificabili()) return;
    campoCodice->clear();
    // A row id of 0 means that no row was added for this code, and the flow falls through to
    // articoloMancante.
    if (const qint64 riga = AggiungiRigaPerCodice(form_DB->Connessione, m_s.tipo, idDocumento(), testo)) {
        rigaArticoloLetta(riga);
        return;
    }
    articoloMancante(false, testo);
}

// Three outcomes, chosen by the description. Without a text of its own the kind gets the standard
// error; with a text but no nuovoArticolo, that text as a warning; with both, the text becomes a
// question, and Yes creates an article for the header's supplier, already carrying the code that
// was read, and adds it as a row.
void TfrmDocumentoCliente::articoloMancante(bool barre, const QString& testo)
{
    const char* avviso = barre ? m_s.barreMancante : m_s.codiceMancante;
    if (!avviso) {
        bv::dialogs().message(barre ? u"Codice Barre non trovato!!!"_s : u"Codice non trovato!!!"_s, u"Errore di ricerca"_s,
                              bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    if (!m_s.nuovoArticolo) {
        bv::dialogs().message(QString::fromUtf8(avviso), u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    if (bv::dialogs().message(QString::fromUtf8(avviso), u"Messaggio di avviso"_s, bv::MsgIcon::Question,
                              bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    bv::Dataset* t = m_s.testata;
    const qint64 articolo = nuovoArticoloFornitore(barre ? u"Barre"_s : u"Codice"_s, testo,
                                                   t->fieldByName(u"Fornitore_ID"_s).value(),
                                                   t->fieldByName(u"Fornitore"_s).value());
    // An id of 0 or less means no article was created, so there is no row to add.
    if (articolo > 0)
        rigaArticoloLetta(AggiungiRigaArticolo(form_DB->Connessione, m_s.tipo, idDocumento(), int(articolo), true));
}

// Both branches refresh the screen, since apriRigaNuova begins with righeCambiate. The check
// covers this one row, not the rest of the document.
void TfrmDocumentoCliente::rigaArticoloLetta(qint64 riga)
{
    // An article without a rate, and none standard: the row's editor asks for it now.
    if (!RigheSenzaAliquota(form_DB->Connessione, m_s.tipo, idDocumento(), riga).isEmpty()) apriRigaNuova(riga);
    else righeCambiate(riga);
}

// The form may be left unless TornaARigheSenzaAliquota reports that it has brought the user back
// to rows lacking a rate, hence the negation.
bool TfrmDocumentoCliente::lasciabile()
{
    return !TornaARigheSenzaAliquota(*this, form_DB->Connessione, m_s.tipo, idDocumento(), grigliaRighe);
}

// Adds the articles picked from the list, possibly several at once. An empty choice ends here
// without touching the document.
void TfrmDocumentoCliente::spdInserisciDettClick()
{
    if (!righeModificabili()) return;
    using Picker = SchedaDocumentoCliente::ArticoliFornitore;
    const Picker picker = m_s.articoliDelFornitore;
    PickerFornitore p;
    // The supplier filter stays at 0 on customer documents and where the description allows all
    // articles. Of the picker's other settings, withdrawn articles can be shown by filter with
    // ConAnnullati, and the notice is on with InUso.
    p.fornitore = m_fornitore && picker != Picker::Tutti ? m_s.testata->fieldByName(u"Fornitore_ID"_s).asInteger() : 0;
    p.annullati = picker == Picker::ConAnnullati ? PickerFornitore::Annullati::ColFiltro : PickerFornitore::Annullati::Mai;
    p.avviso = picker == Picker::InUso;
    const QVariantList scelti = scegliArticoliFornitore(p);
    QList<int> articoli;
    for (const QVariant& id : scelti) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    const qint64 riga = aggiungiArticoliScelti(m_s.tipo, idDocumento(), articoli);
    if (!riga) return;
    // The rows without a rate are collected before any editor opens, from the returned row id and
    // the number of articles picked. The refresh then happens even when the list is empty, and
    // each id found gets its turn in the editor.
    const QList<qint64> senzaAliquota =
        RigheAggiunteSenzaAliquota(form_DB->Connessione, m_s.tipo, idDocumento(), riga, articoli.size());
    righeCambiate(riga);
    for (const qint64 r : senzaAliquota) apriRigaNuova(r);
}

// Opens the editor on a row just written to the archive. The editor is given no row id, so
// righeCambiate must first make the row current in m_s.righe.
void TfrmDocumentoCliente::apriRigaNuova(qint64 riga)
{
    righeCambiate(riga);
    TfrmModificaRigheDocumento& editor = m_s.editor();
    // The hooks are set again at each opening because spdAvantiDettClick sets the same ones on the
    // editor this description supplies, with a different primaDiSalvare; one left over would ask a
    // question already answered.
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    editor.primaDiSalvare = {};  // the row's adding asked already
    // A new row starts as modified, unlike one opened by spdAvantiDettClick, which starts at 0.
    editor.RecordModificato = 1;
    editor.apriNuovo();
}

void TfrmDocumentoCliente::spdArticoloNonArchivioClick()
{
    // The row is inserted while the argument is evaluated, which happens only after
    // righeModificabili has agreed. The two expense handlers below follow the same pattern.
    if (righeModificabili()) apriRigaNuova(AggiungiRigaLibera(form_DB->Connessione, m_s.tipo, idDocumento()));
}

void TfrmDocumentoCliente::SpeedButton18Click()
{
    if (righeModificabili()) apriRigaNuova(AggiungiSpeseTrasporto(form_DB->Connessione, m_s.tipo, idDocumento()));
}

void TfrmDocumentoCliente::SpeedButton25Click()
{
    if (righeModificabili()) apriRigaNuova(AggiungiSpeseIncasso(form_DB->Connessione, m_s.tipo, idDocumento()));
}

void TfrmDocumentoCliente::spdEliminaDettClick()
{
    bv::Dataset* r = m_s.righe;
    if (r->isEmpty()) return;
    // A row withdrawn as soon as it was added: its adding asked.
    if (!EliminaSenzaConferma && !ConfermaModificaDocumentoFatturato(form_DB->Connessione, m_s.tipo, idDocumento())) return;
    // An edit in progress is dropped before the cursor moves: the row is about to be deleted.
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    const QString chiave = L(m_s.tipo.righe.chiave);
    const qint64 riga = r->fieldByName(chiave).asLargeInt();
    // The row before it becomes current, the one after when it was the first.
    r->prior();
    // Works out which row to select afterwards, relying on prior and next staying put at the ends.
    // With rows 11, 12, 13, deleting 12 selects 11. Deleting 11 leaves prior on 11, so next gives
    // 12. If 11 is the single row, next stays there too, the ids remain equal, and 0 is passed
    // below so that no deleted row is looked for.
    qint64 prossima = r->fieldByName(chiave).asLargeInt();
    if (prossima == riga) {
        r->next();
        prossima = r->fieldByName(chiave).asLargeInt();
    }
    // Comes before the deletion because righeCambiate ends by rereading the header.
    salvaTestata();
    EliminaRigaDocumento(form_DB->Connessione, m_s.tipo, riga);
    righeCambiate(prossima == riga ? 0 : prossima);
}

// Opens the current row, also on a double click in the grid.
void TfrmDocumentoCliente::spdAvantiDettClick()
{
    if (m_s.righe->isEmpty()) return;
    TfrmModificaRigheDocumento& editor = m_s.editor();
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    // For an existing row the question about an invoiced document waits until the editor saves, so
    // a row can be opened and looked at without being asked.
    editor.primaDiSalvare = [this] {
        return ConsentiModificaRigaDocumentoFatturato(form_DB->Connessione, m_s.tipo, idDocumento(), *m_s.righe);
    };
    editor.RecordModificato = 0;
    editor.apri();
}

// Rows may have no Articolo_ID, and these have no card to show. Otherwise the article is made
// current in Table1 first, as the callback receives no id.
void TfrmDocumentoCliente::schedaArticoloClick()
{
    bv::Dataset* r = m_s.righe;
    if (r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).isNull() || !TForm7::anagrafiche.dettaglioArticolo) return;
    if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) TForm7::anagrafiche.dettaglioArticolo();
}

namespace {

// Describes the quotation editor. Each field gives object name, column, label and width, then
// optionally its kind and whether it belongs to the totals column. Object names are shared keys:
// the checks find their controls by them, so renaming a field means renaming it in controlli too.
SchedaDocumentoCliente schedaPreventivi()
{
    using C = CampoTestata;
    return {
        .tipo = preventivoVendita(),
        .oggetto = "frmPreventivi",
        .titolo = "Preventivi",
        .testata = form_DB->Table16,
        .righe = form_DB->Table11,
        .campi = {{"DBEdit2", "Numero", "N° Preventivo", 100},
                  {"DBEdit3", "Data", "Data", 110},
                  {"DBLookupComboBox2", "Cliente_ID", "Cliente", 0, C::Cliente},
                  {"DBLookupComboBox4", "Banca_ID", "Banca", 0, C::Banca},
                  {"DBLookupComboBox6", "ModPagamento_Id", "Modalità Pagamento", 0, C::Pagamento},
                  {"DBEdit6", "Note", "Note", 0},
                  {"DBCheckBox1", "Fatturato", "Fatturato", 0, C::Casella, true},
                  {"DBCheckBox6", "RitAccontoAziende", "Rit. Acconto", 0, C::Casella, true},
                  {"DBEdit5", "TotImponibile", "Totale Imponibile", 120, C::Testo, true},
                  {"DBEdit4", "TotImposta", "Totale Imposta", 120, C::Testo, true},
                  {"DBEdit9", "RitenutaAcconto", "Ritenuta d'acconto", 120, C::Testo, true},
                  {"DBEdit8", "ImportoMarcaBollo", "Importo Bollo", 120, C::Testo, true},
                  {"DBEdit1", "TotalePreventivo", "Totale Preventivo", 120, C::Testo, true}},
        .controlli = {{"DBEdit2", "Attenzione manca il numero di preventivo"},
                      {"DBEdit3", "Attenzione manca la data del preventivo"},
                      {"DBLookupComboBox2", "Attenzione manca il cliente del preventivo"}},
        .layout = "frmPreventivi_Griglia",
        .colonne = {{u"Um"_s, u"Quantità"_s, 70},
                    {u"Codice"_s, u"Codice"_s, 100},
                    {u"Descrizione"_s, u"Descrizione"_s, 320},
                    {u"Reparto"_s, u"Reparto"_s, 100},
                    {u"ValoreUnitario"_s, u"Val. Unitario"_s, 90},
                    {u"Sconto"_s, u"Sconto"_s, 60},
                    {u"NumeroRiga"_s, u"N°Riga"_s, 50},
                    {u"ValoreTotale"_s, u"Prezzo Finale"_s, 90}},
        .nonOrdinabile = "Descrizione",
        .speseTrasporto = true,
        .speseIncasso = true,
        .totaleSuRighe = "Totale Preventivo",
        .nuovoCliente = "SpeedButton1",
        .schedaCliente = "SpeedButton4",
        .schedaArticolo = "SpeedButton5",
        .stampe = {{"SpeedButton3", "Stampa", 5}, {"SpeedButton6", "St. Metà", 6}},
        .ritenutaDaCliente = true,
        .editor = []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaPreventiviRighe); },
    };
}

// Describes the customer order editor. Compared with quotations it adds an internal number, which
// is also mandatory, and three reference codes whose width of 200 reaches the free-text limit in
// campoTestata. It also has the Storico mode filled in on saving, and names its own barcode and
// code fields.
SchedaDocumentoCliente schedaOrdini()
{
    using C = CampoTestata;
    return {
        .tipo = ordineCliente(),
        .oggetto = "frmOrdiniClienti",
        .titolo = "Ordini Clienti",
        .testata = form_DB->TableOrdiniClientiTestata,
        .righe = form_DB->TableOrdiniClientiRighe,
        .campi = {{"DBEdit2", "Numero", "Numero", 100},
                  {"DBEdit6", "NumeroInterno", "Numero interno", 100},
                  {"DBEdit1", "Data", "Data", 110},
                  {"DBLookupComboBox1", "Cliente_ID", "Cliente", 0, C::Cliente},
                  {"DBLookupComboBox4", "Banca_ID", "Banca", 0, C::Banca},
                  {"DBLookupComboBox6", "ModPagamento_Id", "Modalità Pagamento", 0, C::Pagamento},
                  {"DBEdit7", "CodiceCig", "Codice Cig", 200},
                  {"DBEdit8", "CodiceCup", "Codice Cup", 200},
                  {"DBEdit9", "CodiceCommessaConvenzione", "Codice Commessa Convenzione", 200},
                  {"DBEdit10", "Note", "Note", 0},
                  {"DBCheckBox1", "Fatturato", "Fatturato", 0, C::Casella, true},
                  {"DBEdit5", "TotImponibile", "Totale Imponibile", 120, C::Testo, true},
                  {"DBEdit4", "TotImposta", "Totale Imposta", 120, C::Testo, true},
                  {"DBEdit11", "ImportoMarcaBollo", "Importo Bollo", 120, C::Testo, true},
                  {"DBEdit3", "TotaleOrdine", "Totale Ordine", 120, C::Testo, true}},
        .controlli = {{"DBEdit2", "Attenzione: è necessario salvare il numero di Ordine!!!"},
                      {"DBEdit6", "Attenzione: è necessario salvare il numero interno di Ordine!!!"},
                      {"DBEdit1", "Attenzione: è necessario salvare la data di Ordine!!!"},
                      {"DBLookupComboBox1", "Attenzione: è necessario salvare il Cliente!!!"}},
        .titoloControlli = "Messaggio di Avviso!!",
        .griglia = "DBGrid2",
        .layout = "frmOrdiniClienti",
        .colonne = {{u"Codice"_s, u"Codice"_s, 100},
                    {u"Descrizione"_s, u"Descrizione"_s, 320},
                    {u"Um"_s, u"Quantità"_s, 70},
                    {u"ValoreUnitario"_s, u"Val. Unitario"_s, 90},
                    {u"Sconto"_s, u"Sconto"_s, 60},
                    {u"AliquotaIva"_s, u"Iva"_s, 50},
                    {u"NumeroRiga"_s, u"N°Riga"_s, 50},
                    {u"ValoreTotale"_s, u"Prezzo Totale"_s, 90}},
        .campoBarre = "Edit2",
        .campoCodice = "Edit1",
        .stampe = {{"SpeedButton2", "Stampa", 89}},
        .storicoAlSalvataggio = true,
        .editor = []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaOrdiniClientiRighe); },
    };
}

}  // namespace

// The description is built before the base class and reads form_DB's dataset pointers, so the data
// module must exist before either form is created.
TfrmPreventivi::TfrmPreventivi(QWidget* parent) : TfrmDocumentoCliente(schedaPreventivi(), parent) {}

TfrmOrdiniClienti::TfrmOrdiniClienti(QWidget* parent) : TfrmDocumentoCliente(schedaOrdini(), parent) {}
