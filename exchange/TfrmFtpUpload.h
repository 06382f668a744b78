#pragma once
#include "exchange/FormFtp.h"

class QCheckBox;
class QPushButton;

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

public slots:
    void SpeedButton1Click();
    void Button1Click();
    void Button4Click();
    void SpeedButton2Click();
};

extern TfrmFtpUpload* frmFtpUpload;
