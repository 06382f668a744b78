/*
 * Brings text and numbers into the forms that SQL, the e-invoice and file paths need, and checks
 * Italian tax codes. The routines keep no state and leave their arguments alone, except
 * EstraiTraMarcatori, which shortens its source. Some build on others: PreparaFiltroLike on
 * ModelloLike, the fiscal code check on the VAT one, the XML amount on numeroGenerale.
 */
#include "core/TextHelpers.h"

#include <QStringList>

#include <cmath>

QString RaddoppiaApici(const QString& testo)
{
    QString r = testo;
    return r.replace(QLatin1Char('\''), QLatin1String("''"));
}

// One pass, so an added backslash is not escaped again: 50%* becomes 50\%%, a literal percent sign
// and then the wildcard.
QString ModelloLike(const QString& testo)
{
    QString r;
    r.reserve(testo.size() + 8);
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case '*': r += QLatin1Char('%'); break;
        case '\\':
        case '%':
        case '_':
            r += QLatin1Char('\\');
            r += c;
            break;
        default: r += c;
        }
    }
    return r;
}

QString PreparaFiltroLike(const QString& testo)
{
    return RaddoppiaApici(ModelloLike(testo));
}

int ControllaPartitaIva(const QString& testo)
{
    if (testo.size() != 11) return 0;
    int cifre[11];
    for (int i = 0; i < 11; ++i) {
        const char16_t c = testo.at(i).unicode();
        if (c < u'0' || c > u'9') return 0;
        cifre[i] = c - u'0';
    }
    int s = 0;
    for (int i = 0; i < 10; i += 2) s += cifre[i];
    // Doubles above 9 lose 9. For 12345678903 the two sums are 25 and 22, together 47, so the
    // check digit is 10 - 7 = 3; the outer % 10 below turns a 10 into 0.
    for (int i = 1; i < 10; i += 2) {
        const int doppio = cifre[i] * 2;
        s += doppio > 9 ? doppio - 9 : doppio;
    }
    return cifre[10] == (10 - s % 10) % 10 ? 1 : 0;
}

int ControllaCodiceFiscale(const QString& testo)
{
    if (testo.size() == 11) return ControllaPartitaIva(testo);
    if (testo.size() != 16) return 0;
    // What a character counts in an odd place (1st, 3rd, ...): digits as the letters A to J.
    static constexpr int dispari[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11,
                                        3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int s = 0;
    for (int i = 0; i < 15; ++i) {
        const char16_t c = testo.at(i).unicode();
        int valore = 0;  // in an even place: a digit its value, a letter its place in the alphabet
        if (c >= u'0' && c <= u'9') valore = c - u'0';
        else if (c >= u'A' && c <= u'Z') valore = c - u'A';
        else return 0;
        // i counts from 0, so an even i is an odd place. There 0 and A share index 0 and both
        // count 1.
        s += i % 2 == 0 ? dispari[valore] : valore;
    }
    return testo.at(15).unicode() == u'A' + s % 26 ? 1 : 0;
}

QString SostituisciTesto(const QString& testo, const QString& cerca, const QString& sostituto)
{
    if (testo.isEmpty() || cerca.isEmpty()) return {};
    QString r = testo;
    return r.replace(cerca, sostituto, Qt::CaseSensitive);
}

QString EstraiCampo(const QString& testo, int numero, QChar separatore)
{
    if (testo.isEmpty() || numero < 1) return {};
    QString t = testo;
    // Closing the last field makes a;b and a;b; split alike into a, b and an empty tail, so the
    // valid numbers are 1 and 2.
    if (!t.endsWith(separatore)) t += separatore;
    const QStringList campi = t.split(separatore);  // the closing separator leaves one empty tail
    if (numero > campi.size() - 1) return {};
    return campi.at(numero - 1);
}

int ContaCampiSeparati(const QString& testo, QChar separatore)
{
    if (testo.isEmpty()) return 0;
    const int n = int(testo.count(separatore));
    return testo.endsWith(separatore) ? n : n + 1;
}

QString EstensioneFile(const QString& nomeFile)
{
    const qsizetype punto = nomeFile.lastIndexOf(QLatin1Char('.'));
    return punto < 0 ? QString() : nomeFile.mid(punto + 1);
}

QString EstraiTraMarcatori(const QString& inizio, const QString& fine, QString& sorgente, int limite)
{
    if (inizio.isEmpty() || fine.isEmpty()) return {};
    const qsizetype i = sorgente.indexOf(inizio, 0, Qt::CaseInsensitive);
    if (i < 0) return {};
    // i counts from 0 and limite from 1: a limit of 1 accepts the marker only at the very start.
    if (limite > 0 && limite < i + 1) return {};
    const qsizetype dopoInizio = i + inizio.size();
    const qsizetype j = sorgente.indexOf(fine, dopoInizio, Qt::CaseInsensitive);
    if (j < 0) return {};
    const QString blocco = sorgente.mid(dopoInizio, j - dopoInizio);
    // Reached only with both markers found. With [ and ] as markers, x[1]y returns 1 and leaves y;
    // an empty block returns an empty text but still shortens the source.
    sorgente = sorgente.mid(j + fine.size());
    return blocco;
}

QString AggiungiSeparatorePercorso(const QString& percorso)
{
    if (percorso.isEmpty() || percorso.endsWith(QLatin1Char('\\')) || percorso.endsWith(QLatin1Char('/')))
        return percorso;
    for (const QChar c : percorso)
        if (c == QLatin1Char('\\') || c == QLatin1Char('/')) return percorso + c;
    return percorso;
}

namespace {

// 15 significant digits, never in exponent form: an exponent has no place in an XML number.
QString numeroGenerale(double x)
{
    QString s = QString::number(x, 'g', 15);
    if (!s.contains(QLatin1Char('e'))) return s;
    // Zero prints without an exponent and has already returned, so log10 never sees it. For 1e-05
    // the exponent is -5, and 19 decimals keep the 15 digits.
    const int esponente = int(std::floor(std::log10(std::fabs(x))));
    s = QString::number(s.toDouble(), 'f', qMax(0, 14 - esponente));
    // Only zeros after a point may go: 1e+15 has no point here and must keep its own.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

}  // namespace

QString FormattaImportoXml(double importo, int lunghezzaMassima, QChar separatoreDecimale)
{
    if (importo == 0) return QStringLiteral("0.00");
    QString s = numeroGenerale(importo);
    if (separatoreDecimale != QLatin1Char('.'))
        s = SostituisciTesto(s, QString(separatoreDecimale), QStringLiteral("."));
    const qsizetype punto = s.indexOf(QLatin1Char('.'));
    if (punto < 0) s += QLatin1String(".00");
    else if (s.size() - punto - 1 == 1) s += QLatin1Char('0');
    // The cut drops digits without rounding: 12.345 in 5 characters gives 12.34, and in 3 the bare
    // point goes too, leaving 12.
    if (s.size() > lunghezzaMassima) {
        s.truncate(qMax(0, lunghezzaMassima));
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

QString FormattaInteroXml(qint32 numero, int lunghezzaMassima)
{
    if (numero == 0) return QStringLiteral("0");
    QString s = QString::number(numero);
    if (s.size() > lunghezzaMassima) s.truncate(qMax(0, lunghezzaMassima));
    return s;
}

QString PrimiCaratteri(const QString& testo, int n)
{
    if (n < 1) return {};
    if (n >= testo.size()) return testo;
    QString r = testo.left(n);
    // The two returns above ensure r is not empty, as back() requires. The result may be one unit
    // shorter than n.
    if (r.back().isHighSurrogate()) r.chop(1);
    return r;
}

QString TogliCaratteriNonStampabili(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo.at(i).unicode();
        // The pair goes together, or its second character would pass the test below and stay as
        // text: code 1 followed by 4AB gives AB.
        if (c == 1 && i + 1 < testo.size() && (testo.at(i + 1) == QLatin1Char('4') || testo.at(i + 1) == QLatin1Char('b'))) {
            ++i;
            continue;
        }
        if ((c >= 31 && c <= 127) || c == '\r' || c == '\n') r += QChar(c);
    }
    return r;
}

QString CompletaConZeri(const QString& testo)
{
    // 123 becomes 00123, and an empty text 00000.
    return testo.size() > 4 ? testo : testo.rightJustified(5, QLatin1Char('0'));
}
