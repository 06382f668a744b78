#include "shopsync/magento/ChiaveUrl.h"

#include <QHash>

#include <algorithm>

namespace shopsync::magento {

namespace {

using Tabella = QHash<QString, QLatin1StringView>;

void voci(Tabella& t, std::initializer_list<std::pair<const char*, const char*>> coppie)
{
    for (const auto& [da, a] : coppie) t.insert(QString::fromUtf8(da), QLatin1StringView(a));
}

// What the shop spells in Latin letters before it takes the marks off: Bengali letters, signs and
// clusters, and the Cyrillic Й and Ё, which would otherwise lose their marks.
const Tabella& primaDeiSegni()
{
    static const Tabella t = [] {
        Tabella m;
        voci(m, {{"Ё", "jo"}, {"Й", "j"}, {"й", "j"}, {"ё", "jo"}});
        voci(m, {{"অ", "a"}, {"আ", "aa"}, {"ই", "i"}, {"ঈ", "ii"}, {"উ", "u"}, {"ঊ", "uu"}, {"ঋ", "r"}, {"ৠ", "ri"}, {"এ", "e"},
                 {"ঐ", "ai"}, {"ও", "o"}, {"ঔ", "ou"}, {"ক", "ka"}, {"খ", "kha"}, {"গ", "ga"}, {"ঘ", "gha"}, {"ঙ", "na"}, {"চ", "ca"},
                 {"ছ", "cha"}, {"জ", "ja"}, {"ঝ", "jha"}, {"ঞ", "na"}, {"ট", "ta"}, {"ঠ", "tha"}, {"ড", "da"}, {"ড়", "ra"}, {"ঢ", "dha"},
                 {"ঢ়", "rha"}, {"ণ", "na"}, {"ত", "ta"}, {"ৎ", "t"}, {"থ", "tha"}, {"দ", "da"}, {"ধ", "dha"}, {"ন", "na"}, {"প", "pa"},
                 {"ফ", "pha"}, {"ব", "ba"}, {"ভ", "bha"}, {"ম", "ma"}, {"য", "ya"}, {"য়", "ya"}, {"র", "ra"}, {"ল", "la"}, {"শ", "sa"},
                 {"ষ", "sha"}, {"স", "sa"}, {"হ", "ha"}, {"০", "0"}, {"১", "1"}, {"২", "2"}, {"৩", "3"}, {"৪", "4"}, {"৫", "5"},
                 {"৬", "6"}, {"৭", "7"}, {"৮", "8"}, {"৯", "9"}});
        voci(m, {{"ক্ষ", "kso"}, {"ষ্ণ", "sno"}, {"জ্ঞ", "jno"}, {"ঞ্জ", "nchho"}, {"হ্ম", "hmo"}, {"ঞ্চ", "ncho"}, {"ঙ্ক", "ngko"},
                 {"ট্ট", "tto"}, {"ক্ষ্ম", "ksmo"}, {"হ্ন", "hno"}, {"হ্ণ", "hno"}, {"ক্র", "kro"}, {"গ্ধ", "gdho"}, {"ত্র", "tro"},
                 {"ক্ত", "kto"}, {"ক্স", "kso"}, {"ত্ত", "tto"}, {"ত্ম", "tmo"}, {"ক্ক", "kko"}, {"ক্ম", "kmo"}, {"ক্ল", "klo"}});
        voci(m, {{"া", "a"}, {"ি", "i"}, {"ী", "ee"}, {"ু", "o"}, {"ূ", "u"}, {"ৃ", "ri"}, {"ৄ", "rii"}, {"ে", "a"}, {"ৈ", "ai"},
                 {"ো", "o"}, {"ৌ", "ow"}, {"্য", "a"}, {"্র", "r"}, {"ঁ", "n"}, {"ঃ", "oh"}, {"়", "o"}, {"্", "h"}, {"ং", "ng"},
                 {"ৢ", "n"}, {"ৣ", "nn"}});
        return m;
    }();
    return t;
}

// What it spells once the marks are off: letters of Latin, Cyrillic, Hebrew and Greek that have
// no plain Latin base, and a few signs. Any other character is a separator in a key.
const Tabella& dopoDeiSegni()
{
    static const Tabella t = [] {
        Tabella m;
        voci(m, {{"&amp;", "and"}, {"@", "at"}, {"©", "c"}, {"®", "r"}, {"™", "tm"}, {"Æ", "ae"}, {"Ø", "o"}, {"ß", "ss"}, {"æ", "ae"},
                 {"ø", "o"}, {"þ", "p"}, {"Đ", "d"}, {"đ", "d"}, {"Ħ", "h"}, {"ħ", "h"}, {"ı", "i"}, {"Ĳ", "ij"}, {"ĳ", "ij"},
                 {"ĸ", "k"}, {"Ŀ", "l"}, {"ŀ", "l"}, {"Ł", "l"}, {"ł", "l"}, {"ŉ", "n"}, {"Ŋ", "n"}, {"ŋ", "n"}, {"Œ", "oe"},
                 {"œ", "oe"}, {"Ŧ", "t"}, {"ŧ", "t"}, {"ſ", "z"}, {"Ə", "e"}, {"ƒ", "f"}, {"ə", "e"}});
        voci(m, {{"Є", "e"}, {"І", "i"}, {"А", "a"}, {"Б", "b"}, {"В", "v"}, {"Г", "g"}, {"Д", "d"}, {"Е", "e"}, {"Ж", "zh"},
                 {"З", "z"}, {"И", "i"}, {"К", "k"}, {"Л", "l"}, {"М", "m"}, {"Н", "n"}, {"О", "o"}, {"П", "p"}, {"Р", "r"},
                 {"С", "s"}, {"Т", "t"}, {"У", "u"}, {"Ф", "f"}, {"Х", "h"}, {"Ц", "c"}, {"Ч", "ch"}, {"Ш", "sh"}, {"Щ", "sch"},
                 {"Ъ", "-"}, {"Ы", "y"}, {"Ь", "-"}, {"Э", "je"}, {"Ю", "ju"}, {"Я", "ja"}, {"а", "a"}, {"б", "b"}, {"в", "v"},
                 {"г", "g"}, {"д", "d"}, {"е", "e"}, {"ж", "zh"}, {"з", "z"}, {"и", "i"}, {"к", "k"}, {"л", "l"}, {"м", "m"},
                 {"н", "n"}, {"о", "o"}, {"п", "p"}, {"р", "r"}, {"с", "s"}, {"т", "t"}, {"у", "u"}, {"ф", "f"}, {"х", "h"},
                 {"ц", "c"}, {"ч", "ch"}, {"ш", "sh"}, {"щ", "sch"}, {"ъ", "-"}, {"ы", "y"}, {"ь", "-"}, {"э", "je"}, {"ю", "ju"},
                 {"я", "ja"}, {"є", "e"}, {"і", "i"}, {"Ґ", "g"}, {"ґ", "g"}});
        voci(m, {{"א", "a"}, {"ב", "b"}, {"ג", "g"}, {"ד", "d"}, {"ה", "h"}, {"ו", "v"}, {"ז", "z"}, {"ח", "h"}, {"ט", "t"},
                 {"י", "i"}, {"ך", "k"}, {"כ", "k"}, {"ל", "l"}, {"ם", "m"}, {"מ", "m"}, {"ן", "n"}, {"נ", "n"}, {"ס", "s"},
                 {"ע", "e"}, {"ף", "p"}, {"פ", "p"}, {"ץ", "c"}, {"צ", "c"}, {"ק", "q"}, {"ר", "r"}, {"ש", "w"}, {"ת", "t"}});
        voci(m, {{"α", "a"}, {"Α", "a"}, {"β", "b"}, {"Β", "b"}, {"γ", "g"}, {"Γ", "g"}, {"δ", "d"}, {"Δ", "d"}, {"ε", "e"},
                 {"Ε", "e"}, {"ζ", "z"}, {"Ζ", "z"}, {"η", "i"}, {"Η", "i"}, {"θ", "th"}, {"Θ", "th"}, {"ι", "i"}, {"Ι", "i"},
                 {"κ", "k"}, {"Κ", "k"}, {"λ", "l"}, {"Λ", "l"}, {"μ", "m"}, {"Μ", "m"}, {"ν", "n"}, {"Ν", "n"}, {"ξ", "x"},
                 {"Ξ", "x"}, {"ο", "o"}, {"Ο", "o"}, {"π", "p"}, {"Π", "p"}, {"ρ", "r"}, {"Ρ", "r"}, {"σ", "s"}, {"ς", "s"},
                 {"Σ", "s"}, {"τ", "t"}, {"Τ", "t"}, {"υ", "u"}, {"Υ", "y"}, {"φ", "f"}, {"Φ", "f"}, {"χ", "ch"}, {"Χ", "ch"},
                 {"ψ", "ps"}, {"Ψ", "ps"}, {"ω", "o"}, {"Ω", "o"}});
        return m;
    }();
    return t;
}

// Each text of the table replaced by its spelling, the longest first where several start at one
// place; a replacement is not looked at again.
QString sostituisci(const QString& testo, const Tabella& t)
{
    static const auto piuLunga = [](const Tabella& x) {
        qsizetype n = 0;
        for (auto i = x.cbegin(); i != x.cend(); ++i) n = std::max(n, i.key().size());
        return n;
    };
    const qsizetype massima = piuLunga(t);
    QString out;
    for (qsizetype i = 0; i < testo.size();) {
        // No text of the tables starts with a plain character but these.
        if (const char16_t c = testo.at(i).unicode(); c < 0x80 && c != u'&' && c != u'@') {
            out += testo.at(i++);
            continue;
        }
        qsizetype n = std::min(massima, testo.size() - i);
        for (; n > 0; --n)
            if (const auto v = t.constFind(testo.mid(i, n)); v != t.cend()) {
                out += *v;
                break;
            }
        if (n > 0) {
            i += n;
        } else {
            out += testo.at(i);
            ++i;
        }
    }
    return out;
}

bool segno(char32_t u)
{
    const QChar::Category c = QChar::category(u);
    return c == QChar::Mark_NonSpacing || c == QChar::Mark_SpacingCombining || c == QChar::Mark_Enclosing;
}

// A character followed by marks: a Latin letter keeps only its lower-case self, another letter
// the table's spelling if it has one, else it stays as it is, marks included.
QString senzaSegni(const QString& scomposto)
{
    const QList<uint> u = scomposto.toUcs4();
    QString out;
    for (qsizetype i = 0; i < u.size();) {
        qsizetype j = i + 1;
        while (j < u.size() && segno(u[j])) ++j;
        const char32_t c = u[i];
        if (j == i + 1 || c == U'\n') {
            out += QString::fromUcs4(&c, 1);
            ++i;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            out += QChar(char16_t(c)).toLower();
        } else if (const auto v = dopoDeiSegni().constFind(QString::fromUcs4(&c, 1)); v != dopoDeiSegni().cend()) {
            out += *v;
        } else {
            for (qsizetype k = i; k < j; ++k) out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&u[k]), 1);
        }
        i = j;
    }
    return out;
}

}  // namespace

QString ChiaveUrl(const QString& testo)
{
    const QString scomposto = sostituisci(testo, primaDeiSegni()).normalized(QString::NormalizationForm_D);
    const QString lettere = sostituisci(senzaSegni(scomposto).normalized(QString::NormalizationForm_C), dopoDeiSegni());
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

}  // namespace shopsync::magento
