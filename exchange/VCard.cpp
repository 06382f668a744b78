/*
 * Turns contacts into vCard 4.0 text and reads the cards of a file back into contacts. On the way
 * out each value is either escaped or written as a URI, then passes through one function that
 * folds the line and ends it. On the way in, physical lines are first joined to logical ones, each
 * is split into name, types and value, and the result is placed in the card currently open between
 * BEGIN and END. The reading order matters: quoted-printable is decoded before a value is split at
 * ";", and escapes are undone only after that split.
 */
#include "exchange/VCard.h"

#include "core/TextFiles.h"
#include "core/TextHelpers.h"

#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include <initializer_list>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Between street and house number in the street component; the reader splits there again.
const QString kNumeroCivico = QStringLiteral(" N°");

// Octets the character takes in UTF-8, which is what the folding limit counts: "a" is 1, "ò" 2,
// "€" 3, an emoji 4.
int utf8Len(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// URIs are written as they stand; only line breaks, which would end the property, go.
QString uriSenzaACapo(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

// The pattern wants at least two characters before the colon, so "http:" is taken as a scheme
// while the drive in "C:/foto.jpg" is not and the path becomes a file URL.
QString fotoComeUri(const QString& percorso)
{
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (schema.match(percorso).hasMatch()) return uriSenzaACapo(percorso);
    return QUrl::fromLocalFile(percorso).toString(QUrl::FullyEncoded);
}

// Judged by the extension alone, without looking into the file. An extension not known as an image
// still gives "image/" plus itself in lower case; without one the result is empty and EsportaVCard
// leaves MEDIATYPE out.
QString tipoImmagine(const QString& percorso)
{
    const QString tipo = QMimeDatabase().mimeTypeForFile(percorso, QMimeDatabase::MatchExtension).name();
    if (tipo.startsWith(QLatin1String("image/"))) return tipo;
    const QString ext = EstensioneFile(percorso);
    return ext.isEmpty() ? QString() : QStringLiteral("image/") + ext.toLower();
}

// --- reading ---

struct Riga {
    QString nome;           // upper case, without group
    QStringList tipi;       // TYPE values and bare parameters, lower case
    QString valore;         // raw, still escaped
    // When set, analizzaRiga has already decoded the value before returning.
    bool quotedPrintable = false;
    QString charset;        // of a quoted-printable value; empty when the card names none
};

bool eQuotedPrintable(const QString& parametro)
{
    return parametro.trimmed().compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0;
}

// vCard 2.1 (phones, older address books): "=C3=B2" octets in the named charset, UTF-8 when none.
QString decodificaQuotedPrintable(const QString& valore, const QString& charset)
{
    const QByteArray in = valore.toUtf8();
    QByteArray ottetti;
    ottetti.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        bool ok = false;
        // Needs two characters after the "="; if they are missing or are not hexadecimal, the "="
        // is kept as ordinary text. The "=C3=B2" of one "ò" becomes two octets here.
        const int ottetto = in.at(i) == '=' && i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : -1;
        if (ok) {
            ottetti += char(ottetto);
            i += 2;
        } else {
            ottetti += in.at(i);
        }
    }
    // Decoded only once all octets are collected, because one character can span several "=XX"
    // groups.
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.toLatin1().constData());
    // A charset this system does not know is most likely one of the Latin ones.
    if (!decoder.isValid()) decoder = QStringDecoder(QStringConverter::Latin1);
    return decoder.decode(ottetti);
}

// Splits at the separator outside double quotes.
QStringList dividiFuoriVirgolette(const QString& s, QChar sep)
{
    QStringList parti;
    QString cur;
    bool inQuote = false;
    for (const QChar c : s) {
        // The quotes stay in the part; analizzaRiga removes them from TYPE and CHARSET values.
        // After an unclosed quote the rest of the text is one part.
        if (c == QLatin1Char('"')) inQuote = !inQuote;
        if (c == sep && !inQuote) {
            parti << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Added even when empty, so the list has at least one part and takeFirst in analizzaRiga is
    // valid.
    parti << cur;
    return parti;
}

// For item1.TEL;TYPE="work,voice":123 the name is TEL, the types are work and voice, the value is
// 123. False when there is no name followed by a colon. Pass a fresh Riga: the quoted-printable
// flag and the charset are not reset here.
bool analizzaRiga(const QString& riga, Riga& out)
{
    bool inQuote = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        const QChar c = riga.at(i);
        if (c == QLatin1Char('"')) inQuote = !inQuote;
        else if (c == QLatin1Char(':') && !inQuote) {
            colon = i;
            break;
        }
    }
    // Covers both no colon outside quotes (-1) and a line that starts with one (0). Empty lines
    // end here too.
    if (colon <= 0) return false;
    QStringList parti = dividiFuoriVirgolette(riga.left(colon), QLatin1Char(';'));
    QString nome = parti.takeFirst().trimmed().toUpper();
    // Drops the group some address books put in front: "ITEM1.EMAIL" becomes "EMAIL".
    if (const qsizetype punto = nome.lastIndexOf(QLatin1Char('.')); punto >= 0) nome = nome.mid(punto + 1);
    out.nome = nome;
    out.tipi.clear();
    for (const QString& p : parti) {
        const qsizetype uguale = p.indexOf(QLatin1Char('='));
        // vCard 2.1 writes bare types ("TEL;HOME;FAX") and encodings.
        if (uguale < 0) {
            if (eQuotedPrintable(p)) out.quotedPrintable = true;
            else out.tipi << p.trimmed().toLower();
            continue;
        }
        const QString chiave = p.left(uguale).trimmed().toUpper();
        if (chiave == QLatin1String("ENCODING")) {
            out.quotedPrintable = eQuotedPrintable(p.mid(uguale + 1));
            continue;
        }
        if (chiave == QLatin1String("CHARSET")) {
            out.charset = p.mid(uguale + 1).remove(QLatin1Char('"')).trimmed();
            continue;
        }
        // Other parameters, such as PREF or MEDIATYPE, have no field to go to.
        if (chiave != QLatin1String("TYPE")) continue;
        QString v = p.mid(uguale + 1);
        // The quotes go before the split at commas, so TYPE="home,cell" gives two types just as
        // TYPE=home,cell does.
        v.remove(QLatin1Char('"'));
        for (const QString& t : v.split(QLatin1Char(','))) out.tipi << t.trimmed().toLower();
    }
    out.valore = riga.mid(colon + 1);
    // Waits until the parameters are all read, since CHARSET may come after ENCODING.
    if (out.quotedPrintable) out.valore = decodificaQuotedPrintable(out.valore, out.charset);
    return true;
}

// Reverses TestoProtetto: a backslash with "n" or "N" becomes a line feed, with another character
// just that character. A lone backslash at the end is kept.
QString togliEscape(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s.at(++i);
            r += (n == QLatin1Char('n') || n == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : n;
        } else {
            r += c;
        }
    }
    return r;
}

// Components of a structured value, split at unescaped ";", each unescaped.
QStringList componenti(const QString& valore)
{
    QStringList parti;
    QString cur;
    for (qsizetype i = 0; i < valore.size(); ++i) {
        const QChar c = valore.at(i);
        // The pair is copied whole, so an escaped ";" does not split, while a ";" after an escaped
        // backslash does. The backslash must stay for togliEscape, which runs on the finished
        // component.
        if (c == QLatin1Char('\\') && i + 1 < valore.size()) {
            cur += c;
            cur += valore.at(++i);
        } else if (c == QLatin1Char(';')) {
            parti << togliEscape(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parti << togliEscape(cur);
    return parti;
}

// Counts from 1, as the standard's component lists are usually read; a component the card left out
// is an empty text.
QString componente(const QStringList& c, int n)
{
    return n >= 1 && n <= c.size() ? c.at(n - 1) : QString();
}

// Fills the first empty field of campi; when they are all taken the value goes into ultimo,
// replacing what is there. With three home numbers, the second field ends up holding the third.
void nelPrimoVuoto(Vcard4& v, std::initializer_list<int> campi, int ultimo, const QString& valore)
{
    for (const int c : campi)
        if (v[c].isEmpty()) {
            v[c] = valore;
            return;
        }
    v[ultimo] = valore;
}

// Names not handled here, such as VERSION and FN, are ignored. Phones and e-mails spread over
// several fields; for the other properties a repeated one overwrites the earlier.
void applica(const Riga& r, Vcard4& v)
{
    const auto ha = [&](const char* t) { return r.tipi.contains(QLatin1String(t)); };
    const QStringList comp = componenti(r.valore);
    const QString primo = componente(comp, 1);
    const QString& n = r.nome;
    if (n == QLatin1String("N") || n == QLatin1String("NAME")) {
        // Relies on Cognome to Suffisso being consecutive in the enum and in the order of the
        // components of N.
        for (int i = 0; i < 5; ++i) v[Vcard4::Cognome + i] = componente(comp, i + 1);
    } else if (n == QLatin1String("UID")) {
        // The writer joins InizioUid and Uid; reading puts the whole text in Uid and leaves
        // InizioUid empty, so exporting again gives the same identifier.
        v[Vcard4::Uid] = primo;
    } else if (n == QLatin1String("ORG")) {
        v[Vcard4::Organizzazione] = primo;
    } else if (n == QLatin1String("TITLE")) {
        v[Vcard4::Titolo] = primo;
    } else if (n == QLatin1String("PHOTO")) {
        // Uses the raw value, not its first component, because a URI may contain ";". A file URL
        // goes back to the plain path that fotoComeUri started from.
        const QUrl url(r.valore);
        v[Vcard4::Foto] = url.isLocalFile() ? url.toLocalFile() : r.valore;
    } else if (n == QLatin1String("TEL")) {
        // A number without home or work (most address books) counts as home; a tel: URI loses its scheme.
        const QString numero = primo.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive) ? primo.mid(4) : primo;
        const bool lavoro = ha("work") && !ha("home");
        if (!lavoro) {
            // Fax is tested before cell and voice because the writer marks fax numbers as voice
            // too.
            if (ha("fax")) v[Vcard4::FaxCasa] = numero;
            else if (ha("cell")) nelPrimoVuoto(v, {Vcard4::CellCasa1}, Vcard4::CellCasa2, numero);
            else nelPrimoVuoto(v, {Vcard4::TelCasa1}, Vcard4::TelCasa2, numero);
        } else {
            if (ha("fax")) v[Vcard4::FaxLavoro] = numero;
            else if (ha("cell")) nelPrimoVuoto(v, {Vcard4::CellLavoro1}, Vcard4::CellLavoro2, numero);
            else nelPrimoVuoto(v, {Vcard4::TelLavoro1}, Vcard4::TelLavoro2, numero);
        }
    } else if (n == QLatin1String("EMAIL")) {
        if (ha("home") || !ha("work"))
            nelPrimoVuoto(v, {Vcard4::EmailCasa1, Vcard4::EmailCasa2, Vcard4::EmailCasa3}, Vcard4::EmailCasa4, primo);
        else if (ha("work"))
            nelPrimoVuoto(v, {Vcard4::EmailLavoro1, Vcard4::EmailLavoro2, Vcard4::EmailLavoro3},
                          Vcard4::EmailLavoro4, primo);
    } else if (n == QLatin1String("URL")) {
        // Without "home" a web address counts as work, unlike phones and e-mails. The same holds
        // for ADR.
        v[ha("home") ? Vcard4::WebCasa : Vcard4::WebLavoro] = r.valore;
    } else if (n == QLatin1String("ADR")) {
        const bool casa = ha("home");
        QString via = componente(comp, 3);
        QString numero;
        // ";;Via Roma N°12;Torino;TO;10121;" gives the street "Via Roma" and the number "12". The
        // last mark counts, so an earlier one stays in the street; without a mark the number is
        // empty.
        if (const qsizetype i = via.lastIndexOf(kNumeroCivico); i >= 0) {
            numero = via.mid(i + kNumeroCivico.size());
            via.truncate(i);
        }
        v[casa ? Vcard4::ViaCasa : Vcard4::ViaLavoro] = via;
        v[casa ? Vcard4::NumeroCasa : Vcard4::NumeroLavoro] = numero;
        v[casa ? Vcard4::LocalitaCasa : Vcard4::LocalitaLavoro] = componente(comp, 4);
        v[casa ? Vcard4::Indirizzo5Casa : Vcard4::Indirizzo5Lavoro] = componente(comp, 5);
        v[casa ? Vcard4::Indirizzo6Casa : Vcard4::Indirizzo6Lavoro] = componente(comp, 6);
    } else if (n == QLatin1String("LABEL")) {
        v[Vcard4::Etichetta] = primo;
    } else if (n == QLatin1String("NOTE")) {
        v[Vcard4::Note] = primo;
    } else if (n == QLatin1String("ROLE")) {
        v[Vcard4::Ruolo] = primo;
    } else if (n == QLatin1String("GEO")) {
        QString g = r.valore;
        if (g.startsWith(QLatin1String("geo:"), Qt::CaseInsensitive)) g = g.mid(4);
        v[Vcard4::Geo] = g;
    } else if (n == QLatin1String("KEY")) {
        v[Vcard4::Chiave] = primo;
    } else if (n == QLatin1String("CATEGORIES")) {
        v[Vcard4::Categorie] = primo;
    } else if (n == QLatin1String("REV")) {
        // Drops the time, including the "T000000Z" that EsportaVCard adds to a bare date.
        v[Vcard4::Revisione] = primo.section(QLatin1Char('T'), 0, 0);
    } else if (n == QLatin1String("BDAY")) {
        v[Vcard4::Compleanno] = primo.section(QLatin1Char('T'), 0, 0);
    }
}

// A quoted-printable value whose line ends in "=" goes on in the next line (a soft line break).
bool continuaQuotedPrintable(const QString& riga)
{
    if (!riga.endsWith(QLatin1Char('='))) return false;
    // Only the part before the first colon is searched, so a link or other plain value that
    // happens to end in "=" is not joined to the next line.
    const QString parametri = riga.left(riga.indexOf(QLatin1Char(':')));
    return parametri.contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

// Physical lines to logical ones: a line starting with a blank or a tab continues the previous one.
QStringList righeLogiche(const QString& testo)
{
    // "\r\n" must come first, or a Windows line end would count as two breaks.
    static const QRegularExpression aCapo(QStringLiteral("\r\n|\r|\n"));
    QStringList righe;
    bool softBreak = false;
    for (const QString& fisica : testo.split(aCapo)) {
        // Tested before the folding rule: after a soft break the next line is added whole, and a
        // blank at its start belongs to the value.
        if (softBreak) {
            righe.last().chop(1);
            righe.last() += fisica;
        } else if (!righe.isEmpty() && !fisica.isEmpty() &&
                   (fisica.at(0) == QLatin1Char(' ') || fisica.at(0) == QLatin1Char('\t'))) {
            righe.last() += fisica.mid(1);
        } else {
            righe << fisica;
        }
        // Looks at the joined line, which still begins with the parameters, so a value can run
        // over three or more lines.
        softBreak = continuaQuotedPrintable(righe.last());
    }
    return righe;
}

}  // namespace

QString SostituisciPuntiEVirgola(const QString& testo)
{
    QString r = testo;
    return r.replace(QLatin1Char(';'), QLatin1Char(','));
}

QString TogliSeparatoriVCard(const QString& testo)
{
    QString r = testo;
    r.remove(QLatin1Char(';'));
    r.remove(QLatin1Char(','));
    return r;
}

QString TestoProtetto(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            r += QLatin1Char('\\');
            r += c;
        } else if (c == QLatin1Char('\r')) {
            r += QLatin1String("\\n");
            // Skips the line feed of a CRLF pair, which would otherwise be written as a second
            // break.
            if (i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('\n')) {
            r += QLatin1String("\\n");
        } else {
            r += c;
        }
    }
    return r;
}

QString RigaContenuto(const QString& riga)
{
    QString r;
    int ottetti = 0;
    qsizetype i = 0;
    while (i < riga.size()) {
        // A surrogate pair is measured and copied as one character, so a fold cannot cut it.
        const bool coppia = riga.at(i).isHighSurrogate() && i + 1 < riga.size() && riga.at(i + 1).isLowSurrogate();
        const char32_t cp = coppia ? QChar::surrogateToUcs4(riga.at(i), riga.at(i + 1)) : riga.at(i).unicode();
        const int n = utf8Len(cp);
        // The limit leaves out the CRLF, but the blank that opens a continuation counts, hence the
        // restart at 1. A line of 100 ASCII characters becomes 75, then a blank and the other 25.
        if (ottetti + n > 75) {
            r += kCrLf + QLatin1Char(' ');
            ottetti = 1;
        }
        r += riga.mid(i, coppia ? 2 : 1);
        ottetti += n;
        i += coppia ? 2 : 1;
    }
    return r + kCrLf;
}

QString EsportaVCard(Vcard4 v)
{
    const auto t = [&](int campo) { return TestoProtetto(v[campo]); };
    QString s = RigaContenuto(QStringLiteral("BEGIN:VCARD")) + RigaContenuto(QStringLiteral("VERSION:4.0"));
    // FN is required: the organisation, else the person's name, else an empty name.
    QString fn = v[Vcard4::Organizzazione];
    if (fn.isEmpty()) {
        QStringList nome;
        for (const int c : {int(Vcard4::Nome), int(Vcard4::Cognome)})
            if (!v[c].isEmpty()) nome << v[c];
        fn = nome.join(QLatin1Char(' '));
    }
    s += RigaContenuto(QStringLiteral("FN:") + TestoProtetto(fn));
    // Depends on the surname alone. The five texts go in through a single arg call, so a "%1"
    // inside a name is not taken for a placeholder.
    if (!v[Vcard4::Cognome].isEmpty())
        s += RigaContenuto(QStringLiteral("N:%1;%2;%3;%4;%5")
                               .arg(t(Vcard4::Cognome), t(Vcard4::Nome), t(Vcard4::AltriNomi), t(Vcard4::Prefisso),
                                    t(Vcard4::Suffisso)));
    // Expects a value already escaped or meant to stand as it is; testo is the variant that
    // escapes a field. Both skip empty values, so an empty field leaves no line.
    const auto riga = [&](const char* nome, const QString& valore) {
        if (!valore.isEmpty()) s += RigaContenuto(QLatin1String(nome) + QLatin1Char(':') + valore);
    };
    const auto testo = [&](const char* nome, int campo) {
        if (!v[campo].isEmpty()) riga(nome, t(campo));
    };
    testo("CATEGORIES", Vcard4::Categorie);
    riga("URL;TYPE=home", uriSenzaACapo(TogliSeparatoriVCard(v[Vcard4::WebCasa])));
    riga("URL;TYPE=work", uriSenzaACapo(v[Vcard4::WebLavoro]));
    testo("ORG", Vcard4::Organizzazione);
    testo("TITLE", Vcard4::Titolo);
    if (const QString& foto = v[Vcard4::Foto]; !foto.isEmpty()) {
        const QString tipo = tipoImmagine(foto);
        s += RigaContenuto(QStringLiteral("PHOTO") + (tipo.isEmpty() ? QString() : QStringLiteral(";MEDIATYPE=") + tipo) +
                           QLatin1Char(':') + fotoComeUri(foto));
    }
    // Fields of the same type are told apart on reading only by their order, through
    // nelPrimoVuoto; swapping these lines would swap the numbers.
    testo("TEL;TYPE=home,voice", Vcard4::TelCasa1);
    testo("TEL;TYPE=home,voice", Vcard4::TelCasa2);
    testo("TEL;TYPE=work,voice", Vcard4::TelLavoro1);
    testo("TEL;TYPE=work,voice", Vcard4::TelLavoro2);
    testo("TEL;TYPE=home,fax,voice", Vcard4::FaxCasa);
    testo("TEL;TYPE=work,fax,voice", Vcard4::FaxLavoro);
    testo("TEL;TYPE=home,cell,voice", Vcard4::CellCasa1);
    testo("TEL;TYPE=home,cell,voice", Vcard4::CellCasa2);
    testo("TEL;TYPE=work,cell,voice", Vcard4::CellLavoro1);
    testo("TEL;TYPE=work,cell,voice", Vcard4::CellLavoro2);
    // Relies on the four home e-mail fields being consecutive in the enum, as the next loop does
    // for work.
    for (int c = Vcard4::EmailCasa1; c <= Vcard4::EmailCasa4; ++c) testo("EMAIL;TYPE=home;PREF=1", c);
    for (int c = Vcard4::EmailLavoro1; c <= Vcard4::EmailLavoro4; ++c) testo("EMAIL;TYPE=work;PREF=1", c);
    const auto indirizzo = [&](const char* nome, int via, int numero, int localita, int c5, int c6) {
        // The street decides: without it no address line is written, even if the other fields are
        // filled.
        if (v[via].isEmpty()) return;
        const QString strada = v[numero].isEmpty() ? v[via] : v[via] + kNumeroCivico + v[numero];
        // The separators are added around texts already escaped, so they stay real separators. The
        // two leading components and the last one are left empty.
        riga(nome, QStringLiteral(";;%1;%2;%3;%4;").arg(TestoProtetto(strada), t(localita), t(c5), t(c6)));
    };
    indirizzo("ADR;TYPE=home", Vcard4::ViaCasa, Vcard4::NumeroCasa, Vcard4::LocalitaCasa, Vcard4::Indirizzo5Casa,
              Vcard4::Indirizzo6Casa);
    indirizzo("ADR;TYPE=work", Vcard4::ViaLavoro, Vcard4::NumeroLavoro, Vcard4::LocalitaLavoro,
              Vcard4::Indirizzo5Lavoro, Vcard4::Indirizzo6Lavoro);
    // Our identifiers are not URIs.
    riga("UID;VALUE=text", TestoProtetto(v[Vcard4::InizioUid] + v[Vcard4::Uid]));
    testo("NOTE", Vcard4::Note);
    testo("ROLE", Vcard4::Ruolo);
    if (!v[Vcard4::Geo].isEmpty()) riga("GEO", QStringLiteral("geo:") + uriSenzaACapo(v[Vcard4::Geo]));
    testo("KEY;VALUE=text", Vcard4::Chiave);
    // REV is a time stamp; a bare date stands for the start of that day.
    if (const QString& rev = v[Vcard4::Revisione]; !rev.isEmpty())
        riga("REV", TestoProtetto(rev.contains(QLatin1Char('T')) ? rev : rev + QStringLiteral("T000000Z")));
    testo("BDAY", Vcard4::Compleanno);
    testo("LABEL", Vcard4::Etichetta);
    return s + RigaContenuto(QStringLiteral("END:VCARD"));
}

QList<Vcard4> ImportaVCard(const QString& nomeFile)
{
    QList<Vcard4> schede;
    std::optional<Vcard4> corrente;
    for (const QString& testo : righeLogiche(CaricaFileTesto(nomeFile, 0))) {
        Riga r;
        if (!analizzaRiga(testo, r)) continue;
        if (r.nome == QLatin1String("BEGIN") && r.valore.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            // A BEGIN while a card is still open starts afresh and drops the unfinished one.
            corrente.emplace();
        } else if (r.nome == QLatin1String("END") &&
                   r.valore.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            // An END without a BEGIN adds nothing.
            if (corrente) schede << *corrente;
            corrente.reset();
        } else if (corrente) {
            applica(r, *corrente);
        }
    }
    // A card without its END is not taken.
    return schede;
}
