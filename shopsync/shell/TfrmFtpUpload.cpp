/*
 * Builds the window that sends pictures by FTP and runs the shop's clearing operations, and owns
 * the FTP client they work through. SpeedButton1Click() connects and enters the remote folder,
 * invia() sends one file and moves the bar, and concludiUpload() disconnects and reports. The
 * lists of uncertain and unknown pictures are shared with code outside the class: connecting
 * empties them, and the report takes and empties them again. A client may be replaced between
 * operations, so the counts of earlier ones are kept in the window.
 */
#include "shopsync/shell/TfrmFtpUpload.h"

#include "core/Ftp.h"
#include "core/forms/FormLayout.h"
#include "platform/DialogService.h"
#include "platform/controls/Help.h"
#include "platform/controls/LongRun.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Controlli.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/FileInviati.h"
#include "shopsync/shell/TForm2.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace shopsync {

TfrmFtpUpload* frmFtpUpload = nullptr;

namespace {

QPushButton* bottone(QWidget* padre, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// The hourglass while connecting; the normal cursor comes back whatever happens.
struct CursoreAttesa {
    // Qt stacks override cursors, so each one set needs its own restore; the destructor gives it
    // even when an exception leaves the scope.
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TfrmFtpUpload::TfrmFtpUpload(const Negozio& negozio, QWidget* parent)
    : QDialog(parent), m_ftp(std::make_unique<ClienteFtp>())
{
    // The recorder is set on this client object, so each client created later must be given it
    // again.
    m_ftp->setRegistro(&invii::annota);
    setObjectName(QStringLiteral("frmFtpUpload"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ftp Upload"));
    auto* layout = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    spdHelp = bottoneBarra(this, "spdHelp", QStringLiteral("Ricarica"), QStringLiteral("Visualizza la guida in linea"));
    spdIndietro = bottoneBarra(this, "spdIndietro", QStringLiteral("Indietro"), QStringLiteral("Torna indietro"));
    spdEsci = bottoneBarra(this, "spdEsci", QStringLiteral("Esci"), QStringLiteral("esci dal programma"));
    barra->addWidget(spdHelp);
    barra->addStretch();
    barra->addWidget(spdIndietro);
    barra->addWidget(spdEsci);
    layout->addLayout(barra);

    auto* titolo = intestazione(this, QStringLiteral("Fai l'upload delle immagini nella cartella del server Online"), 1.3);
    titolo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titolo);

    auto impostazioni = bv::layout::Campi::elenco(layout, 1, true);
    const auto campo = [&](QLineEdit*& e, const char* nome) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    impostazioni.aggiungi(QStringLiteral("FTP server:"), campo(eServer, "eServer"), bv::layout::Contenuto::Descrizione);
    eServer->setToolTip(QStringLiteral("FTP server name or IP address"));
    impostazioni.aggiungi(QStringLiteral("Cartella Remota:"), campo(eRemoteDir, "eRemoteDir"),
                          bv::layout::Contenuto::Descrizione);
    impostazioni.aggiungi(QStringLiteral("&User name:"), campo(eUser, "eUser"), bv::layout::Contenuto::Testo);
    impostazioni.aggiungi(QStringLiteral("&Password:"), campo(ePassword, "ePassword"), bv::layout::Contenuto::Testo);
    ePassword->setEchoMode(QLineEdit::Password);
    sePort = new QSpinBox(this);
    sePort->setObjectName(QStringLiteral("sePort"));
    // The bounds are those of a TCP port, and 21 is the usual FTP one. FormActivate() replaces the
    // value once an options row can be read.
    sePort->setRange(0, 65535);
    sePort->setValue(21);
    impostazioni.aggiungi(QStringLiteral("porta:"), sePort, bv::layout::Contenuto::Numero);

    SpeedButton1 = bottone(this, "SpeedButton1", QStringLiteral("Connetti"));
    Button1 = bottone(this, "Button1", QStringLiteral("Disconnetti"));
    btnDirIniziale = bottone(this, "btnDirIniziale", QStringLiteral("DirIniziale"));
    // Hidden, yet still connected, and their handlers serve as ordinary calls too:
    // concludiUpload() disconnects through Button1Click().
    for (QPushButton* b : {SpeedButton1, Button1, btnDirIniziale}) b->hide();

    avanzamento = new Avanzamento(this);
    layout->addWidget(avanzamento);

    auto* bottoni = new QHBoxLayout;
    BitBtn1 = bottone(this, "BitBtn1", QStringLiteral("Upload Immagini"));
    BitBtn2 = bottone(this, "BitBtn2", negozio.testoAzzeraArchivio);
    BitBtn3 = bottone(this, "BitBtn3", negozio.testoAzzeraTutto);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) {
        b->setMinimumHeight(40);
        bottoni->addWidget(b);
    }
    layout->addLayout(bottoni);
    layout->addStretch();
    // A hidden widget takes no room in the layout, so the other two buttons then share the row.
    BitBtn3->setVisible(negozio.haAzzeraTutto);

    collegaOperazione(BitBtn1, negozio.operazioni.uploadImmagini, avanzamento, TipoEsecuzione::Upload);
    collegaOperazione(BitBtn2, negozio.operazioni.azzeraArchivio, avanzamento, TipoEsecuzione::Azzeramento);
    collegaOperazione(BitBtn3, negozio.operazioni.azzeraTutto, avanzamento, TipoEsecuzione::Azzeramento);
    collegaOperazione(btnDirIniziale, negozio.operazioni.dirIniziale, avanzamento, TipoEsecuzione::Upload);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmFtpUpload::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmFtpUpload::Button1Click);
    connect(spdHelp, &QToolButton::clicked, this, &TfrmFtpUpload::spdHelpClick);
    connect(spdIndietro, &QToolButton::clicked, this, &TfrmFtpUpload::spdIndietroClick);
    connect(spdEsci, &QToolButton::clicked, this, &TfrmFtpUpload::spdEsciClick);
    resize(620, 420);
}

TfrmFtpUpload::~TfrmFtpUpload()
{
    if (frmFtpUpload == this) frmFtpUpload = nullptr;
}

bool TfrmFtpUpload::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

// Unlike the first window's, this runs at every activation with no flag to stop it: the fields
// return to the stored options each time, and text typed into them is not kept.
void TfrmFtpUpload::FormActivate()
{
    bv::Dataset& opzioni = *form_DB->TableOpzioni;
    // Without an open dataset or a row the fields keep what they hold, which at first is empty
    // texts and port 21.
    if (!opzioni.isActive() || opzioni.isEmpty()) return;
    eServer->setText(opzioni.fieldByName(QStringLiteral("ftpHost")).asString());
    eRemoteDir->setText(opzioni.fieldByName(QStringLiteral("ftpDirectory")).asString());
    eUser->setText(opzioni.fieldByName(QStringLiteral("ftpUsername")).asString());
    ePassword->setText(opzioni.fieldByName(QStringLiteral("ftpPassword")).asString());
    // The spin box keeps the number within its range: a stored 70000 would become 65535.
    sePort->setValue(opzioni.fieldByName(QStringLiteral("ftpPorta")).asInteger());
}

void TfrmFtpUpload::SpeedButton1Click()
{
    // Failure is assumed until the last line clears it, so an early return, or an exception while
    // connecting or changing folder, leaves the 1 in place.
    ErroreFtp = 1;
    // Both lists describe a single upload; emptying them keeps pictures left by an interrupted one
    // out of the next report.
    immaginiIncerte().clear();
    immaginiIgnote().clear();
    // A session still open from an earlier operation gives way to a fresh one.
    if (m_ftp->connesso()) {
        // The counters live in the client and would be lost with it, so they are added to the
        // window's totals before it is replaced. With 12 files sent by the old client and 5 by the
        // new one, fileInviati() gives 17.
        m_inviatiPrima += m_ftp->inviati();
        m_eliminatiPrima += m_ftp->eliminati();
        m_ftp = std::make_unique<ClienteFtp>();
        // A new client knows neither the waiting callback nor the recorder, and needs both before
        // it connects.
        m_ftp->setMentreAttende(m_mentreAttende);
        m_ftp->setRegistro(&invii::annota);
    }
    if (eServer->text().isEmpty()) return bv::messaggioAvviso(QStringLiteral("Attenzione Manca l'Host"));
    if (eUser->text().isEmpty()) return bv::messaggioAvviso(QStringLiteral("Attenzione Manca l'Username"));
    // A server slow to answer is waited for on the run's bar, with "Annulla" on.
    Avanzamento* avanzamento = Avanzamento::inCorso();
    if (avanzamento) avanzamento->attende(QStringLiteral("Connessione al server FTP %1 in corso…").arg(eServer->text()));
    // This pointer owns nothing: its deleter only ends the waiting state, however the function is
    // left. It lasts to the end of the function, so changing folder is covered as well, while the
    // hourglass covers the connection alone.
    const std::unique_ptr<Avanzamento, void (*)(Avanzamento*)> fineAttesa(avanzamento, [](Avanzamento* a) {
        if (a) a->fineAttesa();
    });
    {
        CursoreAttesa attesa;
        if (!m_ftp->connesso()) m_ftp->connetti(eServer->text(), sePort->value(), eUser->text(), ePassword->text());
    }
    m_ftp->cambiaCartella(eRemoteDir->text());
    ErroreFtp = 0;
}

void TfrmFtpUpload::setMentreAttende(std::function<bool()> f)
{
    // Kept as well as passed on, since SpeedButton1Click() may replace the client and must hand
    // the callback to the new one. After the move only the member holds it, so the next line
    // passes the member.
    m_mentreAttende = std::move(f);
    m_ftp->setMentreAttende(m_mentreAttende);
}

void TfrmFtpUpload::Button1Click()
{
    m_ftp->disconnetti();
}

void TfrmFtpUpload::concludiUpload(const QString& nonRiuscito)
{
    // The run's bar is ended and the connection closed before any message, so the session does not
    // stay open while the user reads.
    avanzamento->termina();
    Button1Click();
    QStringList avvisi;
    if (!nonRiuscito.isEmpty()) avvisi << nonRiuscito;
    // The exchange takes the list and leaves the shared one empty, so the same pictures are not
    // reported twice. The paths are then rewritten on the local copy, on Windows from
    // C:/foto/12.jpg to C:\foto\12.jpg.
    QStringList incerte = std::exchange(immaginiIncerte(), {});
    if (!incerte.isEmpty()) {
        for (QString& i : incerte) i = QDir::toNativeSeparators(i);
        avvisi << QStringLiteral("Trasferimento terminato, ma queste immagini non sono state inviate: sul server c'è già un file "
                                 "con lo stesso nome e un'altra dimensione (o una che il server non dice), che può essere del "
                                 "negozio o un invio interrotto da un'altra postazione. Se non è del negozio, cancellarlo dal "
                                 "server e ripetere l'upload.\n")
                      + incerte.join(QLatin1Char('\n'));
    }
    QStringList ignote = std::exchange(immaginiIgnote(), {});
    if (!ignote.isEmpty()) {
        for (QString& i : ignote) i = QDir::toNativeSeparators(i);
        avvisi << QStringLiteral("Trasferimento terminato, ma queste immagini non sono state inviate: il server mostra vuota la "
                                 "cartella (o la elenca in una forma che il programma non sa leggere) e non dice la dimensione dei "
                                 "file, perciò non si può sapere se vi è già un file con lo stesso nome, che potrebbe essere del "
                                 "negozio. Abilitare sul server, per questo utente, il comando SIZE (o la lettura della cartella, "
                                 "se gli è negata) e ripetere l'upload.\n")
                      + ignote.join(QLatin1Char('\n'));
    }
    // One notice of any kind is enough to replace the success text; several are shown in a single
    // message, separated by a blank line.
    bv::messaggioAvviso(avvisi.isEmpty() ? QStringLiteral("Trasferimento effettuato con successo !") : avvisi.join(QStringLiteral("\n\n")));
    avanzamento->ProgressBar1->setValue(0);
}

void TfrmFtpUpload::invia(const QString& fileLocale, const QString& nomeRemoto, bool accoda)
{
    // An exception from carica() skips the step after it, so the bar advances only for files whose
    // sending returned normally.
    m_ftp->carica(fileLocale, nomeRemoto, accoda);
    IdFTPXAfterPut();
}

int TfrmFtpUpload::fileInviati() const
{
    return m_inviatiPrima + m_ftp->inviati();
}

int TfrmFtpUpload::fileEliminati() const
{
    return m_eliminatiPrima + m_ftp->eliminati();
}

void TfrmFtpUpload::reject()
{
    // The back button's close() arrives here too, so it cannot shut the window, and the bar in it,
    // while a run is working.
    if (!bv::LongRun::busy()) QDialog::reject();
}

void TfrmFtpUpload::IdFTPXAfterPut()
{
    avanzamento->passo();
}

void TfrmFtpUpload::spdHelpClick()
{
    bv::premiF1(spdHelp);
}

void TfrmFtpUpload::spdIndietroClick()
{
    close();
}

void TfrmFtpUpload::spdEsciClick()
{
    // This asks the whole program to end, whereas going back closes only this window and returns
    // to Form2.
    QCoreApplication::quit();
}

}  // namespace shopsync
