#include "shopsync/shell/Aiuti.h"

#include <QHash>

namespace shopsync {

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

QString ColoreEsadecimale(qint32 colore)
{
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

namespace {

// The letters the shop spells in Latin letters when it makes a url key; any other character is a
// separator there. Latin letters with marks lose them (below); these are spelt apart.
const QHash<char32_t, QLatin1StringView>& traslitterazioni()
{
    static const QHash<char32_t, QLatin1StringView> t = [] {
        QHash<char32_t, QLatin1StringView> m;
        auto voci = [&m](const char* lettere, std::initializer_list<const char*> latino) {
            const QList<uint> l = QString::fromUtf8(lettere).toUcs4();
            auto it = latino.begin();
            for (const uint u : l) m.insert(u, QLatin1StringView(*it++));
        };
        voci("@©®™ÆæÐðØøÞþßĐđĦħıĲĳĸĿŀŁłŉŊŋŒœŦŧſƏəƒǼǽǾǿ",
             {"at", "c", "r", "tm", "ae", "ae", "d", "d", "o", "o", "th", "th", "ss", "d", "d", "h", "h", "i", "ij", "ij", "k", "l",
              "l", "l", "l", "n", "n", "n", "oe", "oe", "t", "t", "s", "e", "e", "f", "ae", "ae", "o", "o"});
        voci("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁЄІЇҐ",
             {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k", "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "h",
              "c", "ch", "sh", "sch", "-", "y", "-", "je", "ju", "ja", "jo", "e", "i", "i", "g"});
        voci("абвгдежзийклмнопрстуфхцчшщъыьэюяёєіїґ",
             {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k", "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "h",
              "c", "ch", "sh", "sch", "-", "y", "-", "je", "ju", "ja", "jo", "e", "i", "i", "g"});
        voci("αάΆΑβΒγΓδΔεέΕΈζΖηήΗθΘιίϊΐΙΊκΚλΛμΜνΝξΞοόΟΌπΠρΡσςΣτΤυύΥΎφΦχΧψΨωώΩΏ",
             {"a", "a", "a", "a", "b", "b", "g", "g", "d", "d", "e", "e", "e", "e", "z", "z", "i", "i", "i", "th", "th",
              "i", "i", "i", "i", "i", "i", "k", "k", "l", "l", "m", "m", "n", "n", "x", "x", "o", "o", "o", "o", "p", "p",
              "r", "r", "s", "s", "s", "t", "t", "u", "u", "y", "y", "f", "f", "ch", "ch", "ps", "ps", "o", "o", "o", "o"});
        return m;
    }();
    return t;
}

// The Latin letters whose marks the shop drops: Latin-1, Latin Extended-A and a few beyond.
bool conSegniDaTogliere(char32_t u)
{
    return (u >= 0xC0 && u <= 0x17F && u != 0xD7 && u != 0xF7) || (u >= 0x1A0 && u <= 0x1A1) || (u >= 0x1AF && u <= 0x1B0)
           || (u >= 0x1CD && u <= 0x1DC) || (u >= 0x1FA && u <= 0x1FB);
}

}  // namespace

QString ChiaveUrl(const QString& testo)
{
    QString lettere;
    for (const char32_t u : QString(testo).replace(QLatin1String("&amp;"), QLatin1String("and")).toUcs4()) {
        if (const auto t = traslitterazioni().constFind(u); t != traslitterazioni().cend()) {
            lettere += *t;
        } else if (conSegniDaTogliere(u)) {
            lettere += QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_KD).at(0);
        } else {
            lettere += u < 0x80 ? QChar(u) : QChar(u'-');
        }
    }
    // Letters and digits; each run of anything else one "-", none at either end.
    QString chiave;
    bool separatore = false;
    for (const QChar ch : lettere) {
        const char16_t u = ch.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) {
            if (separatore && !chiave.isEmpty()) chiave += QLatin1Char('-');
            separatore = false;
            chiave += ch.toLower();
        } else {
            separatore = true;
        }
    }
    return chiave;
}

}  // namespace shopsync
