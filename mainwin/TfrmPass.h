#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// The administrator password prompt. Enter closes it; the caller reads Edit1 afterwards.
class TfrmPass : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPass(QWidget* parent = nullptr);
    ~TfrmPass() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;

public slots:
    void FormActivate();
    // Without a close box the prompt has no way out but Enter.
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;
};

extern TfrmPass* frmPass;
