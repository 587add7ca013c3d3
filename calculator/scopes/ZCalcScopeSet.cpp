#include "calculator/scopes/ZCalcScopeSet.h"

#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

ZCalcScopeSet::ZCalcScopeSet(ZCalcParser* parser)
    : mParser(parser)
{
}

ZCalcScopeSet::~ZCalcScopeSet()
{
    // Scopes the set made and nobody deleted go with it; registered ones stay their registrants'.
    for (int id : { EarlyScope, CalculatorScope, ConstantsScope, TemporaryScope, TransactionScope }) {
        if (Owned(id))
            DeleteScope(id);
    }
}

ZCalcScopeSet* ZCalcScopeSet::CreateScopeSet(ZCalcParser* frontEnd)
{
    auto* scopeSet = new ZCalcScopeSet(frontEnd);
    if (frontEnd)
        frontEnd->SetScopeSet(scopeSet);
    return scopeSet;
}

ZCalcScopeContainer** ZCalcScopeSet::Slot(int scopeId)
{
    switch (scopeId) {
    case ConstantsScope:
        return &mScope2;
    case CalculatorScope:
        return &mScope1;
    case EarlyScope:
        return &mScope0;
    case TemporaryScope:
        return &mScope3;
    case TransactionScope:
        return &mScope5;
    default:
        return nullptr;
    }
}

ZCalcScopeContainer* const* ZCalcScopeSet::Slot(int scopeId) const
{
    return const_cast<ZCalcScopeSet*>(this)->Slot(scopeId);
}

bool& ZCalcScopeSet::Owned(int scopeId)
{
    return mOwned[scopeId];
}

ZCalcScopeContainer* ZCalcScopeSet::GetScope(int scopeId) const
{
    ZCalcScopeContainer* const* slot = Slot(scopeId);
    return slot ? *slot : nullptr;
}

ZCalcScopeContainer* ZCalcScopeSet::CreateScope(int scopeId, bool bindDataSources)
{
    ZCalcScopeContainer** slot = Slot(scopeId);
    if (!slot)
        return nullptr;
    if (!*slot) {
        *slot = new ZCalcScopeContainer(scopeId, bindDataSources ? 1 : 0);
        (*slot)->SetParser(mParser);
        Owned(scopeId) = true;
    }
    return *slot;
}

void ZCalcScopeSet::DeleteScope(int scopeId)
{
    ZCalcScopeContainer** slot = Slot(scopeId);
    if (!slot || !*slot)
        return;
    delete *slot;
    *slot = nullptr;
    Owned(scopeId) = false;
}

void ZCalcScopeSet::RegisterScope(ZCalcScopeContainer* container)
{
    if (!container)
        return;
    const int scopeId = container->GetScopeId();
    ZCalcScopeContainer** slot = Slot(scopeId);
    if (slot) {
        *slot = container;
        Owned(scopeId) = false;
    }
    container->SetParser(mParser);
}

void ZCalcScopeSet::UnregisterScope(int scopeId)
{
    ZCalcScopeContainer** slot = Slot(scopeId);
    if (!slot)
        return;
    *slot = nullptr;
    Owned(scopeId) = false;
}

ZCalcSymbol* ZCalcScopeSet::LookupSymbolInScope(const char* name, int scopeId)
{
    ZCalcScopeContainer* scope = GetScope(scopeId);
    return scope ? scope->LookupSymbol(name) : nullptr;
}

ZCalcSymbol* ZCalcScopeSet::FindSymbolInScopes(const char* name, int scopeId) const
{
    const auto findIn
        = [name](const ZCalcScopeContainer* scope) { return scope ? scope->FindSymbol(name) : nullptr; };
    // The scope's own names, then those of the scopes it sees.
    const auto findInThenConstants = [&](const ZCalcScopeContainer* scope) {
        ZCalcSymbol* symbol = findIn(scope);
        return symbol ? symbol : findIn(mScope2);
    };
    switch (scopeId) {
    case EarlyScope:
        if (ZCalcSymbol* symbol = findIn(mScope0))
            return symbol;
        return findInThenConstants(mScope1);
    case CalculatorScope:
        return findInThenConstants(mScope1);
    case ConstantsScope:
        return findIn(mScope2);
    case TemporaryScope:
        return mScope3 ? findInThenConstants(mScope3) : nullptr;
    case TransactionScope:
        return mScope5 ? findInThenConstants(mScope5) : nullptr;
    default:
        return nullptr;
    }
}

ZCalcSymbol* ZCalcScopeSet::FindDataSourceById(const QUuid& id) const
{
    (void)id;
    return nullptr;
}

ZCalcSymbol* ZCalcScopeSet::FindDataSourceByName(const char* name) const
{
    (void)name;
    return nullptr;
}

ZCalcSymbol* ZCalcScopeSet::FindBracketedDataSource(const char* name) const
{
    (void)name;
    return nullptr;
}

ZCalcSymbol* ZCalcScopeSet::FindConstant(const char* name) const
{
    (void)name;
    return nullptr;
}

int ZCalcScopeSet::GetSourceDefaultUnit(const ZCalcSymbol* symbol) const
{
    (void)symbol;
    return -1;
}

QUuid ZCalcScopeSet::FindDataSetId(const ZCalcSymbol* symbol, const char* text) const
{
    (void)symbol;
    (void)text;
    return QUuid();
}

int ZCalcScopeSet::FindUnitCode(const ZCalcSymbol* symbol, const char* text) const
{
    (void)symbol;
    (void)text;
    return -1;
}

bool ZCalcScopeSet::RelinkDataSourceSymbol(ZCalcSymbol* symbol)
{
    (void)symbol;
    return false;
}
