// Must not compile: the rules do not stand on the main program's layers, whatever path names them.
#include "platform/../sales/TfrmConto.h"
