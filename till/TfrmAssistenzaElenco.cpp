/*
 * Runs the list of service tickets for both views: the VistaAssistenza given to the constructor
 * decides the query, the columns, the collection-date filters and the totals box. A change in a
 * filter field reaches Edit1Change, which gathers the fields into one FiltroAssistenza and applies
 * it to the query; the delivered list then totals the query again. Opening or adding a ticket
 * hands over to the matching detail form, and dopoDettaglio afterwards decides whether the tables
 * must be read again. When several fields are emptied at once, signal blockers or m_svuotando hold
 * back the filtering that each change would start.
 */
#include "TfrmAssistenzaElenco.h"

#include "Assistenza.h"
#include "TfrmAssistenzaDettaglio.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/DBField.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmAssistenzaDaConsegnare* frmAssistenzaDaConsegnare = nullptr;
TfrmAssistenzaConsegnato* frmAssistenzaConsegnato = nullptr;

TfrmAssistenzaElenco::TfrmAssistenzaElenco(const VistaAssistenza& vista, QWidget* parent)
    : ListForm(parent), m_vista(vista)
{
    const bool consegnati = vista.consegnato;
    setObjectName(QLatin1String(vista.nomeElenco));
    setWindowTitle(QString::fromUtf8(vista.titoloElenco));
    setHelpContext(vista.helpElenco);
    setWindowState(Qt::WindowMaximized);
    setQuery(vista.query(), u"Id"_s);
    if (consegnati)
        setColumns({{u"Codice"_s, u"Codice"_s, 110},
                    {u"Articolo"_s, u"Articolo"_s, 220},
                    {u"Guasto"_s, u"Guasto"_s, 220},
                    {u"NoteTecniche"_s, u"Note Tecniche"_s, 220},
                    {u"ValoreTotale"_s, u"Valore Totale"_s, 100}});
    else
        setColumns({{u"Articolo"_s, u"Articolo"_s, 220},
                    {u"Codice"_s, u"Codice"_s, 110},
                    {u"Guasto"_s, u"Guasto"_s, 220},
                    {u"NoteTecniche"_s, u"Note Tecniche"_s, 220},
                    {u"Note"_s, u"Note"_s, 220}});
    setGridLayoutKey(QLatin1String(vista.nomeElenco));
    setDeleteQuestion(u"Sei sicuro di voler eliminare l'articolo in riparazione ?"_s);
    // New tickets start in the open list only; spdInserisciClick makes the same check for calls
    // that don't come from the button.
    setSpeedButtonVisible(u"spdInserisci"_s, !consegnati);
    QToolButton* ricarica = speedButton(u"spdAggiorna"_s);
    // Drops whatever the button already triggers on this form, so that a click runs only the slot
    // connected next, which reads both ticket tables.
    ricarica->disconnect(this);
    connect(ricarica, &QToolButton::clicked, this, &TfrmAssistenzaElenco::spdAggiornaClick);

    auto* riga = new QHBoxLayout;
    auto* gruppo = new QGroupBox(u"Filtra per "_s, this);
    gruppo->setObjectName(u"GroupBox1"_s);
    auto* g = new QGridLayout(gruppo);
    // With this mask QLineEdit::text() of an empty field is still "//" and not an empty string, so
    // the dates are read through testoMascherato().
    const QString data = u"99/99/9999;_"_s;
    Edit1 = campoFiltro(gruppo, "Edit1", 240);
    Edit2 = campoFiltro(gruppo, "Edit2", 160);
    Edit3 = campoFiltro(gruppo, "Edit3", 90);
    DBLookupComboBox1 = new bv::DBLookupComboBox(gruppo);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setListSource(form_DB->Table7, u"Id"_s, u"NominativoVisualizzato"_s);
    DBLookupComboBox1->setMinimumWidth(260);
    maskDaDataConsegna = campoFiltro(gruppo, "maskDaDataConsegna", 100, data);
    maskADataConsegna = campoFiltro(gruppo, "maskADataConsegna", 100, data);
    auto posto = bv::layout::Campi::aMano(g);
    posto.in({0, 0}, u"Articolo"_s, Edit1);
    posto.in({0, 2}, u"Codice"_s, Edit2);
    posto.in({0, 4}, u"Cod. Ass."_s, Edit3);
    posto.in({1, 0}, u"Cliente"_s, DBLookupComboBox1);
    posto.in({2, 0}, u"Dalla Data di Consegna"_s, maskDaDataConsegna);
    posto.in({2, 2}, u"alla Data di Consegna"_s, maskADataConsegna);
    // Gathers the fields whose textChanged starts the filter; the two collection dates join only
    // in the delivered list, where they exist.
    QList<QLineEdit*> campi{Edit1, Edit2, Edit3, maskDaDataConsegna, maskADataConsegna};
    if (consegnati) {
        maskDaDataRitiro = campoFiltro(gruppo, "maskDaDataRitiro", 100, data);
        maskADataRitiro = campoFiltro(gruppo, "maskADataRitiro", 100, data);
        posto.in({3, 0}, u"Dalla Data di Ritiro"_s, maskDaDataRitiro);
        posto.in({3, 2}, u"alla Data di Ritiro"_s, maskADataRitiro);
        campi << maskDaDataRitiro << maskADataRitiro;
    }
    g->setColumnStretch(6, 1);
    riga->addWidget(gruppo, 1);
    for (QLineEdit* e : campi) connect(e, &QLineEdit::textChanged, this, &TfrmAssistenzaElenco::Edit1Change);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmAssistenzaElenco::Edit1Change);

    if (consegnati) {
        GroupBox2 = new QGroupBox(u"Totali"_s, this);
        GroupBox2->setObjectName(u"GroupBox2"_s);
        auto totali = bv::layout::Campi::aMano(new QGridLayout(GroupBox2));
        // Adds one row of the totals box: a bold, right-aligned label that shows 0 until
        // Button2Click writes the first sums.
        const auto totale = [&](const char* nome, const QString& didascalia, int r) {
            auto* l = new QLabel(u"0"_s, GroupBox2);
            l->setObjectName(QLatin1String(nome));
            l->setMinimumWidth(100);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            totali.in({r, 0}, didascalia, l);
            return l;
        };
        // These three labels stay null in the open list, and Button2Click tests lblTotale to tell
        // the two cases apart.
        lblValUnitario = totale("lblValUnitario", u"Val. Unitario"_s, 0);
        lblImposta = totale("lblImposta", u"Imposta"_s, 1);
        lblTotale = totale("lblTotale", u"Valore Totale"_s, 2);
        riga->addWidget(GroupBox2);
    }
    body()->insertLayout(0, riga);
}

// Picks the detail form that belongs to this list's view, so the opening code below can work
// through the common base class.
TfrmAssistenzaDettaglio& TfrmAssistenzaElenco::dettaglio()
{
    if (m_vista.consegnato) return istanza(frmAssistenzaConsegnatiDettaglio);
    return istanza(frmAssistenzaDaConsegnareDettaglio);
}

// The delivered list computes its totals at each showing, after the base class has done its own
// work, so the sums don't wait for a filter change.
void TfrmAssistenzaElenco::showEvent(QShowEvent* e)
{
    ListForm::showEvent(e);
    if (m_vista.consegnato) Button2Click();
}

int TfrmAssistenzaElenco::apriDalMenu()
{
    {
        // The blockers last until the closing brace of this block. Without them each cleared field
        // would run Edit1Change and filter with the others still half emptied; the call after the
        // requery then filters once, with signals working again.
        const QSignalBlocker b1(Edit1), b2(DBLookupComboBox1), b3(maskADataConsegna), b4(maskDaDataConsegna);
        query()->setFilter({});
        Edit1->clear();
        DBLookupComboBox1->setKeyValue(0);
        maskADataConsegna->clear();
        maskDaDataConsegna->clear();
        if (m_vista.consegnato) {
            const QSignalBlocker b5(maskADataRitiro), b6(maskDaDataRitiro);
            maskADataRitiro->clear();
            maskDaDataRitiro->clear();
        }
    }
    query()->requery();
    Edit1Change();
    return showModal();
}

// Builds the filter from all the fields every time, whichever one changed, so the conditions
// always match what is on screen. The totals come last because they are computed from the query
// just filtered.
void TfrmAssistenzaElenco::Edit1Change()
{
    // spdInserisciClick is emptying the fields and will clear the query's filter itself.
    if (m_svuotando) return;
    FiltroAssistenza f;
    f.articolo = Edit1->text();
    f.codice = Edit2->text();
    f.numero = Edit3->text();
    // The customer counts only while the combo shows a text; otherwise f.cliente keeps its initial
    // value and the key is not read.
    if (!DBLookupComboBox1->currentText().isEmpty()) f.cliente = DBLookupComboBox1->keyValue().toInt();
    f.daConsegna = testoMascherato(maskDaDataConsegna);
    f.aConsegna = testoMascherato(maskADataConsegna);
    if (m_vista.consegnato) {
        f.daRitiro = testoMascherato(maskDaDataRitiro);
        f.aRitiro = testoMascherato(maskADataRitiro);
    }
    FiltraAssistenza(*query(), f);
    if (m_vista.consegnato) Button2Click();
}

void TfrmAssistenzaElenco::Button2Click()
{
    if (!lblTotale) return;
    const TotaliAssistenza t = CalcolaTotaliAssistenza(*query());
    lblValUnitario->setText(bv::formatMoney(t.valoreUnitario));
    lblImposta->setText(bv::formatMoney(t.imposta));
    lblTotale->setText(bv::formatMoney(t.totale));
}

// Opens the current ticket in its detail form; in choice mode or on an empty list it does nothing.
void TfrmAssistenzaElenco::spdAvantiClick()
{
    if (modalitaScelta() || query()->isEmpty()) return;
    TfrmAssistenzaDettaglio& d = dettaglio();
    d.primaScheda();
    // Set before the form opens: 0 for a ticket that already exists, 1 for one just created by
    // spdInserisciClick.
    d.RecordModificato = 0;
    d.apri();
    // Prices may have changed on the form, so the delivered list adds up again.
    if (m_vista.consegnato) Button2Click();
    else d.primaScheda();
    dopoDettaglio();
}

// Acts only for the open list, where a filled DataConsegnaCliente on the current row shows that
// the ticket has been delivered. The empty check stands before the field is read. The delivered
// table is read again only if it is already open.
void TfrmAssistenzaElenco::dopoDettaglio()
{
    // A ticket delivered on the form ("oggi") has left the open tickets: the lists are read again,
    // this one without it, the delivered one with it.
    if (m_vista.consegnato || query()->isEmpty() || query()->fieldByName(u"DataConsegnaCliente"_s).isNull()) return;
    query()->requery();
    if (form_DB->TableAssistenzaConsegnato->isActive()) form_DB->TableAssistenzaConsegnato->requery();
}

// Stores the ticket first and then shows it. The query's filter is removed before the requery,
// since a new, still blank ticket would not match a filter on item or customer and could not
// become the current row for the detail form.
void TfrmAssistenzaElenco::spdInserisciClick()
{
    if (m_vista.consegnato) return;
    {
        m_svuotando = true;
        // The destructor lowers the flag when the block is left, by an exception too; if it stayed
        // up, Edit1Change would ignore every later change.
        struct Fine {
            bool& f;
            ~Fine() { f = false; }
        } fine{m_svuotando};
        Edit1->clear();
        DBLookupComboBox1->setKeyValue(0);
        maskADataConsegna->clear();
        maskDaDataConsegna->clear();
    }
    query()->setFilter({});
    const qint64 id = NuovaAssistenza(query()->connection());
    query()->requery(id);
    TfrmAssistenzaDettaglio& d = dettaglio();
    d.RecordModificato = 1;
    d.primaScheda();
    d.apriNuovo();
    d.primaScheda();
    dopoDettaglio();
}

// An edit still pending on the row is dropped before the base class goes on with the deletion.
void TfrmAssistenzaElenco::spdEliminaClick()
{
    if (query()->state() != bv::Dataset::State::Browse) query()->cancel();
    ListForm::spdEliminaClick();
}

// Takes the id from the current row, so it must run while the query still stands on the ticket to
// be deleted.
void TfrmAssistenzaElenco::primaDiEliminare()
{
    EliminaRicambiAssistenza(query()->connection(), query()->fieldByName(u"Id"_s).asLargeInt());
}

// Both tables are read whichever list is showing, because a delivery moves a ticket from one to
// the other.
void TfrmAssistenzaElenco::spdAggiornaClick()
{
    form_DB->TableAssistenzaConsegnato->requery();
    form_DB->TableAssistenzaDaConsegnare->requery();
}
