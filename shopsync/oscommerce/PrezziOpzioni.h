#pragma once
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace shopsync {
struct Articolo;
struct Promozione;
}

namespace shopsync::oscommerce {

// The shop sells a product at its own price (its special's while one runs) plus the price of each
// option value chosen, each taxed and rounded to the cent apart on page and cart, the sum taxed and
// rounded once in the cart's line and the order. Every price is aimed at a whole cent with VAT, so
// both ways agree. A code's sizes and colours are priced so each sells at its own price with VAT:
// the product at the code's lowest, each size and each colour at what it adds where the code's
// prices are such a sum (and every size comes in every colour, so no choice the archive lacks is on
// sale), else one option holding size and colour together.
struct PrezziOpzioni {
    enum class Tipo { Taglia, Colore, Insieme };
    struct Valore {
        Tipo tipo;
        QString nome;          // the size, the colour, or "size colour"; as the shop keeps it
        qint64 centesimi;      // with VAT, what it adds to the product's price
        double netto;          // without VAT, as the shop keeps it: taxed and rounded, it is `centesimi`
        bool offerto = false;  // one of its rows is sent by the run or in stock: the shop offers it
    };
    double base = 0;              // the product's price without VAT, to the column's 4 decimals
    bool insieme = false;         // one option holding size and colour
    std::vector<Valore> valori;   // each once, in the order of the rows
    QHash<const Articolo*, qint64> aggiunte;  // the cents the options add to each row's product price
    // The row whose promotions are the product's specials: every choice has them, the same amount
    // off on the same days, which a special on the whole product sells right.
    const Articolo* speciali = nullptr;
    QStringList avvisi;  // what the shop cannot sell as the archive has it, named at the transfer's end
};

// The article's price without VAT, discount taken off, to the shop column's 4 decimals.
double prezzoNetto(const Articolo& a);
// The article's price with VAT as the shop shows it at `aliquota`, in cents.
qint64 centesimiLordi(const Articolo& a, double aliquota);
// `righe`: every row of the code, in the archive's order; `aliquota`: the VAT rate of the product's
// tax class. The sizes and colours are priced on all of them, whatever the run sends; a value is
// offered when one of its rows is in `inviati` (by id) or in stock. The choices are the shared
// grouping's (scelteDelCodice), whose rows left out the code's notices name. A choice whose promotion
// the whole product cannot carry is not sent and named: the shop could not end an option's price
// by itself. A product without sizes and colours is priced at its last row's price.
PrezziOpzioni prezziOpzioni(const std::vector<const Articolo*>& righe, double aliquota,
                            const QHash<qint64, std::vector<Promozione>>& promozioni = {}, const QSet<qint64>& inviati = {},
                            const QDate& oggi = QDate::currentDate());
// The price without VAT, to 4 decimals, that the shop taxes at `aliquota` and rounds to `centesimi`.
double nettoPer(qint64 centesimi, double aliquota);

}  // namespace shopsync::oscommerce
