#pragma once
#include "shopsync/shell/Marcatori.h"

#include <QHash>
#include <QString>

#include <vector>

namespace shopsync {
class ConnessioneMySql;
struct Voce;
}

namespace shopsync::prestashop {

// Shop id by the archive id in the row's marker, as the osCommerce synchroniser reads it.

// "FROM `lang` WHERE …": the shop's active languages and the one of the check, whose id is the
// statement's last value; an "INSERT … SELECT …, id_lang, … " of it writes a row for each.
QString dalleLingue(ConnessioneMySql& c);

// Brands or suppliers ("manufacturer", "supplier"), in one transaction: a record the shop has by its
// marker is renamed, a new one added with its shop row and a language row in every language.
void trasferisciMarche(ConnessioneMySql& c, const std::vector<Voce>& marche, int lingua);
void trasferisciFornitori(ConnessioneMySql& c, const std::vector<Voce>& fornitori, int lingua);

// A tax for every rate the shop lacks, with its name in every language. A rate counts as present
// when a tax of that rate is named with "Iva" or with the rate's own name, or carries its marker.
void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote, int lingua);

// The tax rules group of each archive rate (by the rate's id): an active group whose one rule for
// the country is a tax of that rate. A rate without one gets a group of its own, with that rule
// (and its tax, when the shop has none of the rate). No rule is added to another group.
QHash<qint64, qint64> gruppiIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote, int lingua, qint64 paese);

// Sizes or colours the shop does not know by name in a group of their kind become values of the
// group; without such a group nothing is written, since nothing written could be found again.
void trasferisciTaglie(ConnessioneMySql& c, const std::vector<Voce>& taglie, qint64 gruppo, int lingua);
void trasferisciColori(ConnessioneMySql& c, const std::vector<Voce>& colori, qint64 gruppo, int lingua);

}  // namespace shopsync::prestashop
