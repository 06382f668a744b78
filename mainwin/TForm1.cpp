#include "mainwin/TForm1.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TfrmRealizzazione.h"

#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/FieldMechanics.h"
#include "platform/controls/Help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

TForm1* Form1 = nullptr;

namespace {

QPushButton* pulsanteNascosto(QWidget* parent, const char* nome, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->hide();
    return b;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brenvolt"));
    bv::setHelpContext(this, HelpContext);

    auto* centrale = new QWidget(this);
    auto* colonna = new QVBoxLayout(centrale);
    colonna->setContentsMargins(4, 4, 4, 0);

    // Hidden at design; the company data are reached only through Ctrl+D.
    Button2 = pulsanteNascosto(centrale, "Button2", QStringLiteral("Carica ditta"));
    Button2->setEnabled(false);
    colonna->addWidget(Button2, 0, Qt::AlignLeft);
    cmdConnessione = pulsanteNascosto(centrale, "cmdConnessione", QStringLiteral("Connessione"));
    connect(cmdConnessione, &QPushButton::clicked, this, &TForm1::cmdConnessioneClick);
    btnEffettuaOperazioni = pulsanteNascosto(centrale, "btnEffettuaOperazioni", QStringLiteral("effettua operazioni"));
    btnEffettuaOperazioni->setEnabled(false);

    creaSchede();
    QAbstractButton* realizzazione = pulsante(QStringLiteral("btnUtilityRealizzazione"));
    connect(realizzazione, &QAbstractButton::clicked, this, &TForm1::btnUtilityRealizzazioneClick);
    realizzazione->setEnabled(true);
    colonna->addWidget(pgcBarra, 1);
    colonna->addWidget(creaRigaInferiore());
    setCentralWidget(centrale);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);

    // The menu and its item are never shown; a shortcut of the window answers Ctrl+D for them.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Ditta1 = MainMenu1->addMenu(QStringLiteral("Ditta"));
    Ditta1->setObjectName(QStringLiteral("Ditta1"));
    Ditta1->menuAction()->setVisible(false);
    DittaX = Ditta1->addAction(QStringLiteral("Ditta"));
    DittaX->setObjectName(QStringLiteral("DittaX"));
    DittaX->setVisible(false);
    connect(DittaX, &QAction::triggered, this, &TForm1::DittaXClick);
    setMenuBar(MainMenu1);
    MainMenu1->hide();
    auto* cortoDitta = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    cortoDitta->setObjectName(QStringLiteral("DittaXShortcut"));
    connect(cortoDitta, &QShortcut::activated, DittaX, &QAction::trigger);

    bv::FieldMechanics::install(this);
    bv::FieldMechanics::setMechanics(Memo1, bv::FieldMechanics::FocusColour | bv::FieldMechanics::MoveOnEnter |
                                                bv::FieldMechanics::MoveOnArrows);
    // Every help request of the program passes here (F1 in any window).
    qApp->installEventFilter(this);

    // Opens at its usual size; smaller screens may shrink it down to what its tabs need.
    resize(1107, 626);
    centra();
}

TForm1::~TForm1()
{
    if (Form1 == this) Form1 = nullptr;
}

QWidget* TForm1::creaRigaInferiore()
{
    auto* riga = new QWidget;
    auto* h = new QHBoxLayout(riga);
    h->setContentsMargins(0, 2, 0, 2);

    btnHelp = new QPushButton(QStringLiteral("Aiuto"), riga);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    connect(btnHelp, &QPushButton::clicked, this, &TForm1::btnHelpClick);

    btnLavoraRete = new QPushButton(QStringLiteral("Lavora in Rete"), riga);
    btnLavoraRete->setObjectName(QStringLiteral("btnLavoraRete"));
    connect(btnLavoraRete, &QPushButton::clicked, this, &TForm1::btnLavoraReteClick);

    Memo1 = new QPlainTextEdit(riga);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("Percorso di rete"));
    Memo1->setTabChangesFocus(true);
    Memo1->setFixedHeight(44);

    btnEsci = new QPushButton(QStringLiteral("Esci"), riga);
    btnEsci->setObjectName(QStringLiteral("btnEsci"));
    connect(btnEsci, &QPushButton::clicked, this, &TForm1::btnEsciClick);

    for (QPushButton* b : {btnHelp, btnLavoraRete, btnEsci}) b->setMinimumSize(110, 40);
    h->addWidget(btnHelp);
    h->addWidget(btnLavoraRete);
    h->addWidget(Memo1, 1);
    h->addWidget(btnEsci);
    return riga;
}

void TForm1::centra()
{
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

QAbstractButton* TForm1::pulsante(const QString& objectName) const
{
    return findChild<QAbstractButton*>(objectName);
}

int TForm1::indiceTab(const QString& objectName) const
{
    for (int i = 0; i < pgcBarra->count(); ++i)
        if (pgcBarra->widget(i)->objectName() == objectName) return i;
    return -1;
}

bool TForm1::collegaPulsante(const QString& objectName, std::function<void()> handler)
{
    QAbstractButton* b = pulsante(objectName);
    if (!b) return false;
    if (auto old = m_collegati.take(objectName)) disconnect(old);
    m_collegati.insert(objectName, connect(b, &QAbstractButton::clicked, this, [h = std::move(handler)] { h(); }));
    b->setEnabled(true);
    return true;
}

bool TForm1::event(QEvent* e)
{
    const bool r = QMainWindow::event(e);
    // Run once the activation itself is done: the start-up shows modal windows of its own.
    if (e->type() == QEvent::WindowActivate && !m_attivazionePendente && !m_attivazioneInCorso) {
        m_attivazionePendente = true;
        QMetaObject::invokeMethod(this, &TForm1::attiva, Qt::QueuedConnection);
    }
    return r;
}

void TForm1::attiva()
{
    m_attivazionePendente = false;
    // The start-up's own modal windows re-activate this one when they close: that is not a new
    // activation.
    if (m_attivazioneInCorso) return;
    struct InCorso {
        bool& flag;
        explicit InCorso(bool& f) : flag(f) { flag = true; }
        ~InCorso() { flag = false; }
    } inCorso(m_attivazioneInCorso);
    FormActivate();
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // The title-bar button behaves like "Esci".
    btnEsciClick();
    e->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F1 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const int context = bv::helpContextOf(static_cast<QWidget*>(watched));
            if (context != 0) {
                ApplicationEvents1Help(1, context);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

bool TForm1::ApplicationEvents1Help(int command, int data)
{
    // 1: help by context, 8: context pop-up; both open the page of that context.
    if (command == 1 || command == 8) {
        if (!FileHelp.isEmpty()) bv::setHelpFile(FileHelp);
        bv::showHelp(data);
    }
    return true;
}

void TForm1::cmdConnessioneClick()
{
    riapriQuery(*form_DB);
}

void TForm1::btnEsciClick()
{
    if (form_DB) {
        // Nothing may keep a statement on the file once the connection is gone.
        for (bv::Dataset* q : form_DB->queries()) q->close();
        form_DB->Connessione.close();
    }
    bv::closeHelp();
    QCoreApplication::exit(0);
}

void TForm1::btnHelpClick()
{
    bv::premiF1(btnHelp);
}

void TForm1::DittaXClick()
{
    Button2->setVisible(Button2->isHidden());
}

void TForm1::btnUtilityRealizzazioneClick()
{
    if (!frmRealizzazione) new TfrmRealizzazione(this);
    mostraNonModale(*frmRealizzazione);
}
