#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUuid>

struct ZCalcSymbol;

// A hash table from a name's UTF-8 bytes to the symbol record that it owns. Names compare byte for byte:
// case-sensitive, no normalisation. One key maps to one record: inserting under a mapped name destroys
// the record mapped before. Made by its owner (parser front end, scope, data-source manager) and destroyed
// with it.
// Threading: no locks; used on the thread that parses (the main thread).
class ZCalcSymbolTable
{
public:
    ZCalcSymbolTable();
    ~ZCalcSymbolTable();
    ZCalcSymbolTable(const ZCalcSymbolTable&) = delete;
    ZCalcSymbolTable& operator=(const ZCalcSymbolTable&) = delete;

    ZCalcSymbol* Find(const char* name) const;
    // created is written only when a record was made; callers clear it first.
    ZCalcSymbol* FindOrCreate(const char* name, bool create, bool& created);
    ZCalcSymbol* Insert(ZCalcSymbol* record);
    void Remove(ZCalcSymbol* record, bool force);
    ZCalcSymbol* Take(ZCalcSymbol* record);
    ZCalcSymbol* TakeByName(const char* name);
    ZCalcSymbol* TakeById(const QUuid& id);
    void Clear();
    int Count() const { return mEntries.size(); }
    void CollectIds(QList<QUuid>& ids) const;

    // Iteration over a snapshot: Next(nullptr) starts, Next(previous) continues; one iteration at a
    // time. The loop may destroy the record it holds once it has asked for the next one.
    ZCalcSymbol* Next(ZCalcSymbol* previous);
    // Writes the records to the debug log; answers how many were written.
    int listSymbols(int limit) const;

private:
    QHash<QByteArray, ZCalcSymbol*> mEntries;
    QHash<QByteArray, ZCalcSymbol*> mSnapshot;
    QHash<QByteArray, ZCalcSymbol*>::const_iterator mCursor;
    ZCalcSymbol* mLastReturned = nullptr;
};
