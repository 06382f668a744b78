/*
 * Checks the synchronisers' small text helpers against fixed tables: dates written for SQL, colour
 * numbers written as hex, and strings split by a separator. Each row of the field table feeds the
 * counting, picking and reversing routines together, so the three must agree on what a field is.
 */
#include "shopsync/shell/Aiuti.h"

#include <gtest/gtest.h>

using namespace shopsync;

namespace {

TEST(AiutiSincronizzatore, DatesColoursAndPaths)
{
    EXPECT_EQ(DataMySql(QDate(2024, 3, 5)), u"2024-03-05");
    EXPECT_EQ(DataMySql(QDate(1999, 12, 31)), u"1999-12-31");
    EXPECT_EQ(DataMySql(QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59))), u"2000-01-01");

    // The lowest byte is red, the next green, the third blue, and the top byte is dropped:
    // 0x7F0A0B0C gives 0C, 0B, 0A. The last row is negative as a qint32, and its sign must not
    // reach the digits.
    const struct {
        qint32 colore;
        const char* atteso;
    } colori[] = {{0, "#000000"}, {255, "#FF0000"}, {65280, "#00FF00"}, {0xFF0000, "#0000FF"},
                  {0x7F0A0B0C, "#0C0B0A"}, {qint32(0xFF123456), "#563412"}};
    for (const auto& c : colori) EXPECT_EQ(ColoreEsadecimale(c.colore), QString::fromLatin1(c.atteso)) << c.colore;

    // Fields number from 1, and 0, -1 or a number past the end gives an empty string. A closing
    // separator opens no further field: "a|b|" counts 2 and reverses to "b|a", while the gap in
    // "a||b" counts.
    const struct {
        const char* testo;
        int conta;
        int numero;
        const char* campo;
        const char* invertito;
    } campi[] = {
        {"", 0, 1, "", ""},
        {"7", 1, 1, "7", "7"},
        {"a|b", 2, 2, "b", "b|a"},
        {"a|b|", 2, 3, "", "b|a"},
        {"|", 1, 1, "", ""},
        {"a||b", 3, 2, "", "b||a"},
        {"a|b|c", 3, 3, "c", "c|b|a"},
        {"a|b|c", 3, 4, "", "c|b|a"},
        {"|a", 2, 1, "", "a|"},
        {"a|b", 2, 0, "", "b|a"},
        {"a|b", 2, -1, "", "b|a"},
    };
    for (const auto& c : campi) {
        const QString t = QString::fromUtf8(c.testo);
        EXPECT_EQ(ContaCampi(t, u'|'), c.conta) << c.testo;
        EXPECT_EQ(CampoDelimitato(t, c.numero, u'|'), QString::fromUtf8(c.campo)) << c.testo << " " << c.numero;
        // The path routine counts "/" fields: the category paths it serves use that separator.
        QString percorso = t;
        percorso.replace(u'|', u'/');
        EXPECT_EQ(InvertiPercorso(percorso, u'/'), QString::fromUtf8(c.invertito).replace(u'|', u'/')) << c.testo;
    }
    EXPECT_EQ(InvertiPercorso(QStringLiteral("1/2/5/9"), u'/'), u"9/5/2/1");
}

}  // namespace
