#pragma once

struct ZCalcSymbol;
struct ZCalcSymbolRef;
class ZCalcSymbolList;

// The reference lists of symbols: for a user function its parameters in order, for other symbols the
// symbols its definition refers to; and the search for circular definitions over them.
bool AddDependency(ZCalcSymbol* symbol, ZCalcSymbol* other);
bool RemoveDependency(ZCalcSymbol* symbol, ZCalcSymbol* other);
ZCalcSymbolRef* CopyReferenceList(const ZCalcSymbolRef* head);
// Frees every cell, not the symbols.
void FreeReferenceList(ZCalcSymbolRef* head);
// Type 5 stands for every data-source kind.
ZCalcSymbol* FindReferencedSymbolOfType(const ZCalcSymbol* symbol, int type);
bool DependsOn(const ZCalcSymbol* symbol, const ZCalcSymbol* other, bool directOnly);
bool SetDependsOn(const ZCalcSymbolList& symbols, const ZCalcSymbol* other, bool directOnly);
