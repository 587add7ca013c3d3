#include "calculator/scopes/ZCalcScopeContainer.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolTable.h"

ZCalcScopeContainer::ZCalcScopeContainer(int scopeId, int bindDataSources)
    : mScopeId(scopeId)
    , mSymbols(std::make_unique<ZCalcSymbolTable>())
    , mBindDataSources(bindDataSources)
{
}

ZCalcScopeContainer::~ZCalcScopeContainer() = default;

ZCalcSymbol* ZCalcScopeContainer::FindSymbol(const char* name) const
{
    return mSymbols ? mSymbols->Find(name) : nullptr;
}

ZCalcSymbol* ZCalcScopeContainer::LookupSymbol(const char* name)
{
    if (!mSymbols)
        return nullptr;
    bool created = false;
    ZCalcSymbol* symbol = mSymbols->FindOrCreate(name, true, created);
    if (symbol && created)
        symbol->scope = mScopeId;
    return symbol;
}

int ZCalcScopeContainer::GetSymbolCount() const
{
    return mSymbols ? mSymbols->Count() : 0;
}

QStringList ZCalcScopeContainer::ListSymbolNames() const
{
    QStringList names;
    if (!mSymbols)
        return names;
    for (ZCalcSymbol* symbol = mSymbols->Next(nullptr); symbol; symbol = mSymbols->Next(symbol))
        names.append(QString::fromUtf8(symbol->name));
    return names;
}
