/*
 * Gathers a party's unpaid instalments into one payment. apri prepares the list of this computer,
 * opens both datasets and shows the form; the buttons then move instalments between the left grid,
 * still to choose, and the right grid, in payment. A move writes to the database, corrects
 * TotaleInPagamento and reads both grids again. BitBtn2Click opens the form that registers the
 * payment, and that form calls back pagamentoRegistrato or scadenzeCambiate to bring grids and
 * totals up to date.
 */
#include "TfrmPagaFatture.h"

#include "TfrmPagaFattureModPagamento.h"
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/forms/MasterForm.h"
#include "core/forms/FormLayout.h"
#include "platform/DBField.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmPagaFatture* frmPagaFatture = nullptr;

TfrmPagaFatture::TfrmPagaFatture(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmPagaFatture"_s);
    setWindowTitle(u"Paga fatture"_s);
    setHelpContext(22800);
    resize(1100, 640);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);

    const QVector<bv::GridColumn> colonne{{u"DataScadenza"_s, u"Data Scad."_s, 90},
                                          {u"Operazione"_s, u"Operazione"_s, 300},
                                          {u"Importo"_s, u"Importo"_s, 90}};
    auto* g = new QGridLayout;
    body()->addLayout(g, 1);
    // Both grids share columns and behaviour and differ in name and dataset. Cells cannot be
    // edited and whole rows are selected, so amounts change through the move buttons.
    const auto griglia = [&](const char* name, bv::Dataset* q) {
        auto* grid = new bv::DBGrid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setDataSource(q);
        grid->setColumns(colonne);
        // q is captured by value because this handler outlives the constructor, while the
        // enclosing lambda, used just here, can capture by reference.
        connect(grid, &bv::DBGrid::titleClicked, this, [q](const QString& f) { MasterForm::ordinaPerTitolo(q, f); });
        return grid;
    };
    DBGrid1 = griglia("DBGrid1", form_DB->TableScadenzeCumulative);
    DBGrid2 = griglia("DBGrid2", form_DB->TableTempScadenzeCumulative);
    g->addWidget(new QLabel(u"Scadenze fatture"_s), 0, 0);
    g->addWidget(new QLabel(u"Scadenze in pagamento"_s), 0, 2);
    g->addWidget(DBGrid1, 1, 0);
    g->addWidget(DBGrid2, 1, 2);
    auto* pulsanti = new QVBoxLayout;
    const auto pulsante = [&](const char* name, const QString& caption, void (TfrmPagaFatture::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        pulsanti->addWidget(b);
    };
    pulsanti->addStretch();
    pulsante("btnAggiungi", u"Aggiungi"_s, &TfrmPagaFatture::btnAggiungiClick);
    pulsante("BitBtn1", u"Aggiungi Tutte"_s, &TfrmPagaFatture::BitBtn1Click);
    pulsante("BitBtn3", u"Togli"_s, &TfrmPagaFatture::BitBtn3Click);
    pulsante("BitBtn4", u"Togli Tutte"_s, &TfrmPagaFatture::BitBtn4Click);
    pulsanti->addStretch();
    pulsante("BitBtn2", u"Paga fatture"_s, &TfrmPagaFatture::BitBtn2Click);
    g->addLayout(pulsanti, 1, 1);
    // A double click does what the button for that grid does: add from the left one, take away
    // from the right one.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmPagaFatture::btnAggiungiClick);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TfrmPagaFatture::BitBtn3Click);

    auto* totali = new QGridLayout;
    auto posto = bv::layout::Campi::aMano(totali);
    const auto totale = [&](int r, const QString& caption, const char* name) {
        auto* l = new QLabel(u"0"_s, this);
        l->setObjectName(QString::fromLatin1(name));
        posto.in({r, 0}, caption, l);
        return l;
    };
    lblTotaleFatture = totale(0, u"Totale fatture:"_s, "lblTotaleFatture");
    lblTotaleInPagamento = totale(1, u"Totale in pagamento:"_s, "lblTotaleInPagamento");
    lblTotaleDaPagare = totale(2, u"Totale da pagare:"_s, "lblTotaleDaPagare");
    totali->setColumnStretch(2, 1);
    body()->addLayout(totali);
}

void TfrmPagaFatture::apri(Parte parte, int parteId)
{
    bv::Connection& c = form_DB->Connessione;
    const QVariant totale = PreparaPagamentoCumulativo(c, NomeComputerLocale, parte, parteId);
    // An invalid or null total means there is nothing unpaid. The method returns before touching
    // the datasets or totals, and the form is not shown.
    if (!totale.isValid() || totale.isNull()) {
        bv::dialogs().message(u"Non sono presenti scadenze non pagate"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Information,
                              bv::mbOK);
        return;
    }
    m_parte = parte;
    m_parteId = parteId;
    bv::Dataset* scelta = form_DB->TableScadenzeCumulative;
    scelta->close();
    scelta->setSql(SqlScadenzeDaPagare(parte), {parteId});
    // An instalment put in payment is flagged, so this filter drops it from the left grid at the
    // next requery. One taken out of payment comes back the same way.
    scelta->setFilter(u"TemporaneaSelezionata = 0"_s);
    scelta->open();
    bv::Dataset* lista = form_DB->TableTempScadenzeCumulative;
    lista->close();
    // The payment list is selected by computer name, so workstations each see their own.
    lista->setSql(SqlScadenzeInPagamento(), {NomeComputerLocale});
    lista->setUpdateTable(u"TempFatturaScadenzeCumulativo"_s);
    lista->open();
    // The form starts with nothing in payment. The amount left to pay shows 0 until the first
    // move, when mostraTotali works it out.
    TotaleFatture = totale.toDouble();
    TotaleInPagamento = 0;
    TotaleDaPagare = 0;
    lblTotaleFatture->setText(bv::formatMoney(TotaleFatture));
    lblTotaleInPagamento->setText(bv::formatMoney(0));
    lblTotaleDaPagare->setText(bv::formatMoney(0));
    showModal();
}

void TfrmPagaFatture::mostraTotali()
{
    // What is left is the offered total less what is in payment: 300.00 with 120.50 in payment
    // leaves 179.50. Callers must update TotaleInPagamento first.
    TotaleDaPagare = ArrotondaDueDecimali(TotaleFatture - TotaleInPagamento);
    lblTotaleInPagamento->setText(bv::formatMoney(TotaleInPagamento));
    lblTotaleDaPagare->setText(bv::formatMoney(TotaleDaPagare));
}

void TfrmPagaFatture::ricarica()
{
    form_DB->TableScadenzeCumulative->requery();
    form_DB->TableTempScadenzeCumulative->requery();
}

void TfrmPagaFatture::btnAggiungiClick()
{
    bv::Dataset* scelta = form_DB->TableScadenzeCumulative;
    if (scelta->isEmpty()) return;
    const double importo =
        AggiungiInPagamento(form_DB->Connessione, NomeComputerLocale, scelta->fieldByName(u"Id"_s).asLargeInt());
    // The amount is the one AggiungiInPagamento returns, not the one on the grid. Rounding at each
    // step stops binary fractions from piling up: 0.1 + 0.2 gives 0.30000000000000004 in a double,
    // and 0.30 once rounded.
    TotaleInPagamento = ArrotondaDueDecimali(TotaleInPagamento + importo);
    mostraTotali();
    ricarica();
}

void TfrmPagaFatture::BitBtn1Click()
{
    bv::Dataset* scelta = form_DB->TableScadenzeCumulative;
    const int id = scelta->fieldIndex(u"Id"_s);
    // The grids are read again after the loop, not inside it. A requery drops the flagged rows:
    // with three instalments, reloading after the first would leave two, and r = 1 would skip one
    // of them.
    for (int r = 0; r < scelta->recordCount(); ++r) {
        const double importo = AggiungiInPagamento(form_DB->Connessione, NomeComputerLocale, scelta->valueAt(r, id).toLongLong());
        TotaleInPagamento = ArrotondaDueDecimali(TotaleInPagamento + importo);
        mostraTotali();
    }
    ricarica();
}

void TfrmPagaFatture::BitBtn3Click()
{
    bv::Dataset* lista = form_DB->TableTempScadenzeCumulative;
    if (!lista->isActive() || lista->isEmpty()) return;
    // The id here is that of the row in the payment list, not of the instalment. The returned
    // amount is taken off the total.
    const double importo = TogliDaPagamento(form_DB->Connessione, lista->fieldByName(u"id"_s).asLargeInt());
    TotaleInPagamento = ArrotondaDueDecimali(TotaleInPagamento - importo);
    mostraTotali();
    ricarica();
}

void TfrmPagaFatture::BitBtn4Click()
{
    bv::Dataset* lista = form_DB->TableTempScadenzeCumulative;
    const int col = lista->fieldIndex(u"Importo"_s);
    // The amounts are subtracted while the rows are still loaded; after the deletion and the
    // requery below there would be nothing left to add up.
    for (int r = 0; r < lista->recordCount(); ++r) {
        TotaleInPagamento = ArrotondaDueDecimali(TotaleInPagamento - lista->valueAt(r, col).toDouble());
        mostraTotali();
    }
    TogliTuttiDaPagamento(form_DB->Connessione, NomeComputerLocale);
    ricarica();
}

void TfrmPagaFatture::BitBtn2Click()
{
    bv::Dataset* lista = form_DB->TableTempScadenzeCumulative;
    if (!lista->isActive() || lista->isEmpty()) {
        bv::dialogs().message(u"Attenzione è necessario scegliere una scadenza in pagamento prima di proseguire!"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    TfrmPagaFattureModPagamento& registra = istanza(frmPagaFattureModPagamento);
    // Today is proposed as the payment date at each opening and can be changed there.
    registra.maskData->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    registra.showModal();
}

void TfrmPagaFatture::pagamentoRegistrato()
{
    // The requery comes first, so the sum below counts the instalments that are still unpaid. If
    // 200 of 500 was paid, the new offered total is 300.
    ricarica();
    TotaleDaPagare = 0;
    TotaleInPagamento = 0;
    lblTotaleDaPagare->setText(bv::formatMoney(0));
    lblTotaleInPagamento->setText(bv::formatMoney(0));
    bv::Dataset* scelta = form_DB->TableScadenzeCumulative;
    const int col = scelta->fieldIndex(u"Importo"_s);
    double somma = 0;
    for (int r = 0; r < scelta->recordCount(); ++r) somma += scelta->valueAt(r, col).toDouble();
    TotaleFatture = somma;
    lblTotaleFatture->setText(bv::formatMoney(TotaleFatture));
}

void TfrmPagaFatture::scadenzeCambiate()
{
    ricarica();
    const auto somma = [](bv::Dataset* q) {
        SommaDenaro s;
        const int col = q->fieldIndex(u"Importo"_s);
        for (int r = 0; r < q->recordCount(); ++r) s.aggiungi(q->valueAt(r, col).toDouble());
        return s.arrotondata();
    };
    TotaleInPagamento = somma(form_DB->TableTempScadenzeCumulative);
    // The left grid leaves out what is in payment, so the full total is the sum of both lists: 300
    // still offered plus 120 in payment gives 420, and mostraTotali then shows 300 to pay.
    TotaleFatture = ArrotondaDueDecimali(somma(form_DB->TableScadenzeCumulative) + TotaleInPagamento);
    lblTotaleFatture->setText(bv::formatMoney(TotaleFatture));
    mostraTotali();
}
