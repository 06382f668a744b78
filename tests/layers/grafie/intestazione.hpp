#pragma once
#include "../sales/FatturazioneDDT.h"
