/*
 * Gets a picture from a scanner and writes pictures to disk, reporting failures to the user
 * itself, so callers need only test the result. The choice of source lives in the shared
 * bv::scanner() object and therefore lasts across calls.
 */
#include "PictureAcquisition.h"

#include "platform/DialogService.h"
#include "platform/Scanner.h"

#include <QFileInfo>

std::optional<QImage> AcquisisciImmagineTwain()
{
    bv::Scanner& scanner = bv::scanner();
    if (!scanner.choiceOffered) {
        // Asked once a run, whatever the answer: later scans use the source chosen now.
        scanner.choiceOffered = true;
        const QList<bv::ScannerSource> sorgenti = scanner.sources();
        // With one source or none nothing is asked and chosenSource stays as it was.
        if (sorgenti.size() > 1) {
            QStringList voci;
            for (const bv::ScannerSource& s : sorgenti) voci << s.label;
            const std::optional<int> scelta =
                bv::dialogs().choice(QStringLiteral("Seleziona scanner"), QStringLiteral("Scanner da usare:"), voci, 0);
            // Later calls no longer ask and go straight to acquire.
            if (!scelta) return std::nullopt;
            scanner.chosenSource = sorgenti.at(*scelta).name;
        }
    }
    QString errore;
    std::optional<QImage> immagine = scanner.acquire(scanner.chosenSource, &errore);
    if (immagine && !immagine->isNull()) return immagine;
    // A missing scanner is shown as a warning, other failures as errors; an empty text means there
    // is nothing to report.
    if (errore == bv::nessunoScanner())
        bv::messaggioAvviso(errore);
    else if (!errore.isEmpty())
        bv::messaggioErrore(errore);
    return std::nullopt;
}

bool SalvaImmagineAcquisita(const QImage& immagine, const QString& file)
{
    const QString estensione = QFileInfo(file).suffix().toLower();
    // The format is passed explicitly, so "foto.tif" is written too, with bitmap content.
    const char* formato = "BMP";
    if (estensione == QLatin1String("jpg") || estensione == QLatin1String("jpeg"))
        formato = "JPG";
    else if (estensione == QLatin1String("png"))
        formato = "PNG";
    if (immagine.save(file, formato)) return true;
    bv::messaggioErrore(QStringLiteral("Impossibile scrivere il file ") + file);
    return false;
}
