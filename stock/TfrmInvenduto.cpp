/*
 * Takes a period from two date fields, computes the unsold articles for it and asks for the
 * printed result. The constructor only builds the fields and buttons; the work is in the click
 * handler, which reads the period, calculates and then requests the print, in that order.
 */
#include "TfrmInvenduto.h"

#include "Analisi.h"
#include "core/forms/CampiPeriodo.h"
#include "core/DataModule.h"
#include "mainwin/VistaStorico.h"
#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmInvenduto* frmInvenduto = nullptr;

TfrmInvenduto::TfrmInvenduto(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmInvenduto"_s);
    setWindowTitle(u"Invenduto"_s);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    auto* g = new QGridLayout;
    const CampiPeriodo date = campiPeriodo(this, g, 0);
    maskDa = date.maskDa;
    maskA = date.maskA;
    bitStampaNormali = new QPushButton(u"Invenduto"_s, this);
    bitStampaNormali->setObjectName(u"bitStampaNormali"_s);
    bitStampaNormali->setToolTip(u"Visualizza in stampa la storia degli articoli"_s);
    bitStampaNormali->setAutoDefault(false);
    connect(bitStampaNormali, &QPushButton::clicked, this, &TfrmInvenduto::bitStampaNormaliClick);
    g->addWidget(bitStampaNormali, 1, 0, 1, 4);
    body()->addLayout(g);
    body()->addStretch(1);
    resize(420, 150);
}

void TfrmInvenduto::bitStampaNormaliClick()
{
    // Without a period from the two fields the click ends here, with nothing calculated or
    // printed.
    const std::optional<PeriodoStorico> periodo = periodoDaCampi(maskDa, maskA);
    if (!periodo) return;
    // The rows must be ready before the print is requested. They are calculated under this
    // computer's name.
    CalcolaInvenduto(form_DB->Connessione, NomeComputerLocale, periodo->da, periodo->a);
    richiediStampa(88);
}
