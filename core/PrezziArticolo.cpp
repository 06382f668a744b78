/*
 * Converts article prices between net and VAT-inclusive amounts, for sales and for purchases, and
 * between cost, mark-up and price. The arithmetic is left to the shared row functions; the code
 * here fixes which discounts and rates go in. The plain functions work on numbers alone, while the
 * two Calcolo functions read an article's dataset row and put the result back into it without
 * posting.
 */
#include "PrezziArticolo.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

using namespace Qt::StringLiterals;

// The single sales discount takes the last of the four discount places, the others being 0, for a
// quantity of 1.
double prezzoCompletoArticolo(double prezzo, double sconto, double aliquota)
{
    return CalcolaTotaleRiga(1, 0, 0, 0, sconto, aliquota, prezzo, 1);
}

double prezzoDaCompleto(double prezzoCompleto, double aliquota, double sconto)
{
    return ScorporaPrezzoUnitario(1, prezzoCompleto, aliquota, 0, 0, 0, sconto);
}

namespace {
// Compares as whole cents: 12.204 and 12.196 both round to 1220 and count as equal.
bool stessiCentesimi(double a, double b)
{
    return qRound64(a * 100) == qRound64(b * 100);
}
}

// Keeps the present price when it already gives the wanted total to the cent. A price whose total
// computes to 12.204 is thus left alone when 12.20 is entered, instead of being replaced by one
// worked back from the rounded figure.
double prezzoPerCompleto(double prezzoAttuale, double prezzoCompleto, double aliquota, double sconto)
{
    if (stessiCentesimi(prezzoCompletoArticolo(prezzoAttuale, sconto, aliquota), prezzoCompleto)) return prezzoAttuale;
    return prezzoDaCompleto(prezzoCompleto, aliquota, sconto);
}

double nettoAcquisto(const AcquistoArticolo& a)
{
    return CalcolaImponibileRiga(0, a.sconto1, a.sconto2, a.sconto3, a.sconto4, a.valoreUnitario, 1);
}

double prezzoFornitoreArticolo(const AcquistoArticolo& a)
{
    return CalcolaTotaleRiga(1, a.sconto1, a.sconto2, a.sconto3, a.sconto4, a.aliquota, a.valoreUnitario, 1);
}

// Works back from the full price, so the discounts are passed from the fourth to the first, the
// reverse of prezzoFornitoreArticolo.
double valoreFornitoreDaPrezzo(double prezzoFornitore, const AcquistoArticolo& a)
{
    return ScorporaPrezzoUnitario(1, prezzoFornitore, a.aliquota, a.sconto4, a.sconto3, a.sconto2, a.sconto1);
}

double valoreFornitorePerPrezzo(double prezzoFornitore, const AcquistoArticolo& a)
{
    if (stessiCentesimi(prezzoFornitoreArticolo(a), prezzoFornitore)) return a.valoreUnitario;
    return valoreFornitoreDaPrezzo(prezzoFornitore, a);
}

// A mark-up of 0 sells at cost: the shared percentage helpers give 0 for a 0 % rate, which would
// price the article at nothing.
double prezzoDaRicarico(double netto, double ricarico)
{
    return ricarico == 0 ? ArrotondaDueDecimali(netto) : AggiungiIva(ricarico, netto);
}

double ricaricoDaPrezzo(double netto, double prezzo)
{
    return CalcolaRicarico(netto, prezzo);
}

// The way back from prezzoDaRicarico, with the same separate case for a mark-up of 0, where cost
// and price are equal.
double valoreAcquistoDaRicarico(double prezzo, double ricarico)
{
    return ricarico == 0 ? ArrotondaDueDecimali(prezzo) : ScorporaIva(ricarico, prezzo);
}

namespace {

// A null, zero or negative key is refused without a query; otherwise the row must really exist in
// Iva, so a key left over from a deleted rate gives false.
bool ivaEsiste(bv::Dataset& articoli, const char* colonna)
{
    const QVariant id = articoli.fieldByName(QLatin1String(colonna)).value();
    if (id.isNull() || id.toLongLong() <= 0) return false;
    return articoli.connection().scalar(u"select count(*) from Iva where Id = ?"_s, {id}).toInt() > 0;
}

}  // namespace

// Returns false, with the row untouched, when the VAT key is not valid or the price is null. The
// rate itself comes from the article's AliquotaIva field, not from the Iva table.
bool CalcoloPrezzoIvato(bv::Dataset& a)
{
    if (!ivaEsiste(a, "Iva_Id") || a.fieldByName(u"Prezzo"_s).isNull()) return false;
    const double sconto = a.fieldByName(u"Sconto"_s).asFloat();
    const double aliquota = a.fieldByName(u"AliquotaIva"_s).asFloat();
    const double prezzo = a.fieldByName(u"Prezzo"_s).asFloat();
    // A row already being edited or inserted keeps its state, and posting is left to the caller.
    if (a.state() == bv::Dataset::State::Browse) a.edit();
    a.fieldByName(u"PrezzoCompleto"_s).setValue(prezzoCompletoArticolo(prezzo, sconto, aliquota));
    return true;
}

// The purchase counterpart of CalcoloPrezzoIvato, with the supplier's own VAT key, rate and four
// discounts.
bool CalcoloPrezzoFornitore(bv::Dataset& a)
{
    if (!ivaEsiste(a, "Fornitore_Iva_id") || a.fieldByName(u"Fornitore_ValoreUnitario"_s).isNull()) return false;
    AcquistoArticolo acq;
    acq.valoreUnitario = a.fieldByName(u"Fornitore_ValoreUnitario"_s).asFloat();
    acq.sconto1 = a.fieldByName(u"Fornitore_Sconto1"_s).asFloat();
    acq.sconto2 = a.fieldByName(u"Fornitore_Sconto2"_s).asFloat();
    acq.sconto3 = a.fieldByName(u"Fornitore_Sconto3"_s).asFloat();
    acq.sconto4 = a.fieldByName(u"Fornitore_Sconto4"_s).asFloat();
    acq.aliquota = a.fieldByName(u"Fornitore_AliquotaIva"_s).asFloat();
    if (a.state() == bv::Dataset::State::Browse) a.edit();
    a.fieldByName(u"PrezzoFornitore"_s).setValue(prezzoFornitoreArticolo(acq));
    return true;
}
