#pragma once

namespace shopsync {
class Avanzamento;
struct StatoSincronizzatore;
}

namespace shopsync::prestashop {

struct DatiPrestashop;
struct StatoPrestashop;

// Copies the archive's articles into the shop on the verified connection of the state: with
// `anagrafiche` first the brands, the suppliers (when the shop shows them), the categories, the
// taxes and, with combinations, the sizes and colours; then every article. One shop product per
// article, or per code (its first 32 characters) with combinations, each size and colour of the
// code a combination; each product with all its articles is written in one transaction. False when
// the user cancelled between products. Throws ErroreMySql on the first refused statement: the
// product being written is rolled back, the ones before stay.
bool trasferisci(StatoSincronizzatore& stato, const StatoPrestashop& ps, const DatiPrestashop& dati, bool anagrafiche,
                 Avanzamento* avanzamento);

}  // namespace shopsync::prestashop
