/*
 * Lays out a small menu of three label buttons and sends each click on its way. The article button
 * opens a further form, while the customer and firm buttons pass a number straight to
 * richiediStampa.
 */
#include "TfrmStampaEtichette.h"

#include "TfrmFiltroArticoli.h"
#include "reports/PrintTab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmStampaEtichette* frmStampaEtichette = nullptr;

TfrmStampaEtichette::TfrmStampaEtichette(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaEtichette"_s);
    setWindowTitle(u"Stampa Etichette"_s);
    setHelpContext(19970);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &TfrmStampaEtichette::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this,
            &TfrmStampaEtichette::spdIndietroClick);
    auto* riga = new QHBoxLayout;
    // Creates, places and connects one button. The order of the calls below is the order on screen
    // from left to right, because each button joins the row as it is made.
    const auto pulsante = [&](const char* nome, const QString& testo, const QString& suggerimento,
                              void (TfrmStampaEtichette::*azione)()) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(suggerimento);
        // Keeps Enter from pressing the focused button, as Qt does with auto-default buttons in a
        // dialog.
        b->setAutoDefault(false);
        b->setMinimumSize(120, 56);
        riga->addWidget(b);
        connect(b, &QPushButton::clicked, this, azione);
        return b;
    };
    SpeedButton4 = pulsante("SpeedButton4", u"Articoli"_s, u"Etichette degli articoli"_s, &TfrmStampaEtichette::SpeedButton4Click);
    SpeedButton6 = pulsante("SpeedButton6", u"Clienti"_s, u"Etichette con l'indirizzo dei clienti"_s,
                            &TfrmStampaEtichette::SpeedButton6Click);
    SpeedButton9 = pulsante("SpeedButton9", u"Azienda"_s, u"Etichette con l'indirizzo dell'azienda"_s,
                            &TfrmStampaEtichette::SpeedButton9Click);
    body()->addLayout(riga);
    // The stretch takes the spare height, so the buttons stay at the top when the window grows.
    body()->addStretch();
}

// Requests no print itself: the article labels go through the form opened here, shown modally over
// this one.
void TfrmStampaEtichette::SpeedButton4Click()
{
    istanza(frmFiltroArticoli).showModal();
}

// No form comes in between: the number alone tells richiediStampa which labels are wanted, 38 for
// the customers and 41 for the firm in the next slot.
void TfrmStampaEtichette::SpeedButton6Click()
{
    richiediStampa(38);
}

void TfrmStampaEtichette::SpeedButton9Click()
{
    richiediStampa(41);
}
