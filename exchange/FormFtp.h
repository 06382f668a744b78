#pragma once
#include "core/Options.h"
#include "core/Ftp.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

// What both FTP forms share: the help and back buttons, the access fields filled from the options
// at every activation, and the way a step's failure and a transfer's end are told.
class FormFtp : public QDialog {
    Q_OBJECT
public:
    QToolButton* spdHelp = nullptr;
    QToolButton* spdIndietro = nullptr;
    QLineEdit* eServer = nullptr;
    QLineEdit* eRemoteDir = nullptr;
    QLineEdit* eUser = nullptr;
    QLineEdit* ePassword = nullptr;
    QSpinBox* sePort = nullptr;
    QLineEdit* eFile = nullptr;

    ClienteFtp& client() { return m_ftp; }

public slots:
    void FormActivate();
    void spdHelpClick();
    void spdIndietroClick();

protected:
    // Builds the button bar and the fields into corpo(); `colonnaFile` is the options column of
    // the file field.
    FormFtp(QWidget* parent, const char* nome, const QString& titolo, OpzTesto colonnaFile);
    bool event(QEvent* e) override;
    void reject() override;
    QVBoxLayout* corpo() const { return m_layout; }

    // Warns about the first missing one of host, user and password; true when none is missing.
    bool campiCompleti() const;
    // Connects with the fields, under the hourglass. Throws FtpError (a stop too).
    void apriConnessione();
    // Runs an FTP step; its failure is shown to the user. False when it failed or was stopped.
    bool prova(const std::function<void()>& passo);
    // The file field once connected and confirmed; empty when nothing is to be transferred.
    QString fileConfermato(const QString& nonConnesso, const QString& conferma);
    // Runs a transfer under the hourglass and tells how it ended.
    void trasferisci(const std::function<void()>& trasferimento);

    ClienteFtp m_ftp;

private:
    QWidget* creaCampi();
    void caricaOpzioni();
    // Runs FTP commands with the window answering while they wait on the server: its buttons off
    // but "Indietro", which stops the command and then leaves, as the close box does.
    void conAttesa(const std::function<void()>& comandi);

    bool m_inAttesa = false;
    bool m_fermo = false;  // "Indietro" during a wait
    QVBoxLayout* m_layout;
    OpzTesto m_colonnaFile;
};
