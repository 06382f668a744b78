/*
 * Turns the XML nodes of an electronic invoice into typed values: lines, payments, VAT summaries,
 * fund contributions and the change to the document's total. The strict converters throw
 * ErroreFileFatturaPA naming the element, and the optional ones add nullopt for a missing or empty
 * element; the readers of lines, payments and summaries are built on both. verificaNumeri is a
 * separate pass over the whole tree, meant to run before anything is written, and it shares its
 * number test with the converters so that the two agree. Nothing is kept between calls.
 */
#include "LetturaFatturaPA.h"

#include "FatturaPARicevuta.h"
#include "core/Arithmetic.h"
#include "platform/NumeriAmmessi.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace fpa {

namespace {
// Why a number of the file cannot be taken ("" when it can): not a number, not finite, or beyond
// what the archive holds.
QString motivoNumero(const QString& testo, double& v)
{
    bool ok = false;
    v = testo.trimmed().toDouble(&ok);
    if (!ok) return u"non è un numero"_s;
    if (!std::isfinite(v)) return u"non è un numero finito"_s;
    if (!bv::numeroAmmesso(v)) {
        QString perche = bv::numeroNonAmmesso(v);
        // The reason goes inside a longer sentence, hence the small first letter. It relies on
        // bv::numeroNonAmmesso giving a text that is not empty for a refused number.
        perche[0] = perche[0].toLower();
        return u"non è ammesso ("_s + perche + u')';
    }
    // Every amount and quantity of a file ends in a row or a document, which hold less.
    if (!ImportoAmmesso(v)) return u"non è ammesso (deve essere inferiore a %1)"_s.arg(TestoImportoMassimo());
    return {};
}
QString motivoIntero(const QString& testo)
{
    // Base ten and the range of an int: "3" passes, while "3.0" and "3000000000" are refused.
    bool ok = false;
    (void)testo.trimmed().toInt(&ok);
    return ok ? QString() : u"non è un numero intero"_s;
}

// The elements the import reads as numbers and as whole numbers.
const char* const kNumeri[] = {"Quantita", "PrezzoUnitario", "Percentuale", "Importo", "PrezzoTotale", "AliquotaIVA",
                               "AlCassa", "ImportoContributoCassa", "ImponibileImporto", "Imposta", "Arrotondamento",
                               "ImportoTotaleDocumento", "ImportoRitenuta", "ImportoBollo", "ImportoPagamento"};
// A name converted further down but absent from both lists escapes verificaNumeri, and a bad value
// in it would surface only when its own reader gets there. Keep the lists in step with the
// readers.
const char* const kInteri[] = {"NumeroLinea", "GiorniTerminiPagamento", "RiferimentoNumeroLinea"};

bool tra(const QString& nome, const auto& elenco)
{
    for (const char* e : elenco)
        if (nome == QLatin1String(e)) return true;
    return false;
}

// Drops a namespace prefix: "p:Importo" gives "Importo". With no colon indexOf gives -1, so mid
// starts at 0 and the whole name stays.
QString nomeLocale(const NodoXml& n) { return n.nome.mid(n.nome.indexOf(u':') + 1); }

// `linea`: the number of the invoice's line the node is in ("" outside the lines), as the supplier's
// own print of it numbers it.
void verificaNodo(const NodoXml& n, const QString& linea)
{
    const QString nome = nomeLocale(n);
    // Only leaves with some text are tested. A blank one passes here and is left to its reader:
    // numeroSe takes an empty text as absent, comeNumero refuses it.
    if (n.figli.empty() && !n.testo.trimmed().isEmpty()) {
        // The converted value is thrown away, as only the reason for a refusal matters in this
        // pass.
        double v = 0;
        const QString motivo = tra(nome, kNumeri)  ? motivoNumero(n.testo, v)
                               : tra(nome, kInteri) ? motivoIntero(n.testo)
                                                    : QString();
        if (!motivo.isEmpty())
            throw ErroreFileFatturaPA(u"Il valore \"%1\" dell'elemento %2 (riga %3 del file%4) %5."_s.arg(n.testo, nome)
                                          .arg(n.riga)
                                          .arg(linea.isEmpty() ? QString() : u", linea %1 della fattura"_s.arg(linea))
                                          .arg(motivo));
    }
    // The line's number is looked up before the descent, so that an error in a child can name it
    // wherever NumeroLinea stands among its siblings. It is cleared first, so a line without a
    // number is reported with none.
    QString dentro = linea;
    if (nome == u"DettaglioLinee"_s) {
        dentro.clear();
        for (const NodoXml& f : n.figli)
            if (nomeLocale(f) == u"NumeroLinea"_s) dentro = f.testo.trimmed();
    }
    for (const NodoXml& f : n.figli) verificaNodo(f, dentro);
}
}  // namespace

double comeNumero(const QString& testo, const char* elemento)
{
    double v = 0;
    if (const QString motivo = motivoNumero(testo, v); !motivo.isEmpty())
        throw ErroreFileFatturaPA(u"Il valore \"%1\" dell'elemento %2 %3."_s.arg(testo, QLatin1String(elemento), motivo));
    return v;
}

// Checks numbers and whole numbers, not dates: a bad date comes out only when comeData reads it.
void verificaNumeri(const NodoXml& radice) { verificaNodo(radice, {}); }

int comeIntero(const QString& testo, const char* elemento)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    if (!ok)
        throw ErroreFileFatturaPA(u"Il valore \"%1\" dell'elemento %2 non è un numero intero."_s.arg(testo, QLatin1String(elemento)));
    return v;
}

QDate comeData(const QString& testo, const char* elemento)
{
    // A date may carry a time zone ("2014-12-18+01:00", "2014-12-18Z"): the day is as written.
    static const QRegularExpression forma(u"^(\\d{4}-\\d{2}-\\d{2})(Z|[+-]\\d{2}:\\d{2})?$"_s);
    const QRegularExpressionMatch m = forma.match(testo.trimmed());
    // The pattern checks just the shape. "2014-02-30" matches it but makes no valid QDate, so it
    // is refused below. A time zone is matched and dropped without moving the day.
    const QDate d = m.hasMatch() ? QDate::fromString(m.captured(1), u"yyyy-MM-dd"_s) : QDate();
    if (!d.isValid())
        throw ErroreFileFatturaPA(u"Il valore \"%1\" dell'elemento %2 non è una data."_s.arg(testo, QLatin1String(elemento)));
    return d;
}

// An element present and not empty, converted; nullopt otherwise.
std::optional<double> numeroSe(const NodoXml* nodo, const char* nome)
{
    const QString t = LeggiTestoNodoFiglioXml(QLatin1String(nome), nodo);
    if (t.isEmpty()) return std::nullopt;
    return comeNumero(t, nome);
}
std::optional<QDate> dataSe(const NodoXml* nodo, const char* nome)
{
    const QString t = LeggiTestoNodoFiglioXml(QLatin1String(nome), nodo);
    if (t.isEmpty()) return std::nullopt;
    return comeData(t, nome);
}
std::optional<int> interoSe(const NodoXml* nodo, const char* nome)
{
    const QString t = LeggiTestoNodoFiglioXml(QLatin1String(nome), nodo);
    if (t.isEmpty()) return std::nullopt;
    return comeIntero(t, nome);
}
QString testo(const NodoXml* nodo, const char* nome) { return LeggiTestoNodoFiglioXml(QLatin1String(nome), nodo); }
// For the places where missing and empty must differ: in leggiRiga a missing Quantita sets
// senzaQuantita, while an empty one reaches comeNumero and is refused.
const NodoXml* figlio(const NodoXml* nodo, const char* nome) { return TrovaNodoFiglioXml(QLatin1String(nome), nodo); }

// The nature codes of zero-rate VAT, as a new rate row describes them.
QString descrizioneNatura(const QString& natura)
{
    static const std::pair<const char*, const char*> voci[] = {
        {"N1", "escluse ex art. 15"},
        {"N2.1", "non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72"},
        {"N2.2", "non soggette - altri casi"},
        {"N3.1", "non imponibili - esportazioni"},
        {"N3.2", "non imponibili - cessioni intracomunitarie"},
        {"N3.3", "non imponibili - cessioni verso San Marino"},
        {"N3.4", "non imponibili - operazioni assimilate alle cessioni all'esportazione"},
        {"N3.5", "non imponibili - a seguito di dichiarazioni d'intento"},
        {"N3.6", "non imponibili - altre operazioni che non concorrono alla formazione del plafond"},
        {"N4", "esenti"},
        {"N5", "regime del margine / IVA non esposta in fattura"},
        {"N6.1", "inversione contabile - cessione di rottami e altri materiali di recupero"},
        {"N6.2", "inversione contabile - cessione di oro e argento puro"},
        {"N6.3", "inversione contabile - subappalto nel settore edile"},
        {"N6.4", "inversione contabile - cessione di fabbricati"},
        {"N6.5", "inversione contabile - cessione di telefoni cellulari"},
        {"N6.6", "inversione contabile - cessione di prodotti elettronici"},
        {"N6.7", "inversione contabile - prestazioni comparto edile e settori connessi"},
        {"N6.8", "inversione contabile - operazioni settore energetico"},
        {"N6.9", "inversione contabile - altri casi"},
        {"N7", "IVA assolta in altro stato UE (vendite a distanza ex art. 40 c. 3 e 4 e art. 41 c. 1 lett. b,  DL "
               "331/93; prestazione di servizi di telecomunicazioni, tele-radiodiffusione ed elettronici ex art. "
               "7-sexies lett. f, g, art. 74-sexies DPR 633/72)"},
    };
    // Case does not matter but the whole code must match: "n3.1" finds its description, while "N3"
    // matches none of the N3.x entries and becomes "natura N3".
    const QString n = natura.toUpper();
    for (const auto& [codice, testo] : voci)
        if (n == QLatin1String(codice)) return QString::fromUtf8(testo).left(250);
    // Codes older than the table (N2, N3, N6) or none: the code itself says what it is.
    return n.isEmpty() ? u"aliquota 0"_s : u"natura "_s + natura;
}

std::vector<Pagamento> leggiPagamenti(const NodoXml* datiPagamento)
{
    std::vector<Pagamento> pagamenti;
    // The conditions belong to the block, not to the single payment, so each Pagamento gets a
    // copy.
    const QString condizioni = testo(datiPagamento, "CondizioniPagamento");
    for (const NodoXml* x : FigliXml(datiPagamento, "DETTAGLIOPAGAMENTO")) {
        Pagamento p;
        p.condizioni = condizioni;
        p.beneficiario = testo(x, "Beneficiario");
        p.modalita = testo(x, "ModalitaPagamento");
        p.dataRiferimento = dataSe(x, "DataRiferimentoTerminiPagamento");
        p.giorni = interoSe(x, "GiorniTerminiPagamento");
        p.scadenza = dataSe(x, "DataScadenzaPagamento");
        // Stays nullopt when the file names no amount. Turning it into 0 would make the payment
        // look as if it had one, and the import takes the payments' sum as the amount owed only
        // when they all name theirs.
        p.importo = numeroSe(x, "ImportoPagamento");
        p.istituto = testo(x, "IstitutoFinanziario");
        p.iban = testo(x, "IBAN");
        p.codice = testo(x, "CodicePagamento");
        pagamenti.push_back(p);
    }
    return pagamenti;
}

const RifDdt* rifDdtPerLinea(const std::vector<RifDdt>& ddt, const std::optional<int>& numero)
{
    if (numero)
        for (const RifDdt& d : ddt)
            if (std::find(d.righe.begin(), d.righe.end(), *numero) != d.righe.end()) return &d;
    for (const RifDdt& d : ddt)
        if (d.righe.empty()) return &d;
    // The pointers returned above point into the caller's vector, so they last only as long as it
    // is neither changed nor destroyed.
    return nullptr;
}

double Riga::nettoUnitario() const
{
    // An unused discount slot counts as 0. Without a unit price the line's total stands in, so a
    // line that gives only a total is not mistaken for a free one; with neither the result starts
    // from 0.
    const auto s = [&](size_t i) { return sconti[i].value_or(0); };
    return CalcolaImponibileRiga(0, s(0), s(1), s(2), s(3), prezzo.value_or(totale.value_or(0)), 1);
}

Riga leggiRiga(const NodoXml* linea)
{
    // Order matters here: discounts, price and total must be filled in before the line's type is
    // judged, because that test calls nettoUnitario.
    Riga r;
    if (figlio(linea, "NumeroLinea")) r.numero = comeIntero(testo(linea, "NumeroLinea"), "NumeroLinea");
    for (const NodoXml* ca : FigliXml(linea, "CODICEARTICOLO")) {
        const NodoXml* valore = figlio(ca, "CodiceValore");
        if (!valore) continue;
        // The last code in the file wins, and an EAN one also fills `barre`. An EAN followed by
        // the supplier's code gives one to each field; the other way round both fields hold the
        // EAN. The first three letters decide, so "EAN13" counts too.
        if (figlio(ca, "CodiceTipo") && testo(ca, "CodiceTipo").left(3).toUpper() == u"EAN"_s) r.barre = valore->testo;
        r.codice = valore->testo;
    }
    r.descrizione = testo(linea, "Descrizione").left(255);
    if (figlio(linea, "Quantita")) r.quantita = comeNumero(testo(linea, "Quantita"), "Quantita");
    else r.senzaQuantita = true;
    r.um = testo(linea, "UnitaMisura");
    double prezzo = 0;
    if (figlio(linea, "PrezzoUnitario")) {
        prezzo = comeNumero(testo(linea, "PrezzoUnitario"), "PrezzoUnitario");
        r.prezzo = prezzo;
    }
    // Surcharges raise the unit price; discounts take the four discount slots in order, and one
    // given only as an amount lowers the unit price, so the row's amount is the file's.
    int slot = 0;
    // Keeps a missing price missing: without the flag, a line with no PrezzoUnitario would get a
    // price of 0 and nettoUnitario would no longer fall back on the total.
    bool prezzoCambiato = false;
    for (const NodoXml* sm : FigliXml(linea, "SCONTOMAGGIORAZIONE")) {
        const QString tipo = testo(sm, "Tipo").toUpper();
        if (tipo != u"SC"_s && tipo != u"MG"_s) continue;
        const double perc = numeroSe(sm, "Percentuale").value_or(0);
        const double importo = numeroSe(sm, "Importo").value_or(0);
        if (tipo == u"MG"_s) {
            // An amount wins over a percentage, and a percentage applies to the price as changed
            // so far. From 100, a 10 % surcharge and then a discount of 5 give 105; in the
            // opposite order they give 104.5.
            prezzo += importo > 0 ? importo : prezzo * perc / 100;
            prezzoCambiato = true;
        } else if (perc > 0) {
            // The test on `slot` keeps a fifth percentage from writing past the four slots.
            if (slot < 4) r.sconti[size_t(slot)] = perc;
            ++slot;
        } else if (importo > 0) {
            prezzo -= importo;
            prezzoCambiato = true;
        }
    }
    if (prezzoCambiato) r.prezzo = prezzo;
    r.totale = numeroSe(linea, "PrezzoTotale");
    r.aliquota = numeroSe(linea, "AliquotaIVA");
    r.ritenuta = testo(linea, "Ritenuta").toUpper() == u"SI"_s;
    r.natura = testo(linea, "Natura");
    r.rifAmministrazione = testo(linea, "RiferimentoAmministrazione");
    // The supplier states what the line is. A discount, premium or allowance is money and a charge
    // is no goods: neither names an article nor moves stock, whatever its sign. A free piece at
    // zero is goods, typed or not.
    const QString tipo = testo(linea, "TipoCessionePrestazione").trimmed().toUpper();
    // The net price separates money from a free piece: type PR at -5 is money, type SC at 0 stays
    // goods. AC is not subject to this test and names no article even at zero.
    const bool denaro = (tipo == u"SC"_s || tipo == u"PR"_s || tipo == u"AB"_s) && r.nettoUnitario() != 0;
    if (denaro || tipo == u"AC"_s) {
        // The same three marks that rigaSenzaArticolo sets, so rows read from a line and rows made
        // here are treated alike.
        r.senzaArticolo = true;
        r.aggiornaQuantita = false;
        r.tipoRiga = u"A"_s;
    }
    for (const NodoXml* ad : FigliXml(linea, "ALTRIDATIGESTIONALI")) {
        if (figlio(ad, "TipoDato")) r.altriDati += u"[TipoDato:"_s + testo(ad, "TipoDato") + u'|';
        if (figlio(ad, "RiferimentoTesto")) r.altriDati += u"Testo:|"_s + testo(ad, "RiferimentoTesto") + u']';
        if (figlio(ad, "RiferimentoNumero")) r.altriDati += u"Numero:|"_s + testo(ad, "RiferimentoNumero") + u']';
        if (figlio(ad, "RiferimentoData")) r.altriDati += u"Data:|"_s + testo(ad, "RiferimentoData") + u']';
        r.altriDati += u']';
    }
    return r;
}

namespace {
QString percentuale(double v) { return QLocale(QLocale::Italian).toString(v, 'g', 15) + u" %"_s; }
Riga rigaSenzaArticolo(int numero, const QString& descrizione, double importo, double aliquota, const QString& natura)
{
    Riga r;
    r.numero = numero;
    r.descrizione = descrizione.left(255);
    // Price and total are the same amount, as the row stands for a single sum; the quantity stays
    // as Riga initialises it.
    r.prezzo = importo;
    r.totale = importo;
    r.aliquota = aliquota;
    r.natura = natura;
    r.senzaArticolo = true;
    r.aggiornaQuantita = false;
    r.tipoRiga = u"A"_s;
    return r;
}
}  // namespace

std::vector<Riga> leggiCasse(const NodoXml* datiDocumento, int numero)
{
    std::vector<Riga> righe;
    for (const NodoXml* cassa : FigliXml(datiDocumento, "DATICASSAPREVIDENZIALE")) {
        QString descrizione = u"Contributo cassa previdenziale "_s + testo(cassa, "TipoCassa");
        if (const auto al = numeroSe(cassa, "AlCassa")) descrizione += u" "_s + percentuale(*al);
        // `numero` is the first free line number and each fund takes the next: starting from 8,
        // two funds become 8 and 9. It is passed by value, so the caller must move its own count
        // on by the rows returned. A fund without its contribution amount is refused, while a
        // missing rate counts as 0.
        Riga r = rigaSenzaArticolo(numero++, descrizione,
                                   comeNumero(testo(cassa, "ImportoContributoCassa"), "ImportoContributoCassa"),
                                   numeroSe(cassa, "AliquotaIVA").value_or(0), testo(cassa, "Natura"));
        r.ritenuta = testo(cassa, "Ritenuta").toUpper() == u"SI"_s;
        r.rifAmministrazione = testo(cassa, "RiferimentoAmministrazione");
        righe.push_back(r);
    }
    return righe;
}

std::vector<Riepilogo> leggiRiepiloghi(const NodoXml* beniServizi)
{
    std::vector<Riepilogo> riepiloghi;
    for (const NodoXml* x : FigliXml(beniServizi, "DATIRIEPILOGO")) {
        Riepilogo r;
        r.aliquota = numeroSe(x, "AliquotaIVA").value_or(0);
        r.natura = testo(x, "Natura");
        r.imponibile = numeroSe(x, "ImponibileImporto").value_or(0);
        r.imposta = numeroSe(x, "Imposta").value_or(0);
        // Left optional, unlike the fields above, so the caller can tell a summary with no
        // rounding from one that states it.
        r.arrotondamento = numeroSe(x, "Arrotondamento");
        riepiloghi.push_back(r);
    }
    return riepiloghi;
}

Riga rigaArrotondamento(const Riepilogo& r, int numero)
{
    // The row carries the summary's own rate and nature, so the rounding stays with the VAT group
    // it corrects. With no rounding it would be a row at 0.
    return rigaSenzaArticolo(numero, u"Arrotondamento"_s, r.arrotondamento.value_or(0), r.aliquota, r.natura);
}

double variazioneTotale(const NodoXml* datiDocumento, double base)
{
    // Works on a running total but returns only the difference from `base`. From 100, a 10 %
    // discount, a surcharge of 5 and a rounding of 0.02 lead to 95.02, and the result is -4.98.
    double totale = base;
    for (const NodoXml* sm : FigliXml(datiDocumento, "SCONTOMAGGIORAZIONE")) {
        const QString tipo = testo(sm, "Tipo").toUpper();
        if (tipo != u"SC"_s && tipo != u"MG"_s) continue;
        const auto importo = numeroSe(sm, "Importo");
        // A stated amount wins over the percentage, even when it is 0. Each percentage is taken on
        // the total so far and rounded to cents before the next: two 10 % discounts on 100 take
        // off 10 and then 9.
        const double valore = importo ? *importo : ArrotondaDueDecimali(totale * numeroSe(sm, "Percentuale").value_or(0) / 100);
        totale += tipo == u"SC"_s ? -valore : valore;
    }
    // Added after the loop, so no percentage is worked out on the rounding.
    totale += numeroSe(datiDocumento, "Arrotondamento").value_or(0);
    // The subtraction can leave binary residue beyond the cents, which the last rounding removes.
    return ArrotondaDueDecimali(totale - base);
}

}  // namespace fpa
