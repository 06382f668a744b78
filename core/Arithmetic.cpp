#include "core/Arithmetic.h"

#include "core/DateText.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Beyond 2^53 a double holds no fraction, so there is nothing left to round.
constexpr double kNoFraction = 9007199254740992.0;

// a less d % of itself; a discount of 0 or below takes no part.
double applicaSconto(double a, double d)
{
    if (d > 0) a = a - (a * 0.01) * d;
    return a;
}

double scontato(double a, double s1, double s2, double s3, double s4)
{
    a = applicaSconto(a, s1);
    a = applicaSconto(a, s2);
    a = applicaSconto(a, s3);
    return applicaSconto(a, s4);
}

// Undoes a discount; 100 % or more leaves nothing to work back from (the divisor would be 0 or
// turn the sign), so that discount is left out rather than giving an infinite or negative price.
double togliSconto(double p, double d)
{
    if (d > 0 && d < 100) p = p * 100 / (100 - d);
    return p;
}

double arrotondaSe(quint8 arrotonda, double v)
{
    return arrotonda == 1 ? ArrotondaDueDecimali(v) : v;
}

QDate fineMese(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

}  // namespace

qint64 ArrotondaIntero(double v)
{
    if (std::isnan(v)) return 0;
    const double t = std::trunc(v > 0 ? v + 0.5 : v - 0.5);
    if (t >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (t <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(t);
}

namespace {
constexpr int kDecimaliSomma = 9;
constexpr qint64 kUnitaPerCentesimo = 10000000;  // 10^(kDecimaliSomma - 2)
}  // namespace

bool ImportoAmmesso(double importo) { return std::isfinite(importo) && std::fabs(importo) < kImportoMassimo; }

QString TestoImportoMassimo() { return QLocale().toString(kImportoMassimo, 'f', 0); }

void ControllaTotaleDocumento(double importo)
{
    if (ImportoAmmesso(importo)) return;
    throw ImportoFuoriMisura(QStringLiteral("Attenzione il totale del documento sarebbe %1: deve essere inferiore a %2."
                                            " L'operazione non è stata eseguita.")
                                 .arg(QLocale().toString(importo, 'f', 2), TestoImportoMassimo()));
}

void SommaDenaro::aggiungi(double importo)
{
    // Short of the edge, so that the whole number below cannot have been saturated.
    constexpr double kMassimo = 9.2e9;
    qint64 somma = 0;
    if (!(std::fabs(importo) < kMassimo) ||
        __builtin_add_overflow(m_unita, UnitaDecimali(importo, kDecimaliSomma), &somma) ||
        std::fabs(double(somma)) >= kMassimo * 1e9)
        throw ImportoFuoriMisura(QStringLiteral("Attenzione la somma degli importi supera %1: il totale non si può calcolare.")
                                     .arg(QLocale().toString(kMassimo, 'f', 0)));
    m_unita = somma;
}

qint64 SommaDenaro::centesimi() const { return ParteCentesimi(m_unita, 1, kUnitaPerCentesimo); }

double SommaDenaro::valore() const { return double(m_unita) / 1e9; }

qint64 ParteCentesimi(qint64 centesimi, qint64 numeratore, qint64 denominatore)
{
    if (denominatore == 0) return 0;
    if (denominatore < 0) {
        numeratore = -numeratore;
        denominatore = -denominatore;
    }
    const __int128 n = __int128(centesimi) * numeratore;
    __int128 q = n / denominatore;
    const __int128 r = n % denominatore;
    if (2 * (r < 0 ? -r : r) >= denominatore) q += n < 0 ? -1 : 1;
    return qint64(q);
}

qint64 UnitaDecimali(double v, int decimali, bool tronca)
{
    if (v == 0 || !std::isfinite(v)) return 0;
    // Powers of ten up to 10^22 are exact doubles, as pow gives them, at a fraction of its cost.
    static constexpr double kPotenze[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double scalato = v * (decimali >= 0 && decimali <= 22 ? kPotenze[decimali] : std::pow(10.0, decimali));
    const auto binario = [&] { return ArrotondaIntero(tronca ? std::trunc(scalato) : scalato); };
    const double p = std::fabs(scalato);
    if (p >= kNoFraction) return binario();
    // Away from the edge that decides, the binary value and its 15 digits (which differ from it by
    // less than 5e-15 of it) lie on the same side of it: no text needed.
    const double f = p - std::floor(p);
    const double margine = p * 1e-14 + 1e-9;
    if (tronca ? f > margine && 1 - f > margine : std::fabs(f - 0.5) > margine) return binario();

    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde±XX
    const int exp10 = std::atoi(buf + 17);
    const int tenute = exp10 + 1 + decimali;  // digits kept, counted from the first one
    if (tenute < 0) return 0;
    if (tenute >= 15) return binario();  // every digit written is kept: nothing to decide
    qint64 cifre = 0;
    int seguente = 0;
    for (int i = 0, n = 0; n <= tenute; ++i) {
        if (buf[i] == '.') continue;
        const int d = buf[i] - '0';
        if (n < tenute) cifre = cifre * 10 + d;
        else seguente = d;
        ++n;
    }
    if (!tronca && seguente >= 5) ++cifre;
    return v < 0 ? -cifre : cifre;
}

double ArrotondaDueDecimali(double x)
{
    if (!(std::fabs(x * 100) < kNoFraction)) return x;
    return static_cast<double>(UnitaDecimali(x, 2)) / 100;
}

double CalcolaImponibileRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3,
                             double sconto4, double valoreUnitario, double quantita)
{
    if (valoreUnitario == 0 || quantita == 0) return 0;
    return arrotondaSe(arrotonda, scontato(valoreUnitario * quantita, sconto1, sconto2, sconto3, sconto4));
}

double CalcolaTotaleRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3, double sconto4,
                         double aliquotaIva, double valoreUnitario, double quantita)
{
    if (valoreUnitario == 0 || quantita == 0) return 0;
    double a = scontato(valoreUnitario * quantita, sconto1, sconto2, sconto3, sconto4);
    if (aliquotaIva > 0) a = a + (a * 0.01) * aliquotaIva;
    return arrotondaSe(arrotonda, a);
}

double CalcolaIvaRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3, double sconto4,
                      double aliquotaIva, double valoreUnitario, double quantita)
{
    if (valoreUnitario == 0 || quantita == 0) return 0;
    const double a = scontato(valoreUnitario * quantita, sconto1, sconto2, sconto3, sconto4);
    return arrotondaSe(arrotonda, aliquotaIva > 0 ? (a * 0.01) * aliquotaIva : 0.0);
}

double CalcolaScontoRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3, double sconto4,
                         double valoreUnitario, double quantita)
{
    if (valoreUnitario == 0 || quantita == 0) return 0;
    const double g = valoreUnitario * quantita;
    return arrotondaSe(arrotonda, g - scontato(g, sconto1, sconto2, sconto3, sconto4));
}

double ScorporaIva(double percentuale, double importo)
{
    if (percentuale == 0 || importo == 0) return 0;
    return ArrotondaDueDecimali(importo / (percentuale * 0.01 + 1));
}

double AggiungiIva(double percentuale, double importo)
{
    if (percentuale == 0 || importo == 0) return 0;
    return ArrotondaDueDecimali(importo + (importo * percentuale) * 0.01);
}

double CalcolaRicarico(double costo, double prezzo)
{
    if (costo == 0 || prezzo == 0) return 0;
    return ArrotondaDueDecimali(prezzo * 100 / costo - 100);
}

double ScorporaPrezzoUnitario(double quantita, double importoIvato, double aliquotaIva, double sconto4,
                              double sconto3, double sconto2, double sconto1)
{
    if (importoIvato == 0 || quantita == 0) return 0;
    const double r = aliquotaIva == 0 ? 0.0 : aliquotaIva * 0.01 + 1;
    double p = r != 0 ? importoIvato / r : importoIvato;
    p = togliSconto(p, sconto1);
    p = togliSconto(p, sconto2);
    p = togliSconto(p, sconto3);
    p = togliSconto(p, sconto4);
    return static_cast<double>(UnitaDecimali(p / quantita, 4)) / 10000;
}

double CalcolaPrezzoPrimaDegliSconti(double quantita, double importo, double sconto4, double sconto3,
                                     double sconto2, double sconto1)
{
    if (importo == 0 || quantita == 0) return 0;
    double p = importo;
    p = togliSconto(p, sconto1);
    p = togliSconto(p, sconto2);
    p = togliSconto(p, sconto3);
    p = togliSconto(p, sconto4);
    return ArrotondaDueDecimali(p / quantita);
}

QDate CalcolaDataScadenza(const QDate& dataInizio, int giorni, bool fineMese_, bool annoCommerciale,
                          bool fineMesePrima)
{
    QDate d = dataInizio;
    if (!annoCommerciale) {
        if (!fineMese_) return d.addDays(giorni);
        if (fineMesePrima) return fineMese(d).addDays(giorni);
        return fineMese(d.addDays(giorni));
    }
    const int mesi = giorni / 30;   // truncates toward zero
    const int resto = giorni % 30;  // sign of giorni
    if (mesi > 0) d = d.addMonths(mesi);
    if (fineMese_ && fineMesePrima) d = fineMese(d);
    if (resto > 0) d = d.addDays(resto);
    if (fineMese_ && !fineMesePrima) d = fineMese(d);
    return d;
}

QString CalcolaDataScadenza(const QString& dataInizio, int giorni, bool fineMese_, bool annoCommerciale,
                            bool fineMesePrima)
{
    return bv::shortDateText(
        CalcolaDataScadenza(bv::dateFromShortText(dataInizio), giorni, fineMese_, annoCommerciale, fineMesePrima));
}
