#include "mainwin/TfrmRealizzazione.h"

#include "core/forms/FormTools.h"
#include "platform/controls/Help.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRealizzazione* frmRealizzazione = nullptr;

namespace {

// The picture of the box, drawn once: the program's name on a band of colour.
QPixmap immagine()
{
    QPixmap pm(520, 180);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sfondo(0, 0, pm.width(), pm.height());
    sfondo.setColorAt(0, QColor(0, 70, 130));
    sfondo.setColorAt(1, QColor(0, 150, 170));
    p.fillRect(pm.rect(), sfondo);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Brenvolt"));
    return pm;
}

QToolButton* pulsante(QToolBar* bar, const char* nome, const QString& caption)
{
    QToolButton* b = bottone(bar, nome, caption);
    bar->addWidget(b);
    return b;
}

}  // namespace

TfrmRealizzazione::TfrmRealizzazione(QWidget* parent) : QDialog(parent)
{
    frmRealizzazione = this;
    setObjectName(QStringLiteral("frmRealizzazione"));
    setWindowTitle(QStringLiteral("Realizzazione"));
    // No system menu and no close box: "Indietro" is the way out. (A title-bar help icon would bring
    // the system menu back with it; "Aiuto" gives the same help.)
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    bv::setHelpContext(this, HelpContext);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    ControlBar1 = new QWidget(this);
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    auto* hBar = new QVBoxLayout(ControlBar1);
    hBar->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(ControlBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    hBar->addWidget(ToolBar1);
    spdHelp = pulsante(ToolBar1, "spdHelp", QStringLiteral("Aiuto"));
    spdIndietro = pulsante(ToolBar1, "spdIndietro", QStringLiteral("Indietro"));
    connect(spdHelp, &QToolButton::clicked, this, &TfrmRealizzazione::spdHelpClick);
    connect(spdIndietro, &QToolButton::clicked, this, &TfrmRealizzazione::spdIndietroClick);
    v->addWidget(ControlBar1);

    Label1 = new QLabel(QStringLiteral("Programma Brenvolt"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setPixelSize(20);
    f.setBold(true);
    Label1->setFont(f);
    v->addWidget(Label1, 0, Qt::AlignHCenter);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(immagine());
    Image1->setFixedSize(Image1->pixmap().size());
    v->addWidget(Image1, 1, Qt::AlignCenter);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);

    resize(868, 328);
}

TfrmRealizzazione::~TfrmRealizzazione()
{
    if (frmRealizzazione == this) frmRealizzazione = nullptr;
}

void TfrmRealizzazione::spdHelpClick()
{
    bv::premiF1(spdHelp);
}

void TfrmRealizzazione::spdIndietroClick()
{
    close();
}

void TfrmRealizzazione::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}
