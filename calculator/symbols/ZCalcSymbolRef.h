#pragma once

struct ZCalcSymbol;

// One cell of a symbol's reference list. A list owns its cells, never the symbols.
struct ZCalcSymbolRef
{
    ZCalcSymbol* symbol = nullptr;
    ZCalcSymbolRef* next = nullptr;
};
