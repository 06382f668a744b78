#include "../sales/FatturazioneDDT.h"
// Must be refused: a byte-order mark before the "#" hides the include from a reading of the sources,
// not from the compiler.
