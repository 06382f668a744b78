// The logo tab: the company row's Logo column, always stored as a bitmap.
#include "core/forms/TfrmOpzioni.h"

#include "core/DataModule.h"
#include "core/PictureAcquisition.h"
#include "core/TextHelpers.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/Launcher.h"

#include <QFileInfo>
#include <QImage>

namespace {

void dittaInModifica()
{
    bv::Dataset& ditta = *form_DB->Table12;
    if (ditta.state() == bv::Dataset::State::Browse) ditta.edit();
}

}  // namespace

void TfrmOpzioni::Button6Click()
{
    PictureDialog dialogo = form_DB->OpenPictureDialog;
    dialogo.Filter = QStringLiteral(
        "Immagini (*.png;*.jpg;*.jpeg;*.bmp;)|*.png;*.jpg;*.jpeg;*.bmp;|Bitmaps (*.bmp)|*.bmp|Portable Network "
        "Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");
    const QString file = dialogo.execute();
    if (file.isEmpty()) return;
    QString estensione = QFileInfo(file).suffix().toLower();
    if (estensione == QLatin1String("jpeg")) estensione = QStringLiteral("jpg");
    dittaInModifica();
    const char* formato = estensione == QLatin1String("bmp")   ? "BMP"
                          : estensione == QLatin1String("jpg") ? "JPG"
                          : estensione == QLatin1String("png") ? "PNG"
                                                               : nullptr;
    if (!formato) return;
    QImage immagine;
    if (!immagine.load(file, formato)) {
        bv::messaggioErrore(QStringLiteral("Immagine non valida: ") + file);
        return;
    }
    DBImage1->setPicture(immagine);
}

void TfrmOpzioni::Button7Click()
{
    // No source, a cancelled or a failed scan: the logo stays as it was.
    const std::optional<QImage> scansione = AcquisisciImmagineTwain();
    if (!scansione) return;
    dittaInModifica();
    DBImage1->setStretch(false);
    const QSize misura = adattaAllArea(scansione->size(), DBImage1->size());
    DBImage1->setPicture(scansione->scaled(misura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TfrmOpzioni::Button8Click()
{
    if (form_DB->Table12->fieldByName(QStringLiteral("Logo")).isNull()) return;
    const QString file = form_DB->SavePictureDialog.execute();
    if (file.isEmpty()) return;
    // Only the last three characters decide: a name ending in "jpeg" gets a bitmap.
    const bool jpeg = file.right(3).toLower() == QLatin1String("jpg");
    if (!DBImage1->picture().save(file, jpeg ? "JPG" : "BMP"))
        bv::messaggioErrore(QStringLiteral("Impossibile scrivere il file ") + file);
}

void TfrmOpzioni::Button9Click()
{
    dittaInModifica();
    DBImage1->setPicture(QImage());
}

void TfrmOpzioni::btnModificaLogoClick()
{
    // The picture file the prints use, not the Logo column: opened in the desktop's image editor.
    bv::launcher().openDocument(AggiungiSeparatorePercorso(bv::programFolder()) + QStringLiteral("LogoBren.bmp"));
}
