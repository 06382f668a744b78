#pragma once
#include "RiepilogoIva.h"
#include "TipiDocumento.h"

#include <QString>

namespace bv { class Connection; }

// A document's taxable amount and VAT as its summary per rate adds them up (RiepilogaIva).
struct SommeRighe {
    double imponibile = 0;
    double imposta = 0;
    // The taxable amount of the rows charged no VAT whose kind bears the stamp duty.
    double soggettoBollo = 0;
};
// Stamp duty is the alternative to VAT: it falls on the amounts charged none (excluded, out of
// scope, exempt, non-taxable), save where the law lifts it: exports of goods (N3.1), intra-EU
// supplies (N3.2), reverse charge (N6.x), VAT paid elsewhere in the EU (N7) and the margin scheme
// (N5), whose VAT is charged on the margin. A zero rate without a nature counts as out of scope.
bool NaturaSoggettaBollo(const QString& natura);
// The amount of the document's rows that bears the stamp duty (rows with a quantity, at the full
// variant's row arithmetic).
double ImponibileSoggettoBollo(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// A summary's sums as a document's totals take them, with the amount that bears the stamp duty.
SommeRighe SommeRiepilogo(const RiepilogoIva& riepilogo);
// Full variant: rows with a quantity; the discount only when above 0, the VAT only when the rate
// is above 0. Purchase variant: as the full one with four cascaded discounts. Every variant takes
// the rate as stored. The totals are the rates' sums (RiepilogaIva): a document whose rows carry
// what was paid (a till receipt invoiced) totals what was paid.
SommeRighe SommaRigheDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                               VarianteTotali variante);
// The same over any rows: `righe` a table or a sub-query in brackets, `condizione` what selects
// them (with its parameters). No stamp duty.
SommeRighe SommaRighe(bv::Connection& c, const QString& righe, const QString& condizione, const QVariantList& parametri,
                      VarianteTotali variante);

struct OpzioniTotali {
    bool ritenutaAcconto = false;
    bool marcaDaBollo = false;
    double limiteMarcaBollo = 0;
    double importoMarcaBollo = 0;
    bool marcaBolloVirtuale = false;
    static OpzioniTotali leggi(bv::Connection& c);
    // Whether the duty is due on a document whose rows hold this much that bears it.
    bool bolloDovuto(double soggettoBollo) const;
};

// The header's totals. marcaBolloVirtuale is written only when scriviVirtuale holds.
struct TotaliDocumento {
    double TotImponibile = 0;
    double TotImposta = 0;
    double RitenutaAcconto = 0;
    double ImportoMarcaBollo = 0;
    double TotFattura = 0;
    bool MarcaBolloVirtuale = false;
    bool scriviVirtuale = false;
};

// What the header currently holds that the totals depend on.
struct TestataTotali {
    bool ritAccontoAziende = false;
    double importoMarcaBollo = 0;
    bool marcaBolloVirtuale = false;
};

// A document's taxable, VAT and total past what a document holds (kImportoMassimo): refused with
// ImportoFuoriMisura, so the writer's transaction keeps the document as it was. Both calculations
// below check what they give.
void ControllaTotaliDocumento(const TotaliDocumento& t);

// Withholding tax (20 % of the rounded taxable amount) and stamp duty (when the amount that bears
// it is above the limit, strictly) on the rounded sums; without the stamp-duty option the header's own stamp counts as it stands.
TotaliDocumento CalcolaTotali(const SommeRighe& somme, const OpzioniTotali& opzioni, const TestataTotali& testata);

// A header of its own (VarianteTotali::Testata): taxable, VAT, withholding tax where the header keeps
// it, stamp duty and the kind's total column, written into the header. The total is taxable + VAT −
// withholding + stamp, as CalcolaTotali gives it.
TotaliDocumento AggiornaTotaliTestata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// Purchase documents (a received electronic invoice at its file's summary while that stands): the
// rounded sums, less the withholding tax and plus the stamp duty the
// header holds (typed, or written by the electronic-invoice reader), plus what the supplier's
// file adds to its total beyond the rows (a discount or surcharge on the whole, its rounding).
TotaliDocumento CalcolaTotaliAcquisto(const SommeRighe& somme, double ritenutaAcconto, double importoMarcaBollo,
                                      double variazioneTotale = 0);

// Computes the document's totals from its rows, writes them into the header, then spreads the new
// total over its instalments and cash-book entries (refresh), in one transaction. Returns them.
// A purchase kind with a header of its own writes taxable, VAT and the kind's total column only.
TotaliDocumento AggiornaTotaliDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                                        VarianteTotali variante = VarianteTotali::Completa);

// The totals of the kind after a change of its rows: its own routine, else the invoice's. Kinds
// with a header of their own and no routine, and rows without a header, leave them to their form.
// A received electronic invoice keeps its file's figures (summary, header, total, instalments)
// until `importiCambiati`: a row added or deleted, or an amount, quantity, price, discount or rate
// changed; then its rows decide them all.
void AggiornaTotaliRighe(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, bool importiCambiati = true);

// A total quantity as a header keeps it: decimal comma, no thousands separator, " PZ" ("1234,5 PZ").
QString TestoQuantitaPezzi(double quantita);
// The header's total quantity as text (TestoQuantitaPezzi), the rows' quantities summed ("0 PZ"
// without rows), written into the kind's quantity column. Returns it.
QString ScriviQuantitaTotale(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
