/*
 * Checks the text that the vCard and iCalendar writers produce, the cards the reader accepts, and
 * the Base64 attachment file. Writer output goes through righeValide, which tests line ends and
 * lengths and hands back unfolded lines, so the tests can compare whole properties. Reader input
 * is first written to a temporary folder by scrivi, because ImportaVCard takes a path. The Base64
 * fixture works through a global input path and the program folder, and resets both afterwards.
 */
#include "core/TextFiles.h"
#include "exchange/Base64.h"
#include "exchange/ICalendar.h"
#include "exchange/VCard.h"
#include "platform/Launcher.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The file is closed on return, so the path can go straight to a reader. It stays valid only as
// long as dir, which deletes its content when destroyed.
QString scrivi(const QTemporaryDir& dir, const QString& nome, const QByteArray& dati)
{
    const QString path = dir.filePath(nome);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(dati);
    return path;
}

// What RFC 5545 and RFC 6350 ask of every content line: CRLF ends, at most 75 octets, a
// continuation starting with a blank; returns the unfolded lines.
QStringList righeValide(const QString& testo)
{
    // The limit is in octets, not characters, so lengths are taken on UTF-8 bytes: an "à" counts
    // as two.
    const QByteArray b = testo.toUtf8();
    EXPECT_TRUE(b.endsWith("\r\n"));
    EXPECT_FALSE(QString(testo).remove(QStringLiteral("\r\n")).contains(QLatin1Char('\n'))) << "bare LF";
    EXPECT_FALSE(QString(testo).remove(QStringLiteral("\r\n")).contains(QLatin1Char('\r'))) << "bare CR";
    QStringList righe;
    // Dropping the final CRLF keeps split from adding an empty last line. The text must hold at
    // least two characters.
    for (const QString& fisica : testo.chopped(2).split(QStringLiteral("\r\n"))) {
        const QByteArray r = fisica.toUtf8();
        EXPECT_LE(r.size(), 75) << r.constData();
        if (r.startsWith(' ')) {
            EXPECT_FALSE(righe.isEmpty());
            // Just the one blank that marks the fold is dropped; a second one belongs to the text.
            righe.last() += QString::fromUtf8(r.mid(1));
        } else {
            righe << QString::fromUtf8(r);
        }
    }
    return righe;
}

// Fills a card so that the fields can be told apart: the default text carries the field number and
// the three characters that need escaping, comma, semicolon and backslash. Fields with a format of
// their own, such as links, dates and position, are then overwritten with values that fit it.
Vcard4 completo(const QString& seme)
{
    Vcard4 v;
    for (int i = 0; i < Vcard4::NumeroCampi; ++i) v[i] = seme + QStringLiteral(" campo %1, con; tutto\\ è").arg(i);
    v[Vcard4::InizioUid].clear();  // written in front of the identifier, read back within it
    v[Vcard4::WebCasa] = QStringLiteral("https://www.esempio.it/") + seme;
    v[Vcard4::WebLavoro] = QStringLiteral("https://lavoro.esempio.it/a?b=1,2");
    v[Vcard4::Foto] = QStringLiteral("/home/utente/foto di %1.jpg").arg(seme);
    v[Vcard4::Geo] = QStringLiteral("45.4642,9.1900");
    v[Vcard4::Revisione] = QStringLiteral("20240105");
    v[Vcard4::Compleanno] = QStringLiteral("19800102");
    // Mixes both kinds of line end, and its sixty "à" take 120 octets, so the line has to be
    // folded.
    v[Vcard4::Note] = QStringLiteral("Prima riga\nseconda; riga, con virgola\r\nterza riga ") + QString(60, u'à');
    v[Vcard4::NumeroCasa] = QStringLiteral("12/B");
    // The home address has a house number and the work address has none, so both ways of writing
    // the street are covered.
    v[Vcard4::NumeroLavoro].clear();
    return v;
}

TEST(VCard, OwnOutputReadsBackFieldForField)
{
    Vcard4 a = completo(QStringLiteral("Uno"));
    Vcard4 b = completo(QStringLiteral("Due"));
    // A backslash followed by the letter n, not a line break. It must come back as those two
    // characters, which fails if the reader turns "\n" into a break before it has dealt with the
    // escaped backslash.
    b[Vcard4::Note] = QStringLiteral("Note\\n non è un a capo");
    const QString testo = EsportaVCard(a) + EsportaVCard(b);
    righeValide(testo);
    QTemporaryDir dir;
    const QList<Vcard4> letti = ImportaVCard(scrivi(dir, QStringLiteral("c.vcf"), testo.toUtf8()));
    ASSERT_EQ(letti.size(), 2);
    // Both kinds of line end are written as the same escape, so the reader can only give back a
    // plain LF.
    a[Vcard4::Note].replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (int i = 0; i < Vcard4::NumeroCampi; ++i) {
        EXPECT_EQ(letti[0][i], a[i]) << "field " << i;
        EXPECT_EQ(letti[1][i], b[i]) << "field " << i;
    }
}

TEST(VCard, CardIsValidVersion4)
{
    Vcard4 v = completo(QStringLiteral("Tre"));
    // Prefix and identifier are separate fields but are written as one UID value, the prefix in
    // front.
    v[Vcard4::InizioUid] = QStringLiteral("BrenvoltC");
    v[Vcard4::Uid] = QStringLiteral("42");
    const QStringList righe = righeValide(EsportaVCard(v));
    ASSERT_GE(righe.size(), 4);
    EXPECT_EQ(righe.first(), QStringLiteral("BEGIN:VCARD"));
    EXPECT_EQ(righe.at(1), QStringLiteral("VERSION:4.0"));
    EXPECT_EQ(righe.last(), QStringLiteral("END:VCARD"));
    EXPECT_TRUE(righe.contains(QStringLiteral("UID;VALUE=text:BrenvoltC42")));
    // Each special character gains a backslash, and the backslash itself is doubled.
    EXPECT_TRUE(righe.contains(QStringLiteral("ORG:Tre campo 5\\, con\\; tutto\\\\ è")));
    EXPECT_TRUE(righe.contains(QStringLiteral("NOTE:Prima riga\\nseconda\\; riga\\, con virgola\\nterza riga ") +
                               QString(60, u'à')));
    // The local path becomes a file URL with blanks as %20, and the media type agrees with the
    // .jpg ending.
    EXPECT_TRUE(righe.contains(QStringLiteral("PHOTO;MEDIATYPE=image/jpeg:file:///home/utente/foto%20di%20Tre.jpg")));
    EXPECT_TRUE(righe.contains(QStringLiteral("BDAY:19800102")));
    // The field holds a date alone, so the writer adds midnight UTC to it.
    EXPECT_TRUE(righe.contains(QStringLiteral("REV:20240105T000000Z")));
    EXPECT_TRUE(righe.contains(QStringLiteral("GEO:geo:45.4642,9.1900")));
    // Home, then work; seven address components.
    EXPECT_TRUE(righe.contains(QStringLiteral("ADR;TYPE=home:;;Tre campo 28\\, con\\; tutto\\\\ è N°12/B;Tre campo "
                                              "32\\, con\\; tutto\\\\ è;Tre campo 30\\, con\\; tutto\\\\ è;Tre "
                                              "campo 36\\, con\\; tutto\\\\ è;")));
    // Every property name is one vCard 4.0 knows, parameters as name=value.
    static const QRegularExpression nome(QStringLiteral("^([A-Z-]+)((;[A-Za-z-]+=[^;:]+)*):"));
    // The pattern stops at the first colon after the name and its parameters, so colons inside a
    // link or a position do not matter.
    for (const QString& r : righe) EXPECT_TRUE(nome.match(r).hasMatch()) << r.toStdString();
}

// The organisation is preferred for FN; without it the name is first name then surname, with no
// stray blank when one is missing. With nothing filled in, an empty FN line is still written. N
// appears in the cases that have a surname and is left out when both names are empty.
TEST(VCard, FormattedNameIsAlwaysThere)
{
    const struct {
        const char* organizzazione;
        const char* cognome;
        const char* nome;
        const char* fn;
        const char* n;  // nullptr: no N line
    } casi[] = {
        {"Rossi S.r.l.", "", "", "FN:Rossi S.r.l.", nullptr},
        {"Rossi S.r.l.", "Rossi", "Mario", "FN:Rossi S.r.l.", "N:Rossi;Mario;;;"},
        {"", "Bianchi", "", "FN:Bianchi", "N:Bianchi;;;;"},
        {"", "Bianchi", "Anna", "FN:Anna Bianchi", "N:Bianchi;Anna;;;"},
        {"", "", "", "FN:", nullptr},
    };
    for (const auto& c : casi) {
        Vcard4 v;
        v[Vcard4::Organizzazione] = QString::fromUtf8(c.organizzazione);
        v[Vcard4::Cognome] = QString::fromUtf8(c.cognome);
        v[Vcard4::Nome] = QString::fromUtf8(c.nome);
        const QStringList righe = righeValide(EsportaVCard(v));
        // Comparing with a list of one also proves that the line is not repeated. The [;:] after
        // the name keeps the N pattern below from matching NOTE.
        EXPECT_EQ(righe.filter(QRegularExpression(QStringLiteral("^FN[;:]"))), QStringList{QString::fromUtf8(c.fn)});
        const QStringList n = righe.filter(QRegularExpression(QStringLiteral("^N[;:]")));
        EXPECT_EQ(n, c.n ? QStringList{QString::fromUtf8(c.n)} : QStringList{}) << c.fn;
    }
}

TEST(VCard, ReadsOtherProgramsCards)
{
    // Collects habits of other writers: parameters in varying order and case, a quoted list of
    // types, TYPE given twice, a group name before EMAIL, a lower case property name and a folded
    // note. In the note the first blank of the continuation is the fold and the second is the
    // space between two words.
    const QByteArray testo =
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Mario Rossi\r\nN:Rossi;Mario;;Dott.;\r\n"
        "ORG;TYPE=work:Rossi S.r.l.;Vendite\r\n"
        "PHOTO;MEDIATYPE=image/jpeg:http://example.com/a.jpg\r\n"
        "NOTE;LANGUAGE=it:Cliente storico\\, dal 1990\\; ottimo pagatore con una nota lunga che\r\n"
        "  continua sulla riga dopo\r\n"
        "title:Direttore\r\n"
        "TEL;TYPE=home,voice:011 123\r\n"
        "TEL;TYPE=\"home,cell\":333 1\r\n"
        "TEL;VALUE=uri;TYPE=cell,home:333 2\r\n"
        "TEL;TYPE=WORK;TYPE=FAX:011 999\r\n"
        "item1.EMAIL;TYPE=INTERNET,WORK:m@rossi.it\r\n"
        "EMAIL;TYPE=home:a@casa.it\r\n"
        "ADR;TYPE=home:;;Via Roma N°5;Torino;TO;10100;Italia\r\n"
        "URL;TYPE=work:https://rossi.it/?a=1;b=2\r\n"
        "REV:20240105T101500Z\r\n"
        "END:VCARD\r\n"
        // A card without its end is not taken.
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Tronca\r\n";
    QTemporaryDir dir;
    const QList<Vcard4> letti = ImportaVCard(scrivi(dir, QStringLiteral("altri.vcf"), testo));
    ASSERT_EQ(letti.size(), 1);
    const Vcard4& v = letti.first();
    // N is split by position: surname, first name, additional names, prefix. The empty third part
    // must still be counted, or "Dott." would land in the wrong field.
    EXPECT_EQ(v[Vcard4::Cognome], QStringLiteral("Rossi"));
    EXPECT_EQ(v[Vcard4::Nome], QStringLiteral("Mario"));
    EXPECT_EQ(v[Vcard4::Prefisso], QStringLiteral("Dott."));
    // Only the first part of ORG is kept here; the department after the semicolon is not part of
    // the name.
    EXPECT_EQ(v[Vcard4::Organizzazione], QStringLiteral("Rossi S.r.l."));
    EXPECT_EQ(v[Vcard4::Foto], QStringLiteral("http://example.com/a.jpg"));
    EXPECT_EQ(v[Vcard4::Note], QStringLiteral("Cliente storico, dal 1990; ottimo pagatore con una nota lunga che "
                                              "continua sulla riga dopo"));
    EXPECT_EQ(v[Vcard4::Titolo], QStringLiteral("Direttore"));
    EXPECT_EQ(v[Vcard4::TelCasa1], QStringLiteral("011 123"));
    // Numbers of the same kind fill the numbered fields in file order, so the second home mobile
    // goes to CellCasa2.
    EXPECT_EQ(v[Vcard4::CellCasa1], QStringLiteral("333 1"));
    EXPECT_EQ(v[Vcard4::CellCasa2], QStringLiteral("333 2"));
    EXPECT_EQ(v[Vcard4::FaxLavoro], QStringLiteral("011 999"));
    EXPECT_EQ(v[Vcard4::EmailLavoro1], QStringLiteral("m@rossi.it"));
    EXPECT_EQ(v[Vcard4::EmailCasa1], QStringLiteral("a@casa.it"));
    // The street is cut at "N°", the mark the writer puts between street and house number, so "Via
    // Roma N°5" gives "Via Roma" and "5".
    EXPECT_EQ(v[Vcard4::ViaCasa], QStringLiteral("Via Roma"));
    EXPECT_EQ(v[Vcard4::NumeroCasa], QStringLiteral("5"));
    EXPECT_EQ(v[Vcard4::LocalitaCasa], QStringLiteral("Torino"));
    EXPECT_EQ(v[Vcard4::Indirizzo5Casa], QStringLiteral("TO"));
    EXPECT_EQ(v[Vcard4::Indirizzo6Casa], QStringLiteral("10100"));
    // A link is taken whole: its semicolon neither ends the value nor splits it.
    EXPECT_EQ(v[Vcard4::WebLavoro], QStringLiteral("https://rossi.it/?a=1;b=2"));
    // The time is dropped, leaving the eight digits of the date.
    EXPECT_EQ(v[Vcard4::Revisione], QStringLiteral("20240105"));
}

// Neither case is an error for the caller: a file that does not exist and a property outside a
// card both give an empty list.
TEST(VCard, MissingFileOrNoCardGivesNothing)
{
    QTemporaryDir dir;
    EXPECT_TRUE(ImportaVCard(dir.filePath(QStringLiteral("manca.vcf"))).isEmpty());
    EXPECT_TRUE(ImportaVCard(scrivi(dir, QStringLiteral("vuoto.vcf"), "FN:Nessuno\r\n")).isEmpty());
}

// Rome is one hour ahead of UTC in winter and two in summer, so 00:30 on 1 July becomes 22:30 on
// 30 June. The half second in the first row is cut off, not rounded up.
TEST(ICal, StampIsUtcWithTwoDigitFields)
{
    const QTimeZone roma("Europe/Rome");
    ASSERT_TRUE(roma.isValid());
    const struct {
        QDateTime quando;
        const char* atteso;
    } casi[] = {
        {QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9, 500), roma), "20240303T130509Z"},
        {QDateTime(QDate(2024, 1, 5), QTime(9, 7), roma), "20240105T080700Z"},
        {QDateTime(QDate(2024, 7, 1), QTime(0, 30), roma), "20240630T223000Z"},  // summer time, day before
    };
    for (const auto& c : casi) EXPECT_EQ(DataOraUtcICalendar(c.quando), QLatin1String(c.atteso));
}

TEST(ICal, CalendarFileIsValid)
{
    // This event has no identifier and no stamp, so the writer has to supply them; the second
    // event brings its own, which must be kept.
    iCal a;
    a[iCal::Creato] = QStringLiteral("20240101T000000Z");
    a[iCal::Inizio] = QStringLiteral("20240105T080700Z");
    a[iCal::Fine] = a[iCal::Inizio];
    a[iCal::Riepilogo] = QStringLiteral("Mario - Visita / Rossi, S.r.l. : porta; il \\ preventivo\nsubito ") +
                         QString(50, u'è');
    iCal b;
    b[iCal::Inizio] = QStringLiteral("20240106T090000Z");
    b[iCal::Fine] = QStringLiteral("20240106T100000Z");
    b[iCal::Timbro] = QStringLiteral("20240101T120000Z");
    b[iCal::Uid] = QStringLiteral("BrenvoltCal7");
    const QStringList righe = righeValide(FileICalendar({a, b}));

    ASSERT_GE(righe.size(), 4);
    EXPECT_EQ(righe.mid(0, 3), (QStringList{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                                            QStringLiteral("PRODID:Calendario-Brenvolt")}));
    EXPECT_EQ(righe.last(), QStringLiteral("END:VCALENDAR"));
    // The events, each with the properties RFC 5545 requires once.
    QList<QStringList> eventi;
    // Groups the lines by event. The calendar header comes before the first BEGIN:VEVENT, while
    // the list is still empty, and so is skipped.
    for (const QString& r : righe) {
        if (r == QLatin1String("BEGIN:VEVENT")) eventi.append(QStringList{});
        else if (r == QLatin1String("END:VEVENT")) continue;
        else if (!eventi.isEmpty() && !r.startsWith(QLatin1String("END:VCALENDAR"))) eventi.last() << r;
    }
    ASSERT_EQ(eventi.size(), 2);
    EXPECT_EQ(righe.count(QStringLiteral("END:VEVENT")), 2);
    QStringList uids;
    for (const QStringList& e : eventi) {
        // Checks that a property occurs exactly once and returns its line. With no match, value(0)
        // gives an empty string, so the test can go on to report the other properties.
        const auto una = [&](const char* nome) {
            const QStringList r = e.filter(QRegularExpression(QStringLiteral("^%1[;:]").arg(QLatin1String(nome))));
            EXPECT_EQ(r.size(), 1) << nome;
            return r.value(0);
        };
        uids << una("UID");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^DTSTAMP:\\d{8}T\\d{6}Z$")).match(una("DTSTAMP")).hasMatch());
        // Called for its count check alone; the returned line is not needed.
        una("DTSTART");
        // Each line is a property name, parameters and a value.
        for (const QString& r : e)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z][A-Z-]*(;[A-Za-z-]+=[^;:]+)*:")).match(r).hasMatch())
                << r.toStdString();
    }
    EXPECT_NE(uids[0], uids[1]);
    EXPECT_EQ(uids[1], QStringLiteral("UID:BrenvoltCal7"));
    EXPECT_EQ(eventi[1].filter(QStringLiteral("DTSTAMP")), QStringList{QStringLiteral("DTSTAMP:20240101T120000Z")});
    // An event that ends when it starts has no end (RFC 5545 wants the end after the start).
    EXPECT_TRUE(eventi[0].filter(QStringLiteral("DTEND")).isEmpty());
    EXPECT_TRUE(eventi[1].contains(QStringLiteral("DTEND:20240106T100000Z")));
    // Comma, semicolon, backslash and line break are escaped, while the colon in the text stays as
    // it is.
    EXPECT_TRUE(eventi[0].contains(QStringLiteral("SUMMARY;LANGUAGE=it-IT:Mario - Visita / Rossi\\, S.r.l. : porta\\; "
                                                  "il \\\\ preventivo\\nsubito ") +
                                   QString(50, u'è')));
    EXPECT_TRUE(eventi[0].contains(QStringLiteral("X-MS-OLK-CONFTYPE:0")));
}

// The form reads its input path from the global FileDaCodificare and leaves Allegato.qzv in the
// program folder, here a temporary one.
class Base64Test : public ::testing::Test {
protected:
    Base64Test() { bv::setProgramFolder(cartella.path()); }
    ~Base64Test() override
    {
        bv::setProgramFolder(QString());
        FileDaCodificare.clear();
    }
    // Each call writes to the same output file, so a later call also shows that the earlier
    // content is replaced: the empty input must leave an empty file where "APv/" was.
    QByteArray codifica(const QByteArray& dati)
    {
        FileDaCodificare = scrivi(cartella, QStringLiteral("origine.bin"), dati);
        form.btnCodificaClick();
        QFile f(cartella.filePath(QStringLiteral("Allegato.qzv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir cartella;
    TfrmCodificheDecodificheFiles form;
};

TEST_F(Base64Test, AttachmentFileEncodedOnOneLine)
{
    // Lengths are passed explicitly because the third input starts with a zero byte. Its bits
    // 000000 001111 101111 111111 are 0, 15, 47 and 63, which gives "APv/"; one or two input bytes
    // are padded with "=" to four characters.
    EXPECT_EQ(codifica(QByteArray("\x01", 1)), QByteArray("AQ=="));
    EXPECT_EQ(codifica(QByteArray("\x01\xff", 2)), QByteArray("Af8="));
    EXPECT_EQ(codifica(QByteArray("\x00\xfb\xff", 3)), QByteArray("APv/"));
    EXPECT_EQ(codifica(QByteArray()), QByteArray());

    QByteArray grande(100000, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator gen(7);
    for (char& c : grande) c = char(gen.bounded(256));
    const QByteArray testo = codifica(grande);
    // 100000 bytes make 33333 full groups of three and one byte left over, so 33334 groups of four
    // characters.
    EXPECT_EQ(testo.size(), 133336);
    EXPECT_FALSE(testo.contains('\n'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]*=*$")).match(QString::fromLatin1(testo)).hasMatch());
    // By default fromBase64 skips characters outside the alphabet, so the pattern above is needed
    // to prove that there are none.
    EXPECT_EQ(QByteArray::fromBase64(testo), grande);
}

// A source that cannot be read must reach the caller as an exception, not pass for an empty
// attachment.
TEST_F(Base64Test, UnreadableFileIsAnError)
{
    FileDaCodificare = cartella.filePath(QStringLiteral("manca.pdf"));
    EXPECT_THROW(form.btnCodificaClick(), bv::FileError);
}

}  // namespace
