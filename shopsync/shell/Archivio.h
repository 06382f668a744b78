#pragma once
#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace shopsync {

class Tform_DB;

struct Promozione {
    double prezzoCompleto = 0;  // VAT included
    double aliquota = 0;        // its VAT rate, 0 when not recorded
    QDate inizio, fine;
};

// What the shops read of the archive alike, beside the data module's filtered queries.
// The active promotions by article id, in the archive's order; none when the option is off.
QHash<qint64, std::vector<Promozione>> leggiPromozioni(Tform_DB& db);
// The stock of the articles to send (marked for the web, in use, in stock) by code (case-blind),
// whatever the filter.
QHash<QString, double> leggiGiacenze(Tform_DB& db);
// Every VAT rate by id.
QHash<qint64, double> leggiAliquote(Tform_DB& db);

}  // namespace shopsync
