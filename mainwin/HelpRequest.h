#pragma once
// The help numbers of the main program's windows are the platform's.
#include "platform/Help.h"

using bv::helpContextOf;
using bv::premiF1;
using bv::setHelpContext;
