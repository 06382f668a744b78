#include "TfrmStampaPersonale.h"

#include "reports/PrintTab.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmStampaPersonale* frmStampaPersonale = nullptr;

const TfrmStampaPersonale::Stampa TfrmStampaPersonale::stampe[6] = {
    {"btnStampePersonale", "Personale", 25},
    {"BitBtn2", "Costi", 73},
    {"btnStampaPersonaleStipendi", "Stipendi", 76},
    {"BitBtn1", "Stipendi x mese", 77},
    {"BitBtn3", "Stipendi x Descrizioni", 78},
    {"BitBtn4", "Scadenze", 75},
};

TfrmStampaPersonale::TfrmStampaPersonale(QWidget* parent) : BaseForm(parent)
{
    setObjectName(QStringLiteral("frmStampaPersonale"));
    setWindowTitle(QStringLiteral("Stampa del Personale"));
    connect(addSpeedButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto")), &QToolButton::clicked, this,
            &TfrmStampaPersonale::spdHelpClick);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmStampaPersonale::spdIndietroClick);
    for (const Stampa& s : stampe) {
        auto* b = new QPushButton(QString::fromUtf8(s.testo), this);
        b->setObjectName(QLatin1String(s.pulsante));
        b->setMinimumHeight(36);
        const int codice = s.codice;
        connect(b, &QPushButton::clicked, this, [codice] { richiediStampa(codice); });
        body()->addWidget(b);
    }
    body()->addStretch(1);
    resize(320, 330);
}
