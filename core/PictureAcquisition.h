#pragma once
#include <QImage>
#include <QString>

#include <optional>

// A picture from the scanner for the forms' scanner commands. With several sources the user picks
// one at the first scan of the run (cancelling it scans nothing). Without a source, or when the scan
// fails, the user is told why and nothing comes back; a scan the user cancelled comes back empty
// without a word.
std::optional<QImage> AcquisisciImmagineTwain();

// Writes a scanned picture to the file the user chose, in the format its extension names: JPEG for
// ".jpg" and ".jpeg", PNG for ".png", a bitmap for anything else. False, the error shown, when the
// file cannot be written.
bool SalvaImmagineAcquisita(const QImage& immagine, const QString& file);
