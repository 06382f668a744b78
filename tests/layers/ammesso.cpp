// Compiles: the rules stand on the data layer (the other probes fail for their include alone).
#include "core/Arithmetic.h"
#include "platform/Dataset.h"
