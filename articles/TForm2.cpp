/*
 * Runs the article list in two roles, archive and picker, over the shared dataset form_DB->Table1.
 * The free functions at the end set the role through globals and the enabled buttons, run the form
 * and then put the globals back. BitBtn2Click turns the search boxes into one condition that
 * filters the list and, while the totals panel is shown, also feeds the sums. A choice travels out
 * through globals as well: ArticoloScelto says that there is one, FiltroArticoliScelti selects its
 * rows and g_nuovo holds the id of an article just inserted.
 */
#include "TForm2.h"

#include "TForm3.h"
#include "TfrmCambiaAliquotaIva.h"
#include "TfrmCambiaValoreUnitario.h"
#include "TfrmCambiaValoreUnitarioFornitori.h"
#include "TfrmClona.h"
#include "core/forms/FormLayout.h"
#include "core/forms/TaglieColori.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/SchedeNuove.h"
#include "documents/RigheDocumento.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TForm2* Form2 = nullptr;
// Becomes 1 when a choice is confirmed, a card is opened from the list or an article is inserted.
// scegliArticoli() zeroes it before the run and returns nothing unless it has become 1.
quint8 ArticoloScelto = 0;
// 1 while searches may also show withdrawn articles; BitBtn2Click passes it on to the search
// condition.
quint8 SenzaFiltroAnnullati = 0;

namespace {

// Buttons whose forms belong to the archive only.
const char* const kArchivio[] = {"spdAnomalie", "spdAliquotaIva", "spdCambiaValoreUnitarioFornitori",
                                 "spdCambiaValoreUnitario", "spdClona", "spdCopia", "spdElimina", "spdInserisci"};
// Of those, the ones whose work this list does itself.
const char* const kArchivioAttivi[] = {"spdElimina", "spdInserisci", "spdAnomalie", "spdAliquotaIva",
                                       "spdCambiaValoreUnitarioFornitori", "spdCambiaValoreUnitario", "spdClona",
                                       "spdCopia"};

// Id of the article stored by the last spdInserisciClick(). A failed save leaves it untouched, so
// those who read it set it to 0 beforehand.
qint64 g_nuovo = 0;
// The last choice's articles as the list showed them (code and description), to name one that
// another workstation deletes before it is added: by then the list no longer holds it.
QHash<int, QString> g_nomiScelti;

void sfondo(QWidget* w, const QColor& c)
{
    // A child widget does not paint its own palette background by default, so without this the
    // colour would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

QString numero(double v)
{
    // Up to 15 significant digits in the user's locale, without trailing zeros: 12.0 is shown as
    // 12.
    return QLocale().toString(v, 'g', 15);
}

}  // namespace

TForm2::TForm2(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Articoli"_s);
    setHelpContext(1100);
    setWindowState(Qt::WindowMaximized);
    setMinimumSize(900, 560);
    setQuery(form_DB->Table1, u"Id"_s);
    setColumns({{u"Codice"_s, u"Codice"_s, 90},
                {u"Descrizione"_s, u"Descrizione"_s, 200},
                {u"PrezzoFornitore"_s, u"Val. Acquisto"_s, 79},
                {u"Prezzo"_s, u"Val. Unitario"_s, 75},
                {u"PrezzoCompleto"_s, u"Prezzo Finale"_s, 79},
                {u"Giacenza"_s, u"Giac."_s, 40},
                {u"Barre"_s, u"Cod. Barre"_s, 75},
                {u"Colore"_s, u"Colore"_s, 55},
                {u"Taglia"_s, u"Taglia"_s, 60},
                {u"Categoria"_s, u"Categoria"_s, 90},
                {u"marca"_s, u"Marca"_s, 80},
                {u"Fornitore"_s, u"Fornitore"_s, 100},
                {u"Modello"_s, u"Modello"_s, 74},
                {u"Scaffale"_s, u"Scaffale"_s, 60},
                {u"Reparto"_s, u"Reparto"_s, 60},
                {u"Note"_s, u"Note"_s, 80}});
    DBGrid1->setMultiSelect(true);
    setGridLayoutKey(u"Form2_Griglia"_s, 1);
    registraGrigliaTaglieColori(DBGrid1);
    if (QMenu* menu = DBGrid1->popupMenu()) {
        QAction* tutti = menu->addAction(u"Seleziona Tutti"_s, this, &TForm2::SelezionaTutti1Click);
        tutti->setObjectName(u"SelezionaTutti1"_s);
        menu->addAction(u"Conta records"_s, this, &TForm2::ContaRecords1Click)->setObjectName(u"ContaRecords1"_s);
        menu->addAction(u"Corrispondenze"_s, this, &TForm2::Corrispondenze1Click)->setObjectName(u"Corrispondenze1"_s);
    }
    // istanza() has to come first, because the next line already goes through the global Form3.
    setDetailForm(&istanza(Form3));
    Form3->setDeleteThroughList(this);

    creaBarra();
    // Needs the bar to be built, since it dereferences the button of each name in kArchivio. The
    // list starts as a picker; apriArchivioArticoli() turns the archive buttons on.
    abilitaArchivio(false);

    auto* riga = new QHBoxLayout;
    riga->addWidget(creaRicerca(), 1);
    riga->addWidget(creaTotali());
    body()->insertLayout(0, riga);
}

void TForm2::creaBarra()
{
    // The tool bar in the archive's order.
    connect(addSpeedButton(u"spdAnomalie"_s, u"Anomalie"_s, u"Verifica la presenza di anomalie in archivio"_s),
            &QToolButton::clicked, this, &TForm2::spdAnomalieClick);
    connect(addSpeedButton(u"spdAliquotaIva"_s, u"Cambia Iva"_s,
                           u"Modifica il valore delle aliquote iva per i record selezionati"_s),
            &QToolButton::clicked, this, &apriCambiaAliquotaIva);
    connect(addSpeedButton(u"spdCambiaValoreUnitarioFornitori"_s, u"cambia prezzo Acquisto"_s,
                           u"Modifica il valore unitario ed i prezzi dei fornitori per i record attualmente "
                           "selezionati...."_s),
            &QToolButton::clicked, this, &apriCambiaValoreUnitarioFornitori);
    connect(addSpeedButton(u"spdCambiaValoreUnitario"_s, u"cambia prezzo Vendita"_s,
                           u"Modifica il valore unitario per i record attualmente selezionati...."_s),
            &QToolButton::clicked, this, &apriCambiaValoreUnitario);
    connect(addSpeedButton(u"spdTotali"_s, u"Totali"_s), &QToolButton::clicked, this, &TForm2::spdTotaliClick);
    connect(addSpeedButton(u"spdClona"_s, u"Clona"_s, u"effettua più copie del record attualmente selezionato...."_s),
            &QToolButton::clicked, this, &TForm2::spdClonaClick);
    connect(addSpeedButton(u"spdCopia"_s, u"Copia"_s, u"effettua una copia del record attualmente selezionato...."_s),
            &QToolButton::clicked, this, &TForm2::spdCopiaClick);
    // Taking an action out and adding it again puts it last, so these four end up after the
    // buttons added above, in the order of this list.
    for (const char* nome : {"spdIndietro", "spdElimina", "spdInserisci", "spdAvanti"}) {
        for (QAction* a : toolBar()->actions()) {
            if (toolBar()->widgetForAction(a) != speedButton(QLatin1String(nome))) continue;
            toolBar()->removeAction(a);
            toolBar()->addAction(a);
            break;
        }
    }
}

QGroupBox* TForm2::creaRicerca()
{
    auto* cerca = new QGroupBox(u"Cerca Per:"_s, this);
    // Set before the boxes are made: casella() uses it as their parent.
    m_cerca = cerca;
    sfondo(cerca, QColor(128, 255, 128));
    auto* g = new QGridLayout(cerca);
    g->setContentsMargins(6, 4, 6, 4);
    // Six pairs of caption and box fill grid columns 0 to 11, which leaves column 12 for the two
    // buttons. The twelve boxes take rows 0 and 1.
    auto campi = bv::layout::Campi::dimensionati(g, 6);
    // Six boxes a row.
    const struct {
        // Address of the member to fill, so that the loop below can create the box and store it in
        // one step.
        QLineEdit** campo;
        const char* nome;
        const char* etichetta;
    } caselle[] = {{&Edit2, "Edit2", "Descrizione"}, {&Edit4, "Edit4", "Fornitore"}, {&Edit3, "Edit3", "Codice Barre"},
                   {&Edit1, "Edit1", "Codice"},      {&Edit5, "Edit5", "Reparto"},   {&txtModello, "txtModello", "Modello"},
                   {&Edit6, "Edit6", "Note"},        {&Edit7, "Edit7", "Colore"},    {&Edit8, "Edit8", "Taglia"},
                   {&Edit9, "Edit9", "Marca"},       {&Edit10, "Edit10", "Categ."},  {&Edit11, "Edit11", "Scaff."}};
    for (const auto& c : caselle) *c.campo = casella(campi, c.nome, QString::fromUtf8(c.etichetta));
    Edit2->setMinimumWidth(200);
    auto* BitBtn2 = new QPushButton(u"cerca"_s, cerca);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setAutoDefault(false);
    auto* BitBtn3 = new QPushButton(u"reset"_s, cerca);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    BitBtn3->setAutoDefault(false);
    // The two buttons after the six columns of boxes.
    campi.in({0, 12}, BitBtn2);
    campi.in({1, 12}, BitBtn3);
    // Column 1 holds the first box of each row, and it takes the larger share of the spare width.
    g->setColumnStretch(1, 3);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm2::BitBtn3Click);
    QWidget* ordine[] = {Edit2, Edit4, Edit3, Edit1, Edit5, txtModello, Edit6, Edit7, Edit8, BitBtn2, Edit9, Edit10, BitBtn3, Edit11};
    // Each call links one pair, and the chain comes out right only when the pairs are linked from
    // first to last. The path passes "cerca" after Edit8 and "reset" after Edit10.
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    return cerca;
}

QGroupBox* TForm2::creaTotali()
{
    fraTotali = new QGroupBox(u"Totali"_s, this);
    fraTotali->setObjectName(u"fraTotali"_s);
    sfondo(fraTotali, QColor(255, 128, 255));
    auto* t = new QGridLayout(fraTotali);
    t->setContentsMargins(6, 4, 6, 4);
    t->setVerticalSpacing(1);
    auto campi = bv::layout::Campi::dimensionati(t, 1);
    auto valore = [&](const char* nome, const QString& etichetta, const QString& iniziale) {
        auto* l = new QLabel(iniziale, fraTotali);
        l->setObjectName(QLatin1String(nome));
        l->setMinimumWidth(90);
        campi.aggiungi(etichetta, l);
        return l;
    };
    TotGiacenza = valore("TotGiacenza", u"Giacenza :"_s, QString());
    TotValoreUnitario = valore("TotValoreUnitario", u"Val. unitario : €"_s, u"0"_s);
    TotPrezziIvati = valore("TotPrezziIvati", u"Prezzo Finale : €"_s, u"0"_s);
    lblFornitore = valore("lblFornitore", u"Valore di Acquisto: €"_s, u"0"_s);
    // Whether this panel is hidden is also the switch for the totals: the search reads it to
    // decide on stock-only rows and on the sums.
    fraTotali->hide();
    return fraTotali;
}

QLineEdit* TForm2::casella(bv::layout::Campi& campi, const char* nome, const QString& etichetta)
{
    auto* e = new QLineEdit(m_cerca);
    e->setObjectName(QLatin1String(nome));
    campi.aggiungi(etichetta, e);
    // Enter searches; the arrows move through the boxes.
    bv::FieldMechanics::setMechanics(e, bv::FieldMechanics::FocusColour | bv::FieldMechanics::MoveOnArrows);
    connect(e, &QLineEdit::returnPressed, this, &TForm2::BitBtn2Click);
    return e;
}

void TForm2::abilitaArchivio(bool on)
{
    // Everything goes off first, then the names in the second list come on. A button listed in
    // kArchivio alone would stay disabled in both roles.
    for (const char* nome : kArchivio) speedButton(QLatin1String(nome))->setEnabled(false);
    if (on)
        for (const char* nome : kArchivioAttivi) speedButton(QLatin1String(nome))->setEnabled(true);
}

RicercaArticoli TForm2::ricerca() const
{
    // The numbers of the boxes do not follow the screen: Edit1 is the code, Edit2 the description
    // and Edit3 the barcode.
    RicercaArticoli r;
    r.descrizione = Edit2->text();
    r.barre = Edit3->text();
    r.codice = Edit1->text();
    r.modello = txtModello->text();
    r.fornitore = Edit4->text();
    r.reparto = Edit5->text();
    r.note = Edit6->text();
    r.colore = Edit7->text();
    r.taglia = Edit8->text();
    r.marca = Edit9->text();
    r.categoria = Edit10->text();
    r.scaffale = Edit11->text();
    return r;
}

void TForm2::BitBtn2Click()
{
    ContestoRicerca c;
    c.base = FiltroBaseArticoli;
    c.senzaFiltroAnnullati = SenzaFiltroAnnullati == 1;
    // isHidden() tells of the panel's own flag, whatever the form's state. isVisible() would also
    // be false while the form itself is not on screen, as during the set-up before a run.
    c.soloGiacenza = !fraTotali->isHidden();
    c.codiciInterni = opzioneBool(opz::CodiciBarreInterni);
    c.lungCodiciInterni = opzioneInt(opz::LungCodBarreInterni);
    // The list and the totals share this one condition, so the sums cover the same articles as the
    // rows shown.
    const CondizioneSql cond = condizioneRicercaArticoli(ricerca(), c);
    query()->setFilter(cond.testo, cond.parametri);
    if (fraTotali->isHidden()) return;
    try {
        // All the sums are computed before the first label is written; on an archive error the
        // four labels keep their former text.
        const TotaliArticoli t = calcolaTotaliArticoli(form_DB->Connessione, cond);
        TotGiacenza->setText(numero(t.giacenza));
        TotValoreUnitario->setText(bv::formatMoney(t.valoreUnitario));
        TotPrezziIvati->setText(bv::formatMoney(t.prezziIvati));
        lblFornitore->setText(bv::formatMoney(t.valoreAcquisto));
    } catch (const bv::DbError& e) {
        bv::dialogs().message(e.message(), u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
    }
}

void TForm2::BitBtn3Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, txtModello})
        e->clear();
    // A reset returns to the base filter of the current run, not to the whole table. A picker
    // limited to one supplier stays limited, and whoever starts a run has to set
    // FiltroBaseArticoli before calling this.
    query()->setFilter(FiltroBaseArticoli);
}

void TForm2::spdTotaliClick()
{
    // The panel is switched before the search, which reads its state. Hiding it also searches
    // again, this time without the stock-only condition.
    fraTotali->setVisible(fraTotali->isHidden());
    BitBtn2Click();
}

void TForm2::sceltaConfermata(const QVariantList& ids)
{
    g_nomiScelti.clear();
    const bv::Dataset& a = *query();
    for (const QVariant& id : ids) {
        const int riga = a.rowOfKey(id);
        // An id the list does not hold gets no name here, but it still goes into the filter below.
        if (riga < 0) continue;
        const QString codice = a.valueAt(riga, a.fieldIndex(u"Codice"_s)).toString();
        const QString descrizione = a.valueAt(riga, a.fieldIndex(u"Descrizione"_s)).toString();
        // Code A10 and description Vite give: A10 "Vite". With no code the text would begin with a
        // blank, which trimmed() takes off.
        g_nomiScelti.insert(id.toInt(), u"%1 \"%2\""_s.arg(codice, descrizione).trimmed());
    }
    FiltroArticoliScelti = filtroArticoliScelti(ids);
    ArticoloScelto = 1;
    Form3->RecordModificato = 0;
}

void TForm2::preparaDettaglio()
{
    // The archive's "Avanti": the choice is recorded as the picker's, then the article opens.
    FiltroArticoliScelti = filtroArticoliScelti(DBGrid1->selectedKeys());
    ArticoloScelto = 1;
    Form3->RecordModificato = 0;
    Form3->PageControl1->setCurrentIndex(0);
    Form3->btnImmagineClick();
}

// The order of the steps decides which value wins: the standard rate first, then the user's
// defaults over it, then the purchase side brought into line with the result. The article is
// stored before its barcode is made, because the barcode is computed from the id.
void TForm2::spdInserisciClick()
{
    bv::Dataset& a = *query();
    // Empties the search boxes and goes back to the base filter, so the new row does not start
    // under the conditions of an earlier search.
    BitBtn3Click();
    a.append();
    // Both sides start from the standard rate and its record; without one they start empty, for
    // the card to choose, never at 0 % without a record (read as a real rate, it would buy and
    // sell untaxed). The purchase side's is the program's: it follows the sale rate chosen.
    const OpzioniRighe standard = OpzioniRighe::leggi(a.connection());
    if (!standard.aliquotaIva.isNull()) {
        a[u"AliquotaIva"_s].setValue(standard.aliquotaIva);
        a[u"Fornitore_AliquotaIva"_s].setValue(standard.aliquotaIva);
        a[u"Iva_Id"_s].setValue(standard.ivaId);
        a[u"Fornitore_Iva_id"_s].setValue(standard.ivaId);
        a[u"Fornitore_IvaDaVendita"_s].setValue(standard.ivaId.toLongLong());
    }
    // Applied after the standard values so that the user's own defaults replace them; the other
    // way round they would be lost.
    ApplicaPersonalizzazioni(u"prezziar"_s, a, *form_DB->TablePersonalizzazioni);
    // A sale rate among the user's defaults is the one the purchase side follows; a purchase
    // rate among them is the user's own.
    aliquotaAcquistoDallaVendita(a);
    // Set after the defaults, so a default for this column cannot take the place of today's date.
    a[u"DataInserimento"_s].setValue(QDate::currentDate());
    // The card opened on it is the user's to fill; a picker's caller takes the article at once (a row
    // of a document then names it), an unknown code's opens the card on it. Until the user saves it the
    // article is the program's: a crash before leaves nothing the next start cannot take back.
    if (!SalvaSchedaNuova(a, u"Id"_s)) return;
    const qint64 id = a[u"Id"_s].asLargeInt();
    g_nuovo = id;
    FiltroArticoliScelti = u"where id = "_s + QString::number(id);
    if (opzioneBool(opz::AutoCodBarre)) {
        // A second edit and save on a row that is already stored. If this save fails the article
        // remains, and g_nuovo still names it.
        a.edit();
        a[u"Barre"_s].setValue(barreInterno(id, opzioneInt(opz::LungCodBarreInterni)));
        // Another article may have been given the same digits by hand.
        if (SalvaRecord(a)) avvisaBarreCondivisa(a.connection(), id);
    }
    ArticoloScelto = 1;
    Form3->RecordModificato = 0;
    // In the archive the card opens on the new article. In a picker that is on screen the list
    // closes, and scegliArticoli() hands the article on. When nuovoArticolo() calls this with the
    // list not shown, there is nothing to close and the id in g_nuovo is the result.
    if (ModalitaArchivioArticoli) {
        Form3->PageControl1->setCurrentIndex(0);
        Form3->btnImmagineClick();
        Form3->apriNuovo();
    } else if (isVisible()) {
        chiudi();
    }
}

void TForm2::spdEliminaClick()
{
    bv::Dataset& a = *query();
    // With EliminaSenzaConferma set the question is skipped, and so is this first test for an
    // empty list.
    if (!EliminaSenzaConferma) {
        if (a.isEmpty()) return;
        if (bv::dialogs().message(u"Sei sicuro di voler eliminare l'articolo"_s, u"Messaggio di avviso"_s,
                                  bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
            return;
    }
    if (a.state() != bv::Dataset::State::Browse) a.cancel();
    // Tested again because the cancel() above may have dropped a row never stored, and that could
    // have been the only one.
    if (a.isEmpty()) return;
    const qint64 id = a[u"Id"_s].asLargeInt();
    const int riga = a.recNo() - 1;
    // The key of the neighbour is taken before the deletion, while the row numbers still hold.
    // recNo() counts from 1: on record 3 of 5, riga is 2 and the neighbour is row 3, the next one.
    // On record 5, riga is 4 and there is no next, so it is row 3, the one before. A single row
    // asks for row -1, which the isValid() test below provides for.
    const QVariant vicino = a.keyAt(riga + 1 < a.recordCount() ? riga + 1 : riga - 1);
    try {
        eliminaArticolo(a.connection(), id);
    } catch (const bv::DbError& e) {
        bv::dialogs().message(e.message(), u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    // The deletion goes through the connection and not through the dataset, so the list still
    // holds the row until it is read again. After an error the code has already returned, and the
    // list keeps its place.
    a.requery();
    if (vicino.isValid()) a.gotoBookmark(vicino);
    // The other article tables are read again only where they are open; a closed one stays closed.
    for (bv::Dataset* d : {form_DB->TableCorrispondenze, form_DB->TablePromozioni, form_DB->TableListini,
                           form_DB->TableArticoliMateriali})
        if (d->isActive()) d->requery();
}

void TForm2::SelezionaTutti1Click()
{
    DBGrid1->selectAll();
}

void TForm2::ContaRecords1Click()
{
    if (query()->isEmpty()) return;
    bv::dialogs().message(QString::number(query()->recordCount()), u"Numero dei records"_s, bv::MsgIcon::Information,
                          bv::mbOK);
}

void TForm2::FormActivate()
{
    // With the totals hidden both the selection and the current filter are left alone.
    if (fraTotali->isHidden()) return;
    DBGrid1->clearSelection();
    // Searches again so that the sums reflect the archive as it is now, not as it was when the
    // panel was last filled.
    BitBtn2Click();
}

void TForm2::showEvent(QShowEvent* e)
{
    // Opened before the form appears, so that the search FormActivate() may start finds an active
    // dataset.
    if (!query()->isActive()) query()->open();
    ListForm::showEvent(e);
    FormActivate();
}

QVariantList scegliArticoli(bool multipla, const QString& base, bool conAnnullati)
{
    TForm2& f = istanza(Form2);
    bv::Dataset* articoli = form_DB->Table1;
    articoli->setFilter(base);
    // Has to be in place before BitBtn3Click() below, which filters by it; otherwise the list
    // would open on the base of an earlier run.
    FiltroBaseArticoli = base;
    f.fraTotali->hide();
    SenzaFiltroAnnullati = conAnnullati ? 1 : 0;
    ArticoloScelto = 0;
    ModalitaArchivioArticoli = false;
    f.abilitaArchivio(false);
    f.BitBtn3Click();
    g_nuovo = 0;
    QVariantList ids = f.scegli(multipla);
    // The globals go back to neutral before the result is looked at, so both returns leave them
    // the same. The filter on Table1 is not reset here; scegliArticoliFornitore() does that after
    // the call.
    FiltroBaseArticoli.clear();
    SenzaFiltroAnnullati = 0;
    if (ArticoloScelto != 1) return {};
    // An article inserted during the run may close the list with no row chosen, and its id then
    // becomes the choice.
    if (ids.isEmpty() && g_nuovo > 0) ids << g_nuovo;
    return ids;
}

qint64 aggiungiArticoliScelti(const TipoDocumento& tipo, qint64 documento, const QList<int>& articoli)
{
    try {
        // A refusal by the archive is shown to the user here and comes back as 0, so the caller
        // has no bv::DbError to catch.
        return AggiungiRigheArticoli(form_DB->Connessione, tipo, documento, articoli);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(testoRifiutoAggiunta(e));
        return 0;
    }
}

QString testoRifiutoAggiunta(const bv::DbError& e)
{
    const auto* assente = dynamic_cast<const ArticoloNonInArchivio*>(&e);
    // Two cases give an empty name and fall back to the error's own message: an error of another
    // kind, and an article that was not among those of the last confirmed choice.
    const QString nome = assente ? g_nomiScelti.value(assente->articolo) : QString();
    return nome.isEmpty() ? e.message() : ArticoloNonInArchivio::testo(nome);
}

QVariantList scegliArticoliFornitore(const PickerFornitore& p)
{
    bv::Connection& c = form_DB->Connessione;
    // The supplier limits the list only when one is given and the option is on; an id of 0 means
    // no limit.
    const bool delFornitore = p.fornitore > 0 && opzioneBool(opz::CaricoFiltraFornitore, c);
    const bool annullati = p.annullati == PickerFornitore::Annullati::Sempre ||
                           (delFornitore && p.annullati == PickerFornitore::Annullati::ColFiltro);
    QStringList condizioni;
    if (delFornitore) condizioni << u"Fornitore_ID = %1"_s.arg(p.fornitore);
    if (!annullati) condizioni << u"annullato = 0"_s;
    // With supplier 7, the option on and withdrawn articles excluded, this gives "Fornitore_ID = 7
    // and annullato = 0". With Annullati::ColFiltro it is just "Fornitore_ID = 7". With
    // Annullati::Sempre and no supplier it is empty, and the whole table is offered.
    const QString base = condizioni.join(u" and "_s);
    QVariantList scelti;
    // One matching row is enough to know that the list would not be empty. If there is none, the
    // message takes the place of the picker, and the caller gets the same empty list as when
    // nothing is chosen.
    if (p.avviso &&
        !c.scalar(u"select 1 from prezziar"_s + (base.isEmpty() ? QString() : u" where "_s + base) + u" limit 1"_s).isValid()) {
        bv::dialogs().message(u"Attenzione non ci sono articoli per il Fornitore Selezionato"_s, u"Messaggio di errore"_s,
                              bv::MsgIcon::Error, bv::mbOK);
    } else {
        scelti = scegliArticoli(true, base, annullati);
    }
    // Done on both paths: after this call the shared table shows the articles in use, whatever the
    // picker's base was.
    form_DB->Table1->setFilter(u"annullato = 0"_s);
    return scelti;
}

void apriArchivioArticoli()
{
    TForm2& f = istanza(Form2);
    bv::Dataset* articoli = form_DB->Table1;
    articoli->setFilter({});
    f.fraTotali->hide();
    SenzaFiltroAnnullati = 1;
    ArticoloScelto = 0;
    f.abilitaArchivio(true);
    // Cleared before BitBtn3Click(), so the archive opens on all articles, withdrawn ones
    // included.
    FiltroBaseArticoli.clear();
    f.BitBtn3Click();
    // While this is set, an insertion opens the card on the new article instead of closing the
    // list.
    ModalitaArchivioArticoli = true;
    f.showModal();
    // The copies by size and colour belong to the list's run.
    if (frmClona) frmClona->hide();
    ModalitaArchivioArticoli = false;
    f.abilitaArchivio(false);
    f.fraTotali->hide();
    SenzaFiltroAnnullati = 0;
    // Outside the archive the shared table leaves withdrawn articles out again.
    articoli->setFilter(u"Annullato = 0"_s);
}

qint64 nuovoArticolo(bool apriScheda)
{
    TForm2& f = istanza(Form2);
    // The mode is saved and put back because this may be called while the archive is open, and its
    // later insertions must still open the card.
    const bool prima = ModalitaArchivioArticoli;
    ModalitaArchivioArticoli = apriScheda;
    g_nuovo = 0;
    f.spdInserisciClick();
    ModalitaArchivioArticoli = prima;
    // Still 0 when the article could not be stored.
    return g_nuovo;
}

qint64 nuovoArticoloFornitore(const QString& colonna, const QString& codice, const QVariant& fornitoreId,
                              const QVariant& fornitore)
{
    // The card stays closed for now: it opens at the end, once the code and the supplier are in
    // the row.
    const qint64 articolo = nuovoArticolo(false);
    bv::Dataset* a = form_DB->Table1;
    // The fields are written to the current row, so the new article is made current first.
    if (articolo <= 0 || !a->locate(u"Id"_s, articolo)) return 0;
    a->edit();
    a->fieldByName(colonna).setValue(codice);
    a->fieldByName(u"Fornitore_ID"_s).setValue(fornitoreId);
    a->fieldByName(u"Fornitore"_s).setValue(fornitore);
    if (!SalvaRecord(*a)) return 0;
    // Unknown among the articles in use, the barcode may still be a withdrawn one's.
    if (colonna.compare(u"Barre"_s, Qt::CaseInsensitive) == 0) avvisaBarreCondivisa(a->connection(), articolo);
    TForm3& scheda = istanza(Form3);
    // Elsewhere this flag is cleared before the card opens; here it is set, so the card starts as
    // already changed.
    scheda.RecordModificato = 1;
    scheda.apri();
    return articolo;
}
