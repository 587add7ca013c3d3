#pragma once
#include "calculator/symbols/ZCalcSymbolList.h"

#include <QVector>

struct ZCalcSymbol;
class ZCalcSymbolTable;

// What one definition of a scope uses: the names it references itself, those reached through their
// definitions (and through a data source's partner), and whether it reaches back to itself.
struct ZCalcDependencyRecord
{
    ZCalcSymbol* symbol = nullptr;
    ZCalcSymbolList directRefs;
    ZCalcSymbolList indirectRefs;
    quint8 marked = 0;
    quint8 circular = 0;
};

// Dependency records of a scope's definitions, built on demand from its symbol table; not kept up to
// date by itself. A plain value. Threading: the thread that parses (the main thread).
using ZCalcDependencyList = QVector<ZCalcDependencyRecord>;

ZCalcDependencyList BuildDependencyList(ZCalcSymbolTable& table, bool skipCircular);
void CollectDependencies(ZCalcDependencyList& list, ZCalcSymbolTable& table, bool skipCircular);
void CollectSymbolDependencies(ZCalcDependencyList& list, ZCalcSymbol* symbol, bool skipCircular);
int DependencyRecordCount(const ZCalcDependencyList& list);
ZCalcSymbol* DependencySymbolAt(const ZCalcDependencyList& list, int index);
void ClearDependencyList(ZCalcDependencyList& list);
bool FindDependencyRecord(ZCalcDependencyList& list, const ZCalcSymbol* symbol, bool mark);
bool IsRecordMarked(const ZCalcDependencyList& list, int index);
bool IsReferencedInList(const ZCalcDependencyList& list, const ZCalcSymbol* symbol);
bool RecordDependsOn(const ZCalcDependencyList& list, int index, const ZCalcSymbol* symbol, bool& more);
bool RecordDependsOnAny(
    const ZCalcDependencyList& list, int index, const ZCalcSymbolList& symbols, bool& partial);
bool SymbolDependsOnAny(const ZCalcDependencyList& list, const ZCalcSymbol* symbol,
    const ZCalcSymbolList& symbols, bool& partial);
// Dependants that use the symbol alone come first; soleCount counts them.
bool CollectDependents(
    const ZCalcDependencyList& list, const ZCalcSymbol* symbol, ZCalcSymbolList& out, int& soleCount);
bool CollectDependentsOfSymbols(const ZCalcDependencyList& list, const ZCalcSymbolList& symbols,
    const ZCalcSymbolList& candidates, ZCalcSymbolList& out, int& count);
