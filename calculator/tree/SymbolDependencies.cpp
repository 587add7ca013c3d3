/*
 * Keeps the singly linked lists of symbols that a symbol refers to, and answers whether one symbol
 * depends on another. AddDependency and RemoveDependency edit a symbol's own list, whose cells are
 * allocated with new and freed with delete. DependsOn and SetDependsOn check direct membership
 * themselves and leave indirect dependencies to SearchReferences, which shares one visited set
 * across all starting symbols.
 */
#include "calculator/tree/SymbolDependencies.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/tree/FormulaTextHelpers.h"

#include <QSet>
#include <QVector>

namespace {

bool ListHolds(const ZCalcSymbolRef* head, const ZCalcSymbol* other)
{
    for (const ZCalcSymbolRef* cell = head; cell; cell = cell->next) {
        if (cell->symbol == other)
            return true;
    }
    return false;
}

// Different symbol objects count as the same when they share an id; null ids are excluded, or all
// symbols without one would match each other.
bool SameSource(const ZCalcSymbol* candidate, const ZCalcSymbol* other)
{
    return candidate == other || (!other->id.isNull() && candidate->id == other->id);
}

// Depth first over the reference lists from the given symbols, each symbol once; a symbol whose
// definition is shared continues at its partner. Iterative: dependency chains can be long.
bool SearchReferences(
    QVector<const ZCalcSymbol*> pending, QSet<const ZCalcSymbol*>& visited, const ZCalcSymbol* other)
{
    while (!pending.isEmpty()) {
        const ZCalcSymbol* current = pending.takeLast();
        for (const ZCalcSymbolRef* cell = current->references; cell; cell = cell->next) {
            const ZCalcSymbol* referenced = cell->symbol;
            if (!referenced)
                continue;
            if (SameSource(referenced, other))
                return true;
            if (visited.contains(referenced))
                continue;
            // Marked when queued, not when taken out, so circular references end and a symbol
            // reached by two paths is not queued twice.
            visited.insert(referenced);
            if (referenced->sharedDefinition && referenced->partner) {
                visited.insert(referenced->partner);
                pending.append(referenced->partner);
            } else {
                pending.append(referenced);
            }
        }
    }
    return false;
}

} // namespace

// New cells go to the front of the list. A symbol already listed is not added again, yet the
// result is still true; false means a null symbol or a reference to itself.
bool AddDependency(ZCalcSymbol* symbol, ZCalcSymbol* other)
{
    if (!symbol || symbol == other)
        return false;
    if (!ListHolds(symbol->references, other))
        symbol->references = new ZCalcSymbolRef { other, symbol->references };
    return true;
}

// An empty list counts as success, but a list that has cells without the wanted symbol gives
// false.
bool RemoveDependency(ZCalcSymbol* symbol, ZCalcSymbol* other)
{
    if (!symbol || symbol == other)
        return false;
    if (!symbol->references)
        return true;
    // Walks the links rather than the cells, so removing the first cell updates symbol->references
    // without a special case.
    for (ZCalcSymbolRef** link = &symbol->references; *link; link = &(*link)->next) {
        if ((*link)->symbol == other) {
            ZCalcSymbolRef* cell = *link;
            *link = cell->next;
            delete cell;
            return true;
        }
    }
    return false;
}

// Keeps the order by appending at the tail. The cells are new and belong to the caller, to be
// released with FreeReferenceList; the symbols are shared with the source list.
ZCalcSymbolRef* CopyReferenceList(const ZCalcSymbolRef* head)
{
    ZCalcSymbolRef* copy = nullptr;
    ZCalcSymbolRef** tail = &copy;
    for (const ZCalcSymbolRef* cell = head; cell; cell = cell->next) {
        *tail = new ZCalcSymbolRef { cell->symbol, nullptr };
        tail = &(*tail)->next;
    }
    return copy;
}

void FreeReferenceList(ZCalcSymbolRef* head)
{
    while (head) {
        ZCalcSymbolRef* next = head->next;
        delete head;
        head = next;
    }
}

ZCalcSymbol* FindReferencedSymbolOfType(const ZCalcSymbol* symbol, int type)
{
    if (!symbol)
        return nullptr;
    for (const ZCalcSymbolRef* cell = symbol->references; cell; cell = cell->next) {
        if (!cell->symbol)
            continue;
        // FirstDataSourceKind stands for the whole group that IsDataSourceSymbolType accepts;
        // other types must match exactly.
        if (type == ZCalcSymbol::FirstDataSourceKind ? IsDataSourceSymbolType(cell->symbol->stype)
                                                     : cell->symbol->stype == type)
            return cell->symbol;
    }
    return nullptr;
}

bool DependsOn(const ZCalcSymbol* symbol, const ZCalcSymbol* other, bool directOnly)
{
    if (!symbol || !other || symbol == other || !symbol->references)
        return false;
    // The direct check compares pointers only, while the full search below also accepts an equal
    // id.
    if (directOnly)
        return ListHolds(symbol->references, other);
    QSet<const ZCalcSymbol*> visited { symbol };
    return SearchReferences({ symbol }, visited, other);
}

bool SetDependsOn(const ZCalcSymbolList& symbols, const ZCalcSymbol* other, bool directOnly)
{
    // A member of the set counts as a dependency of the set, even with directOnly.
    if (symbols.Contains(other))
        return true;
    if (directOnly || !other)
        return false;
    QVector<const ZCalcSymbol*> pending;
    // Starting symbols are marked as visited up front, so references among them do not queue them
    // again.
    QSet<const ZCalcSymbol*> visited;
    for (int i = 0; i < symbols.Size(); ++i) {
        if (symbols.At(i)) {
            pending.append(symbols.At(i));
            visited.insert(symbols.At(i));
        }
    }
    return SearchReferences(pending, visited, other);
}
