#pragma once
#include "calculator/language/ZCalcPosition.h"

// The span of one token or grammar symbol in formula text; end is one past the last byte.
struct ZCalcLocation
{
    ZCalcPosition begin;
    ZCalcPosition end;
};
