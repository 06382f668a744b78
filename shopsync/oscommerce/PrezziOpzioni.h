#pragma once
#include <QHash>
#include <QString>

#include <vector>

namespace shopsync {
struct Articolo;
}

namespace shopsync::oscommerce {

// The shop sells a product at its own price plus the price of each option value chosen, each taxed
// and rounded to the cent apart. A code's sizes and colours are priced so each of its articles
// sells at its own price with VAT: the product at the code's lowest, each size and each colour at
// what it adds where the code's prices are such a sum (and every size comes in every colour, so no
// choice the archive lacks is on sale), else one option holding size and colour together.
struct PrezziOpzioni {
    enum class Tipo { Taglia, Colore, Insieme };
    struct Valore {
        Tipo tipo;
        QString nome;         // the size, the colour, or "size colour"; as the shop keeps it
        qint64 centesimi;     // with VAT, what it adds to the product's price
        double netto;         // without VAT, as the shop keeps it: taxed and rounded, it is `centesimi`
    };
    double base = 0;              // the product's price without VAT, to the column's 4 decimals
    bool insieme = false;         // one option holding size and colour
    std::vector<Valore> valori;   // each once, in the order of the articles
    QHash<const Articolo*, qint64> aggiunte;  // the cents the options add to each article's product price
};

// The article's price without VAT, discount taken off, as the shop's column keeps it.
double prezzoNetto(const Articolo& a);
// `aliquota`: the VAT rate of the product's tax class. An article without size and colour adds no
// option; a product with none is priced at its last article's price.
PrezziOpzioni prezziOpzioni(const std::vector<const Articolo*>& articoli, double aliquota);
// The price without VAT, to 4 decimals, that the shop taxes at `aliquota` and rounds to `centesimi`.
double nettoPer(qint64 centesimi, double aliquota);

}  // namespace shopsync::oscommerce
