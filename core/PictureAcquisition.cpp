#include "PictureAcquisition.h"

#include "platform/DialogService.h"
#include "platform/Scanner.h"

#include <QFileInfo>

std::optional<QImage> AcquisisciImmagineTwain()
{
    QString errore;
    std::optional<QImage> immagine = bv::scanner().acquire(&errore);
    if (immagine && !immagine->isNull()) return immagine;
    if (errore == bv::nessunoScanner())
        bv::messaggioAvviso(errore);
    else if (!errore.isEmpty())
        bv::messaggioErrore(errore);
    return std::nullopt;
}

bool SalvaImmagineAcquisita(const QImage& immagine, const QString& file)
{
    const QString estensione = QFileInfo(file).suffix().toLower();
    const char* formato = "BMP";
    if (estensione == QLatin1String("jpg") || estensione == QLatin1String("jpeg"))
        formato = "JPG";
    else if (estensione == QLatin1String("png"))
        formato = "PNG";
    if (immagine.save(file, formato)) return true;
    bv::messaggioErrore(QStringLiteral("Impossibile scrivere il file ") + file);
    return false;
}
