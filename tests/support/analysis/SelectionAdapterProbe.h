#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"

// Whether the input's chain carries a selection adapter.
inline bool HasSelectionAdapter(ZDataInput& input)
{
    ZDataAdapter* adapter = input.FindInChain(ZDataAdapter::TypeSelection, true);
    return adapter && adapter != &input;
}
