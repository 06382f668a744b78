#pragma once
#include "exchange/FormFtp.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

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

public slots:
    void SpeedButton1Click();
    void Button1Click();
    void SpeedButton2Click();
    void lvDirListDblClick();

private:
    void elencaCartella();
    void aggiornaCampi();
};

extern TfrmftpDownload* frmftpDownload;
