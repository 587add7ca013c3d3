#include "calculator/scopes/ZCalcDependencyList.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/ASTNode.h"

namespace {

int IndexOfRecord(const ZCalcDependencyList& list, const ZCalcSymbol* symbol)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).symbol == symbol)
            return i;
    }
    return -1;
}

bool IsEligible(const ZCalcSymbol* symbol)
{
    return symbol && symbol->stype != ZCalcSymbol::BuiltInFunction
        && symbol->stype != ZCalcSymbol::UserFunction && symbol->references;
}

// Adds what the symbol's own definition reaches to the indirect references.
void ExpandReferences(const ZCalcSymbol* reached, ZCalcDependencyRecord& record)
{
    const ASTNode* definition = reached->definition;
    if (definition && definition->nodeType == ASTNode::Assignment) {
        for (const ZCalcSymbolRef* link = reached->references; link; link = link->next) {
            if (link->symbol && !record.directRefs.Contains(link->symbol))
                record.indirectRefs.AppendUnique(link->symbol);
        }
    } else if (reached->scope == ZCalcSymbol::DataSourceScope && reached->partner
        && !record.directRefs.Contains(reached->partner)) {
        record.indirectRefs.AppendUnique(reached->partner);
    }
}

void AddRecord(ZCalcDependencyList& list, ZCalcSymbol* symbol, bool skipCircular)
{
    if (!IsEligible(symbol) || IndexOfRecord(list, symbol) >= 0)
        return;
    ZCalcDependencyRecord record;
    record.symbol = symbol;
    for (const ZCalcSymbolRef* link = symbol->references; link; link = link->next) {
        if (link->symbol)
            record.directRefs.AppendUnique(link->symbol);
    }
    bool circular = record.directRefs.Contains(symbol);
    for (int i = 0; !circular && i < record.directRefs.Size(); ++i)
        ExpandReferences(record.directRefs.At(i), record);
    for (int i = 0; !circular && i < record.indirectRefs.Size(); ++i) {
        if (record.indirectRefs.Contains(symbol)) {
            circular = true;
            break;
        }
        ExpandReferences(record.indirectRefs.At(i), record);
    }
    circular = circular || record.indirectRefs.Contains(symbol);
    if (circular && skipCircular)
        return;
    record.circular = circular ? 1 : 0;
    list.append(record);
}

} // namespace

ZCalcDependencyList BuildDependencyList(ZCalcSymbolTable& table, bool skipCircular)
{
    ZCalcDependencyList list;
    CollectDependencies(list, table, skipCircular);
    return list;
}

void CollectDependencies(ZCalcDependencyList& list, ZCalcSymbolTable& table, bool skipCircular)
{
    for (ZCalcSymbol* symbol = table.Next(nullptr); symbol; symbol = table.Next(symbol))
        AddRecord(list, symbol, skipCircular);
}

void CollectSymbolDependencies(ZCalcDependencyList& list, ZCalcSymbol* symbol, bool skipCircular)
{
    AddRecord(list, symbol, skipCircular);
}

int DependencyRecordCount(const ZCalcDependencyList& list)
{
    return list.size();
}

ZCalcSymbol* DependencySymbolAt(const ZCalcDependencyList& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index).symbol : nullptr;
}

void ClearDependencyList(ZCalcDependencyList& list)
{
    list.clear();
}

bool FindDependencyRecord(ZCalcDependencyList& list, const ZCalcSymbol* symbol, bool mark)
{
    const int index = IndexOfRecord(list, symbol);
    if (index < 0)
        return false;
    if (mark)
        list[index].marked = 1;
    return true;
}

bool IsRecordMarked(const ZCalcDependencyList& list, int index)
{
    return index >= 0 && index < list.size() && list.at(index).marked;
}

bool IsReferencedInList(const ZCalcDependencyList& list, const ZCalcSymbol* symbol)
{
    for (const ZCalcDependencyRecord& record : list) {
        if (record.directRefs.Contains(symbol)
            || (!record.directRefs.IsEmpty() && record.indirectRefs.Contains(symbol)))
            return true;
    }
    return false;
}

bool RecordDependsOn(const ZCalcDependencyList& list, int index, const ZCalcSymbol* symbol, bool& more)
{
    more = false;
    if (index < 0 || index >= list.size())
        return false;
    const ZCalcDependencyRecord& record = list.at(index);
    if (record.directRefs.Contains(symbol)) {
        more = record.directRefs.Size() > 1;
        return true;
    }
    if (!record.directRefs.IsEmpty() && record.indirectRefs.Contains(symbol)) {
        more = true;
        return true;
    }
    return false;
}

bool RecordDependsOnAny(
    const ZCalcDependencyList& list, int index, const ZCalcSymbolList& symbols, bool& partial)
{
    partial = false;
    if (index < 0 || index >= list.size())
        return false;
    const ZCalcDependencyRecord& record = list.at(index);
    int found = 0;
    for (int i = 0; i < symbols.Size(); ++i)
        found += record.directRefs.Contains(symbols.At(i)) ? 1 : 0;
    partial = found < record.directRefs.Size();
    if (found > 0)
        return true;
    for (int i = 0; i < symbols.Size(); ++i) {
        if (record.indirectRefs.Contains(symbols.At(i)))
            return true;
    }
    return false;
}

bool SymbolDependsOnAny(
    const ZCalcDependencyList& list, const ZCalcSymbol* symbol, const ZCalcSymbolList& symbols, bool& partial)
{
    partial = false;
    const int index = IndexOfRecord(list, symbol);
    return index >= 0 && RecordDependsOnAny(list, index, symbols, partial);
}

bool CollectDependents(
    const ZCalcDependencyList& list, const ZCalcSymbol* symbol, ZCalcSymbolList& out, int& soleCount)
{
    bool any = false;
    for (const ZCalcDependencyRecord& record : list) {
        const bool direct = record.directRefs.Contains(symbol);
        const bool indirect = !direct && !record.directRefs.IsEmpty() && record.indirectRefs.Contains(symbol);
        if (!direct && !indirect)
            continue;
        any = true;
        if (direct && record.directRefs.Size() == 1) {
            if (!out.Contains(record.symbol)) {
                out.PrependUnique(record.symbol);
                ++soleCount;
            }
        } else {
            out.AppendUnique(record.symbol);
        }
    }
    return any;
}

bool CollectDependentsOfSymbols(const ZCalcDependencyList& list, const ZCalcSymbolList& symbols,
    const ZCalcSymbolList& candidates, ZCalcSymbolList& out, int& count)
{
    bool any = false;
    for (int i = 0; i < candidates.Size(); ++i) {
        ZCalcSymbol* candidate = candidates.At(i);
        const int index = IndexOfRecord(list, candidate);
        bool partial = false;
        if (index < 0 || !RecordDependsOnAny(list, index, symbols, partial))
            continue;
        any = true;
        if (!partial) {
            if (!out.Contains(candidate)) {
                out.PrependUnique(candidate);
                ++count;
            }
        } else {
            out.AppendUnique(candidate);
        }
    }
    return any;
}
