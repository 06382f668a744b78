#pragma once
#include <QDialog>

class QLineEdit;
class QToolButton;

// Asks for one address; the caller empties txtEmail, shows the dialog and reads it back.
class TfrmInsEmail : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInsEmail(QWidget* parent = nullptr);

    QLineEdit* txtEmail;
    QToolButton* spdIndietro;

public slots:
    void spdIndietroClick();
};

extern TfrmInsEmail* frmInsEmail;
