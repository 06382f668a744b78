#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "platform/DbError.h"

namespace bv {

// Bytes of a text file to text: a byte-order mark decides (UTF-8, UTF-16 LE/BE); without one,
// valid UTF-8 is UTF-8 and anything else Windows-1252, the encoding of Windows-era files.
QString decodeTextFile(const QByteArray& bytes);

// Text to Windows-1252 bytes, for files handed to Windows-era programs: a character the code page
// cannot hold becomes "?" (a surrogate pair counts as one character).
QByteArray encodeWindows1252(const QString& text);

}  // namespace bv

// The whole file as text (see bv::decodeTextFile); empty when the file does not exist. With the
// flag exactly 1 every LF and CR is taken out. Throws bv::FileError when it cannot be read.
QString CaricaFileTesto(const QString& nomeFile, quint8 flag);
// Writes the text as UTF-8 (no byte-order mark), creating or replacing the file; with the flag
// exactly 1 without LF and CR. Returns 1. Throws bv::FileError when it cannot be written.
int SalvaFileTesto(const QString& nomeFile, const QString& testo, quint8 flag);
// Writes the bytes as the whole file or leaves it as it was: they go to a temporary file beside it
// that takes the file's place only once completely written, so a program reading the file never
// meets half of it. False on failure, with the reason in `errore`.
bool ScriviFileIntero(const QString& nomeFile, const QByteArray& dati, QString& errore);
// Gives a temporary file that is about to take `nomeFile`'s place the permissions of the file it
// replaces, or for a new file those the user's umask gives: a private temporary (0600) would leave
// the file unreadable to the rest of the office on a shared folder.
bool PermessiComeFileFinale(const QString& temporaneo, const QString& nomeFile);
