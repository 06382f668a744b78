#include "stock/CodiciBarre.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

using namespace codici_barre;

namespace {

// Bars and spaces of given widths as modules, starting with a bar.
QString larghezze(const QString& w)
{
    QString m;
    bool barra = true;
    for (QChar c : w) {
        m += QString(c.digitValue(), barra ? u'1' : u'0');
        barra = !barra;
    }
    return m;
}

// The symbologies no decoder at hand reads, each against its pattern worked out from the
// symbology's own tables for one value.
TEST(CodiciBarre, SymbologiesWithoutADecoderMatchTheirPatterns)
{
    // 2 of 5 industrial: bars only carry the data (wide 3, narrow 1), every space narrow; 1 = WNNNW.
    EXPECT_EQ(codifica(Industrial25, "1").testo(), larghezze("313111" "3111111131" "31113"));
    // MSI with its modulo-10 check digit (1 -> 8): start 110, each digit's four bits as 100 / 110, stop 1001.
    EXPECT_EQ(codifica(MSI, "1").testo(), "110" "100100100110" "110100100100" "1001");
    // Code 39 extended writes a lower-case letter as "+" and the capital.
    EXPECT_EQ(codifica(Code39Extended, "a").testo(), codifica(Code39, "+A").testo());
    EXPECT_NE(codifica(Code93Extended, "a").testo(), codifica(Code93Extended, "A").testo());

    // UPC-E of number system 1 takes the parities of system 0 reversed: check digit 2 gives odd, odd,
    // even, even, odd, even, between the guards 101 and 010101.
    EXPECT_EQ(codifica(UPC_E1, "11234562").testo(),
              "101" "0011001" "0010011" "0100001" "0011101" "0110001" "0000101" "010101");
    EXPECT_EQ(codifica(UPC_E1, "123456").testo(), codifica(UPC_E1, "11234562").testo());

    // PostNet: frame bar, five bars per digit (two tall) with the check digit (1 -> 9), frame bar;
    // the tall bars reach the top row, every bar the bottom one.
    const Moduli p = codifica(PostNet, "1");
    ASSERT_EQ(p.righe.size(), 2);
    QString alti, tutti;
    for (const char* cifra : {"1", "00011", "10100", "1"})
        for (const char* c = cifra; *c; ++c) {
            alti += QString(*c == '1' ? "10" : "00");
            tutti += "10";
        }
    alti.chop(1);
    tutti.chop(1);
    EXPECT_EQ(p.testo(0), alti);
    EXPECT_EQ(p.testo(1), tutti);
    EXPECT_GT(p.altezze[0], 0.2);
    EXPECT_NEAR(p.altezze[0] + p.altezze[1], 1, 1e-9);
}

// Code 128's own encoder: start, data, check and stop, for each forced subset and with FNC1.
TEST(CodiciBarre, Code128InAForcedSubset)
{
    // "A" in B: start B 104, 'A' 33, check (104 + 33) % 103 = 34, stop.
    EXPECT_EQ(codifica(Code128B, "A").testo(), larghezze("211214" "111323" "131123" "2331112"));
    // "12" in C: start C 105, 12, check (105 + 12) % 103 = 14.
    EXPECT_EQ(codifica(Code128C, "12").testo(), larghezze("211232" "112232" "122231" "2331112"));
    // A tab in A is the control value 73; GS1 adds FNC1 (102) after the start: check (103 + 102 + 2*73) % 103 = 42.
    EXPECT_EQ(codifica(EAN128A, "\t").testo(), larghezze("211412" "411131" "142112" "112133" "2331112"));
}

TEST(CodiciBarre, TextsASymbologyCannotHoldAreRefusedWithTheirReason)
{
    const struct {
        int simbologia;
        const char* testo;
        const char* motivo;
    } casi[] = {
        {EAN13, "4006381333932", "cifra di controllo è errata (dovrebbe essere 1)"},
        {EAN13, "40063813339311", "servono 13 cifre"},
        {EAN13, "40063813339A", "solo cifre"},
        {EAN8, "12345678", "dovrebbe essere 0"},
        {UPC_A, "03600029145", nullptr},
        {UPC_A, "036000291453", "dovrebbe essere 2"},
        {UPC_E0, "1234567", "la prima cifra deve essere 0"},
        {UPC_E0, "01234566", "dovrebbe essere 5"},
        {UPC_E1, "11234562", nullptr},
        {UPC_Supp2, "123", "esattamente 2 cifre"},
        {UPC_Supp5, "1234", "esattamente 5 cifre"},
        {Code128A, "abc", "sottoinsieme A"},
        {Code128B, "caffè", "ASCII stampabili"},
        {Code128C, "123", "numero pari di cifre"},
        {EAN128C, "12a4", "solo cifre"},
        {Code39, "abc", "lettere maiuscole"},
        {Code93, "A*B", "lettere maiuscole"},
        {Code39Extended, "è", "ASCII"},
        {Codabar, "A123", "entrambi"},
        {Codabar, "12X", "cifre e - $ : / . +"},
        {Codabar, "C12-34D", nullptr},
        {Interleaved25, "123", "numero pari di cifre"},
        {MSI, "12A", "solo cifre"},
        {Matrix25, "", "vuoto"},
    };
    for (const auto& c : casi) {
        const QString testo = QString::fromUtf8(c.testo);
        if (!c.motivo) {
            EXPECT_NO_THROW(codifica(c.simbologia, testo)) << c.testo;
            continue;
        }
        try {
            codifica(c.simbologia, testo);
            ADD_FAILURE() << "accepted: " << nomi()[c.simbologia].toStdString() << " " << c.testo;
        } catch (const CodiceNonValido& e) {
            EXPECT_TRUE(e.motivo.contains(QString::fromUtf8(c.motivo))) << c.testo << ": " << e.motivo.toStdString();
        }
    }
}

// Every entry of the list draws its preview; the picture keeps its size, whole-pixel modules from
// the left, the code cut at the right edge when it is wider.
TEST(CodiciBarre, EverySymbologyDrawsItsPreview)
{
    ASSERT_EQ(nomi().size(), NumeroSimbologie);
    for (int s = 0; s < NumeroSimbologie; ++s) {
        const Moduli m = codifica(s, campione(s));
        const QImage img = disegna(m, {400, 30}, Qt::blue, Qt::yellow);
        ASSERT_EQ(img.size(), QSize(400, 30)) << s;
        const int modulo = std::max(1, 400 / m.larghezza());
        const int ultima = int(m.righe.back().size()) - 1;
        EXPECT_EQ(img.pixelColor(0, 29), QColor(m.righe.back()[0] ? Qt::blue : Qt::yellow)) << s;
        if ((ultima + 1) * modulo < 400) {
            EXPECT_EQ(img.pixelColor(ultima * modulo, 29), QColor(m.righe.back()[ultima] ? Qt::blue : Qt::yellow)) << s;
            EXPECT_EQ(img.pixelColor(399, 29), QColor(Qt::white)) << s;
        }
    }
    EXPECT_EQ(campione(Codabar), "0000000000007");
    const QImage stretta = disegna(codifica(Code128B, "ABCDEFGHIJ"), {50, 10});
    EXPECT_EQ(stretta.size(), QSize(50, 10));
    QImage letta;
    ASSERT_TRUE(letta.loadFromData(png(stretta)));
    EXPECT_EQ(letta.convertToFormat(QImage::Format_RGB32), stretta);
}

}  // namespace
