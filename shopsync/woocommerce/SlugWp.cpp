/*
 * Makes WordPress slugs from titles and keeps them distinct. A title loses accents and tags, goes
 * to lower case, is percent-encoded and then cleaned by replacements that work on the encoded
 * text, so their order matters. A separate step checks the slug against a set of taken ones and
 * adds a number where needed, cutting on whole characters. That set can be read from the shop for
 * one taxonomy; the caller must add each new slug to it before asking for the next.
 */
#include "shopsync/woocommerce/SlugWp.h"

#include "shopsync/shell/ConnessioneMySql.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace shopsync::woocommerce {

namespace {

constexpr int kLunghezza = 200;

// The letters WordPress's accent table turns into something other than their base letter.
const QHash<char32_t, QString>& speciali()
{
    static const QHash<char32_t, QString> t = {
        {0x00AA, u"a"_qs},  {0x00BA, u"o"_qs},  {0x00C6, u"AE"_qs}, {0x00D0, u"D"_qs},  {0x00D8, u"O"_qs},  {0x00DE, u"TH"_qs},
        {0x00DF, u"s"_qs},  {0x00E6, u"ae"_qs}, {0x00F0, u"d"_qs},  {0x00F8, u"o"_qs},  {0x00FE, u"th"_qs}, {0x0110, u"D"_qs},
        {0x0111, u"d"_qs},  {0x0126, u"H"_qs},  {0x0127, u"h"_qs},  {0x0131, u"i"_qs},  {0x0132, u"IJ"_qs}, {0x0133, u"ij"_qs},
        {0x0138, u"k"_qs},  {0x013F, u"L"_qs},  {0x0140, u"l"_qs},  {0x0141, u"L"_qs},  {0x0142, u"l"_qs},  {0x0149, u"n"_qs},
        {0x014A, u"N"_qs},  {0x014B, u"n"_qs},  {0x0152, u"OE"_qs}, {0x0153, u"oe"_qs}, {0x0166, u"T"_qs},  {0x0167, u"t"_qs},
        {0x017F, u"s"_qs},  {0x0251, u"a"_qs},  {0x20AC, u"E"_qs},  {0x00A3, QString()},
    };
    return t;
}

// The ranges of the table whose letters are their canonical base letter.
bool nellaTabella(char32_t c)
{
    // U+00D7 and U+00F7 are signs inside the letter range, so they are left out; the first reaches
    // the "%c3%97" replacement in slugWordPress and becomes "x".
    return (c >= 0x00C0 && c <= 0x017F && c != 0x00D7 && c != 0x00F7) || c == 0x01A0 || c == 0x01A1 || c == 0x01AF ||
           c == 0x01B0 || (c >= 0x01CD && c <= 0x01DC) || (c >= 0x0218 && c <= 0x021B) || (c >= 0x1EA0 && c <= 0x1EF9);
}

char32_t lettera(char32_t c)
{
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QList<uint> d = QString(QChar::decomposition(c)).toUcs4();
        if (d.isEmpty()) break;
        c = d.first();
    }
    return c;
}

// Looks in speciali first, because letters such as U+00DF have no canonical base; then
// nellaTabella decides whether lettera may reduce the character. Others pass unchanged, a loose
// combining mark included, so the text should come in composed form.
QString senzaAccenti(const QString& testo)
{
    QString r;
    for (char32_t c : testo.toUcs4()) {
        const auto s = speciali().constFind(c);
        if (s != speciali().cend()) r += *s;
        else {
            const char32_t l = nellaTabella(c) ? lettera(c) : c;
            r += QString::fromUcs4(&l, 1);
        }
    }
    return r;
}

QString senzaTag(const QString& testo)
{
    // The "$" branch makes an unclosed "<" take the rest of the text: "Maglia <b" leaves "Maglia
    // ".
    static const QRegularExpression tag(QStringLiteral("<[^>]*(>|$)"));
    return QString(testo).remove(tag);
}

// UTF-8 octets of every character beyond ASCII as "%xx", up to `lunghezza` characters of result;
// a character that would cross the limit is left out whole.
QString codificaUri(const QString& testo, int lunghezza)
{
    QString r;
    for (char32_t c : testo.toUcs4()) {
        if (c < 0x80) {
            if (r.size() + 1 > lunghezza) break;
            r += QChar(c);
            continue;
        }
        const QByteArray ottetti = QString::fromUcs4(&c, 1).toUtf8();
        // Each octet takes three characters: a two-octet letter needs six, so at 195 of 200 it no
        // longer fits. Encoding stops there, and shorter characters after it are not tried.
        if (r.size() + 3 * ottetti.size() > lunghezza) break;
        for (char o : ottetti) r += QLatin1Char('%') + QString::number(uchar(o), 16);
    }
    return r;
}

// These lists are matched against encoded, lower-case text, so entries must be written that way.
// The entities here must become dashes before slugWordPress deletes entities.
const QStringList kTrattino = {u"%c2%a0"_qs,    u"%e2%80%93"_qs, u"%e2%80%94"_qs, u"&nbsp;"_qs,    u"&#160;"_qs,    u"&ndash;"_qs,
                               u"&#8211;"_qs,   u"&mdash;"_qs,   u"&#8212;"_qs,   u"/"_qs};
const QStringList kTolti = {u"%c2%ad"_qs,    u"%c2%a1"_qs,    u"%c2%bf"_qs,    u"%c2%ab"_qs,    u"%c2%bb"_qs,    u"%e2%80%b9"_qs,
                            u"%e2%80%ba"_qs, u"%e2%80%98"_qs, u"%e2%80%99"_qs, u"%e2%80%9c"_qs, u"%e2%80%9d"_qs, u"%e2%80%9a"_qs,
                            u"%e2%80%9b"_qs, u"%e2%80%9e"_qs, u"%e2%80%9f"_qs, u"%e2%80%a2"_qs, u"%c2%a9"_qs,    u"%c2%ae"_qs,
                            u"%c2%b0"_qs,    u"%e2%80%a6"_qs, u"%e2%84%a2"_qs, u"%c2%b4"_qs,    u"%cb%8a"_qs,    u"%cc%81"_qs,
                            u"%cd%81"_qs,    u"%cc%80"_qs,    u"%cc%84"_qs,    u"%cc%8c"_qs,    u"%e2%80%8b"_qs, u"%e2%80%8c"_qs,
                            u"%e2%80%8d"_qs, u"%e2%80%8e"_qs, u"%e2%80%8f"_qs, u"%e2%80%aa"_qs, u"%e2%80%ab"_qs, u"%e2%80%ac"_qs,
                            u"%e2%80%ad"_qs, u"%e2%80%ae"_qs, u"%ef%bb%bf"_qs, u"%ef%bf%bc"_qs};
const QStringList kSpazi = {u"%e2%80%80"_qs, u"%e2%80%81"_qs, u"%e2%80%82"_qs, u"%e2%80%83"_qs, u"%e2%80%84"_qs,
                            u"%e2%80%85"_qs, u"%e2%80%86"_qs, u"%e2%80%87"_qs, u"%e2%80%88"_qs, u"%e2%80%89"_qs,
                            u"%e2%80%8a"_qs, u"%e2%80%a8"_qs, u"%e2%80%a9"_qs, u"%e2%80%af"_qs};

QString percentualiDecodificate(const QString& slug)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(slug.toLatin1()));
}

// WordPress's cut of a slug to make room for a suffix: whole encoded characters, no closing "-".
QString taglia(QString slug, int lunghezza)
{
    if (slug.size() > lunghezza) {
        const QString decodificato = percentualiDecodificate(slug);
        // A plain cut of encoded text could end inside an octet, as in "%d"; encoding the decoded
        // text again stops before the character that does not fit.
        slug = decodificato == slug ? slug.left(lunghezza) : codificaUri(decodificato, lunghezza);
    }
    while (slug.endsWith(QLatin1Char('-'))) slug.chop(1);
    return slug;
}

}  // namespace

// For example, "Città & Co. 50%" loses the accent and the stray "%", goes to lower case, turns "."
// into "-" and drops "&"; blanks and repeated dashes then shrink to give "citta-co-50". A title of
// dropped characters alone gives an empty slug.
QString slugWordPress(const QString& titolo)
{
    QString t = senzaTag(senzaAccenti(titolo.normalized(QString::NormalizationForm_C)));
    // A "%" stays only where it begins an encoded octet.
    static const QRegularExpression percentuale(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    t.remove(percentuale);
    // Lower case comes before encoding, since a letter's case cannot be changed once it is octets.
    // The limit applies here, so later removals can leave fewer characters.
    t = codificaUri(t.toLower(), kLunghezza).toLower();
    for (const QString& s : kTrattino) t.replace(s, QStringLiteral("-"));
    for (const QString& s : kTolti) t.remove(s);
    for (const QString& s : kSpazi) t.replace(s, QStringLiteral("-"));
    t.replace(QStringLiteral("%c3%97"), QStringLiteral("x"));
    static const QRegularExpression entita(QStringLiteral("&.+?;")), estranei(QStringLiteral("[^%a-z0-9 _-]")),
        spazi(QStringLiteral("\\s+")), trattini(QStringLiteral("-+"));
    t.remove(entita);
    // Must come before the filter below, which would drop the dot and join the words around it.
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    t.remove(estranei);
    t.replace(spazi, QStringLiteral("-"));
    t.replace(trattini, QStringLiteral("-"));
    while (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
    while (t.endsWith(QLatin1Char('-'))) t.chop(1);
    return t;
}

QString slugUnico(const QString& slug, const QSet<QString>& usati, const QString& vuoto)
{
    const QString base = slug.isEmpty() ? vuoto : taglia(slug, kLunghezza);
    if (!usati.contains(base)) return base;
    for (int n = 2;; ++n) {
        const QString suffisso = QString::number(n);
        // Each try cuts from base, so suffixes never pile up. With 33 Cyrillic letters, 198
        // characters encoded, "-2" still fits; "-10" leaves room for 197, so one letter goes and
        // the result has 32 * 6 + 3 = 195.
        const QString s = taglia(base, kLunghezza - int(suffisso.size()) - 1) + QLatin1Char('-') + suffisso;
        if (!usati.contains(s)) return s;
    }
}

// A slug used only by another taxonomy is not in the set, so it does not count as taken.
QSet<QString> slugTermini(ConnessioneMySql& c, const QString& tassonomia)
{
    QSet<QString> slug;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT t.slug FROM %1 t inner join %2 x on x.term_id=t.term_id where x.taxonomy=?")
                                                 .arg(c.tabella(QStringLiteral("terms")), c.tabella(QStringLiteral("term_taxonomy"))),
                                             {tassonomia}, QStringLiteral("Query degli slug di %1 fallita; Errore:").arg(tassonomia))
                                     .righe)
        slug.insert(r.at(0).toString());
    return slug;
}

}  // namespace shopsync::woocommerce
