// Must be refused: the header above is named by a header of a kind a reading of the sources skips.
#include "intestazione.hpp"
