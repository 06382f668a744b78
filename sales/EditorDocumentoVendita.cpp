/*
 * Holds what the editors of sales documents have in common: the building blocks of their pages and
 * the reactions to what the user picks there. The texts, names and document type come from the
 * SchedaEditorVendita given at construction, and the controls are bound to the header dataset. The
 * customer and payment controls must be made before collegaScelte connects them. Choices of
 * payment terms or bank can touch an exported file, so they may be refused; accepted ones update
 * the instalments, which are then reloaded. Work on the document's rows is passed to paginaRighe.
 */
#include "EditorDocumentoVendita.h"

#include "accounting/forms/TForm5.h"
#include "EditorVendita.h"
#include "RigheEditorVendita.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "accounting/forms/RateDocumento.h"
#include "documents/FileEsportato.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/RigheSenzaAliquotaForm.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/Totali.h"
#include "einvoice/forms/PassiEditorFatturaPA.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Sets up the window, its two speed buttons and the rows object, but calls none of the page
// builders below. Those have to be called separately, and collegaScelte after them.
EditorDocumentoVendita::EditorDocumentoVendita(SchedaEditorVendita scheda, QWidget* parent)
    : MasterForm(parent), m_s(std::move(scheda))
{
    setObjectName(QString::fromLatin1(m_s.oggetto));
    setWindowTitle(QString::fromUtf8(m_s.titolo));
    setHelpContext(tipo().stampe.helpEditor);
    setQuery(testata(), u"Id"_s);
    resize(1240, 700);

    connect(addSpeedButton(u"spdPrimaNota"_s, u"prima nota"_s, QString::fromUtf8(m_s.suggerimentoPrimaNota)),
            &QToolButton::clicked, this, &EditorDocumentoVendita::spdPrimaNotaClick);
    connect(addSpeedButton(u"spdFatturaElettronica"_s, u"Esporta xml"_s, QString::fromUtf8(m_s.suggerimentoXml)),
            &QToolButton::clicked, this, &EditorDocumentoVendita::spdFatturaElettronicaClick);
    paginaRighe = new RigheEditorVendita(this, tipo(), testata(), m_s.righe, form_DB->TableFatturaScadenze, m_s.editorRighe);
}

// Read from the header at each call, so it follows the current record; handlers should ask again
// and not keep the value.
qint64 EditorDocumentoVendita::idCorrente() const { return idDocumento(testata()); }

void EditorDocumentoVendita::spdPrimaNotaClick()
{
    apriVoceDocumento(QString::fromLatin1(tipo().scadenze.tipoPrimaNota), idCorrente());
}

// The button belongs to p, while the connection is tied to this editor and ends with it. The
// enabled state is fixed here and does not follow later changes.
QToolButton* EditorDocumentoVendita::bottone(QWidget* p, const char* name, const QString& caption, bool attivo,
                                             std::function<void()> azione)
{
    auto* b = new QToolButton(p);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setEnabled(attivo);
    connect(b, &QToolButton::clicked, this, std::move(azione));
    return b;
}

// Lays the header page out as two columns side by side: the fields on the left with stretch 3, and
// room on the right for the column that colonnaTotali adds with stretch 1.
EditorDocumentoVendita::Testata EditorDocumentoVendita::paginaTestata()
{
    auto* griglia = new QGridLayout;
    // The grid is created first because the structure holds it twice, as the layout itself and
    // inside the Campi that fills it.
    Testata t{aggiungiPagina(u"TabSheet1"_s, u"Testata"_s), new QHBoxLayout, griglia, bv::layout::Campi(griglia, 1)};
    // The cast relies on aggiungiPagina giving the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(t.pagina->layout())->addLayout(t.colonne, 1);
    t.colonne->addLayout(t.griglia, 3);
    return t;
}

// Creates the customer and agent lookups with their buttons. The customer's lookup is kept in
// m_cliente, which spdTrovaClick needs later. The "+" and "..." buttons are enabled only if their
// hook is set now, and the hook is looked up again at the click.
void EditorDocumentoVendita::righeClienteAgente(Testata& t, const char* nomeCliente, const char* nuovoCliente,
                                                const char* dettaglioCliente)
{
    const CampiDati campi(testata());
    const Anagrafiche& a = anagrafiche;
    m_cliente = campi.lookup(t.pagina, nomeCliente, "Cliente_ID", form_DB->Table7, "Id", "NominativoVisualizzato", 320);
    DBLookupComboBox8 = campi.lookup(t.pagina, "DBLookupComboBox8", "Agente_id", form_DB->Table9, "ID", "Fornitore", 320);
    // The search is enabled whatever the wiring: the hook may be set after the form is made.
    t.sinistra.aggiungi(u"Cliente"_s, m_cliente,
         {bottone(t.pagina, "spdTrova", u"Cerca"_s, true, [this] { spdTrovaClick(); }),
          bottone(t.pagina, nuovoCliente, u"+"_s, bool(a.nuovoCliente), [] { if (anagrafiche.nuovoCliente) anagrafiche.nuovoCliente(); }),
          bottone(t.pagina, dettaglioCliente, u"..."_s, bool(a.dettaglioCliente),
                  [this] { dettaglio(anagrafiche.dettaglioCliente, form_DB->Table7, "Cliente_ID"); })});
    t.sinistra.aggiungi(u"Agente"_s, DBLookupComboBox8,
         {bottone(t.pagina, "SpeedButton16", u"+"_s, bool(a.nuovoAgente), [] { if (anagrafiche.nuovoAgente) anagrafiche.nuovoAgente(); }),
          bottone(t.pagina, "SpeedButton15", u"..."_s, bool(a.dettaglioAgente),
                  [this] { dettaglio(anagrafiche.dettaglioAgente, form_DB->Table9, "Agente_id"); })});
}

// Builds the payments box: bank, terms, the grid of instalments and its three buttons. It sets
// DBLookupComboBox4 and DBLookupComboBox6, which collegaScelte connects, and DBGrid3, which
// lasciabile shows.
QGroupBox* EditorDocumentoVendita::gruppoPagamenti(QWidget* p, bool pulsantiModalita, const QString& suggerimentoScadenze)
{
    const CampiDati campi(testata());
    auto* pagamenti = new QGroupBox(u"Pagamenti"_s, p);
    auto* gp = new QGridLayout(pagamenti);
    DBLookupComboBox4 = campi.lookup(pagamenti, "DBLookupComboBox4", "Banca_ID", form_DB->Table5, "ID", "Banca", 260);
    DBLookupComboBox6 =
        campi.lookup(pagamenti, "DBLookupComboBox6", "ModPagamento_Id", form_DB->TableModPaga, "Id", "Descrizione", 260);
    bv::layout::Campi posto(gp, 1);
    posto.aggiungi(u"Banca"_s, DBLookupComboBox4);
    // Stays empty when the caller wants no buttons, and the terms then stand alone in their row.
    QList<QWidget*> accanto;
    if (pulsantiModalita)
        accanto = {bottone(pagamenti, "SpeedButton5", u"+"_s, bool(anagrafiche.nuovaModalita),
                           [] { if (anagrafiche.nuovaModalita) anagrafiche.nuovaModalita(); }),
                   bottone(pagamenti, "SpeedButton6", u"..."_s, bool(anagrafiche.dettaglioModalita), [this] {
                       dettaglio(anagrafiche.dettaglioModalita, form_DB->TableModPaga, "ModPagamento_Id", "Id");
                   })};
    posto.aggiungi(u"Modalità Pagamento"_s, DBLookupComboBox6, accanto);
    posto.riga(new QLabel(u"Scadenza Pagamenti"_s, pagamenti));
    DBGrid3 = creaGriglia(pagamenti, {u"DBGrid3"_s,
                                      form_DB->TableFatturaScadenze,
                                      {{u"Operazione"_s, u"Operazione"_s, 380},
                                       {u"DataScadenza"_s, u"Data Scadenza"_s, 100},
                                       {u"Importo"_s, u"Importo"_s, 90}},
                                      QString::fromLatin1(tipo().stampe.layoutScadenze)});
    DBGrid3->setToolTip(suggerimentoScadenze);
    // A Qt view does not take ownership of its delegate, so the grid is also made its parent and
    // deletes it.
    DBGrid3->setItemDelegate(new ScadenzePagateDelegate(form_DB->TableFatturaScadenze, DBGrid3));
    posto.riga(DBGrid3);
    auto* piccoli = new QHBoxLayout;
    // The header is dereferenced when the button is clicked and not when it is built.
    piccoli->addWidget(bottone(pagamenti, "spdInserisciPiccolo", u"Aggiungi"_s, true,
                               [this] { AggiungiRataDocumento(tipo(), *testata()); }));
    piccoli->addWidget(bottone(pagamenti, "spdModificaPiccolo", u"Modifica"_s, true, [this] { ModificaRataDocumento(tipo()); }));
    piccoli->addWidget(
        bottone(pagamenti, "spdEliminaPiccolo", u"Elimina"_s, true, [this] { EliminaRataDocumento(tipo(), *testata()); }));
    // A double click on an instalment does the same as the Modifica button.
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, [this] { ModificaRataDocumento(tipo()); });
    piccoli->addStretch();
    // rowCount is read after the fields and the grid are placed, so the buttons land in the first
    // free row, across both columns.
    gp->addLayout(piccoli, gp->rowCount(), 0, 1, 2);
    return pagamenti;
}

// Works in two passes: the controls are first created in the order of the list, then placed by
// their riga. Creation order, which Qt follows for the Tab key by default, can thus differ from
// the position on screen. Each entry fills either edit or check, and the pointer that is set
// decides which control is made.
void EditorDocumentoVendita::colonnaTotali(const Testata& t, std::initializer_list<CampoTotali> campi)
{
    const CampiDati dati(testata());
    auto* destra = new QGridLayout;
    t.colonne->addLayout(destra, 1);
    for (const CampoTotali& c : campi) {
        if (c.edit) {
            *c.edit = dati.edit(t.pagina, c.nome, c.campo, c.larghezza);
            // Rows 0, 1 and 2 are for display only; edits from row 3 on can be typed in.
            if (c.riga < 3) (*c.edit)->setReadOnly(true);
        } else {
            *c.check = dati.check(t.pagina, c.nome, c.campo, QString::fromUtf8(c.etichetta));
        }
    }
    bv::layout::Campi posto(destra, 1);
    // riga must lie between 0 and 9, as a control with another value would be created but never
    // placed.
    for (int riga = 0; riga < 10; ++riga) {
        const CampoTotali* edit = nullptr;
        QList<QWidget*> accanto;
        for (const CampoTotali& c : campi)
            if (c.riga == riga) {
                // An edit takes the row's label and the checks of the same row go beside it. If
                // two edits shared a row, only the later one would be placed.
                if (c.edit) edit = &c;
                else accanto << *c.check;
            }
        // Checks without an edit in their row are placed one by one, with no separate label.
        if (edit)
            posto.aggiungi(QString::fromUtf8(edit->etichetta), *edit->edit, accanto);
        else
            for (QWidget* w : accanto) posto.controllo(w);
    }
    // The row after the last takes the spare height, which keeps the fields together at the top.
    destra->setRowStretch(destra->rowCount(), 1);
}

// Adds a page with a grid at the top and a stretch below it. The grid is returned already attached
// to the page, so its parentWidget is the page.
QGridLayout* EditorDocumentoVendita::paginaCampi(const QString& nome, const QString& titolo)
{
    QWidget* pagina = aggiungiPagina(nome, titolo);
    auto* g = new QGridLayout;
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(g);
    static_cast<QVBoxLayout*>(pagina->layout())->addStretch();
    return g;
}

// Builds the transport page. campiPrima changes only when the check box, the packages and the date
// are created, before the buttons or among them; their place on the page is the same either way.
void EditorDocumentoVendita::paginaAccompagnatoria(const NomiAccompagnatoria& n, bv::DBEdit** colli, bv::DBEdit** data)
{
    QGridLayout* ga = paginaCampi(QString::fromLatin1(n.pagina), u"Accompagnatoria"_s);
    QWidget* p = ga->parentWidget();
    const CampiDati campi(testata());
    // Labels and columns cross on this page: Vettore_ID appears below as "Tipo di trasporto", and
    // Personale_ID as "Vettore".
    DBLookupComboBox7 = campi.lookup(p, "DBLookupComboBox7", "Porto_ID", form_DB->TablePorto, "ID", "Descrizione", 260);
    DBLookupComboBox9 = campi.lookup(p, "DBLookupComboBox9", "Aspetto_ID", form_DB->TableAspetto, "Id", "Descrizione", 260);
    DBLookupComboBox11 = campi.lookup(p, "DBLookupComboBox11", "Vettore_ID", form_DB->TableVettore, "ID", "Descrizione", 260);
    DBLookupComboBox10 =
        campi.lookup(p, "DBLookupComboBox10", "Personale_ID", form_DB->TablePersonale, "ID", "Personale", 260);
    // Null means not created yet; the tests further down use it to avoid making a field twice.
    bv::DBEdit* campoColli = nullptr;
    bv::DBEdit* campoData = nullptr;
    const auto campiSotto = [&] {
        DBCheckBox7 = campi.check(p, "DBCheckBox7", "DatiAnagraficiVettore", u"Includi in xml"_s);
        campoColli = campi.edit(p, n.colli, "Colli", 80);
        campoData = campi.edit(p, n.dataTrasporto, "DataTrasporto", 160);
    };
    if (n.campiPrima) campiSotto();
    const Anagrafiche& a = anagrafiche;
    bv::layout::Campi posto(ga, 1);
    posto.aggiungi(u"Porto"_s, DBLookupComboBox7,
         {bottone(p, "SpeedButton7", u"+"_s, bool(a.nuovoPorto), [] {
              if (!anagrafiche.nuovoPorto) return;
              anagrafiche.nuovoPorto();
              // The list is read again so that an entry just added can be picked. The hook for a
              // new Aspetto is followed by the same step.
              form_DB->TablePorto->requery();
          }),
          bottone(p, n.dettaglioPorto, u"..."_s, bool(a.dettaglioPorto),
                  [this] { dettaglio(anagrafiche.dettaglioPorto, form_DB->TablePorto, "Porto_ID"); })});
    posto.aggiungi(u"Aspetto esteriore"_s, DBLookupComboBox9,
         {bottone(p, n.nuovoAspetto, u"+"_s, bool(a.nuovoAspetto), [] {
              if (!anagrafiche.nuovoAspetto) return;
              anagrafiche.nuovoAspetto();
              form_DB->TableAspetto->requery();
          }),
          bottone(p, n.dettaglioAspetto, u"..."_s, bool(a.dettaglioAspetto),
                  [this] { dettaglio(anagrafiche.dettaglioAspetto, form_DB->TableAspetto, "Aspetto_ID", "Id"); })});
    posto.aggiungi(u"Tipo di trasporto"_s, DBLookupComboBox11);
    // Must come before the next row, which places DBCheckBox7 beside the carrier.
    if (!n.campiPrima) DBCheckBox7 = campi.check(p, "DBCheckBox7", "DatiAnagraficiVettore", u"Includi in xml"_s);
    posto.aggiungi(u"Vettore"_s, DBLookupComboBox10,
         {DBCheckBox7,
          bottone(p, "SpeedButton11", u"+"_s, bool(a.nuovoVettore), [] { if (anagrafiche.nuovoVettore) anagrafiche.nuovoVettore(); }),
          bottone(p, "SpeedButton12", u"..."_s, bool(a.dettaglioVettore),
                  [this] { dettaglio(anagrafiche.dettaglioVettore, form_DB->TablePersonale, "Personale_ID"); })});
    if (!campoColli) campoColli = campi.edit(p, n.colli, "Colli", 80);
    posto.aggiungi(u"N° Colli"_s, campoColli);
    if (!campoData) campoData = campi.edit(p, n.dataTrasporto, "DataTrasporto", 160);
    // A date with its time: wider than a date alone.
    posto.aggiungi(u"Data e ora trasporto"_s, campoData, bv::layout::Contenuto::Testo);
    ga->setColumnStretch(2, 1);
    // Both output pointers are optional; a caller that does not need the fields passes null.
    if (colli) *colli = campoColli;
    if (data) *data = campoData;
}

// Call this after gruppoPagamenti, since it connects the bank and terms lookups made there.
void EditorDocumentoVendita::collegaScelte(bv::DBLookupComboBox* cliente)
{
    // A lookup emptied by Backspace or Delete gives a null key.
    const auto vuota = [](const QVariant& k) { return k.isNull() || k.toInt() == 0; };
    // A chosen customer counts only if Table7 can be moved to it, so clienteScelto starts with
    // that record current. A key that is not found changes nothing.
    connect(cliente, &bv::DBLookupComboBox::keyValueChanged, this, [this, vuota](const QVariant& k) {
        if (vuota(k)) svuotaCliente();
        else if (form_DB->Table7->locate(u"Id"_s, k)) clienteScelto();
    });
    connect(DBLookupComboBox6, &bv::DBLookupComboBox::keyValueChanged, this, [this, vuota](const QVariant& k) {
        if (!vuota(k)) {
            DBLookupComboBox6Click();
            return;
        }
        // No terms, no instalments to come: the payments recorded stay with their entries.
        const Consenso consenso = ConsentiModificaFileEsportato(form_DB->Connessione, tipo(), *testata(),
                                                                {.testata = {{u"ModPagamento_Id"_s, QVariant()}},
                                                                 .rate = ModificaDocumento::Rate::TolteNonPagate});
        // Consent is asked before anything is deleted, with the change described as it would be
        // stored: null terms and the unpaid instalments removed.
        if (!consenso) return;
        EliminaScadenzeDocumento(form_DB->Connessione, tipo(), idCorrente());
        ricaricaScadenze();
        RecordModificato = 1;
        // Comes after the deletion, when the instalments still there are the ones that were kept.
        avvisaRatePagateConservate(tipo(), idCorrente());
    });
    connect(DBLookupComboBox4, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant&) { DBLookupComboBox4Click(); });
}

DetailForm::Esito EditorDocumentoVendita::salvaConEsito()
{
    return salvaTestataConEsito(testata(), tipo());
}

// Makes two checks before the document may be left: first the rows without a VAT rate, then the
// instalments. The second is not reached if the first sends the user back.
bool EditorDocumentoVendita::lasciabile()
{
    if (TornaARigheSenzaAliquota(*this, form_DB->Connessione, tipo(), idCorrente(), grigliaRighe)) return false;
    // Instalments edited by hand that no longer add up: the user may go back and mend them.
    if (LasciaRateDocumento(tipo(), idCorrente())) return true;
    // Brings the user to the instalments, which are the reason for staying.
    mostraControllo(DBGrid3);
    return false;
}

// Does nothing while the dataset is closed: reloading must not open it.
void EditorDocumentoVendita::ricaricaScadenze()
{
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
}

// Clears the link to the customer together with the header columns that depended on it, so that no
// name, transmission format or split payment setting of the old customer remains. Nothing is saved
// here; the record is only marked as modified.
void EditorDocumentoVendita::svuotaCliente()
{
    bv::Dataset* t = testata();
    t->edit();
    for (const char* col : {"Cliente_ID", "Cliente", "DatiTrasmissione_FormatoTrasmissione", "ScissionePagamenti"})
        t->fieldByName(QString::fromLatin1(col)).clear();
    RecordModificato = 1;
}

// Rebuilds the instalments for the terms just chosen, then saves. The record is marked as modified
// first, so terms left on screen after a refusal still count as a pending change.
void EditorDocumentoVendita::DBLookupComboBox6Click()
{
    if (testata()->isEmpty()) return;
    RecordModificato = 1;
    // A refused header keeps its instalments; the terms chosen stay on screen, unsaved, and their
    // schedule is built by the save that stores them. After "No" on an exported document the header
    // shows what is stored.
    Esito esito;
    // esito tells the refusals apart: only Rimesso calls for rimetti, while any other leaves the
    // screen as it is.
    if (!rigeneraScadenzeDocumento(testata(), form_DB->TableFatturaScadenze, tipo(), &esito)) {
        if (esito == Esito::Rimesso) rimetti();
        return;
    }
    salvaInSilenzio();
}

// Stores the chosen bank at once for the document and its instalments, without waiting for the
// header's save.
void EditorDocumentoVendita::DBLookupComboBox4Click()
{
    const QVariant banca = DBLookupComboBox4->keyValue();
    const Consenso consenso = ConsentiModificaFileEsportato(form_DB->Connessione, tipo(), *testata(),
                                                            {.testata = {{u"Banca_ID"_s, banca}},
                                                             .rate = ModificaDocumento::Rate::BancaTestata});
    if (!consenso) return;
    // Set before the attempt, because after a database error the choice still waits for the
    // header's save.
    RecordModificato = 1;
    try {
        BancaDocumento(form_DB->Connessione, tipo(), idCorrente(), banca);
    } catch (const bv::DbError& e) {
        // The bank chosen stays on screen: the header's save stores it with the instalments.
        bv::messaggioErrore(e.message());
        return;
    }
    ricaricaScadenze();
}

// Lets the user pick a customer through the sceltaCliente hook. Without a hook, with no choice
// made, or with a customer that Table7 does not hold, the header stays untouched.
void EditorDocumentoVendita::spdTrovaClick()
{
    if (!sceltaCliente) return;
    const QVariant id = sceltaCliente();
    if (!id.isValid() || id.isNull() || !form_DB->Table7->locate(u"Id"_s, id)) return;
    {
        // setKeyValue would otherwise emit keyValueChanged and run clienteScelto through
        // collegaScelte, and the call below would run it a second time. The block ends before that
        // call.
        const QSignalBlocker b(m_cliente);
        testata()->edit();
        m_cliente->setKeyValue(id);
    }
    clienteScelto();
}

// Saves the header first, because the recalculation gets only the connection and the identifier
// and so works on stored data. An empty or refused header stops everything.
void EditorDocumentoVendita::aggiornaTotali()
{
    bv::Dataset* t = testata();
    if (t->isEmpty() || !salvaTestataDocumento(t, tipo())) return;
    // Must be read before the reload replaces it. If the recalculation takes the total from 122 to
    // 100, the last call receives 122 as prima while the header already reads 100.
    const double prima = t->fieldByName(u"TotFattura"_s).asFloat();
    AggiornaTotaliDocumento(form_DB->Connessione, tipo(), idCorrente());
    RicaricaQuery(*t, u"ID"_s);
    ricaricaScadenze();
    avvisaIncassiEccedenti(t, tipo(), prima);
}

// Gives a warning and blocks nothing. Input that cannot be read ends the check silently: the
// number "12/A" is not an integer, and a date must match dd/MM/yyyy exactly.
void EditorDocumentoVendita::controllaDataNumero(QLineEdit* numero, QLineEdit* data, const QString& serie)
{
    if (numero->text().isEmpty() || data->text().isEmpty()) return;
    const QDate giorno = QDate::fromString(data->text(), u"dd/MM/yyyy"_s);
    bool ok = false;
    const int n = numero->text().toInt(&ok);
    if (!giorno.isValid() || !ok) return;
    avvisaDocumentoPrecedente(DocumentoPrecedenteDataSuccessiva(form_DB->Connessione, tipo(), n, giorno, serie));
}

// Opens the detail window of the record that a header column points to. apri takes no arguments,
// so lista must first be moved to that record; if it is not found, nothing opens. An empty header
// counts as identifier 0.
void EditorDocumentoVendita::dettaglio(const std::function<void()>& apri, bv::Dataset* lista, const char* colonna,
                                       const char* chiave)
{
    const int id = testata()->isEmpty() ? 0 : testata()->fieldByName(QString::fromLatin1(colonna)).asInteger();
    if (id < 1 || !apri) return;
    if (lista->locate(QString::fromLatin1(chiave), id)) apri();
}

void EditorDocumentoVendita::spdFatturaElettronicaClick()
{
    // With no record the identifier is an invalid QVariant and not 0, and both the export and its
    // steps receive that same value.
    const QVariant id = testata()->isEmpty() ? QVariant() : QVariant(idCorrente());
    esportaFatturaPA(tipo(), id, passiEditorFatturaPA(*this, id));
}

// These seven handlers pass straight to paginaRighe, which the constructor creates, so they can be
// connected as soon as the editor exists.
void EditorDocumentoVendita::spdInserisciDettClick() { paginaRighe->aggiungiDaScelta(); }
void EditorDocumentoVendita::Edit1KeyPress() { paginaRighe->aggiungiPerCodice(Edit1); }
void EditorDocumentoVendita::spdArticoloNonArchivioClick() { paginaRighe->aggiungiLibera(); }
void EditorDocumentoVendita::SpeedButton18Click() { paginaRighe->aggiungiSpeseTrasporto(); }
void EditorDocumentoVendita::SpeedButton25Click() { paginaRighe->aggiungiSpeseIncasso(); }
void EditorDocumentoVendita::spdEliminaDettClick() { paginaRighe->elimina(); }
void EditorDocumentoVendita::spdAvantiDettClick() { paginaRighe->modifica(); }
