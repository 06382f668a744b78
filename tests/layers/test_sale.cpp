// Must not compile: a core test does not reach the electronic invoice through the tests' include folder.
#include "../einvoice/XmlFatturaPA.h"
