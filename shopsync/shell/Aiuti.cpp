/*
 * Builds texts and SQL fragments from plain values. The functions keep no state and run no
 * statement, so they can be called in any order; cutting and splitting are left to the shared text
 * helpers.
 */
#include "shopsync/shell/Aiuti.h"


#include <algorithm>

namespace shopsync {

// Expects a valid date: an invalid QDate reports 0 for year, month and day and would give
// "0-00-00".
QString DataMySql(const QDate& data)
{
    return QStringLiteral("%1-%2-%3")
        .arg(data.year())
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.day(), 2, 10, QLatin1Char('0'));
}

QString SenzaCaratteriEstesi(const QString& testo)
{
    QString out;
    out.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        // A pair takes two QChars but becomes one U+FFFD, so the second half is skipped and the
        // text gets shorter. A half without its partner is replaced as well, below.
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

QString primi(const QString& testo, int n)
{
    return PrimiCaratteri(testo, n);
}

QString nomeImmagine(const QString& percorso)
{
    // lastIndexOf gives -1 for a missing separator, so a bare name comes back whole from mid(0).
    // In "C:\foto\a.jpg" the last separator is at 7 and the result is "a.jpg".
    const qsizetype i = std::max({percorso.lastIndexOf(QLatin1Char('\\')), percorso.lastIndexOf(QLatin1Char('/')),
                                  percorso.lastIndexOf(QLatin1Char(':'))});
    return percorso.mid(i + 1);
}

QString ColoreEsadecimale(qint32 colore)
{
    // Unsigned, so shifting a negative value brings in no sign bits. 0x0000FF gives "#FF0000".
    const quint32 c = quint32(colore);
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString InvertiPercorso(const QString& testo, QChar separatore)
{
    const int n = ContaCampi(testo, QLatin1Char('/'));
    QString risultato;
    for (int i = n; i >= 1; --i) {
        if (i < n) risultato += separatore;
        risultato += CampoDelimitato(testo, i, separatore);
    }
    return risultato;
}

QString seAncoraNostro(const QString& colonna, const QString& valore, const QString& scritta, const QString& precedente)
{
    // For column name with the defaults this yields o.name = IF(BINARY o.name = BINARY m.name, ?,
    // o.name). BINARY makes a change of letter case alone count as the owner's edit.
    const QString attuale = QStringLiteral("m.") + (scritta.isEmpty() ? colonna : scritta);
    if (precedente.isEmpty()) return QStringLiteral("o.%1 = IF(BINARY o.%1 = BINARY %2, %3, o.%1)").arg(colonna, attuale, valore);
    // The two texts may sit in columns of different character sets: compared as the same encoding,
    // byte by byte.
    return QStringLiteral("o.%1 = IF(BINARY CONVERT(o.%1 USING utf8mb4) = BINARY CONVERT(IFNULL(%2, %3) USING utf8mb4), %4, o.%1)")
        .arg(colonna, precedente, attuale, valore);
}

}  // namespace shopsync
