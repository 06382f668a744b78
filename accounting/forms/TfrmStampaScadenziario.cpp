/*
 * Builds a menu of eight print buttons out of one static table. The constructor walks the table by
 * index, places each button by arithmetic on that index, and ties its click to the row's report
 * kind. A click passes the kind straight to richiediStampa, with no check or input of its own.
 */
#include "TfrmStampaScadenziario.h"

#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmStampaScadenziario* frmStampaScadenziario = nullptr;

// The order of the rows is also the layout: the first six fill two columns of three, the last two
// the bottom row. Adding or moving a row means revisiting the loop's limit and its grid arithmetic
// as well.
const TfrmStampaScadenziario::Stampa TfrmStampaScadenziario::stampe[8] = {
    {"btnStampeScadenziarioScadenzeClienti", "Scadenze Clienti", 20},
    {"btnStampeScadenziarioPagamentiClienti", "Pagamenti Clienti", 21},
    {"btnStampeScadenziarioSituazioneClienti", "Situazione Clienti", 62},
    {"btnStampeScadenziarioScadenzeFornitori", "Scadenze Fornitori", 42},
    {"btnStampeScadenziarioPagamentiFornitori", "Pagamenti Fornitori", 43},
    {"btnStampeScadenziarioSituazioneFornitori", "Situazione Fornitori", 63},
    {"btnStampeContratti", "Contratti", 71},
    {"btnStampePersonale", "Scadenze Personale", 75},
};

TfrmStampaScadenziario::TfrmStampaScadenziario(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaScadenziario"_s);
    setWindowTitle(u"Stampa Scadenziario"_s);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &TfrmStampaScadenziario::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this,
            &TfrmStampaScadenziario::spdIndietroClick);
    // Customers on the left, suppliers on the right, the other deadlines below.
    auto* g = new QGridLayout;
    body()->addLayout(g);
    for (int i = 0; i < 8; ++i) {
        const Stampa& s = stampe[i];
        auto* b = new QPushButton(QString::fromUtf8(s.testo), this);
        b->setObjectName(QLatin1String(s.pulsante));
        b->setMinimumHeight(36);
        // Captured by value, since the loop's locals are gone by the time a click comes.
        const int codice = s.codice;
        connect(b, &QPushButton::clicked, this, [codice] { richiediStampa(codice); });
        // Index 4 lands in row 1, column 1 (4 % 3 and 4 / 3), and index 7 in row 3, column 1 (7 -
        // 6).
        g->addWidget(b, i < 6 ? i % 3 : 3, i < 6 ? i / 3 : i - 6);
    }
    body()->addStretch(1);
    resize(420, 260);
}
