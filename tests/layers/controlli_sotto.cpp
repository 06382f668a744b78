// Must not compile: the rules do not stand on the controls.
#include "platform/controls/DBGrid.h"
