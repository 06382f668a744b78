/*
 * Reads and writes whole files, turning bytes into text and back. A read lets bv::decodeTextFile
 * pick the encoding from the bytes, while SalvaFileTesto writes UTF-8, so a Windows-1252 file
 * loaded and saved again changes encoding. ScriviFileIntero replaces a file through a temporary
 * one; PermessiComeFileFinale sets the permissions for callers that handle such a temporary
 * themselves.
 */
#include "core/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

// Windows-1252 bytes 0x80-0x9F; the five it leaves undefined keep their C1 code, as Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(QByteArrayView bytes)
{
    QString r(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Without the unsigned cast a byte from 0x80 up could be negative and miss the table. Byte
        // 0x80 takes entry 0, which is 0x20AC.
        const auto b = static_cast<unsigned char>(bytes[i]);
        r[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return r;
}

char windows1252Byte(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    // Codes 0x80 to 0x9F are left out of the match, so they end as "?" although the table holds
    // five of them.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u && (u < 0x80 || u > 0x9F)) return char(0x80 + i);
    return '?';
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString togliFineRiga(QString testo)
{
    testo.remove(QLatin1Char('\n'));
    testo.remove(QLatin1Char('\r'));
    return testo;
}

}  // namespace

namespace bv {

QString decodeTextFile(const QByteArray& bytes)
{
    const QByteArrayView v(bytes);
    // The marks are tested first: FF and FE are never valid UTF-8 and would send a UTF-16 file to
    // the Windows-1252 branch.
    if (v.startsWith("\xEF\xBB\xBF")) return decodeWith(QStringConverter::Utf8, v.sliced(3));
    if (v.startsWith("\xFF\xFE")) return decodeWith(QStringConverter::Utf16LE, v.sliced(2));
    if (v.startsWith("\xFE\xFF")) return decodeWith(QStringConverter::Utf16BE, v.sliced(2));
    // Stateless makes a sequence cut off at the end an error, so a text ending in the byte E8 is
    // read as Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString testo = utf8.decode(v);
    return utf8.hasError() ? fromWindows1252(v) : testo;
}

}  // namespace bv

QString CaricaFileTesto(const QString& nomeFile, quint8 flag)
{
    if (!QFileInfo::exists(nomeFile)) return {};
    QFile f(nomeFile);
    if (!f.open(QIODevice::ReadOnly))
        throw bv::FileError(QStringLiteral("Impossibile aprire il file %1. %2").arg(nomeFile, f.errorString()));
    const QString testo = bv::decodeTextFile(f.readAll());
    return flag == 1 ? togliFineRiga(testo) : testo;
}

int SalvaFileTesto(const QString& nomeFile, const QString& testo, quint8 flag)
{
    QFile f(nomeFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw bv::FileError(QStringLiteral("Impossibile creare il file %1. %2").arg(nomeFile, f.errorString()));
    const QByteArray bytes = (flag == 1 ? togliFineRiga(testo) : testo).toUtf8();
    // The flush brings out a full disk here, where it can still throw; the close in the destructor
    // would report nothing.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw bv::FileError(QStringLiteral("Impossibile scrivere il file %1. %2").arg(nomeFile, f.errorString()));
    return 1;
}

bool ScriviFileIntero(const QString& nomeFile, const QByteArray& dati, QString& errore)
{
    QSaveFile f(nomeFile);
    // Unbuffered: a buffered write fails only at the close inside commit(), which does not see it
    // and would put the short file in place.
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write(dati) == dati.size() && f.commit()) return true;
    // A QSaveFile destroyed without a commit drops its temporary file, so the old file stays.
    errore = f.errorString();
    return false;
}

namespace {

// The process's umask, read where Linux shows it: reading it with umask() means setting it, and a
// file another thread created meanwhile would get the wrong permissions.
mode_t umaskCorrente()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    // An empty read means the end, since a blank line still holds its newline. The value is read
    // as octal.
    if (stato.open(QIODevice::ReadOnly))
        for (QByteArray riga = stato.readLine(); !riga.isEmpty(); riga = stato.readLine())
            if (riga.startsWith("Umask:")) return static_cast<mode_t>(riga.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}

}  // namespace

bool PermessiComeFileFinale(const QString& temporaneo, const QString& nomeFile)
{
    if (QFileInfo::exists(nomeFile)) return QFile::setPermissions(temporaneo, QFile::permissions(nomeFile));
    // With a umask of 022 a new file gets 0666 & ~022 = 0644.
    return ::chmod(QFile::encodeName(temporaneo).constData(), 0666 & ~umaskCorrente()) == 0;
}

QByteArray bv::encodeWindows1252(const QString& text)
{
    QByteArray r;
    r.reserve(text.size());
    for (const char32_t u : text.toUcs4()) r.append(windows1252Byte(u));
    return r;
}
