// Must be refused: a comment before the "#" hides the include from a reading of the sources, not from
// the compiler.
/* the invoices */ #include "../sales/FatturazioneDDT.h"
