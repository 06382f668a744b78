/*
 * Builds a form over one dataset: a bar with the navigator and the two buttons, then a grid whose
 * first field is bound to Descrizione. The "+" and "-" slots look at the dataset's state before
 * acting, because a row being typed needs other handling than a stored one. A derived form hooks
 * in through nuovaRiga(), called right after the append, and eliminaRiga(), called for a row that
 * is not in insert.
 */
#include "SchedaSingola.h"

#include "core/RecordRoutines.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBNavigator.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

SchedaSingola::SchedaSingola(bv::Dataset* q, const QString& titolo, const QString& domanda, QWidget* parent)
    : DetailForm(parent), m_domanda(domanda), m_campi(bv::layout::Campi::aMano(new QGridLayout))
{
    setWindowTitle(titolo);
    setQuery(q, u"Id"_s);
    setSalvaConIdentita(true);
    setSpeedButtonVisible(u"spdHelp"_s, false);
    resize(480, 150);
    auto* barra = new QHBoxLayout;
    DBNavigator2 = new bv::DBNavigator(this);
    DBNavigator2->setObjectName(u"DBNavigator2"_s);
    DBNavigator2->setDataSource(q);
    DBNavigator2->setToolTip(u"Muoviti di una o più posizioni nella tabella"_s);
    barra->addWidget(DBNavigator2);
    Button4 = new QPushButton(u"+"_s, this);
    Button4->setObjectName(u"Button4"_s);
    Button4->setToolTip(u"Inserisci un Record nella tabella"_s);
    Button3 = new QPushButton(u"-"_s, this);
    Button3->setObjectName(u"Button3"_s);
    Button3->setToolTip(u"Elimina un Record dalla tabella"_s);
    for (QPushButton* b : {Button4, Button3}) {
        b->setAutoDefault(false);
        b->setMaximumWidth(40);
        barra->addWidget(b);
    }
    barra->addStretch(1);
    body()->addLayout(barra);
    connect(Button4, &QPushButton::clicked, this, &SchedaSingola::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &SchedaSingola::Button3Click);
    DBEdit2 = new bv::DBEdit(this);
    DBEdit2->setObjectName(u"DBEdit2"_s);
    DBEdit2->setDataSource(q, u"Descrizione"_s);
    m_campi.in({0, 0}, u"Descrizione"_s, DBEdit2);
    m_campi.griglia()->setColumnStretch(1, 1);
    body()->addLayout(m_campi.griglia());
    body()->addStretch(1);
}

QList<DetailForm::Controllo> SchedaSingola::controlli()
{
    return {{DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca la Descrizione"_s}};
}

void SchedaSingola::Button4Click()
{
    bv::Dataset& q = *query();
    if (!q.isActive()) q.open();
    // The row on screen is stored as it is, without the name check.
    if (q.state() != bv::Dataset::State::Browse) SalvaRecord(q);
    // The filter goes only after the pending row has been dealt with, and before the append, so
    // the new row joins the whole table.
    q.setFilter({});
    q.append();
    // Runs while the new row is in insert, so the values an override sets land on that row.
    nuovaRiga();
    // A new row counts as changed even if nothing is typed into it.
    RecordModificato = 1;
}

void SchedaSingola::Button3Click()
{
    bv::Dataset& q = *query();
    if (q.isEmpty()) return;
    if (bv::dialogs().message(m_domanda, u"Messaggio di avviso"_s, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    if (q.state() == bv::Dataset::State::Insert) q.cancel();  // never stored: simply dropped
    else eliminaRiga();
    // Cleared on both paths, since the row the flag spoke of is gone.
    RecordModificato = 0;
}

void SchedaSingola::eliminaRiga()
{
    // Half-typed changes are dropped before the row is removed. An override replaces this step too
    // and must deal with a row in edit itself.
    if (query()->state() == bv::Dataset::State::Edit) query()->cancel();
    query()->remove();
}
