#pragma once
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace bv {
class Connection;
class Dataset;
}

// Service tickets (table Assistenza): an item handed in for repair is open while it has no
// DataConsegnaCliente and delivered once it has one. These routines hold what the ticket forms do
// to the archive; their spare parts are the document kind ricambiAssistenza().

// What the filter panel of a ticket list holds. Text is matched from its start ("*" alone filters
// nothing, a "*" inside is a wildcard) and reaches SQL only as a bound value; a date counts only
// once it is complete (dd/mm/yyyy) and a real day.
struct FiltroAssistenza {
    QString articolo;
    QString codice;
    QString numero;    // "Cod. Ass.": the ticket's Id
    int cliente = 0;   // 0: any customer
    QString daConsegna, aConsegna;  // DataConsegnaNegozio
    QString daRitiro, aRitiro;      // DataConsegnaCliente
};
// Puts the panel's conditions on the list query (none: its filter emptied).
void FiltraAssistenza(bv::Dataset& elenco, const FiltroAssistenza& filtro);

// "Totalizza": over the tickets the list shows, in one query. Each ticket's price is its unit
// value less its discount plus VAT, rounded to cents; a ticket whose price was typed without a unit
// value counts at that price. "Imposta" is the VAT of those prices.
struct TotaliAssistenza {
    double valoreUnitario = 0;
    double imposta = 0;
    double totale = 0;
};
TotaliAssistenza CalcolaTotaliAssistenza(const bv::Dataset& elenco);

// The repair's price with VAT: the unit value less the discount per cent plus the rate per cent,
// rounded to cents (quantity 1), and the taxable part before VAT, not rounded.
struct PrezzoAssistenza {
    double imponibile = 0;
    double totale = 0;
};
PrezzoAssistenza CalcolaPrezzoAssistenza(double valoreUnitario, double sconto, double aliquota);
// The unit value worked back from the price with VAT, rounded to cents. A discount of 100 % or more
// leaves nothing to work back from: false.
bool ValoreUnitarioDaPrezzo(double totale, double aliquota, double sconto, double& valoreUnitario);

// "Aggiungi": a new open ticket stored at once, with the options' VAT rate (unless the record
// defaults of "Assistenza" say otherwise), arrival today, not marked as updated online. Its Id.
qint64 NuovaAssistenza(bv::Connection& c);

// Deletes a ticket's spare parts, in one transaction: each article row gives its quantity back to
// stock (a quantity of 0 took nothing and gives nothing back), then the rows go.
void EliminaRicambiAssistenza(bv::Connection& c, qint64 assistenzaId);
