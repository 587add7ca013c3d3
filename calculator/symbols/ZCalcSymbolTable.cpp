/*
 * Maps names to the records the table owns and decides when those records die. Removing, replacing
 * and clearing destroy them, whereas the take methods unmap a record and pass ownership to the
 * caller. Lookups borrow the caller's bytes as key, while stored keys are copies, so a record's
 * name can be freed without harming the hash. A record's name must not change while it is mapped,
 * since removal finds the entry by that name.
 */
#include "calculator/symbols/ZCalcSymbolTable.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"

#include <QDebug>

#include <cstring>

namespace {

// A key over the caller's bytes, for lookups that store nothing.
QByteArray LookupKey(const char* name)
{
    // The key has no copy of its own and is valid only as long as the name is; it must never be
    // inserted.
    return QByteArray::fromRawData(name, static_cast<int>(std::strlen(name)));
}

} // namespace

ZCalcSymbolTable::ZCalcSymbolTable() = default;

ZCalcSymbolTable::~ZCalcSymbolTable()
{
    Clear();
}

ZCalcSymbol* ZCalcSymbolTable::Find(const char* name) const
{
    if (!name)
        return nullptr;
    return mEntries.value(LookupKey(name), nullptr);
}

ZCalcSymbol* ZCalcSymbolTable::FindOrCreate(const char* name, bool create, bool& created)
{
    if (!name)
        return nullptr;
    ZCalcSymbol* found = Find(name);
    if (found) {
        created = false;
        return found;
    }
    if (!create)
        return nullptr;
    ZCalcSymbol* record = NewSymbol(name);
    mEntries.insert(QByteArray(name), record);
    created = true;
    return record;
}

ZCalcSymbol* ZCalcSymbolTable::Insert(ZCalcSymbol* record)
{
    if (!record || !record->name)
        return nullptr;
    const QByteArray key(record->name);
    ZCalcSymbol* mapped = mEntries.value(key, nullptr);
    // Inserting a record again under its own name must stop here, or the replacement below would
    // destroy the record being inserted.
    if (mapped == record)
        return record;
    if (mapped) {
        mEntries.remove(key);
        DestroySymbol(mapped);
    }
    mEntries.insert(key, record);
    return record;
}

void ZCalcSymbolTable::Remove(ZCalcSymbol* record, bool force)
{
    if (!record)
        return;
    // Unmapping comes first because the key reads the record's name, which DestroySymbol frees.
    // Without force, a record whose name is not mapped stays alive with its caller.
    const bool mapped = record->name && mEntries.remove(LookupKey(record->name)) > 0;
    if (mapped || force)
        DestroySymbol(record);
}

ZCalcSymbol* ZCalcSymbolTable::Take(ZCalcSymbol* record)
{
    // The record only supplies the name; the answer is whatever is mapped under it, or null.
    return record ? TakeByName(record->name) : nullptr;
}

ZCalcSymbol* ZCalcSymbolTable::TakeByName(const char* name)
{
    if (!name)
        return nullptr;
    return mEntries.take(LookupKey(name));
}

ZCalcSymbol* ZCalcSymbolTable::TakeById(const QUuid& id)
{
    // The hash is keyed by name, so finding an id takes a walk over all entries.
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
        if (it.value()->id == id) {
            ZCalcSymbol* record = it.value();
            mEntries.erase(it);
            return record;
        }
    }
    return nullptr;
}

void ZCalcSymbolTable::Clear()
{
    // The table is emptied before the first record dies, so it never maps a destroyed one; the
    // copy shares storage and costs little.
    const QHash<QByteArray, ZCalcSymbol*> entries = mEntries;
    mEntries.clear();
    for (ZCalcSymbol* record : entries)
        DestroySymbol(record);
}

void ZCalcSymbolTable::CollectIds(QList<QUuid>& ids) const
{
    for (const ZCalcSymbol* record : mEntries) {
        if (!record->id.isNull())
            ids.append(record->id);
    }
}

ZCalcSymbol* ZCalcSymbolTable::Next(ZCalcSymbol* previous)
{
    if (!previous) {
        // The snapshot shares the table's storage until the table changes, and the cursor stays
        // valid because the change then goes to a separate copy. It holds bare pointers, so a
        // record destroyed before the cursor reaches it would still be returned.
        mSnapshot = mEntries;
        mCursor = mSnapshot.constBegin();
    } else if (previous != mLastReturned || mCursor == mSnapshot.constEnd()) {
        mLastReturned = nullptr;
        mSnapshot.clear();
        return nullptr;
    } else {
        // The step uses the snapshot's own position and never reads the previous record; that
        // pointer is only compared, to notice that another iteration has taken over the cursor.
        ++mCursor;
    }
    if (mCursor == mSnapshot.constEnd()) {
        mLastReturned = nullptr;
        // Dropping the snapshot ends the sharing, so later inserts need not copy the hash.
        mSnapshot.clear();
        return nullptr;
    }
    mLastReturned = mCursor.value();
    return mLastReturned;
}

int ZCalcSymbolTable::listSymbols(int limit) const
{
    if (limit == 0)
        limit = Count();
    qDebug().noquote() << QStringLiteral("Inside listSymbols; find up to %1 symbols").arg(limit);
    int visited = 0;
    int printed = 0;
    // The limit counts visited entries, nameless ones included, so fewer lines than the limit may
    // be printed.
    for (auto it = mEntries.constBegin(); it != mEntries.constEnd() && visited < limit; ++it, ++visited) {
        const ZCalcSymbol* record = it.value();
        if (!record->name)
            continue;
        QString line = QString::asprintf("%3d: %s ( stype = %d, ftype = %d, value = %f ) ref:", printed,
            record->name, record->stype, record->ftype, record->value);
        for (const ZCalcSymbolRef* cell = record->references; cell; cell = cell->next) {
            if (cell->symbol && cell->symbol->name)
                line += QString::asprintf("%s ", cell->symbol->name);
        }
        qDebug().noquote() << line;
        ++printed;
    }
    return printed;
}
