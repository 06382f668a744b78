#pragma once
#include "mainwin/Ftp.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;

// What both FTP forms share: the access fields, filled from the options at every activation.
class FormFtp : public QDialog {
    Q_OBJECT
public:
    QLineEdit* eServer = nullptr;
    QLineEdit* eRemoteDir = nullptr;
    QLineEdit* eUser = nullptr;
    QLineEdit* ePassword = nullptr;
    QSpinBox* sePort = nullptr;
    QLineEdit* eFile = nullptr;

    ClienteFtp& client() { return m_ftp; }

protected:
    explicit FormFtp(QWidget* parent);
    // Builds the fields in a grid of label and field rows.
    QWidget* creaCampi();
    // From the options row; the file from the named column.
    void caricaOpzioni(const char* colonnaFile);
    // Warns about the first missing one of host, user and password; true when none is missing.
    bool campiCompleti() const;

    ClienteFtp m_ftp;
};

// Lists a folder of the FTP server, walks into its folders and downloads a file into the
// folder "download" of the program folder.
class TfrmftpDownload : public FormFtp {
    Q_OBJECT
public:
    explicit TfrmftpDownload(QWidget* parent = nullptr);

    QCheckBox* cbConnected;
    QToolButton* SpeedButton1;
    QPushButton* Button1;
    QToolButton* SpeedButton2;
    QTreeWidget* lvDirList;
    QToolButton* spdHelp;
    QToolButton* spdIndietro;

public slots:
    void FormActivate();
    void SpeedButton1Click();
    void Button1Click();
    void SpeedButton2Click();
    void lvDirListDblClick();
    void spdHelpClick();
    void spdIndietroClick();

protected:
    bool event(QEvent* e) override;

private:
    void elencaCartella();
    void aggiornaCampi();
};

extern TfrmftpDownload* frmftpDownload;
