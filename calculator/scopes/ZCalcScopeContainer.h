#pragma once
#include <QStringList>

#include <memory>

struct ZCalcSymbol;
class ZCalcParser;
class ZCalcSymbolTable;

// One numbered scope of calculator lines and the symbol table of the names its lines define or mention.
// Made and registered through the parser's scope set (or by its owner, who registers it); it owns its
// symbol table. The lines, their placement and the scope's events grow in here with the expressions.
// Threading: main thread only; no locks.
class ZCalcScopeContainer
{
public:
    ZCalcScopeContainer(int scopeId, int bindDataSources);
    virtual ~ZCalcScopeContainer();
    ZCalcScopeContainer(const ZCalcScopeContainer&) = delete;
    ZCalcScopeContainer& operator=(const ZCalcScopeContainer&) = delete;

    int GetScopeId() const { return mScopeId; }
    void SetParser(ZCalcParser* parser) { mParser = parser; }
    ZCalcParser* GetParser() const { return mParser; }
    bool BindsDataSources() const { return mBindDataSources != 0; }

    // Exact, case-sensitive; null when absent.
    ZCalcSymbol* FindSymbol(const char* name) const;
    // Finds or creates; a symbol made here carries the scope's id.
    ZCalcSymbol* LookupSymbol(const char* name);
    int GetSymbolCount() const;
    QStringList ListSymbolNames() const;

private:
    int mScopeId;
    ZCalcParser* mParser = nullptr;
    std::unique_ptr<ZCalcSymbolTable> mSymbols;
    int mBindDataSources;
};
