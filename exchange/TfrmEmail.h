#pragma once
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QTextEdit;
class QToolButton;

// Composes an e-mail and sends one message to each recipient. Callers clear and fill the four
// controls, then show the form; nothing goes until "Invia".
class TfrmEmail : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmail(QWidget* parent = nullptr);

    static constexpr int HelpContext = 18100;

    QListWidget* txtDestinatario;
    QLineEdit* txtOggetto;
    QTextEdit* txtTesto;
    QListWidget* txtAllegati;

    QToolButton* spdEmail;
    QToolButton* BitBtn1;
    QToolButton* spdInserisciPiccolo;
    QToolButton* spdEliminaPiccolo;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton1;
    QToolButton* spdHelp;
    QToolButton* spdIndietro;

    // One message to the non-empty recipients, through the server of the options; true when the
    // server took it. Failures are shown here.
    bool InviaMail(const QStringList& destinatari, const QStringList& allegati, const QString& testo,
                   const QString& oggetto);

public slots:
    void spdEmailClick();
    void BitBtn1Click();
    void spdInserisciPiccoloClick();
    void spdEliminaPiccoloClick();
    void SpeedButton6Click();
    void SpeedButton5Click();
    void SpeedButton4Click();
    void SpeedButton3Click();
    void SpeedButton1Click();
    void spdHelpClick();
    void spdIndietroClick();
};

extern TfrmEmail* frmEmail;
