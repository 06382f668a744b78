#include "mainwin/TSplashForm.h"

#include "core/Startup.h"
#include "platform/DialogService.h"
#include "platform/controls/Printers.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TSplashForm* SplashForm = nullptr;

namespace {

// The product picture: the name on a purple band.
QPixmap immagineProdotto()
{
    QPixmap p(159, 105);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sfondo(0, 0, 0, 105);
    sfondo.setColorAt(0, QColor(128, 0, 128));
    sfondo.setColorAt(1, QColor(60, 0, 90));
    g.setBrush(sfondo);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(4, 10, 151, 85), 12, 12);
    QFont f(QStringLiteral("Times New Roman"), 28, QFont::Bold);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(4, 10, 151, 85), Qt::AlignCenter, QStringLiteral("Bv"));
    return p;
}

}  // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    if (!SplashForm) SplashForm = this;
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Brenvolt"));
    setFixedSize(186, 208);

    auto* fuori = new QVBoxLayout(this);
    fuori->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fuori->addWidget(Panel1);

    auto* v = new QVBoxLayout(Panel1);
    v->setContentsMargins(12, 8, 12, 8);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(immagineProdotto());
    Image1->setFixedSize(159, 105);
    v->addWidget(Image1, 0, Qt::AlignHCenter);

    Label1 = new QLabel(QStringLiteral("Brenvolt"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Times New Roman"), 14, QFont::Bold));
    Label1->setStyleSheet(QStringLiteral("color: purple;"));
    v->addWidget(Label1, 0, Qt::AlignHCenter);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);
    v->addWidget(Bevel1);

    Label2 = new QLabel(QStringLiteral("sto Caricando..."), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont grassetto = Label2->font();
    grassetto.setBold(true);
    Label2->setFont(grassetto);
    v->addWidget(Label2, 0, Qt::AlignHCenter);

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TSplashForm::FormActivate()
{
    if (bv::printers().hasPrinter()) return;
    bv::dialogs().message(QStringLiteral("Attenzione per poter utilizzare il Software è nessario che ci sia installata "
                                         "almeno una stampante sul computer corrente!!"),
                          QStringLiteral("Messaggio di avviso!!"), bv::MsgIcon::None, bv::mbOK);
    richiediTermine();
}

TSplashForm::~TSplashForm()
{
    if (SplashForm == this) SplashForm = nullptr;
}
