#pragma once
#include <QVector>

struct ZCalcSymbol;
struct ZCalcSymbolRef;

// A vector of symbol pointers with implicitly shared storage: the symbol sets of expressions, scopes and
// the parser. It does not own its records, except through DestroyAll.
// Threading: a plain value; used on the thread that parses.
class ZCalcSymbolList
{
public:
    int Size() const { return mSymbols.size(); }
    bool IsEmpty() const { return mSymbols.isEmpty(); }
    // Keeps the capacity.
    void Clear() { mSymbols.resize(0); }
    ZCalcSymbol* At(int index) const;
    bool Contains(const ZCalcSymbol* record) const;
    void Append(ZCalcSymbol* record) { mSymbols.append(record); }
    void AppendAll(const ZCalcSymbolList& other) { mSymbols += other.mSymbols; }
    void AppendUnique(ZCalcSymbol* record);
    void PrependUnique(ZCalcSymbol* record);
    bool RemoveOne(ZCalcSymbol* record);
    void RemoveAt(int index);
    void RemoveRange(int start, int count);
    bool RemoveByName(const char* name);
    bool ReplaceSymbol(ZCalcSymbol* oldRecord, ZCalcSymbol* newRecord);
    // Kind 5 stands for every data-source kind (5 to 11).
    ZCalcSymbol* FindFirstOfType(int kind) const;
    ZCalcSymbolRef* ToReferenceList() const;
    bool MatchesReferenceList(const ZCalcSymbolRef* head) const;
    // Releases and frees every record, last first, then empties the list.
    void DestroyAll();

private:
    QVector<ZCalcSymbol*> mSymbols;
};
