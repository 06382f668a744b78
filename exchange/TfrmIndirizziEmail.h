#pragma once
#include <QDialog>

class QAction;
class QMenu;
class QTextEdit;
class QToolButton;

// A list of addresses ("address, " per line) for the user to copy into another mail program.
class TfrmIndirizziEmail : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIndirizziEmail(QWidget* parent = nullptr);

    static constexpr int HelpContext = 2820;

    QTextEdit* RichEdit1;
    QMenu* PopupMenu1;
    QAction* Cop1;
    QAction* Copia1;
    QToolButton* spdHelp;
    QToolButton* spdIndietro;

public slots:
    void Cop1Click();
    void Copia1Click();
    void spdHelpClick();
    void spdIndietroClick();
};

extern TfrmIndirizziEmail* frmIndirizziEmail;
