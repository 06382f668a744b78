// Admitted: the rules stand on the platform, whatever path names it.
#include "../platform/Dataset.h"
