// Must not compile: the rules do not reach the electronic invoice by climbing out of an include folder
// (the generated files' folder stood two levels below the sources). The probe stands three levels deep,
// so the path finds nothing beside it either.
#include "../../einvoice/XmlFatturaPA.h"
