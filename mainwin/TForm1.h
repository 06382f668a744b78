#pragma once
#include "core/StatoProgramma.h"
#include <QHash>
#include <QMainWindow>
#include <QMetaObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
struct RighePromemoria;

// The main window: eleven tabs of buttons that open the other subsystems' forms, the path field,
// help and exit. Its first activation runs the start-up (FormActivate).
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    static constexpr int HelpContext = 100;

    // The start-up's reminders of due dates and notices, shown by the accounting module's form; set
    // by the wiring at start-up. Without it the start-up shows none.
    static inline std::function<void(const RighePromemoria&)> MostraPromemoria;

    // Work the start does on the archive once it is open (after the upgrade and the guards), set by the
    // wiring: it returns what it could not do, empty when done; the start names it and goes on.
    static inline std::function<QString()> DopoAperturaArchivio;

    // Page control, index 0 tabArchivio to 10 tabVideo (the index TabIniziale selects).
    QTabWidget* pgcBarra = nullptr;
    QWidget* tabArchivio = nullptr;
    QWidget* tabAttivita = nullptr;
    QWidget* tabDocClienti = nullptr;
    QWidget* tabDocFornitori = nullptr;
    QWidget* tabStampe = nullptr;
    QWidget* tabStorico = nullptr;
    QWidget* tabServiziOnline = nullptr;
    QWidget* tabStatistiche = nullptr;
    QWidget* tabScadenziario = nullptr;
    QWidget* tabUtility = nullptr;
    QWidget* tabVideo = nullptr;

    // Bottom row and the hidden buttons.
    QPushButton* btnHelp = nullptr;
    QPushButton* btnLavoraRete = nullptr;
    QPlainTextEdit* Memo1 = nullptr;  // the database path; what the user types is not used
    QPushButton* btnEsci = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* Button2 = nullptr;  // "Carica ditta", shown by Ctrl+D
    QPushButton* cmdConnessione = nullptr;
    QPushButton* btnEffettuaOperazioni = nullptr;

    // Hidden main menu; DittaX answers Ctrl+D.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Ditta1 = nullptr;
    QAction* DittaX = nullptr;

    // History tab period.
    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;

    // Statistics tab.
    QRadioButton* optConti = nullptr;
    QRadioButton* optNoteCedito = nullptr;
    QRadioButton* optPreventivi = nullptr;
    QRadioButton* optDDT = nullptr;
    QRadioButton* optCarico = nullptr;
    QRadioButton* optScarico = nullptr;
    QRadioButton* optScontrini = nullptr;
    QRadioButton* optFattVendita = nullptr;
    QRadioButton* optStorico = nullptr;
    QRadioButton* optNonStorico = nullptr;
    QRadioButton* optTutti = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLineEdit* maskStatisticheDa = nullptr;
    QLineEdit* maskStatisticheA = nullptr;
    QLineEdit* txtCodiceBarre = nullptr;

    // Any button of the window by its object name; nullptr when there is none.
    QAbstractButton* pulsante(const QString& objectName) const;
    // Index in pgcBarra of a tab page by its object name; -1 when there is none.
    int indiceTab(const QString& objectName) const;

    // A button whose form is built by a later subsystem stays disabled until that subsystem
    // gives it its handler here; this enables it. A second call replaces the handler.
    // Returns false when there is no such button.
    bool collegaPulsante(const QString& objectName, std::function<void()> handler);

    // The caption: "Brenvolt - " and the firm's name (RagioneSocialeDitta), at the start, after another
    // archive is chosen and after the firm's card is saved.
    void mostraDitta();

    // Help request of the application (help command, context number); true: handled.
    bool ApplicationEvents1Help(int command, int data);

public slots:
    // Defined with the start-up sequence: runs it at the first activation, and again at a later
    // one while it has not run to its end.
    void FormActivate();
    // Defined with the start-up sequence: points the installation at another archive.
    void btnLavoraReteClick();

    void cmdConnessioneClick();
    void btnEsciClick();
    void btnHelpClick();
    void DittaXClick();
    void btnUtilityRealizzazioneClick();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void creaSchede();
    void creaStorico(QWidget* page);
    void creaStatistiche(QWidget* page);
    QWidget* creaRigaInferiore();
    void centra();

    void attiva();

    QHash<QString, QMetaObject::Connection> m_collegati;
    bool m_attivazionePendente = false;
    bool m_attivazioneInCorso = false;
};

extern TForm1* Form1;
