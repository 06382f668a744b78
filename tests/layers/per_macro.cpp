// Must not compile: a header named through a macro is above the rules all the same.
#define INTESTAZIONE "sales/TfrmConto.h"
#include INTESTAZIONE
