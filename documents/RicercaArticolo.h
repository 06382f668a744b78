#pragma once
#include <QString>

namespace bv { class Connection; }

// The article a barcode or an article code names: the one lookup behind every barcode and code
// field of the program. Only articles in use (not withdrawn) are found; when several match, the
// first by description comes first. The typed text is compared as typed, case aside, and reaches
// SQL only as a bound value. The barcode options are read at every call, so a change applies from
// the next scan.

// Exact barcode; then, with internal barcodes on and the text not longer than their length, the
// text left-padded with "0" to that length; then, with postal products on, every barcode that
// begins with the text's first LungCodBarrePostali characters (a length of 0 or less matches
// nothing). The article's Id, 0 when none matched or the text is empty.
int CercaArticoloPerBarre(bv::Connection& c, const QString& barre);

// An article code: with a supplier (0 or more) that supplier's articles first, else (or when it
// has none) every article. `trovati` counts the matches up to 2, which stands for "several".
struct ArticoliPerCodice {
    int id = 0;
    int trovati = 0;
};
ArticoliPerCodice CercaArticoloPerCodice(bv::Connection& c, const QString& codice, int fornitoreId = -1);
