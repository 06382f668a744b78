/*
 * Collects a period in two masked date fields and turns each button press into a print or another
 * window. The period prints share one path: periodo() refuses a missing date, a Compila function
 * prepares the figures under NomeComputerLocale, and stampa() hands over the request. That request
 * travels in the shared CampiStampa and CodiceStampa, so both must be set before
 * form_DB->Button2Click() runs. The settlement print and the history window skip the period check.
 */
#include "accounting/forms/TfrmStampaContabilita.h"

#include "accounting/Bilancio.h"
#include "accounting/FatturazioneAnalitica.h"
#include "accounting/RegistriIva.h"
#include "accounting/forms/TfrmStampaSituazioneConto.h"
#include "accounting/forms/TfrmStoriaContabilita.h"
#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "mainwin/Navigazione.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "reports/PrintDispatcher.h"

#include <QToolButton>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::StringLiterals;

TfrmStampaContabilita* frmStampaContabilita = nullptr;

namespace {

const QString kAvviso = u"Messaggio di avviso!!"_s;

void avviso(const QString& testo)
{
    bv::dialogs().message(testo, kAvviso, bv::MsgIcon::Warning, bv::mbOK);
}

}  // namespace

// Counts on digits alone because an untouched mask still returns its slashes: "//" gives an empty
// string, "01/02/2024" gives "01022024". Callers read the length, where 0 means nothing typed and
// 8 a whole date.
QString cifreData(const QLineEdit* campo)
{
    QString s;
    for (const QChar ch : campo->text())
        if (ch.isDigit()) s += ch;
    return s;
}

TfrmStampaContabilita::TfrmStampaContabilita(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaContabilita"_s);
    setWindowTitle(u"Stampa Contabilità"_s);
    setHelpContext(2815);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);

    const auto pulsante = [this](const char* nome, const QString& testo, QWidget* padre) {
        auto* b = new QPushButton(testo, padre);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    GroupBox1 = new QGroupBox(u"Registri Iva"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    // Escape in a date field parks the focus on this box. Without a focus policy, Qt's group box
    // would pass the focus on to one of its children, possibly the date just left.
    GroupBox1->setFocusPolicy(Qt::StrongFocus);
    auto* g = new QGridLayout(GroupBox1);
    const auto data = [&](const char* nome) {
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(nome));
        // In this mask 9 is a required digit and 0 an optional one, so the year can stay
        // incomplete. That is why the code counts digits with cifreData().
        e->setInputMask(u"99/99/0000;_"_s);
        e->setMaximumWidth(110);
        e->installEventFilter(this);
        bv::FieldMechanics::onEscape(e, [this, e] {
            // Clearing comes before the focus move: leaving maskDa triggers maskDaExit(), which
            // would otherwise still see the whole date and fill in maskA.
            e->clear();
            GroupBox1->setFocus();
            return true;
        });
        return e;
    };
    maskDa = data("maskDa");
    maskA = data("maskA");
    auto posto = bv::layout::Campi::aMano(g);
    posto.in({0, 0}, u"Dalla data"_s, maskDa);
    posto.in({1, 0}, u"Alla data"_s, maskA);
    btnContabilita = pulsante("btnContabilita", u"Bilancio"_s, GroupBox1);
    SpeedButton2 = pulsante("SpeedButton2", u"Registro Acquisti"_s, GroupBox1);
    SpeedButton3 = pulsante("SpeedButton3", u"Registro Vendite"_s, GroupBox1);
    SpeedButton6 = pulsante("SpeedButton6", u"Situazione Conto"_s, GroupBox1);
    g->addWidget(SpeedButton2, 2, 0);
    g->addWidget(SpeedButton3, 2, 1);
    g->addWidget(btnContabilita, 3, 0);
    g->addWidget(SpeedButton6, 3, 1);
    body()->addWidget(GroupBox1);

    auto* altre = new QGridLayout;
    SpeedButton1 = pulsante("SpeedButton1", u"Chiusura Iva"_s, this);
    btnStampeStoria = pulsante("btnStampeStoria", u"Storia Contabilità"_s, this);
    btnStampeFattureClienti = pulsante("btnStampeFattureClienti", u"Fatturazione analitica"_s, this);
    BitBtn1 = pulsante("BitBtn1", u"Analisi Quantità"_s, this);
    Button1 = pulsante("Button1", u"Fatt_Analitica"_s, this);
    // The button stays hidden, but its slot is in use: btnStampeFattureClientiClick() and
    // BitBtn1Click() both call it as their first step.
    Button1->hide();
    altre->addWidget(SpeedButton1, 0, 0);
    altre->addWidget(btnStampeStoria, 0, 1);
    altre->addWidget(btnStampeFattureClienti, 1, 0);
    altre->addWidget(BitBtn1, 1, 1);
    body()->addLayout(altre);
    auto* barra = new QStatusBar(this);
    barra->setObjectName(u"StatusBar1"_s);
    body()->addWidget(barra);

    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmStampaContabilita::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmStampaContabilita::SpeedButton3Click);
    connect(btnContabilita, &QPushButton::clicked, this, &TfrmStampaContabilita::btnContabilitaClick);
    connect(SpeedButton6, &QPushButton::clicked, this, &TfrmStampaContabilita::SpeedButton6Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmStampaContabilita::SpeedButton1Click);
    connect(btnStampeStoria, &QPushButton::clicked, this, &TfrmStampaContabilita::btnStampeStoriaClick);
    connect(btnStampeFattureClienti, &QPushButton::clicked, this, &TfrmStampaContabilita::btnStampeFattureClientiClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmStampaContabilita::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmStampaContabilita::Button1Click);
}

// Replaces both dates whatever they held, for example with 01/01/2024 and 31/12/2024 during 2024.
// Both are set here because the automatic end date only follows a loss of focus.
void TfrmStampaContabilita::apriAnnoCorrente()
{
    const QString anno = QString::number(QDate::currentDate().year());
    maskDa->setText(u"01/01/"_s + anno);
    maskA->setText(u"31/12/"_s + anno);
}

bool TfrmStampaContabilita::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == maskDa && e->type() == QEvent::FocusOut) maskDaExit();
    // The event goes on to the base class even after maskDaExit(), as the field still needs its
    // own FocusOut handling.
    return BaseForm::eventFilter(watched, e);
}

// Proposes the end of the start date's year: 15/03/2023 puts 31/12/2023 in maskA. It acts only on
// a whole start date and an end without digits, so an end date already typed, even partly, is
// kept.
void TfrmStampaContabilita::maskDaExit()
{
    const QString da = cifreData(maskDa);
    if (da.size() < 8 || !cifreData(maskA).isEmpty()) return;
    // With all eight digits present the slashes sit at fixed places, so the year is the four
    // characters from position 6.
    maskA->setText(u"31/12/"_s + maskDa->text().mid(6, 4));
}

// Tests the start first, so the user gets one message at a time. Only a field without digits is
// refused here; other text goes to PeriodoStampa::daTesti as typed.
std::optional<PeriodoStampa> TfrmStampaContabilita::periodo()
{
    if (cifreData(maskDa).isEmpty()) {
        avviso(u"Attenzione E' necessario definire la data di inizio..."_s);
        return std::nullopt;
    }
    if (cifreData(maskA).isEmpty()) {
        avviso(u"Attenzione E' necessario definire la data di fine..."_s);
        return std::nullopt;
    }
    return PeriodoStampa::daTesti(maskDa->text(), maskA->text());
}

// Button2Click() takes no arguments, so the dates and the code must already be in the shared
// variables. The dates go as the fields' text, not as the parsed period.
void TfrmStampaContabilita::stampa(int codice)
{
    CampiStampa.maskDa = maskDa->text();
    CampiStampa.maskA = maskA->text();
    CodiceStampa = codice;
    form_DB->Button2Click();
}

void TfrmStampaContabilita::registro(bool acquisti)
{
    const auto p = periodo();
    if (!p) return;
    // A register stays within one calendar year: 01/12/2023 to 31/01/2024 is refused before
    // anything is compiled.
    if (p->da.year() != p->a.year())
        return avviso(u"Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno..."_s);
    const QString senzaConto = CompilaRegistroIva(form_DB->Connessione, acquisti ? Registro::Acquisti : Registro::Vendite,
                                                  *p, NomeComputerLocale);
    // A non-empty result is a message for the user and stops the print; an empty one lets it go
    // ahead.
    if (!senzaConto.isEmpty()) return avviso(senzaConto);
    stampa(acquisti ? 56 : 57);
}

void TfrmStampaContabilita::SpeedButton2Click()
{
    registro(true);
}

void TfrmStampaContabilita::SpeedButton3Click()
{
    registro(false);
}

// Unlike the registers, the balance accepts a period that crosses the year end, such as 01/07/2023
// to 30/06/2024.
void TfrmStampaContabilita::btnContabilitaClick()
{
    const auto p = periodo();
    if (!p) return;
    CompilaBilancio(form_DB->Connessione, *p, NomeComputerLocale);
    stampa(59);
}

void TfrmStampaContabilita::SpeedButton6Click()
{
    // The period serves only as a check that both dates are there; its value is not passed to the
    // dialog.
    if (!periodo()) return;
    istanza(frmStampaSituazioneConto).showModal();
}

void TfrmStampaContabilita::SpeedButton1Click()
{
    // Any non-zero option selects print 28. Zero, or a null value, which converts to 0, selects
    // 58.
    const bool mensile = form_DB->Connessione.scalar(u"select ChiusuraIvaMensile from opzioni limit 1"_s).toInt() != 0;
    stampa(mensile ? 28 : 58);
}

// Copies the dates as they stand, blank ones included, before the window appears. Being non-modal,
// it leaves this form usable.
void TfrmStampaContabilita::btnStampeStoriaClick()
{
    TfrmStoriaContabilita& storia = istanza(frmStoriaContabilita);
    storia.maskDa->setText(maskDa->text());
    storia.maskA->setText(maskA->text());
    mostraNonModale(storia);
}

// The result tells the two callers whether to go on; on false periodo() has already warned the
// user, so they return silently.
bool TfrmStampaContabilita::Button1Click()
{
    const auto p = periodo();
    if (!p) return false;
    CompilaFatturazioneAnalitica(form_DB->Connessione, *p, NomeComputerLocale);
    return true;
}

void TfrmStampaContabilita::btnStampeFattureClientiClick()
{
    if (Button1Click()) stampa(81);
}

void TfrmStampaContabilita::BitBtn1Click()
{
    if (!Button1Click()) return;
    // Runs after the analytic invoicing fill, under the same computer name, and receives no period
    // of its own. Keep the two calls in this order.
    CompilaAnalisiQuantita(form_DB->Connessione, NomeComputerLocale);
    stampa(82);
}
