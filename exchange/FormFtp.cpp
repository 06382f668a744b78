/*
 * Base dialog for FTP work that stays responsive while the server is awaited. Commands run inside
 * conAttesa, which sets m_inAttesa; the client's waiting callback then processes window events and
 * reports m_fermo, the stop request. The back button and reject only set m_fermo during a wait,
 * and the window closes once the command has unwound. prova wraps a step and turns its exceptions
 * into a message and a bool; trasferisci builds on prova.
 */
#include "exchange/FormFtp.h"

#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "core/forms/FormTools.h"
#include "platform/DialogService.h"
#include "platform/controls/Help.h"
#include "platform/controls/LongRun.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

FormFtp::FormFtp(QWidget* parent, const char* nome, const QString& titolo, OpzTesto colonnaFile)
    : QDialog(parent), m_colonnaFile(colonnaFile)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);
    setObjectName(QLatin1String(nome));
    setWindowTitle(titolo);
    m_layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    spdHelp = bottone(this, "spdHelp", QStringLiteral("Aiuto"));
    spdIndietro = bottone(this, "spdIndietro", QStringLiteral("Indietro"));
    barra->addWidget(spdHelp);
    barra->addWidget(spdIndietro);
    barra->addStretch();
    m_layout->addLayout(barra);
    m_layout->addWidget(creaCampi());
    connect(spdHelp, &QToolButton::clicked, this, &FormFtp::spdHelpClick);
    connect(spdIndietro, &QToolButton::clicked, this, &FormFtp::spdIndietroClick);
    // Events only inside conAttesa, whose run keeps the buttons from starting another command.
    m_ftp.setMentreAttende([this] {
        if (!m_inAttesa) return false;
        QApplication::processEvents();
        return m_fermo;
    });
}

void FormFtp::conAttesa(const std::function<void()>& comandi)
{
    // A nested call, such as apriConnessione inside a step of prova, joins the outer wait: it must
    // not clear m_fermo, or a stop already asked for would be lost.
    if (m_inAttesa) return comandi();
    const std::unique_ptr<bv::LongRun> run = bv::LongRun::start({this}, spdIndietro);
    m_fermo = false;
    // Without a run the buttons are not held off, so the flag stays false and the callback
    // processes no events.
    m_inAttesa = run != nullptr;
    // Clears the flag on exceptions too. Being declared after run, it is destroyed first, so the
    // flag is down before the run ends.
    struct Fine {
        FormFtp& f;
        ~Fine() { f.m_inAttesa = false; }
    } fine{*this};
    comandi();
}

QWidget* FormFtp::creaCampi()
{
    auto* contenitore = new QWidget(this);
    auto posto = bv::layout::Campi::elenco(new QVBoxLayout(contenitore));
    // Takes the member pointer by reference, so the field is assigned before posto receives it.
    const auto edit = [&](QLineEdit*& e, const char* nome) {
        e = new QLineEdit(contenitore);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    posto.aggiungi(QStringLiteral("FTP &server:"), edit(eServer, "eServer"));
    eServer->setToolTip(QStringLiteral("FTP server name or IP address"));
    sePort = new QSpinBox(contenitore);
    sePort->setObjectName(QStringLiteral("sePort"));
    sePort->setRange(0, 65535);
    sePort->setValue(21);
    posto.aggiungi(QStringLiteral("Port:"), sePort);
    posto.aggiungi(QStringLiteral("&User name:"), edit(eUser, "eUser"));
    posto.aggiungi(QStringLiteral("&Password:"), edit(ePassword, "ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    posto.aggiungi(QStringLiteral("&Remote directory:"), edit(eRemoteDir, "eRemoteDir"));
    posto.aggiungi(QStringLiteral("File:"), edit(eFile, "eFile"));
    return contenitore;
}

bool FormFtp::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void FormFtp::FormActivate()
{
    caricaOpzioni();
}

void FormFtp::caricaOpzioni()
{
    // With no data module or a closed options table the fields keep what they hold.
    if (!form_DB || !form_DB->TableOpzioni->isActive()) return;
    eServer->setText(opzioneText(opz::ftpHost));
    eRemoteDir->setText(opzioneText(opz::ftpDirectory));
    eUser->setText(opzioneText(opz::ftpUsername));
    ePassword->setText(opzioneText(opz::ftpPassword));
    sePort->setValue(opzioneInt(opz::ftpPorta));
    eFile->setText(opzioneText(m_colonnaFile));
}

bool FormFtp::campiCompleti() const
{
    const char* manca = eServer->text().isEmpty()     ? "Attenzione Manca l'Host"
                        : eUser->text().isEmpty()     ? "Attenzione Manca l'Username"
                        : ePassword->text().isEmpty() ? "Attenzione Manca la password"
                                                      : nullptr;
    if (manca) bv::messaggioAvviso(QString::fromUtf8(manca));
    return !manca;
}

void FormFtp::apriConnessione()
{
    try {
        conAttesa([&] {
            CursoreAttesa attesa;
            m_ftp.connetti(eServer->text(), sePort->value(), eUser->text(), ePassword->text());
        });
    } catch (const FtpAnnullato&) {
        // A stop becomes an ordinary FtpError, so callers have one failure type to handle; prova
        // shows no message for it when m_fermo is set.
        throw FtpError(QStringLiteral("Connessione annullata."));
    }
    // The connection may succeed although a stop was asked for. Inside an outer wait this close
    // ends in reject, which only sets m_fermo again, and the outer prova closes the window.
    if (m_fermo) close();
}

bool FormFtp::prova(const std::function<void()>& passo)
{
    // Read before conAttesa changes the flag: only the outermost prova may close the window, since
    // an inner one still has a running command around it.
    const bool esterna = !m_inAttesa;
    bool riuscito = false;
    try {
        conAttesa(passo);
        riuscito = true;
    } catch (const FtpError& e) {
        if (!m_fermo) bv::messaggioErrore(e.message());
    } catch (const FtpAnnullato&) {
    }
    // "Indietro" during the wait: the window goes once the command has stopped.
    if (esterna && m_fermo) close();
    // A step that finished despite a stop counts as not done, so trasferisci announces no success.
    return riuscito && !m_fermo;
}

QString FormFtp::fileConfermato(const QString& nonConnesso, const QString& conferma)
{
    if (!m_ftp.connesso()) {
        bv::messaggioAvviso(nonConnesso);
        return {};
    }
    const QString file = eFile->text();
    // The question is asked only when there is a file name; an empty field gives up without a
    // message.
    if (file.isEmpty() || !bv::domanda(conferma)) return {};
    return file;
}

void FormFtp::trasferisci(const std::function<void()>& trasferimento)
{
    const bool riuscito = prova([&] {
        // The hourglass lives inside the step, so it is gone before any message appears.
        CursoreAttesa attesa;
        trasferimento();
    });
    if (riuscito) bv::messaggioAvviso(QStringLiteral("Trasferimento terminato con successo"));
}

void FormFtp::spdHelpClick()
{
    bv::premiF1(spdHelp);
}

void FormFtp::spdIndietroClick()
{
    if (m_inAttesa) {
        m_fermo = true;
        return;
    }
    close();
}

void FormFtp::reject()
{
    // Escape and the close box arrive here; during a wait they must act like the back button,
    // because the command is still using this object.
    if (m_inAttesa) return spdIndietroClick();
    QDialog::reject();
}
