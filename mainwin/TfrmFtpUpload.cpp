#include "mainwin/TfrmFtpUpload.h"

#include "platform/Help.h"
#include "platform/DialogService.h"
#include "platform/FieldMechanics.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TfrmFtpUpload* frmFtpUpload = nullptr;

namespace {

struct CursoreAttesa {
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

QToolButton* bottone(QWidget* parent, const char* nome, const QString& testo)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

TfrmFtpUpload::TfrmFtpUpload(QWidget* parent) : FormFtp(parent)
{
    setObjectName(QStringLiteral("frmFtpUpload"));
    setWindowTitle(QStringLiteral("Ftp Upload"));
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    spdHelp = bottone(this, "spdHelp", QStringLiteral("Aiuto"));
    spdIndietro = bottone(this, "spdIndietro", QStringLiteral("Indietro"));
    barra->addWidget(spdHelp);
    barra->addWidget(spdIndietro);
    barra->addStretch();
    layout->addLayout(barra);

    layout->addWidget(creaCampi());
    Button4 = new QPushButton(QStringLiteral("Trova"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    layout->addWidget(Button4);

    auto* comandi = new QHBoxLayout;
    SpeedButton1 = bottone(this, "SpeedButton1", QStringLiteral("Connetti"));
    cbConnected = new QCheckBox(QStringLiteral("&Connesso"), this);
    cbConnected->setObjectName(QStringLiteral("cbConnected"));
    // It only shows the state the buttons set.
    cbConnected->setEnabled(false);
    Button1 = new QPushButton(QStringLiteral("Disconnetti"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton2 = bottone(this, "SpeedButton2", QStringLiteral("Upload"));
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(cbConnected),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(SpeedButton2)})
        comandi->addWidget(w);
    comandi->addStretch();
    layout->addLayout(comandi);

    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmFtpUpload::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmFtpUpload::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmFtpUpload::Button4Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmFtpUpload::SpeedButton2Click);
    connect(spdHelp, &QToolButton::clicked, this, &TfrmFtpUpload::spdHelpClick);
    connect(spdIndietro, &QToolButton::clicked, this, &TfrmFtpUpload::spdIndietroClick);
    bv::FieldMechanics::install(this);
}

bool TfrmFtpUpload::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void TfrmFtpUpload::FormActivate()
{
    caricaOpzioni("ftpFileUpload");
}

void TfrmFtpUpload::SpeedButton1Click()
{
    if (!campiCompleti()) return;
    m_ftp.disconnetti();
    cbConnected->setChecked(false);
    try {
        CursoreAttesa attesa;
        m_ftp.connetti(eServer->text(), sePort->value(), eUser->text(), ePassword->text());
    } catch (const FtpError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    cbConnected->setChecked(true);
    try {
        m_ftp.cambiaCartella(eRemoteDir->text());
    } catch (const FtpError& e) {
        bv::messaggioErrore(e.message());
    }
}

void TfrmFtpUpload::Button1Click()
{
    m_ftp.disconnetti();
    cbConnected->setChecked(false);
}

void TfrmFtpUpload::Button4Click()
{
    const QString file = bv::dialogs().openFile(QStringLiteral("Trova"), {}, {});
    if (!file.isEmpty()) eFile->setText(file);
}

void TfrmFtpUpload::SpeedButton2Click()
{
    if (!m_ftp.connesso()) {
        bv::messaggioAvviso(QStringLiteral("Effettua la connessione prima di fare l'Upload !"));
        return;
    }
    const QString locale = eFile->text();
    if (locale.isEmpty()) return;
    if (!bv::domanda(QStringLiteral("Vuoi effettuare l'Upload del file selezionato ?"))) return;
    try {
        CursoreAttesa attesa;
        m_ftp.carica(locale, QFileInfo(locale).fileName());
    } catch (const FtpError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    bv::messaggioAvviso(QStringLiteral("Trasferimento terminato con successo"));
}

void TfrmFtpUpload::spdHelpClick()
{
    bv::premiF1(spdHelp);
}

void TfrmFtpUpload::spdIndietroClick()
{
    close();
}
