/*
 * Shows one of the four instalment lists in a modal window, over a dataset that belongs to form_DB
 * and outlives the window. `apri` is the way in: `imposta` swaps the dataset's SQL, empties the
 * filters and adapts title and party column, and the filter is taken off again after closing.
 * Searching narrows the open dataset with the condition from CondizioneRate. Opening a row passes
 * its Id and the list's side to the detail form; deleting goes through EliminaRata and a requery.
 */
#include "TfrmScadenziario.h"

#include "TfrmScadenziarioDettaglio.h"
#include "core/DataModule.h"
#include "core/GridLayouts.h"
#include "core/forms/CampiDati.h"
#include "documents/Scadenze.h"
#include "platform/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

using namespace Qt::StringLiterals;

TfrmScadenziario* frmScadenziario = nullptr;

namespace {

// The constructor already calls this, so form_DB has to exist before the form is created.
bv::Dataset* rate() { return form_DB->TableCercaFattureScadenze; }

}  // namespace

TfrmScadenziario::TfrmScadenziario(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmScadenziario"_s);
    setWindowTitle(u"Scadenze"_s);
    setHelpContext(6900);
    resize(1200, 700);
    setQuery(rate(), u"Id"_s);
    setColumns({{u"DataScadenza"_s, u"DataScadenza"_s, 100},
                {u"DataPagamento"_s, u"DataPagamento"_s, 104},
                {u"Operazione"_s, u"Operazione"_s, 160},
                {u"Importo"_s, u"Importo"_s, 80},
                {u"Fornitore"_s, u"Fornitore"_s, 140},
                {u"Cliente"_s, u"Cliente"_s, 140},
                {u"DataFattura"_s, u"Data Docum."_s, 90},
                {u"NumeroFattura"_s, u"N° Docum."_s, 68},
                {u"SerieFatturazione"_s, u"Serie"_s, 50},
                {u"ModalitaPagamento"_s, u"Mod.Pagamento"_s, 110},
                {u"Iban"_s, u"Iban"_s, 160},
                {u"Dettagli"_s, u"Dettagli"_s, 100}});
    setGridLayoutKey(u"frmScadenziario_Griglia"_s);
    setSpeedButtonVisible(u"spdInserisci"_s, false);
    DBGrid1->setToolTip(u"Le righe rosse sono le operazioni già scadute!!!"_s);
    // The column positions are looked up for each row because `imposta` changes the query under
    // the grid; while either column is missing the row stays white. Today's date is also read each
    // time, so a window left open overnight colours by the new day when it repaints.
    DBGrid1->setRowColours([](int r) {
        const bv::Dataset* q = rate();
        const int scadenza = q->fieldIndex(u"DataScadenza"_s), pagato = q->fieldIndex(u"Pagato"_s);
        const bool rossa = scadenza >= 0 && pagato >= 0 &&
                           RataScaduta(q->valueAt(r, scadenza), q->valueAt(r, pagato).toInt() != 0, QDate::currentDate());
        return bv::RowColours{rossa ? QColor(255, 0, 0) : QColor(Qt::white)};
    });

    auto* gruppo = new QGroupBox(u"Filtri"_s, this);
    gruppo->setObjectName(u"GroupBox1"_s);
    auto* g = new QGridLayout(gruppo);
    const auto campo = [&](const char* nome, int larghezza, const QString& maschera = {}) {
        QLineEdit* e = campoFiltro(gruppo, nome, larghezza, maschera);
        bv::FieldMechanics::onEnter(e, this, &TfrmScadenziario::BitBtn2Click);
        return e;
    };
    maskDaScadenza = campo("maskDaScadenza", 100, u"99/99/9999;_"_s);
    maskAScadenza = campo("maskAScadenza", 100, u"99/99/9999;_"_s);
    // The handler captures `this` and reads Edit1 only when Escape is pressed; that is why it can
    // be installed before Edit1 is created below. `d` is captured by value, as the loop variable
    // is gone by then.
    for (QLineEdit* d : {maskDaScadenza, maskAScadenza})
        bv::FieldMechanics::onEscape(d, [this, d] { d->clear(); Edit1->setFocus(); return true; });
    txtCliente = campo("txtCliente", 220);
    txtFornitore = campo("txtFornitore", 220);
    Edit1 = campo("Edit1", 180);
    Edit2 = campo("Edit2", 180);
    Edit3 = campo("Edit3", 220);
    Edit4 = campo("Edit4", 80);
    Edit5 = campo("Edit5", 80);
    disponiFiltri(gruppo, g,
                  {{"Dalla Scadenza", maskDaScadenza, 0, 0}, {"alla Scadenza", maskAScadenza, 1, 0},
                   {"Cliente", txtCliente, 0, 2},           {"Fornitore", txtFornitore, 1, 2},
                   {"Mod. Pagamento", Edit1, 0, 4},         {"Dettagli", Edit2, 1, 4},
                   {"Iban", Edit3, 0, 6},                   {"N° Docum.", Edit4, 1, 6},
                   {"Serie Doc.", Edit5, 0, 8}});
    std::tie(BitBtn2, BitBtn3) = pulsantiFiltro(gruppo, g, 10);
    // Column 11 takes the spare width, which keeps the filters together on the left.
    g->setColumnStretch(11, 1);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmScadenziario::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmScadenziario::BitBtn3Click);
    body()->addWidget(gruppo);
}

// Used for clearing: a filter field left out of this list would keep its text after a reset.
QList<QLineEdit*> TfrmScadenziario::campi() const
{
    return {maskDaScadenza, maskAScadenza, txtCliente, txtFornitore, Edit1, Edit2, Edit3, Edit4, Edit5};
}

void TfrmScadenziario::BitBtn2Click()
{
    // The values fill FiltroRate by position. All nine are strings, so two swapped fields would
    // still compile and filter the wrong columns.
    const CondizioneFiltro f =
        CondizioneRate({testoMascherato(maskDaScadenza), testoMascherato(maskAScadenza), txtCliente->text(),
                        txtFornitore->text(), Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()});
    if (!f.errore.isEmpty()) {
        // The filter already in force stays on when a field cannot be used, and the typed text is
        // kept for correction.
        bv::messaggioErrore(f.errore);
        return;
    }
    rate()->setFilter(f.condizione, f.parametri);
}

void TfrmScadenziario::BitBtn3Click()
{
    for (QLineEdit* e : campi()) e->clear();
    rate()->setFilter({});
}

void TfrmScadenziario::imposta(ElencoRate elenco)
{
    bv::Dataset* q = rate();
    q->close();
    q->setSql(SqlElencoRate(elenco));
    q->open();
    // Clears the fields along with the filter, so nothing typed for the previous list carries over
    // to this one.
    BitBtn3Click();
    setWindowTitle(TitoloElenco(elenco));
    m_parte = ParteElenco(elenco);
    const bool cliente = m_parte == Parte::Cliente;
    // Both calls are needed: the same window can be opened for the other side later, and the
    // column wanted now may be the one hidden last time.
    MostraColonna(cliente ? u"Cliente"_s : u"Fornitore"_s, DBGrid1);
    NascondiColonna(cliente ? u"Fornitore"_s : u"Cliente"_s, DBGrid1);
}

int TfrmScadenziario::apri(ElencoRate elenco)
{
    imposta(elenco);
    const int r = showModal();
    // The dataset stays open after the window closes, so a filter left on it would still be in
    // force for its next use.
    rate()->setFilter({});
    return r;
}

void TfrmScadenziario::spdAvantiClick()
{
    bv::Dataset* q = rate();
    if (q->isEmpty()) return;
    TfrmScadenziarioDettaglio& dettaglio = istanza(frmScadenziarioDettaglio);
    // The side comes from the last `imposta`, not from the row, so it holds only when the list was
    // opened through `apri`.
    dettaglio.apriRata(q->fieldByName(u"Id"_s).asLargeInt(), m_parte);
}

void TfrmScadenziario::spdEliminaClick()
{
    bv::Dataset* q = rate();
    if (q->isEmpty()) return;
    if (!bv::domanda(u"Sei sicuro di voler eliminare il Record?"_s)) return;
    EliminaRata(form_DB->Connessione, q->fieldByName(u"Id"_s).asLargeInt());
    // EliminaRata works on the connection, not on the dataset, so the deleted row would stay in
    // the grid without this.
    q->requery();
}
