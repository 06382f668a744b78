/*
 * Turns an article's code into a barcode picture. codifica() checks the text against the rules of
 * the chosen symbology, then has it encoded either by the Code 128 table here or by the zint
 * library. Both routes give the same Moduli, rows of dark and light modules with each row's share
 * of the height, which disegna() paints and png() compresses. A text that breaks a rule leaves
 * through rifiuta() as CodiceNonValido, with an Italian reason to show.
 */
#include "CodiciBarre.h"

#include <QBuffer>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace codici_barre {

namespace {

// Code 128's 103 symbol values, the three start codes and the stop, as bar and space widths.
constexpr const char* kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
// Positions in kCode128. The starts of subsets B and C follow at 104 and 105, which code128()
// relies on when it adds the letter's distance from A.
constexpr int kFnc1 = 102, kStartA = 103, kStop = 106;

// It never returns, so the code after a check can take the text as valid, and codifica() needs no
// value after its default case.
[[noreturn]] void rifiuta(const QString& motivo) { throw CodiceNonValido(motivo); }

// Compares with 0 to 9 because QChar::isDigit also accepts digits of other scripts. An empty text
// is not a number.
bool soloCifre(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void richiediCifre(const QString& s)
{
    if (!soloCifre(s)) rifiuta(u"sono ammesse solo cifre"_s);
}

// The GTIN check digit of the digits before it.
int cifraControllo(const QString& cifre)
{
    int somma = 0;
    // Weights run 3, 1, 3 from the right, so one loop serves every length: 1234567 gives
    // 21+6+15+4+9+2+3 = 60.
    for (qsizetype i = 0; i < cifre.size(); ++i)
        somma += cifre[cifre.size() - 1 - i].digitValue() * (i % 2 == 0 ? 3 : 1);
    // The outer remainder turns the 10 of a sum such as 60 into 0.
    return (10 - somma % 10) % 10;
}

// The digits without their check digit: `lunga` digits carry it (checked), `corta` leave it to the drawer.
QString senzaControllo(const QString& s, int corta, int lunga)
{
    richiediCifre(s);
    if (s.size() == corta) return s;
    if (s.size() != lunga) rifiuta(u"servono %1 cifre (o %2 senza la cifra di controllo)"_s.arg(lunga).arg(corta));
    const QString dati = s.left(corta);
    // For EAN-8, 12345670 is accepted and returned as 1234567, while 12345671 is refused with 0
    // named as the right digit.
    if (cifraControllo(dati) != s.back().digitValue())
        rifiuta(u"la cifra di controllo è errata (dovrebbe essere %1)"_s.arg(cifraControllo(dati)));
    return dati;
}

// UPC-E's six digits as the UPC-A number they stand for (number system first, no check digit).
QString upcaDaUpce(QChar sistema, const QString& sei)
{
    const QString d = sei;
    // The sixth digit says where the suppressed zeros go back, and each case yields eleven digits.
    // With system 0, 123450 becomes 01200000345 and 123456, by the default case for 5 to 9,
    // becomes 01234500006.
    switch (d[5].digitValue()) {
    case 0: case 1: case 2: return sistema + d.mid(0, 2) + d[5] + u"0000"_s + d.mid(2, 3);
    case 3: return sistema + d.mid(0, 3) + u"00000"_s + d.mid(3, 2);
    case 4: return sistema + d.mid(0, 4) + u"00000"_s + d[4];
    default: return sistema + d.mid(0, 5) + u"0000"_s + d[5];
    }
}

// UPC-E with its number system: six digits, or seven / eight that begin with it (the eighth the check).
QString upce(const QString& s, QChar sistema)
{
    richiediCifre(s);
    if (s.size() == 6) return sistema + s;
    if (s.size() != 7 && s.size() != 8) rifiuta(u"servono 6, 7 o 8 cifre"_s);
    if (s[0] != sistema) rifiuta(u"la prima cifra deve essere %1 (sistema di numerazione)"_s.arg(sistema));
    if (s.size() == 8) {
        // The check digit belongs to the expanded number, not to the short one: 123456 under
        // system 0 expands to 01234500006, whose sum is 45, so 01234565 is valid.
        const int attesa = cifraControllo(upcaDaUpce(sistema, s.mid(1, 6)));
        if (attesa != s[7].digitValue()) rifiuta(u"la cifra di controllo è errata (dovrebbe essere %1)"_s.arg(attesa));
    }
    // Every accepted form ends as the number system and six digits; the check digit, once
    // verified, is left for zint to add.
    return s.left(7);
}

QString esattamente(const QString& s, int n)
{
    richiediCifre(s);
    if (s.size() != n) rifiuta(u"servono esattamente %1 cifre"_s.arg(n));
    return s;
}

// An empty text is refused by the digit check, though its length is even.
QString pari(const QString& s)
{
    richiediCifre(s);
    if (s.size() % 2) rifiuta(u"serve un numero pari di cifre"_s);
    return s;
}

// True for an empty text, so a caller that needs characters must test for that itself, as
// codabar() does.
bool tutti(const QString& s, const auto& ammesso)
{
    return std::all_of(s.begin(), s.end(), ammesso);
}

const QString kCode39Caratteri = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"_s;

// Serves Code 39 and Code 93. Lower case is refused, not converted, so the bars can't differ from
// the article's code.
QString insieme39(const QString& s)
{
    if (!tutti(s, [](QChar c) { return kCode39Caratteri.contains(c); }))
        rifiuta(u"sono ammessi solo cifre, lettere maiuscole, spazio e - . $ / + %"_s);
    return s;
}

QString ascii(const QString& s)
{
    if (!tutti(s, [](QChar c) { return c.unicode() < 128; })) rifiuta(u"sono ammessi solo caratteri ASCII"_s);
    return s;
}

// Codabar's data between its start and stop (A to D): added as A … B when the text has none.
QString codabar(const QString& s)
{
    const auto estremo = [](QChar c) { return QStringView(u"ABCD").contains(c.toUpper()); };
    QString dati = s;
    if (s.size() >= 2 && estremo(s.front()) && estremo(s.back())) dati = s.mid(1, s.size() - 2);
    else if (!s.isEmpty() && (estremo(s.front()) || estremo(s.back())))
        rifiuta(u"il carattere di inizio e quello di fine (A, B, C, D) vanno messi entrambi"_s);
    if (dati.isEmpty() || !tutti(dati, [](QChar c) { return QStringView(u"0123456789-$:/.+").contains(c); }))
        rifiuta(u"sono ammessi solo cifre e - $ : / . +"_s);
    // Equal lengths mean no start and stop were removed above: "123" becomes "A123B", while "c12d"
    // already has both and only becomes "C12D".
    return dati.size() == s.size() ? u"A"_s + s + u"B"_s : s.toUpper();
}

// Code 128 in one subset from start to stop, FNC1 after the start for GS1-128.
Moduli code128(char sottoinsieme, bool gs1, const QString& s)
{
    // Collects symbol values first and turns them into bars at the end, because the check symbol
    // needs them all. Subset B starts with 103 + 1 = 104.
    QList<int> valori{kStartA + (sottoinsieme - 'A')};
    if (gs1) valori << kFnc1;
    if (sottoinsieme == 'C') {
        pari(s);
        // Each pair of digits is one symbol: "1207" gives the values 12 and 7.
        for (qsizetype i = 0; i < s.size(); i += 2) valori << s.mid(i, 2).toInt();
    } else {
        for (QChar ch : s) {
            const int c = ch.unicode();
            // Subset A puts the control characters after the printable ones: a tab (9) becomes 73
            // and the letter A (65) becomes 33.
            if (sottoinsieme == 'A' && c < 96) valori << (c < 32 ? c + 64 : c - 32);
            else if (sottoinsieme == 'B' && c >= 32 && c < 128) valori << c - 32;
            else
                rifiuta(sottoinsieme == 'A' ? u"il sottoinsieme A non ha lettere minuscole né caratteri oltre l'ASCII"_s
                                            : u"il sottoinsieme B ammette solo caratteri ASCII stampabili"_s);
        }
    }
    int somma = valori.front();
    // The start symbol counts once and each later value is multiplied by its position, FNC1
    // included. The single letter A in subset B gives 104 + 1 × 33 = 137, so the check symbol is
    // 137 % 103 = 34.
    for (qsizetype i = 1; i < valori.size(); ++i) somma += int(i) * valori[i];
    valori << somma % 103 << kStop;
    QList<bool> riga;
    for (int v : valori) {
        // Each symbol starts with a bar. All but the stop have six widths and so end with a space;
        // the stop's seventh width closes the code with a bar.
        bool barra = true;
        for (const char* w = kCode128[v]; *w; ++w, barra = !barra) riga.insert(riga.size(), *w - '0', barra);
    }
    return {{riga}, {1.0}};
}

// `opzione2` goes to zint's option_2, whose meaning depends on the symbology; 0 leaves the
// library's default.
struct Zint {
    int simbologia;
    int opzione2 = 0;
};

Moduli conZint(Zint z, const QString& testo)
{
    // The deleter releases the symbol on every way out, including the exception thrown when zint
    // refuses the text.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    s->symbology = z.simbologia;
    s->option_2 = z.opzione2;
    s->show_hrt = 0;
    const QByteArray dati = testo.toLatin1();
    // Results below ZINT_ERROR are warnings, and the symbol is still used; from there up, zint's
    // own message becomes the reason for the refusal.
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(dati.constData()), int(dati.size())) >= ZINT_ERROR)
        rifiuta(QString::fromLatin1(s->errtxt));
    Moduli m;
    double totale = 0;
    for (int r = 0; r < s->rows; ++r) totale += s->row_height[r];
    for (int r = 0; r < s->rows; ++r) {
        QList<bool> riga(s->width);
        // zint packs eight modules in a byte, lowest bit first: module 10 is bit 2 of byte 1.
        for (int x = 0; x < s->width; ++x) riga[x] = (s->encoded_data[r][x >> 3] >> (x & 7)) & 1;
        m.righe << riga;
        // Heights are kept as fractions of the whole, so disegna() can fit any size; when zint
        // gives none, the rows share it equally.
        m.altezze << (totale > 0 ? s->row_height[r] / totale : 1.0 / s->rows);
    }
    return m;
}

}  // namespace

// A row number out of range gives an empty text, since QList::value returns an empty row.
QString Moduli::testo(int riga) const
{
    QString t;
    for (bool b : righe.value(riga)) t += b ? u'1' : u'0';
    return t;
}

const QStringList& nomi()
{
    static const QStringList n{
        u"bcCode128A"_s, u"bcCode128B"_s, u"bcCode128C"_s, u"bcCode39"_s, u"bcCode39Extended"_s,
        u"bcCode93"_s, u"bcCode93Extended"_s, u"bcCodeCodabar"_s, u"bcCodeEAN128A"_s, u"bcCodeEAN128B"_s,
        u"bcCodeEAN128C"_s, u"bcCodeEAN13"_s, u"bcCodeEAN8"_s, u"bcCodeMSI"_s, u"bcCodePostNet"_s,
        u"bcCodeUPC_A"_s, u"bcCodeUPC_E0"_s, u"bcCodeUPC_E1"_s, u"bcCodeUPC_Supp2"_s, u"bcCodeUPC_Supp5"_s,
        u"bcCode_2_5_industrial"_s, u"bcCode_2_5_interleaved"_s, u"bcCode_2_5_matrix"_s};
    return n;
}

Moduli codifica(int simbologia, const QString& testo)
{
    // Refused here for all symbologies, because checks built on tutti() would let an empty text
    // pass.
    if (testo.isEmpty()) rifiuta(u"il codice è vuoto"_s);
    switch (simbologia) {
    case Code128A: return code128('A', false, testo);
    case Code128B: return code128('B', false, testo);
    case Code128C: return code128('C', false, testo);
    case EAN128A: return code128('A', true, testo);
    case EAN128B: return code128('B', true, testo);
    case EAN128C: return code128('C', true, testo);
    case Code39: return conZint({BARCODE_CODE39}, insieme39(testo));
    case Code39Extended: return conZint({BARCODE_EXCODE39}, ascii(testo));
    case Code93: return conZint({BARCODE_CODE93}, insieme39(testo));
    case Code93Extended: return conZint({BARCODE_CODE93}, ascii(testo));
    case Codabar: return conZint({BARCODE_CODABAR}, codabar(testo));
    // The same zint symbology draws EAN-13, EAN-8 and the two supplements, told apart by the
    // number of digits: the checks must hand over exactly 12, 7, 2 or 5.
    case EAN13: return conZint({BARCODE_EANX}, senzaControllo(testo, 12, 13));
    case EAN8: return conZint({BARCODE_EANX}, senzaControllo(testo, 7, 8));
    // The comma operator runs the digit check for its exception, then passes the text on
    // unchanged.
    case MSI: return conZint({BARCODE_MSI_PLESSEY, 1}, (richiediCifre(testo), testo));  // modulo-10 check digit
    case PostNet: return conZint({BARCODE_POSTNET}, (richiediCifre(testo), testo));
    case UPC_A: return conZint({BARCODE_UPCA}, senzaControllo(testo, 11, 12));
    case UPC_E0: return conZint({BARCODE_UPCE}, upce(testo, u'0'));
    case UPC_E1: return conZint({BARCODE_UPCE}, upce(testo, u'1'));
    case UPC_Supp2: return conZint({BARCODE_EANX}, esattamente(testo, 2));
    case UPC_Supp5: return conZint({BARCODE_EANX}, esattamente(testo, 5));
    case Industrial25: return conZint({BARCODE_C25IND}, (richiediCifre(testo), testo));
    // Interleaved pairs digits: an odd count would be printed with a 0 the article does not have.
    case Interleaved25: return conZint({BARCODE_C25INTER}, pari(testo));
    case Matrix25: return conZint({BARCODE_C25STANDARD}, (richiediCifre(testo), testo));
    default: rifiuta(u"tipo di codice a barre sconosciuto (%1)"_s.arg(simbologia));
    }
}

QImage disegna(const Moduli& m, QSize dimensione, const QColor& barre, const QColor& sfondo)
{
    // At least one pixel each way, since QPainter can't paint on a null image.
    QImage img(dimensione.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    // Without modules the picture stays white, and the division below is never by zero.
    if (m.larghezza() == 0) return img;
    // Modules are whole pixels so that equal bars stay equal: 95 modules in 300 pixels get 3 each,
    // and the 15 pixels left over on the right stay white. The minimum is 1 pixel, even when the
    // modules then exceed the width.
    const int modulo = std::max(1, dimensione.width() / m.larghezza());
    QPainter p(&img);
    p.fillRect(0, 0, m.larghezza() * modulo, dimensione.height(), sfondo);
    double cima = 0;
    for (qsizetype r = 0; r < m.righe.size(); ++r) {
        // Edges are rounded from the running total, not row by row, so each row starts where the
        // last one ended: three equal rows in 50 pixels meet at 17 and 33.
        const int y0 = qRound(cima * dimensione.height());
        cima += m.altezze[r];
        const int y1 = qRound(cima * dimensione.height());
        const QList<bool>& riga = m.righe[r];
        for (qsizetype x = 0; x < riga.size(); ++x)
            if (riga[x]) p.fillRect(int(x) * modulo, y0, modulo, y1 - y0, barre);
    }
    return img;
}

// Each sample satisfies codifica()'s checks: no check digit where one is added, a leading 1 for
// UPC_E1, and twelve digits where pairs are needed, as the default's thirteen would be refused.
QString campione(int simbologia)
{
    switch (simbologia) {
    case EAN13: return u"000000000000"_s;
    case EAN8: return u"0000000"_s;
    case UPC_A: return u"00000000000"_s;
    case UPC_E0: return u"000000"_s;
    case UPC_E1: return u"1000000"_s;
    case UPC_Supp2: return u"00"_s;
    case UPC_Supp5: return u"00000"_s;
    case Code128C: case EAN128C: case Interleaved25: return u"000000000007"_s;
    default: return u"0000000000007"_s;
    }
}

// The buffer writes straight into `dati`. A null image saves nothing and gives an empty array.
QByteArray png(const QImage& img)
{
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    // Two colours fit in a palette: a picture of a few hundred bytes per label.
    img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).save(&b, "PNG");
    return dati;
}

}  // namespace codici_barre
