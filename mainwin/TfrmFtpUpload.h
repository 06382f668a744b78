#pragma once
#include "mainwin/TfrmftpDownload.h"

// Uploads one local file into the server folder of the options.
class TfrmFtpUpload : public FormFtp {
    Q_OBJECT
public:
    explicit TfrmFtpUpload(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;
    QCheckBox* cbConnected;
    QPushButton* Button1;
    QPushButton* Button4;
    QToolButton* SpeedButton2;
    QToolButton* spdHelp;
    QToolButton* spdIndietro;

public slots:
    void FormActivate();
    void SpeedButton1Click();
    void Button1Click();
    void Button4Click();
    void SpeedButton2Click();
    void spdHelpClick();
    void spdIndietroClick();

protected:
    bool event(QEvent* e) override;
};

extern TfrmFtpUpload* frmFtpUpload;
