/*
 * Builds an e-mail as the bytes sent to a server and checks addresses beforehand. ComponiMessaggio
 * writes the headers, then either the text part alone or a multipart body with one part per
 * attachment. Header values and file names stay plain when they are printable ASCII and are
 * encoded otherwise; the body text goes through QuotedPrintable and attachments through base64, so
 * lines stay short. Attachments are read whole into memory while the message is composed, and a
 * read failure ends the composition with an exception.
 */
#include "exchange/MimeMessage.h"

#include "core/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QTimeZone>
#include <QUuid>

namespace {

const QByteArray kCrLf = "\r\n";

bool asciiStampabile(const QString& s)
{
    // Tabs and line breaks count as not printable, so a subject containing one is encoded instead
    // of breaking the header. An empty text passes.
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// Encoded words of at most 36 UTF-8 octets each (60 characters once encoded, so that a header
// line stays within 78), never splitting a character.
QByteArray paroleCodificate(const QString& testo)
{
    QByteArray out;
    QByteArray pezzo;
    const auto chiudi = [&] {
        if (pezzo.isEmpty()) return;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + pezzo.toBase64() + "?=";
        pezzo.clear();
    };
    qsizetype i = 0;
    while (i < testo.size()) {
        // A surrogate pair is converted as one unit, because half a pair has no valid UTF-8 form.
        const int n = testo.at(i).isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
        const QByteArray c = testo.mid(i, n).toUtf8();
        // Closes before the limit is passed: with 35 octets waiting, a two-octet "è" would make
        // 37, so it opens the next word.
        if (pezzo.size() + c.size() > 36) chiudi();
        pezzo += c;
        i += n;
    }
    chiudi();
    return out;
}

QByteArray stringaTraVirgolette(const QString& s)
{
    QByteArray r = s.toLatin1();
    // Backslashes go first; in the other order those added before the quotes would be doubled. The
    // caller passes printable ASCII only, so toLatin1 loses nothing.
    r.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + r + '"';
}

// Parameter "name" of Content-Type and "filename" of Content-Disposition: quoted ASCII, else
// the RFC 2231 form (filename) and encoded words (name), which mail readers understand.
QByteArray parametriNome(const QString& nome, bool disposizione)
{
    const QByteArray chiave = disposizione ? "filename" : "name";
    if (asciiStampabile(nome) && nome.size() < 900) return chiave + '=' + stringaTraVirgolette(nome);
    if (!disposizione) return chiave + "=\"" + paroleCodificate(nome) + '"';
    // The apostrophe, "%" and "*" are left out of the exceptions because they have a meaning in
    // this form. "è" becomes %C3%A8.
    const QByteArray valore = "UTF-8''" + nome.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
    if (valore.size() <= 60) return chiave + "*=" + valore;
    // Continuations of at most 60 characters, never inside a %XX.
    QByteArray out;
    qsizetype i = 0;
    for (int n = 0; i < valore.size(); ++n) {
        qsizetype fine = std::min(i + 60, valore.size());
        // A cut may fall just after "%" or after its first digit; the end then moves back one or
        // two places, so the triplet opens the next piece. A "%" at index 58 of the first 60
        // characters ends that piece at 58. Each piece but the last keeps at least 58 characters,
        // so the loop always advances.
        if (fine < valore.size() && valore.at(fine - 1) == '%') fine -= 1;
        else if (fine < valore.size() && valore.at(fine - 2) == '%') fine -= 2;
        if (n) out += ";\r\n ";
        out += chiave + '*' + QByteArray::number(n) + "*=" + valore.mid(i, fine - i);
        i = fine;
    }
    return out;
}

QByteArray base64AcapoOgni76(const QByteArray& dati)
{
    const QByteArray b = dati.toBase64();
    QByteArray out;
    // Room for the text plus two characters per line end: 100 bytes give 136 characters, in lines
    // of 76 and 60, and 140 with the breaks.
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + kCrLf;
    return out;
}

QByteArray dataRfc5322(const QDateTime& d)
{
    // Minutes from UTC, with the sign split off so that division and remainder work on a positive
    // number: -210 gives "-0330".
    const int scarto = d.offsetFromUtc() / 60;
    const QString zona = QStringLiteral("%1%2%3")
                             .arg(scarto < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(scarto) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(scarto) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names in English, as the mail format requires, whatever the
    // system language.
    return (QLocale::c().toString(d, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zona).toLatin1();
}

QByteArray parteTesto(const QString& testo)
{
    // The empty line ends the headers. Without attachments these two lines complete the headers of
    // the message itself.
    return "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
           QuotedPrintable(testo);
}

QByteArray parteAllegato(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw bv::FileError(QStringLiteral("Impossibile leggere l'allegato «%1»: %2").arg(percorso, f.errorString()));
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw bv::FileError(QStringLiteral("Impossibile leggere l'allegato «%1»: %2").arg(percorso, f.errorString()));
    const QString nome = QFileInfo(percorso).fileName();
    const QByteArray tipo = QMimeDatabase().mimeTypeForFileNameAndData(nome, dati).name().toLatin1();
    return "Content-Type: " + tipo + ";\r\n " + parametriNome(nome, false) +
           "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n " +
           parametriNome(nome, true) + "\r\n\r\n" + base64AcapoOgni76(dati);
}

}  // namespace

bool IndirizzoEmailValido(const QString& indirizzo)
{
    const auto atext = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
    };
    const auto dotAtom = [&](QStringView s) {
        if (s.isEmpty() || s.startsWith(u'.') || s.endsWith(u'.') || s.contains(u"..")) return false;
        for (const QChar c : s)
            if (c != u'.' && !atext(c)) return false;
        return true;
    };
    // The last "@" divides the address; an earlier one stays in the local part, where dotAtom
    // refuses it.
    const qsizetype at = indirizzo.lastIndexOf(u'@');
    if (at < 0 || indirizzo.size() > 254) return false;
    const QStringView locale = QStringView(indirizzo).left(at);
    const QStringView dominio = QStringView(indirizzo).mid(at + 1);
    if (locale.size() > 64 || !dotAtom(locale)) return false;
    // An empty "[]" is not taken as a literal and then fails as a dot-atom.
    if (dominio.startsWith(u'[') && dominio.endsWith(u']') && dominio.size() > 2) {
        for (const QChar c : dominio.mid(1, dominio.size() - 2))
            if (c.unicode() < 33 || c.unicode() > 126 || c == u'[' || c == u']' || c == u'\\') return false;
        return true;
    }
    return dotAtom(dominio);
}

QString ControllaIndirizziEmail(const QStringList& indirizzi)
{
    for (const QString& a : indirizzi)
        if (!IndirizzoEmailValido(a))
            return QStringLiteral("L'indirizzo email «%1» non è valido: correggerlo prima dell'invio.").arg(a);
    return {};
}

QByteArray IntestazioneCodificata(const QString& testo)
{
    // Long ASCII is encoded as well, because that form is folded while plain text would stay one
    // line, and mail lines may not pass 998 characters.
    if (asciiStampabile(testo) && testo.size() <= 900) return testo.toLatin1();
    return paroleCodificate(testo);
}

QByteArray QuotedPrintable(const QString& testo)
{
    QString normale = testo;
    // CRLF pairs go first, otherwise each would count as two breaks.
    normale.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    const QList<QByteArray> righe = normale.toUtf8().split('\n');
    for (qsizetype r = 0; r < righe.size(); ++r) {
        const QByteArray& riga = righe.at(r);
        QByteArray linea;
        for (qsizetype i = 0; i < riga.size(); ++i) {
            // Unsigned, so that UTF-8 octets above 127 compare and print as 128 to 255: "è" gives
            // =C3=A8.
            const auto c = static_cast<unsigned char>(riga.at(i));
            const bool ultimo = i + 1 == riga.size();
            QByteArray pezzo;
            // Blanks at the end of a line would be lost on the way: encoded there.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo))
                pezzo = QByteArray(1, char(c));
            else
                pezzo = '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            // One column is kept for the "=" of a soft break, except at the last octet of a line,
            // which needs none. With 74 characters in place, a three-character piece moves whole
            // to the next line.
            if (linea.size() + pezzo.size() > (ultimo ? 76 : 75)) {
                out += linea + "=\r\n";
                linea.clear();
            }
            linea += pezzo;
        }
        out += linea;
        if (r + 1 < righe.size()) out += kCrLf;
    }
    // A text ending in a line break has an empty last row, so "a" and a break come out as "a" and
    // two CRLF.
    return out + kCrLf;
}

QByteArray ComponiMessaggio(const MessaggioEmail& m, const QDateTime& data)
{
    const QString dominio = m.mittente.section(QLatin1Char('@'), -1);
    QByteArray h = "From: <" + m.mittente.toUtf8() + ">\r\nTo: ";
    for (qsizetype i = 0; i < m.destinatari.size(); ++i)
        h += (i ? ",\r\n <" : "<") + m.destinatari.at(i).toUtf8() + '>';
    h += "\r\nSubject: " + IntestazioneCodificata(m.oggetto) + "\r\nDate: " + dataRfc5322(data) +
         "\r\nMessage-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
         (dominio.isEmpty() ? QByteArray("brenvolt") : dominio.toUtf8()) + ">\r\nMIME-Version: 1.0\r\n";
    // Empty paths are dropped first, so a list holding nothing else gives a plain message without
    // a multipart body.
    QStringList allegati;
    for (const QString& a : m.allegati)
        if (!a.isEmpty()) allegati << a;
    if (allegati.isEmpty()) return h + parteTesto(m.testo);

    // "=_" never occurs in quoted-printable or base64 text.
    const QByteArray confine = "=_Brenvolt_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    // The sentence before the first boundary is seen only in readers that do not understand MIME.
    h += "Content-Type: multipart/mixed;\r\n boundary=\"" + confine + "\"\r\n\r\nMessaggio in formato MIME.\r\n";
    if (!m.testo.isEmpty()) h += "\r\n--" + confine + kCrLf + parteTesto(m.testo);
    for (const QString& a : allegati) h += "\r\n--" + confine + kCrLf + parteAllegato(a);
    // The two trailing hyphens mark the last boundary; without them the message would look cut
    // off.
    return h + "\r\n--" + confine + "--\r\n";
}
