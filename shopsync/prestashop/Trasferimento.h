#pragma once

namespace shopsync {
class Avanzamento;
struct StatoSincronizzatore;
}

namespace shopsync::prestashop {

struct DatiArchivio;
struct StatoPrestashop;

// Copies the archive's articles into the shop on the verified connection of the state: with
// `anagrafiche` first the brands, the suppliers (when the shop shows them), the categories, the
// taxes and, with combinations, the sizes and colours; then every article. One shop product per
// article, or per code (its first 32 characters) with combinations, each size and colour of the
// code a combination, priced and stocked from every row of the code whatever the filter left in the
// list, at the prices after the standing discount; a combination of the program's that no live row
// names any more goes off sale, the owner's own stay. Each product gets the tax rules group of its
// article's rate, texts in every active language and its promotions as special prices, a size's
// those of its combination, the owner's special prices kept; what the shop cannot sell as the
// archive has it (a size of several rows, a row left out) goes in the state's `AvvisiTrasferimento`. Each
// product with all its articles is written whole or not at all, products committed a group at a
// time: new products a batch at a time, their rows of a table in few statements, a refused batch
// written again one product at a time behind a savepoint each. Then the brands, suppliers and
// categories of the products written are active. False when the user cancelled between products.
// Throws ErroreMySql on the first refused statement: the product being written is rolled back, the
// ones before stay.
bool trasferisci(StatoSincronizzatore& stato, const StatoPrestashop& ps, const DatiArchivio& dati, bool anagrafiche,
                 Avanzamento* avanzamento);

}  // namespace shopsync::prestashop
