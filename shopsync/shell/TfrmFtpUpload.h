#pragma once
#include "shopsync/shell/Negozio.h"

#include <QDialog>

#include <functional>
#include <memory>

class ClienteFtp;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace shopsync {

class Avanzamento;

// Step 3 of the wizard: the picture upload and the resets, over the FTP settings of the options.
class TfrmFtpUpload : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFtpUpload(const Negozio& negozio, QWidget* parent = nullptr);
    ~TfrmFtpUpload() override;

    QLineEdit* eServer;
    QLineEdit* eRemoteDir;
    QLineEdit* eUser;
    QLineEdit* ePassword;
    QSpinBox* sePort;
    QPushButton* SpeedButton1;   // "Connetti", run by the operations
    QPushButton* Button1;        // "Disconnetti"
    QPushButton* BitBtn1;        // "Upload Immagini"
    QPushButton* BitBtn2;        // "Azzera archivio"
    QPushButton* BitBtn3;        // "Azzera tutto"
    QPushButton* btnDirIniziale;
    QToolButton* spdHelp;
    QToolButton* spdIndietro;
    QToolButton* spdEsci;
    Avanzamento* avanzamento;

    // The FTP session: binary, passive, its data connections to the control connection's host.
    ClienteFtp& IdFTPX() { return *m_ftp; }
    // While a command of the session waits on the server (the sessions made later included): a
    // run's events and "Annulla" (ClienteFtp::setMentreAttende); none: it waits without them.
    void setMentreAttende(std::function<bool()> f);
    // 1 from the start of the connection procedure until it has connected and entered the
    // remote folder.
    int ErroreFtp = 0;

    // Sends a file into the session's current folder and steps the progress bar.
    void invia(const QString& fileLocale, const QString& nomeRemoto, bool accoda);
    // The end of every upload run: the bar's cancel off, the session closed, the closing
    // message (success, or `nonRiuscito` that says what did not reach the server), the bar back
    // at zero.
    void concludiUpload(const QString& nonRiuscito = {});
    // Files sent and deleted by this window's sessions, the replaced ones included.
    int fileInviati() const;
    int fileEliminati() const;

public slots:
    void FormActivate();
    void SpeedButton1Click();
    void Button1Click();
    void IdFTPXAfterPut();
    void spdHelpClick();
    void spdIndietroClick();
    void spdEsciClick();

    // Escape does not leave the window while a run works in it.
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    std::unique_ptr<ClienteFtp> m_ftp;
    std::function<bool()> m_mentreAttende;
    int m_inviatiPrima = 0, m_eliminatiPrima = 0;  // by the sessions replaced
};

extern TfrmFtpUpload* frmFtpUpload;

}  // namespace shopsync
