#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// Carries a copy of the new symbol.
class ZDataSymbolChangedEventArgs : public ZEventArgs
{
public:
    explicit ZDataSymbolChangedEventArgs(const ZDataSymbol& symbol)
        : mSymbol(symbol)
    {
    }

    ZDataSymbol mSymbol;
};
} // namespace ZData
