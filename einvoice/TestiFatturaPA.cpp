/*
 * Brings typed or pasted text into the forms the invoice schema accepts. The functions share no
 * state: testoLatino and togliControllo rewrite the string they are given and report what they
 * met, while the others leave their argument alone and return a new string. An empty result from
 * telefono or emailContatto means the value cannot be used, but from erroreCodiceDestinatario it
 * means the code is right.
 */
#include "TestiFatturaPA.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace fatturapa {

std::optional<QChar> testoLatino(QString& testo)
{
    static const std::pair<char16_t, const char*> sostituzioni[] = {
        {u'\u2018', "'"},   {u'\u2019', "'"},   {u'\u201A', "'"},  {u'\u201B', "'"},  // ‘ ’ ‚ ‛
        {u'\u201C', "\""},  {u'\u201D', "\""},  {u'\u201E', "\""},                     // “ ” „
        {u'\u2013', "-"},   {u'\u2014', "-"},   {u'\u2212', "-"},                      // – — −
        {u'\u2026', "..."}, {u'\u20AC', "EUR"},                                        // … €
    };
    std::optional<QChar> fuori;
    QString pulito;
    pulito.reserve(testo.size());
    for (const QChar ch : std::as_const(testo)) {
        if (ch.unicode() <= 0xFF) {
            pulito += ch;
            continue;
        }
        bool sostituito = false;
        for (const auto& [da, a] : sostituzioni)
            if (ch.unicode() == da) {
                pulito += QLatin1String(a);
                sostituito = true;
                break;
            }
        if (!sostituito) {
            // Only the first character without a plain form is reported; it stays in the text too,
            // so a returned value means the text still goes beyond Latin-1.
            if (!fuori) fuori = ch;
            pulito += ch;
        }
    }
    testo = pulito;
    return fuori;
}

qsizetype togliControllo(QString& testo)
{
    const qsizetype prima = testo.size();
    testo.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r'; });
    return prima - testo.size();
}

QString iban(const QString& valore)
{
    QString s = valore;
    s.remove(u' ').remove(u'\t').remove(u'\u00A0');
    return s.toUpper();
}

QString telefono(const QString& valore)
{
    const auto entra = [](const QString& s) { return s.size() >= 5 && s.size() <= 12; };
    QString s = valore.trimmed();
    if (entra(s)) return s;
    // Inner blanks go only when the trimmed value does not fit: "0039 02 123456" has 14 characters
    // and becomes the 12 of "003902123456", while "02 1234567" keeps its blank.
    s.remove(u' ');
    return entra(s) ? s : QString();
}

QString emailContatto(const QString& valore)
{
    const QString s = valore.trimmed();
    return s.size() >= 7 && s.size() <= 256 ? s : QString();
}

QString maiuscolo(const QString& valore) { return valore.trimmed().toUpper(); }

QString erroreCodiceDestinatario(const QString& codice, bool pubblicaAmministrazione)
{
    const QString c = codice.trimmed();
    // isLetterOrNumber alone would also accept accented letters, hence the ASCII limit.
    for (const QChar ch : c)
        if (ch.unicode() > 0x7F || !ch.isLetterOrNumber()) return u"deve contenere solo lettere e cifre"_s;
    const qsizetype lunghezza = pubblicaAmministrazione ? 6 : 7;
    if (c.size() != lunghezza) return u"deve essere di %1 caratteri, ne ha %2"_s.arg(lunghezza).arg(c.size());
    return {};
}

}  // namespace fatturapa
