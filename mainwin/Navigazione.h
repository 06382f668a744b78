#pragma once
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

namespace bv {
class Dataset;
}

// What a navigation button resets on the shared data-module queries and on the list form, before
// the list is shown or after it is closed.
struct Azzeramento {
    std::vector<bv::Dataset*> filtriVuoti;                 // filter text emptied
    std::vector<std::pair<bv::Dataset*, QString>> filtri;  // filter text set (the default filters)
    std::vector<QWidget*> campi;  // the list's fields: edits emptied, lookup boxes set to key 0
    std::function<void()> altro;  // anything else, such as the list's own reset
};

// Opens another subsystem's list modally, as every navigation button of the main window does.
// Before: filters, then fields, then the rest. After: fields and the rest first, filters last, so
// that what the list does while its fields empty cannot outlive the default filters.
// Returns the list's result code.
int apriElenco(QDialog& elenco, const Azzeramento& prima, const Azzeramento& dopo = {});

// A modeless form: shown beside the main window; pressing its button again brings the same
// window forward.
void mostraNonModale(QWidget& form);

// Empties the fields (edits, masked dates, memos) and sets the lookup boxes to key 0, which
// matches no record. Any other widget, or none, is a programming error and throws
// std::invalid_argument.
void svuotaCampi(const std::vector<QWidget*>& campi);
