/*
 * Shows one picture scaled to the window and opens its file in the associated program on a double
 * click. The path is held in FileImmagineVisualizzata, which must be set before mostraImmagine is
 * called; the file is decoded there, and each repaint scales that image to the current size.
 */
#include "TfrmImmagine.h"

#include "core/DataModule.h"
#include "platform/Launcher.h"

#include <QFileInfo>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

TfrmImmagine* frmImmagine = nullptr;

ImmagineProporzionata::ImmagineProporzionata(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ImmagineProporzionata::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void ImmagineProporzionata::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The size is fitted first, enlarging small pictures too, and the rectangle is then centred: a
    // 400 x 300 picture in an 800 x 800 control is drawn at 800 x 600, starting 100 pixels down.
    QRect area(QPoint(0, 0), m_picture.size().scaled(size(), Qt::KeepAspectRatio));
    area.moveCenter(rect().center());
    p.drawImage(area, m_picture);
}

void ImmagineProporzionata::mouseDoubleClickEvent(QMouseEvent*)
{
    Q_EMIT doubleClicked();
}

TfrmImmagine::TfrmImmagine(QWidget* parent) : BaseForm(parent)
{
    setObjectName(QStringLiteral("frmImmagine"));
    setWindowTitle(QStringLiteral("Visualizza Immagine"));
    setWindowState(Qt::WindowMaximized);
    // Its normal size, where nothing maximises it: room for a picture.
    resize(800, 600);
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmImmagine::spdIndietroClick);
    Image1 = new ImmagineProporzionata(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    connect(Image1, &ImmagineProporzionata::doubleClicked, this, &TfrmImmagine::Image1DblClick);
    body()->addWidget(Image1, 1);
}

void TfrmImmagine::mostraImmagine()
{
    // A file that cannot be read leaves the viewer blank rather than showing the previous picture.
    Image1->setPicture(QImage(FileImmagineVisualizzata));
    show();
    raise();
    activateWindow();
}

void TfrmImmagine::Image1DblClick()
{
    // The file is tested again because it may have gone since it was loaded; the double click then
    // does nothing.
    if (FileImmagineVisualizzata.isEmpty() || !QFileInfo(FileImmagineVisualizzata).isFile()) return;
    bv::launcher().openDocument(FileImmagineVisualizzata);
}
