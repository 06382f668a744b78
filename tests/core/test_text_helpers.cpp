/*
 * Runs the text helpers on literal inputs and compares the results, edge cases included, with
 * literal expected values. Where a helper produces SQL, a fixture also runs the result against an
 * in-memory SQLite table, so a test fails if the text looks right but matches the wrong rows. The
 * file helpers work in a temporary folder, where the tests write and read raw bytes themselves to
 * keep encoding errors visible. Each test gets a new fixture object, so no rows or files pass from
 * one to the next.
 */
#include "core/DateText.h"
#include "core/TextFiles.h"
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable failures: gtest finds these by argument-dependent lookup.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(u'|').toStdString(); }

namespace {

// Decodes the literals as UTF-8, so accented text and emoji reach the helpers intact. A null
// QString compares equal to an empty one, so expecting QString() accepts either.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// An in-memory SQLite table of texts, to see what a literal or a condition really matches.
class SqliteTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A named connection leaves the application's default one alone.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        // With nocase, "order by v" ignores ASCII case: "rosa antico" comes before "Rosmarino",
        // where a binary order would put the capital first.
        QSqlQuery(db).exec(QStringLiteral("create table t (v text collate nocase)"));
    }
    void TearDown() override
    {
        // The order matters: Qt warns that a connection is still in use if it is removed while a
        // QSqlDatabase refers to it, so the member is emptied first. The next test can then add
        // the same name again.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // Values are bound, not spliced into the SQL, so an apostrophe is stored as it is without
    // relying on the helper under test.
    void insert(const QStringList& values)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into t (v) values (?)"));
        for (const auto& v : values) {
            q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    // Takes the whole where clause as SQL text. It uses EXPECT because ASSERT cannot return from a
    // function with a result; after a failed query next() is false and the list comes back empty.
    QStringList select(const QString& where)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("select v from t ") + where + QStringLiteral(" order by v")))
            << where.toStdString() << ": " << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    const QString name = QStringLiteral("text_helpers_test");
    QSqlDatabase db;
};

using TextSqlLiteral = SqliteTexts;

TEST_F(TextSqlLiteral, ApostrophesDoubled)
{
    EXPECT_EQ(RaddoppiaApici(S("l'auto")), S("l''auto"));
    // Every apostrophe is doubled, even in text that looks doubled already, so the helper must be
    // applied just once to a value.
    EXPECT_EQ(RaddoppiaApici(S("''")), S("''''"));
    EXPECT_EQ(RaddoppiaApici(QString()), QString());
    // "lauto" is the near miss: the quoted condition must return the other row alone.
    insert({S("l'auto"), S("lauto")});
    EXPECT_EQ(select(QStringLiteral("where v = '") + RaddoppiaApici(S("l'auto")) + QStringLiteral("'")),
              QStringList{S("l'auto")});
}

TEST_F(TextSqlLiteral, LikePatternFindsTheTextAsTyped)
{
    // The asterisk is the wildcard a user types; the next case shows that SQL's own wildcards and
    // the backslash are escaped to stand for themselves.
    EXPECT_EQ(PreparaFiltroLike(S("ros*")), S("ros%"));
    EXPECT_EQ(PreparaFiltroLike(S("l'a_b%c\\")), S("l''a\\_b\\%c\\\\"));

    // Several rows are decoys that an unescaped pattern would also match: "50 e sconto" for "50%",
    // "axb" for "a_".
    insert({S("50% sconto"), S("50 e sconto"), S("a_b"), S("axb"), S("c:\\dati"), S("c:dati"), S("l'auto"),
            S("rosso"), S("rosa antico"), S("Rosmarino")});
    // The helper escapes but adds no trailing wildcard: the caller appends % to search by prefix.
    // The escape clause is required too, since SQLite's LIKE has no default escape character.
    const auto like = [&](const QString& typed) {
        return select(QStringLiteral("where v like '") + PreparaFiltroLike(typed) + QStringLiteral("%' escape '\\'"));
    };
    EXPECT_EQ(like(S("50%")), QStringList{S("50% sconto")});
    EXPECT_EQ(like(S("a_")), QStringList{S("a_b")});
    EXPECT_EQ(like(S("c:\\")), QStringList{S("c:\\dati")});
    EXPECT_EQ(like(S("l'a")), QStringList{S("l'auto")});
    // Becomes ros%a%: "rosa antico" matches with nothing between "ros" and "a", "Rosmarino" with
    // an "m". "rosso" has no "a" and stays out.
    EXPECT_EQ(like(S("ros*a")), (QStringList{S("rosa antico"), S("Rosmarino")}));
    EXPECT_EQ(like(S("ros")).size(), 3);
}

// The expected texts include their quotes, because the helpers return complete SQL literals.
struct DateLiteral {
    const char* text;
    const char* start;
    const char* end;
};

TEST(TextDateLiteral, ShortDatesBecomeTheArchivesQuotedText)
{
    // The day comes first, so 1/2/2024 is 1 February. A typed time is accepted with colons or a
    // dot and then dropped: both helpers work on whole days, giving the first or the last second.
    const DateLiteral cases[] = {
        {"05/03/2024", "'2024-03-05 00:00:00'", "'2024-03-05 23:59:59'"},
        {"25/12/2023", "'2023-12-25 00:00:00'", "'2023-12-25 23:59:59'"},
        {"1/2/2024", "'2024-02-01 00:00:00'", "'2024-02-01 23:59:59'"},
        {"29/02/2024 17:45:10", "'2024-02-29 00:00:00'", "'2024-02-29 23:59:59'"},
        {" 29/02/2024 17.45 ", "'2024-02-29 00:00:00'", "'2024-02-29 23:59:59'"},
        {"2024-03-05 10:11:12", "'2024-03-05 00:00:00'", "'2024-03-05 23:59:59'"},
        {"2024-03-05", "'2024-03-05 00:00:00'", "'2024-03-05 23:59:59'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataSql(S(c.text)), S(c.start)) << c.text;
        EXPECT_EQ(DataSqlFineGiorno(S(c.text)), S(c.end)) << c.text;
    }
    EXPECT_EQ(DataSql(QDate(2024, 3, 5)), S("'2024-03-05 00:00:00'"));
}

TEST(TextDateLiteral, TwoDigitYearsFallWithinFiftyYearsBack)
{
    // The window moves with today's date. If the year is 2026, "26" is 2026 and "76" is 1976, the
    // oldest reachable; "75" would be 51 years back, so it becomes 2075, which is old + 99.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(bv::dateFromShortText(S("05/03/") + QString::number(year % 100).rightJustified(2, u'0')).year(), year);
    const int old = year - 50;
    EXPECT_EQ(bv::dateFromShortText(S("05/03/") + QString::number(old % 100).rightJustified(2, u'0')).year(), old);
    EXPECT_EQ(bv::dateFromShortText(S("05/03/") + QString::number((old - 1) % 100).rightJustified(2, u'0')).year(),
              old + 99);
}

TEST(TextDateLiteral, NotADateThrows)
{
    // Month 13 is not rescued by swapping day and month, dashes are refused in day-first order,
    // and trailing text is not ignored.
    for (const char* text : {"", "abc", "31/02/2024", "05/13/2024", "05-03-2024", "05/03/2024 x", "2024-02-30"})
        EXPECT_THROW(DataSql(S(text)), bv::ConvertError) << text;
    EXPECT_THROW(DataSql(QDate()), bv::ConvertError);
    // EXPECT_THROW does not hand over the exception, so the message, which quotes the typed text,
    // is checked with an explicit catch.
    try {
        DataSql(S("31/02/2024"));
        ADD_FAILURE() << "no error";
    } catch (const bv::ConvertError& e) {
        EXPECT_EQ(e.message(), S("'31/02/2024' non è una data valida"));
    }
}

using TextDateRange = SqliteTexts;

TEST_F(TextDateRange, ConditionCoversWholeDaysAndFlagsTwoYears)
{
    // Starts as true so that the EXPECT_FALSE below proves the call writes the flag even when both
    // dates share a year.
    bool anniDiversi = true;
    const QString w = CondizioneIntervalloDate(S("01/03/2024"), S("31/03/2024"), anniDiversi, false);
    EXPECT_EQ(w, S("WHERE Data >= '2024-03-01 00:00:00' AND Data <= '2024-03-31 23:59:59'"));
    EXPECT_FALSE(anniDiversi);
    // The last argument picks the column: false gives Data, true DataRegistrazione. This range
    // runs from December into January, which sets the flag.
    EXPECT_EQ(CondizioneIntervalloDate(S("20/12/2023"), S("10/01/2024"), anniDiversi, true),
              S("WHERE DataRegistrazione >= '2023-12-20 00:00:00' AND DataRegistrazione <= '2024-01-10 23:59:59'"));
    EXPECT_TRUE(anniDiversi);
    EXPECT_THROW(CondizioneIntervalloDate(S("01/03/2024"), S("x"), anniDiversi, false), bv::ConvertError);

    QSqlQuery(db).exec(QStringLiteral("create table d (Data text)"));
    // One row lies just outside each end of March. Text comparison follows time here because year,
    // month, day and time have fixed widths; the row at 18:30 on the 31st is kept because the
    // upper bound is 23:59:59.
    for (const char* v : {"2024-02-29 23:59:59", "2024-03-01 00:00:00", "2024-03-31 18:30:00", "2024-04-01 00:00:00"})
        QSqlQuery(db).exec(QStringLiteral("insert into d values ('%1')").arg(S(v)));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select Data from d ") + w + QStringLiteral(" order by Data")));
    QStringList found;
    while (q.next()) found << q.value(0).toString();
    EXPECT_EQ(found, (QStringList{S("2024-03-01 00:00:00"), S("2024-03-31 18:30:00")}));
}

TEST(TextVatNumber, CheckDigit)
{
    // For 1234567890 the digits in odd places add up to 25 and the others, doubled and less 9 when
    // above 9, to 22. The sum 47 needs 3 to reach a multiple of ten, hence the final 3. The text
    // must be exactly eleven digits, with no prefix or space.
    const std::pair<const char*, int> cases[] = {
        {"12345678903", 1}, {"12345678901", 0}, {"00000000000", 1}, {"01234567897", 1},
        {"1234567890", 0},  {"123456789034", 0}, {"1234567890a", 0}, {"12345 78903", 0},
        {"IT12345678903", 0}, {"", 0},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(ControllaPartitaIva(S(text)), valid) << text;
    // Digits of other scripts are not digits here.
    EXPECT_EQ(ControllaPartitaIva(S("1234567890\u0663")), 0);
}

// A person's code ends in its check letter (homocodes, with letters for digits, too); a company's is
// checked as a VAT number.
TEST(TextFiscalCode, CheckCharacter)
{
    // Changing the last letter alone makes a code invalid. Lower case, a space inside and 15 or 17
    // characters are refused, so callers must normalise typed text first. The eleven-digit cases
    // differ only in their check digit.
    const std::pair<const char*, int> cases[] = {
        {"RSSMRA80A01H501U", 1}, {"RSSMRA80A01H501X", 0}, {"RSSMRA80A01F205X", 1}, {"RSSMRAURALMHRSSK", 1},
        {"RSSMRAURALMHRSSV", 0}, {"rssmra80a01h501u", 0}, {"RSSMRA80A01H501", 0},  {"RSSMRA80A01H501U1", 0},
        {"RSSMRA80A01H5 1U", 0}, {"01234567897", 1},      {"01234567890", 0},      {"", 0},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(ControllaCodiceFiscale(S(text)), valid) << text;
}

TEST(TextReplace, LeftToRightWithoutRescanning)
{
    // The inserted "aa" is not searched again; otherwise this replacement would never end.
    EXPECT_EQ(SostituisciTesto(S("ab"), S("a"), S("aa")), S("aab"));
    EXPECT_EQ(SostituisciTesto(S("x\"\"y"), S("\""), QString()), S("xy"));
    // Matches are taken from the left without overlapping: the first two letters become "b" and
    // the third remains.
    EXPECT_EQ(SostituisciTesto(S("aaa"), S("aa"), S("b")), S("ba"));
    EXPECT_EQ(SostituisciTesto(S("1,50"), S(","), S(".")), S("1.50"));
    EXPECT_EQ(SostituisciTesto(S("Abc"), S("a"), S("x")), S("Abc"));  // case matters
    // An empty search text gives an empty result, not the source unchanged.
    EXPECT_EQ(SostituisciTesto(S("abc"), QString(), S("x")), QString());
    EXPECT_EQ(SostituisciTesto(QString(), S("a"), S("x")), QString());
}

TEST(TextFields, SplitByOneSeparator)
{
    // Fields are numbered from 1. Number 0 and numbers past the end give an empty text, just like
    // a field that is really empty.
    const std::tuple<const char*, int, const char*> fields[] = {
        {"a|b|c", 2, "b"}, {"a|b|c", 3, "c"}, {"a||c", 2, ""}, {"a|b|", 3, ""}, {"a|b|", 2, "b"},
        {"a", 1, "a"},     {"a", 2, ""},      {"a|b", 0, ""},  {"", 1, ""},       {"|", 1, ""},
    };
    for (const auto& [text, n, field] : fields) EXPECT_EQ(EstraiCampo(S(text), n, u'|'), S(field)) << text << " " << n;

    // A final separator closes the last field and opens no new one, so "a|b|" counts 2 and "|"
    // counts 1, while an empty field in the middle does count.
    const std::pair<const char*, int> counts[] = {{"a|b", 2}, {"a|b|", 2}, {"|", 1}, {"", 0}, {"a", 1}, {"a||c", 3}};
    for (const auto& [text, n] : counts) EXPECT_EQ(ContaCampiSeparati(S(text), u'|'), n) << text;
    EXPECT_EQ(EstraiCampo(S("20;Descrizione;1"), 2, u';'), S("Descrizione"));
}

TEST(TextFileNames, ExtensionAndFolderSeparator)
{
    // Everything after the last dot is returned, in its original case and without the dot. Folders
    // are not considered, so a dot in a folder name yields "x/file".
    const std::pair<const char*, const char*> ext[] = {
        {"foto.Jpg", "Jpg"}, {"a.b.c", "c"}, {"nome.", ""}, {"senza", ""}, {"", ""}, {"/cartella.x/file", "x/file"}};
    for (const auto& [name, e] : ext) EXPECT_EQ(EstensioneFile(S(name)), S(e)) << name;

    // The separator added is one the path already contains; "a/b\\c", which has both, gets a
    // slash. With none present, or one already at the end, the path stays as it is.
    const std::pair<const char*, const char*> paths[] = {
        {"C:\\Dati", "C:\\Dati\\"}, {"cartella/sotto", "cartella/sotto/"}, {"Dati", "Dati"}, {"", ""},
        {"/home/dati/", "/home/dati/"}, {"C:\\Dati\\", "C:\\Dati\\"}, {"a/b\\c", "a/b\\c/"}};
    for (const auto& [in, out] : paths) EXPECT_EQ(AggiungiSeparatorePercorso(S(in)), S(out)) << in;
}

TEST(TextMarkers, WalkThroughTheBlocks)
{
    QString source = S("BEGIN:VCARD\r\nFN:Rossi\r\nEND:VCARD\r\nbegin:vcard\r\nFN:Bianchi\r\nend:VCard\r\n");
    // The source is passed by reference and consumed: the block and its markers are cut off, so
    // repeating the same call walks to the next block. Markers match in any case, as the second
    // block shows.
    EXPECT_EQ(EstraiTraMarcatori(S("BEGIN:VCARD"), S("END:VCARD"), source, 0), S("\r\nFN:Rossi\r\n"));
    EXPECT_EQ(source, S("\r\nbegin:vcard\r\nFN:Bianchi\r\nend:VCard\r\n"));
    EXPECT_EQ(EstraiTraMarcatori(S("BEGIN:VCARD"), S("END:VCARD"), source, 0), S("\r\nFN:Bianchi\r\n"));
    const QString rest = source;
    EXPECT_EQ(EstraiTraMarcatori(S("BEGIN:VCARD"), S("END:VCARD"), source, 0), QString());
    EXPECT_EQ(source, rest);
}

TEST(TextMarkers, LimitAndMissingMarkersLeaveTheSource)
{
    const QString original = S("xxxx<a>uno</a>");
    QString source = original;
    // The limit is the last position, counted from 1, where the opening marker may start; 0 sets
    // no limit. With 4 the marker is out of reach, with 5 it is found.
    EXPECT_EQ(EstraiTraMarcatori(S("<a>"), S("</a>"), source, 4), QString());  // starts at 5
    EXPECT_EQ(source, original);
    EXPECT_EQ(EstraiTraMarcatori(S("<a>"), S("</b>"), source, 0), QString());
    EXPECT_EQ(EstraiTraMarcatori(S("<c>"), S("</a>"), source, 0), QString());
    EXPECT_EQ(EstraiTraMarcatori(QString(), S("</a>"), source, 0), QString());
    EXPECT_EQ(source, original);
    EXPECT_EQ(EstraiTraMarcatori(S("<A>"), S("</A>"), source, 5), S("uno"));
    // A successful call also discards what came before the opening marker, here "xxxx".
    EXPECT_EQ(source, QString());
}

TEST(TextXmlNumbers, AmountsAndIntegers)
{
    // At least two decimals are written and further ones kept. Text over the length is cut, not
    // rounded: 12.3456 in 5 characters is 12.34. A dot left at the end goes too, so 12345.60 in 6
    // gives 12345.
    const std::tuple<double, int, const char*> amounts[] = {
        {0, 15, "0.00"},         {-5, 15, "-5.00"},          {1.5, 15, "1.50"},       {12.345, 15, "12.345"},
        {1234567.8, 15, "1234567.80"}, {0.1 + 0.2, 21, "0.30"},  // 15 digits: the binary tail goes
        {123456.78, 6, "123456"}, {12345.6, 6, "12345"}, {12.3456, 5, "12.34"}, {0.00001, 15, "0.00001"},
    };
    for (const auto& [x, len, text] : amounts) {
        // The separator passed in does not change the output, which has a dot either way.
        EXPECT_EQ(FormattaImportoXml(x, len, u','), S(text)) << x;
        EXPECT_EQ(FormattaImportoXml(x, len, u'.'), S(text)) << x;
    }
    EXPECT_EQ(FormattaInteroXml(0, 4), S("0"));
    EXPECT_EQ(FormattaInteroXml(12, 4), S("12"));
    EXPECT_EQ(FormattaInteroXml(123456, 4), S("1234"));
    EXPECT_EQ(FormattaInteroXml(-7, 4), S("-7"));
}

TEST(TextCuts, FirstCharactersPrintableAndZeros)
{
    EXPECT_EQ(PrimiCaratteri(S("abcdef"), 3), S("abc"));
    EXPECT_EQ(PrimiCaratteri(S("abc"), 5), S("abc"));
    EXPECT_EQ(PrimiCaratteri(S("abc"), 0), QString());
    // Lengths are in UTF-16 units and this emoji takes two: a cut at 2 would split it, so it is
    // left out whole, while 3 has room for it.
    EXPECT_EQ(PrimiCaratteri(S("a😀b"), 2), S("a"));  // not half an emoji
    EXPECT_EQ(PrimiCaratteri(S("a😀b"), 3), S("a😀"));

    // Line ends stay but the tab goes, and so do characters beyond ASCII, as the next case shows.
    EXPECT_EQ(TogliCaratteriNonStampabili(S("a\tb\r\nc\x1f~\x7f")), S("ab\r\nc\x1f~\x7f"));
    EXPECT_EQ(TogliCaratteriNonStampabili(S("perchè €5")), S("perch 5"));
    // After \x01 a following "4" or "b" is removed with it, but a "c" stays. The literal is split
    // because a hex escape would otherwise swallow the digits and letters that follow.
    EXPECT_EQ(TogliCaratteriNonStampabili(S("<a>\x01" "4x\x01" "by\x01" "c</a>")), S("<a>xyc</a>"));

    // Zeros are added on the left up to five characters; longer text is not cut.
    const std::pair<const char*, const char*> zeros[] = {
        {"", "00000"}, {"7", "00007"}, {"1234", "01234"}, {"12345", "12345"}, {"123456", "123456"}};
    for (const auto& [in, out] : zeros) EXPECT_EQ(CompletaConZeri(S(in)), S(out)) << in;
}

class TextFile : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Reads without the Text flag, so line ends are seen exactly as stored.
    QByteArray bytesOf(const QString& file) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The file closes when f goes out of scope, so the bytes are on disk before a helper reads
    // them.
    void writeBytes(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(TextFile, RoundTripKeepsEveryCharacterAsUtf8)
{
    // Holds characters of one to four UTF-8 bytes as well as CRLF line ends.
    const QString text = S("BEGIN:VCARD\r\nFN:Niccolò D'Àlvaro – 10 €\r\nNOTE:ß Ω 漢字 😀\r\nEND:VCARD\r\n");
    EXPECT_EQ(SalvaFileTesto(path("a.vcf"), text, 0), 1);
    // Equality with toUtf8() also proves that no byte order mark is written.
    EXPECT_EQ(bytesOf(path("a.vcf")), text.toUtf8());
    EXPECT_EQ(CaricaFileTesto(path("a.vcf"), 0), text);
    // With 1 as the last argument the line ends are removed and nothing replaces them, so lines
    // run together.
    EXPECT_EQ(CaricaFileTesto(path("a.vcf"), 1), S("BEGIN:VCARDFN:Niccolò D'Àlvaro – 10 €NOTE:ß Ω 漢字 😀END:VCARD"));

    EXPECT_EQ(SalvaFileTesto(path("a.vcf"), S("uno\r\ndue\n"), 1), 1);  // replaces, without line ends
    EXPECT_EQ(bytesOf(path("a.vcf")), QByteArray("unodue"));
}

TEST_F(TextFile, EncodingOfFilesFromElsewhere)
{
    // A byte order mark decides first; without one, valid UTF-8 is read as such and anything else
    // as Windows-1252. In the last case \xc3 is not followed by a continuation byte, so the whole
    // file falls back. The UTF-16 samples give their length because they contain zero bytes, where
    // a plain literal would end.
    const std::pair<QByteArray, QString> files[] = {
        {QByteArray("perch\xe8 \x80 5, \x93x\x94"), S("perchè € 5, “x”")},            // Windows-1252
        {QByteArray("\xef\xbb\xbfperch\xc3\xa8 \xe2\x82\xac"), S("perchè €")},        // UTF-8 with BOM
        {QByteArray("perch\xc3\xa8 \xe2\x82\xac"), S("perchè €")},                    // UTF-8
        {QByteArray("\xff\xfe" "a\0\xe8\0\xac\x20", 8), S("aè€")},                    // UTF-16 LE
        {QByteArray("\xfe\xff\0a\0\xe8\x20\xac", 8), S("aè€")},                       // UTF-16 BE
        {QByteArray("\xc3(\x81"), S("Ã(\u0081")},                                      // broken UTF-8
    };
    for (const auto& [bytes, text] : files) {
        writeBytes(path("in.txt"), bytes);
        EXPECT_EQ(CaricaFileTesto(path("in.txt"), 0), text) << bytes.toHex().constData();
    }
}

TEST_F(TextFile, MissingUnreadableAndUnwritable)
{
    // A missing file is not an error and gives an empty text, whereas a path that exists but
    // cannot be read as a file, here a folder, throws.
    EXPECT_EQ(CaricaFileTesto(path("assente.txt"), 0), QString());
    EXPECT_THROW(CaricaFileTesto(dir.path(), 0), bv::FileError);
    // Saving does not create the missing parent folder.
    EXPECT_THROW(SalvaFileTesto(path("manca/file.txt"), S("x"), 0), bv::FileError);
    EXPECT_FALSE(QFile::exists(path("manca/file.txt")));
}

}  // namespace
