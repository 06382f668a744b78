/*
 * Connects to an FTP server and uploads one local file chosen by the user. The fields, the
 * connection and the guarded calls come from FormFtp; this form adds the buttons and a check box
 * that mirrors the connection. The usual path is connect, pick a file, upload, and fileConfermato
 * decides whether the upload may go ahead.
 */
#include "exchange/TfrmFtpUpload.h"

#include "core/forms/FormTools.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFtpUpload* frmFtpUpload = nullptr;

TfrmFtpUpload::TfrmFtpUpload(QWidget* parent)
    : FormFtp(parent, "frmFtpUpload", QStringLiteral("Ftp Upload"), opz::ftpFileUpload)
{
    Button4 = new QPushButton(QStringLiteral("Trova"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    corpo()->addWidget(Button4);

    auto* comandi = new QHBoxLayout;
    SpeedButton1 = bottone(this, "SpeedButton1", QStringLiteral("Connetti"));
    cbConnected = new QCheckBox(QStringLiteral("&Connesso"), this);
    cbConnected->setObjectName(QStringLiteral("cbConnected"));
    // It only shows the state the buttons set.
    cbConnected->setEnabled(false);
    Button1 = new QPushButton(QStringLiteral("Disconnetti"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton2 = bottone(this, "SpeedButton2", QStringLiteral("Upload"));
    // The casts give the mixed button types one common type, which the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(cbConnected),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(SpeedButton2)})
        comandi->addWidget(w);
    comandi->addStretch();
    corpo()->addLayout(comandi);

    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmFtpUpload::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmFtpUpload::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmFtpUpload::Button4Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmFtpUpload::SpeedButton2Click);
    bv::FieldMechanics::install(this);
}

// Any earlier connection is dropped first, so a second click reconnects with the fields as they
// now stand. The box is cleared before the attempt and therefore stays clear if it fails.
void TfrmFtpUpload::SpeedButton1Click()
{
    if (!campiCompleti()) return;
    m_ftp.disconnetti();
    cbConnected->setChecked(false);
    if (!prova([&] { apriConnessione(); })) return;
    cbConnected->setChecked(true);
    // Tried apart from the connection: if the folder cannot be entered, the connection stays open
    // and the box stays ticked.
    prova([&] { m_ftp.cambiaCartella(eRemoteDir->text()); });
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
    const QString locale = fileConfermato(QStringLiteral("Effettua la connessione prima di fare l'Upload !"),
                                          QStringLiteral("Vuoi effettuare l'Upload del file selezionato ?"));
    // An empty name means the upload is not to go ahead.
    if (locale.isEmpty()) return;
    // The server gets only the last part of the path: "C:/dati/listino.csv" is stored as
    // "listino.csv" in the current remote folder.
    trasferisci([&] { m_ftp.carica(locale, QFileInfo(locale).fileName()); });
}
