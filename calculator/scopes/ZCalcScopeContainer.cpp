#include "calculator/scopes/ZCalcScopeContainer.h"

#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/SymbolDependencies.h"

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

void ZCalcScopeContainer::ForgetSymbol(ZCalcSymbol* symbol)
{
    if (!mSymbols || !symbol)
        return;
    for (ZCalcSymbol* own = mSymbols->Next(nullptr); own; own = mSymbols->Next(own)) {
        while (DependsOn(own, symbol, true) && RemoveDependency(own, symbol)) { }
    }
}

void ZCalcScopeContainer::AnnounceSymbolsGone(ZCalcScopeSet* scopes)
{
    if (!mSymbols || !scopes)
        return;
    for (ZCalcSymbol* own = mSymbols->Next(nullptr); own; own = mSymbols->Next(own))
        scopes->UnlinkFromLowerScopes(own, mScopeId);
}

// STAND-IN until the scope's lines land.
void ZCalcScopeContainer::RebindDependants(ZCalcSymbol*, bool)
{
}

void ZCalcScopeContainer::PropagateSymbolChange(
    ZCalcSymbol*, int, ZCalcParserLib::ICalculationTransactionInfo*)
{
}

void ZCalcScopeContainer::RetargetReferences(ZCalcSymbol*, ZCalcSymbol*)
{
}

void ZCalcScopeContainer::RenameSymbolReferences(ZCalcSymbol*, ZCalcSymbol*, bool, bool)
{
}

bool ZCalcScopeContainer::IsRenameReversal(const ZCalcSymbol*, const QString&) const
{
    return false;
}

void ZCalcScopeContainer::PushRenameRecord(ZCalcSymbol*, ZCalcSymbol*)
{
}

void ZCalcScopeContainer::ApplyRenameRecord(ZCalcSymbol*, ZCalcSymbol*)
{
}

void ZCalcScopeContainer::PopRenameRecord()
{
}

void ZCalcScopeContainer::DataSetChanged(const QUuid&, const QUuid&)
{
}
// END STAND-IN
