#pragma once
#include <QDialog>

class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

// The about box: names the program. Shown beside the main window; "Indietro" is the way out.
class TfrmRealizzazione : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRealizzazione(QWidget* parent = nullptr);
    ~TfrmRealizzazione() override;

    static constexpr int HelpContext = 12000;

    QWidget* ControlBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* spdHelp = nullptr;
    QToolButton* spdIndietro = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

public slots:
    void spdHelpClick();
    void spdIndietroClick();

protected:
    void showEvent(QShowEvent* e) override;
};

extern TfrmRealizzazione* frmRealizzazione;
