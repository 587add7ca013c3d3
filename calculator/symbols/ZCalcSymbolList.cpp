/*
 * Keeps an ordered set of symbol pointers and converts it to, or compares it with, the linked
 * reference lists that symbols carry. Uniqueness is up to the caller, who picks between the plain
 * and the unique ways of adding. Removing an entry leaves the record itself alive; DestroyAll is
 * the exception.
 */
#include "calculator/symbols/ZCalcSymbolList.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/tree/FormulaTextHelpers.h"

#include <cstring>

ZCalcSymbol* ZCalcSymbolList::At(int index) const
{
    if (index < 0 || index >= mSymbols.size())
        return nullptr;
    return mSymbols.at(index);
}

bool ZCalcSymbolList::Contains(const ZCalcSymbol* record) const
{
    return mSymbols.contains(const_cast<ZCalcSymbol*>(record));
}

void ZCalcSymbolList::AppendUnique(ZCalcSymbol* record)
{
    if (!mSymbols.contains(record))
        mSymbols.append(record);
}

void ZCalcSymbolList::PrependUnique(ZCalcSymbol* record)
{
    if (!mSymbols.contains(record))
        mSymbols.prepend(record);
}

bool ZCalcSymbolList::RemoveOne(ZCalcSymbol* record)
{
    return mSymbols.removeOne(record);
}

void ZCalcSymbolList::RemoveAt(int index)
{
    if (index >= 0 && index < mSymbols.size())
        mSymbols.remove(index);
}

void ZCalcSymbolList::RemoveRange(int start, int count)
{
    // All or nothing: with three entries, a start of 2 and a count of 2 removes none rather than
    // the last one.
    if (start >= 0 && count > 0 && start + count <= mSymbols.size())
        mSymbols.remove(start, count);
}

bool ZCalcSymbolList::RemoveByName(const char* name)
{
    if (!name)
        return false;
    for (int i = 0; i < mSymbols.size(); ++i) {
        const ZCalcSymbol* record = mSymbols.at(i);
        if (record && record->name && std::strcmp(record->name, name) == 0) {
            // Returning at once matters, as the removal shifts the later entries; a second record
            // of the same name stays in the list.
            mSymbols.remove(i);
            return true;
        }
    }
    return false;
}

bool ZCalcSymbolList::ReplaceSymbol(ZCalcSymbol* oldRecord, ZCalcSymbol* newRecord)
{
    const int position = mSymbols.indexOf(oldRecord);
    if (position < 0)
        return false;
    // If the new record is already listed, the old entry is dropped instead of overwritten, so the
    // list gets shorter and no duplicate arises.
    if (mSymbols.contains(newRecord))
        mSymbols.remove(position);
    else
        mSymbols[position] = newRecord;
    return true;
}

ZCalcSymbol* ZCalcSymbolList::FindFirstOfType(int kind) const
{
    for (ZCalcSymbol* record : mSymbols) {
        if (!record)
            continue;
        if (kind == ZCalcSymbol::FirstDataSourceKind ? IsDataSourceSymbolType(record->stype)
                                                     : record->stype == kind)
            return record;
    }
    return nullptr;
}

ZCalcSymbolRef* ZCalcSymbolList::ToReferenceList() const
{
    ZCalcSymbolRef* head = nullptr;
    // The tail points at the link to fill next, first the head itself, so cells keep the list's
    // order without a special first case. An empty list gives null, and the caller owns the cells.
    ZCalcSymbolRef** tail = &head;
    for (ZCalcSymbol* record : mSymbols) {
        *tail = new ZCalcSymbolRef { record, nullptr };
        tail = &(*tail)->next;
    }
    return head;
}

bool ZCalcSymbolList::MatchesReferenceList(const ZCalcSymbolRef* head) const
{
    int cells = 0;
    for (const ZCalcSymbolRef* cell = head; cell; cell = cell->next) {
        if (!mSymbols.contains(cell->symbol))
            return false;
        ++cells;
    }
    // Order does not count: a list of a and b matches the cells b, a but not a alone. The count
    // comparison relies on neither side holding duplicates.
    return cells == mSymbols.size();
}

void ZCalcSymbolList::DestroyAll()
{
    // Each record may be listed only once here, or it would be deleted twice. Of two partners in
    // the list, the first destroyed clears the other's link, so the second does not follow a dead
    // pointer.
    for (int i = mSymbols.size() - 1; i >= 0; --i)
        DestroySymbol(mSymbols.at(i));
    Clear();
}
