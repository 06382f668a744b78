/*
 * Builds the transfer window, ties its buttons to the shop's operations and leads on to the FTP
 * window. The linking is done by collegaOperazione(), which TfrmFtpUpload uses for its own buttons
 * too. Going on narrows suppliers, brands and VAT rates to those the listed articles use; going
 * back resets the search on Form1.
 */
#include "shopsync/shell/TForm2.h"

#include "platform/DialogService.h"
#include "platform/controls/LongRun.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Controlli.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/FiltroArticoli.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TfrmFtpUpload.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace shopsync {

TForm2* Form2 = nullptr;

void collegaOperazione(QPushButton* bottone, const Operazione& operazione, Avanzamento* avanzamento, TipoEsecuzione tipo)
{
    // A shop that leaves an operation empty still shows the button, but disabled, with the reason
    // as its tooltip and no click connected.
    if (!operazione) {
        bottone->setEnabled(false);
        bottone->setToolTip(kOperazioneNonDisponibile);
        return;
    }
    // The operation is copied into the handler, while the bar is kept as a bare pointer and must
    // live as long as the button can be clicked. Making both children of one window ensures that.
    QObject::connect(bottone, &QPushButton::clicked, bottone,
                     [operazione, avanzamento, tipo] { eseguiOperazione(operazione, *avanzamento, tipo); });
}

TForm2::TForm2(const Negozio& negozio, QWidget* parent) : QDialog(parent), m_negozio(negozio)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(negozio.titoloTrasferimento);
    auto* layout = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    spdIndietro = bottoneBarra(this, "spdIndietro", QStringLiteral("Indietro"), QStringLiteral("Torna indietro"));
    spdAvanti = bottoneBarra(this, "spdAvanti", QStringLiteral("Avanti"), QStringLiteral("và avanti"));
    barra->addStretch();
    barra->addWidget(spdIndietro);
    barra->addWidget(spdAvanti);
    layout->addLayout(barra);

    lblOperazione = intestazione(this, negozio.intestazioneTrasferimento, 1.4);
    lblOperazione->setObjectName(QStringLiteral("lblOperazione"));
    lblOperazione->setAlignment(Qt::AlignCenter);
    lblOperazione->setWordWrap(true);
    lblOperazione->setStyleSheet(QStringLiteral("color: teal"));
    layout->addWidget(lblOperazione);

    avanzamento = new Avanzamento(this);
    layout->addWidget(avanzamento);

    auto* bottoni = new QHBoxLayout;
    BitBtn1 = new QPushButton(negozio.testoAggiorna, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(negozio.testoDisattiva, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    btnVerifica = new QPushButton(QStringLiteral("Verifica"), this);
    btnVerifica->setObjectName(QStringLiteral("btnVerifica"));
    btnVerifica->hide();
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setMinimumHeight(48);
        bottoni->addWidget(b);
    }
    layout->addLayout(bottoni);
    layout->addStretch();

    collegaOperazione(BitBtn1, negozio.operazioni.aggiornaArticoli, avanzamento, TipoEsecuzione::Trasferimento);
    collegaOperazione(BitBtn2, negozio.operazioni.disattiva, avanzamento, TipoEsecuzione::Trasferimento);
    connect(spdIndietro, &QToolButton::clicked, this, &TForm2::spdIndietroClick);
    connect(spdAvanti, &QToolButton::clicked, this, &TForm2::spdAvantiClick);
    resize(612, 347);
}

TForm2::~TForm2()
{
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::reject()
{
    // Closing a visible QDialog also passes through reject(), so this check holds back close() as
    // well as Escape.
    if (!bv::LongRun::busy()) QDialog::reject();
}

void TForm2::spdIndietroClick()
{
    // Reset before closing, so the first step comes back with empty fields and an unfiltered list.
    Form1->BitBtn3Click();
    close();
}

void TForm2::spdAvantiClick()
{
    // Every value counts here, 0 too: an article without a supplier narrows to no supplier.
    const ValoriUsati v = valoriUsati(*form_DB->TablePrezziar, false);
    // The ids come from the articles left by the search: if those use suppliers 3 and 7, only
    // these two remain in TableFornitori.
    filtraPerId(*form_DB->TableFornitori, v.fornitori);
    filtraPerId(*form_DB->TableMarche, v.marche);
    filtraPerId(*form_DB->TableIva, v.iva);
    bv::dialogs().showModal(*frmFtpUpload);
}

}  // namespace shopsync
