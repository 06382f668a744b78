#pragma once
#include <QList>
#include <QString>

namespace bv { class Connection; }

// The article a barcode or an article code names: the one lookup behind every barcode and code
// field of the program. Only articles in use (not withdrawn) are found; when several match, the
// first by description comes first. The typed text is compared as typed, case aside, and reaches
// SQL only as a bound value. The barcode options are read at every call, so a change applies from
// the next scan.

// Every article in use a barcode names, in the first of its forms that names any: the exact
// barcode; then, with internal barcodes on and the text not longer than their length, the text
// left-padded with "0" to that length; then, with postal products on, every barcode that begins
// with the text's first LungCodBarrePostali characters (a length of 0 or less matches nothing).
// Empty when none matched or the text is empty. Two articles may carry one barcode: the archive
// keeps them, and a reader never takes one of them for the user.
QList<int> ArticoliPerBarre(bv::Connection& c, const QString& barre);

// The article a barcode read names, for whatever the reader adds (a row, a label, a chart's
// article): the only one it names, or the one the user chooses among those that share it, each
// named by code, description, size and colour, and unit value. The choice is asked through the
// dialog service, so no transaction may be open: the archive would stay locked while the user
// decides. "Annulla", or no window to ask (the service tells and declines), chooses none.
struct ArticoloLetto {
    int id = 0;              // 0: none matched, or none chosen
    bool rinuncia = false;   // several share it and none was chosen: nothing is to be added or told
};
ArticoloLetto ScegliArticoloPerBarre(bv::Connection& c, const QString& barre);

// An article code: with a supplier (0 or more) that supplier's articles first, else (or when it
// has none) every article. `trovati` counts the matches up to 2, which stands for "several".
struct ArticoliPerCodice {
    int id = 0;
    int trovati = 0;
};
ArticoliPerCodice CercaArticoloPerCodice(bv::Connection& c, const QString& codice, int fornitoreId = -1);
