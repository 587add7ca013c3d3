/*
 * Keeps one slot per calculator scope plus the data source manager, and answers name lookups
 * across them. A scope enters its slot through CreateScope, which makes the set its owner, or
 * through RegisterScope, which leaves it with the registrant. Lookups go from a scope to the wider
 * ones it sees, ending at the constants. Change notices run the other way: ScopesSeeing works out
 * which scopes can refer to a symbol, and the announcing methods pass the change to each of them.
 */
#include "calculator/scopes/ZCalcScopeSet.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/symbols/ZCalcSymbol.h"

ZCalcScopeSet::ZCalcScopeSet(ZCalcParser* parser)
    : mParser(parser)
    , mDataSources(std::make_unique<ZCalcDataSourceManager>(parser))
{
}

ZCalcScopeSet::~ZCalcScopeSet()
{
    // Its symbols unlink from the scopes' symbols while both still exist.
    mDataSources.reset();
    // Scopes the set made and nobody deleted go with it; registered ones stay their registrants'.
    for (int id : { EarlyScope, CalculatorScope, ConstantsScope, TemporaryScope, TransactionScope }) {
        // DeleteScope does not test ownership itself, so the test has to be made here. By now
        // mDataSources is null, and data source lookups made while the scopes go find nothing.
        if (Owned(id))
            DeleteScope(id);
    }
}

ZCalcScopeSet* ZCalcScopeSet::CreateScopeSet(ZCalcParser* frontEnd)
{
    auto* scopeSet = new ZCalcScopeSet(frontEnd);
    // A null front end still yields a set, whose scopes then get a null parser.
    if (frontEnd)
        frontEnd->SetScopeSet(scopeSet);
    return scopeSet;
}

// Returns the address of the member so that callers can fill or empty the slot; an unknown id
// gives null.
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
    // Shares the switch above; the cast is harmless because Slot only takes addresses and the
    // result is const again.
    return const_cast<ZCalcScopeSet*>(this)->Slot(scopeId);
}

// Makes no range check of its own, so pass only ids that Slot accepts.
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
    // An existing scope is returned unchanged: bindDataSources is then ignored and its ownership
    // stays as it was.
    if (!*slot) {
        *slot = new ZCalcScopeContainer(scopeId, bindDataSources ? 1 : 0);
        (*slot)->SetParser(mParser);
        Owned(scopeId) = true;
    }
    return *slot;
}

// Deletes whatever fills the slot, registered containers included. The announcement comes first,
// while the container is alive and GetScope still finds it.
void ZCalcScopeSet::DeleteScope(int scopeId)
{
    ZCalcScopeContainer** slot = Slot(scopeId);
    if (!slot || !*slot)
        return;
    (*slot)->AnnounceSymbolsGone(this);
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
    // Reached for an id without a slot too: such a container gets the parser but is not kept by
    // the set.
    container->SetParser(mParser);
}

// Only empties the slot; unlike DeleteScope it neither deletes the container nor announces its
// symbols.
void ZCalcScopeSet::UnregisterScope(int scopeId)
{
    ZCalcScopeContainer** slot = Slot(scopeId);
    if (!slot)
        return;
    *slot = nullptr;
    Owned(scopeId) = false;
}

// Searches the one scope only, with no fallback to wider scopes as in FindSymbolInScopes.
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
        // From EarlyScope the order is early, calculator, constants, so a name defined in both of
        // the latter resolves to the calculator's symbol.
        return findInThenConstants(mScope1);
    case CalculatorScope:
        return findInThenConstants(mScope1);
    case ConstantsScope:
        return findIn(mScope2);
    case TemporaryScope:
        // A missing temporary or transaction scope ends the search at once, while a missing
        // calculator scope still lets the constants be searched.
        return mScope3 ? findInThenConstants(mScope3) : nullptr;
    case TransactionScope:
        return mScope5 ? findInThenConstants(mScope5) : nullptr;
    default:
        return nullptr;
    }
}

ZCalcSymbol* ZCalcScopeSet::FindDataSourceById(const QUuid& id) const
{
    return mDataSources ? mDataSources->FindSymbolById(id) : nullptr;
}

ZCalcSymbol* ZCalcScopeSet::FindDataSourceByName(const char* name) const
{
    return mDataSources ? mDataSources->FindSymbol(name) : nullptr;
}

ZCalcSymbol* ZCalcScopeSet::FindBracketedDataSource(const char* name) const
{
    if (!name || !mDataSources)
        return nullptr;
    // Bracketed sources are stored with their brackets, so the name Width is looked up as
    // "[Width]". The key must outlive the call that uses its data.
    const QByteArray key = QByteArray("[") + name + ']';
    return mDataSources->FindSymbol(key.constData());
}

ZCalcSymbol* ZCalcScopeSet::FindConstant(const char* name) const
{
    return mDataSources ? mDataSources->FindConstant(name) : nullptr;
}

int ZCalcScopeSet::GetSourceDefaultUnit(const ZCalcSymbol* symbol) const
{
    return mDataSources ? mDataSources->GetSourceDefaultUnit(symbol) : -1;
}

QUuid ZCalcScopeSet::FindDataSetId(const ZCalcSymbol* symbol, const char* text) const
{
    return mDataSources ? mDataSources->FindDataSetId(symbol, text) : QUuid();
}

int ZCalcScopeSet::FindUnitCode(const ZCalcSymbol* symbol, const char* text) const
{
    return mDataSources ? mDataSources->FindUnitCode(symbol, text) : -1;
}

bool ZCalcScopeSet::RelinkDataSourceSymbol(ZCalcSymbol* symbol)
{
    return mDataSources && mDataSources->RelinkSymbol(symbol);
}

bool ZCalcScopeSet::BindDataSourceName(const QString& name, const QUuid& id)
{
    if (!mDataSources)
        return false;
    qint32 type = 0;
    DataSourceBridge::GetSourceType(id, type);
    // Types not listed in the switch keep this kind.
    qint32 stype = ZCalcSymbol::MeasurementSource;
    switch (type) {
    case 1000:
        stype = ZCalcSymbol::SensorSource;
        break;
    case DataSourceBridge::UserEnteredType:
        stype = ZCalcSymbol::UserEnteredSource;
        break;
    case 1002:
        stype = ZCalcSymbol::TimeSource;
        break;
    case DataSourceBridge::ModelRangeType:
        stype = ZCalcSymbol::ModelRangeSource;
        break;
    case DataSourceBridge::DataCalculationType:
        stype = ZCalcSymbol::CalculationSource;
        break;
    default:
        break;
    }
    return mDataSources->BindDataSource(name, id, nullptr, stype, false);
}

QVector<ZCalcScopeContainer*> ZCalcScopeSet::ScopesSeeing(const ZCalcSymbol* symbol) const
{
    const ZCalcSymbol* partner = symbol ? symbol->partner : nullptr;
    // Visibility follows the partner's scope. A symbol with no partner, or one whose scope is -1,
    // counts as a constant, which the calculator and early scopes also see.
    const int seenBy = partner && partner->scope != -1 ? partner->scope : ConstantsScope;
    QVector<int> ids;
    switch (seenBy) {
    case ConstantsScope:
        ids = { ConstantsScope, CalculatorScope, EarlyScope };
        break;
    case CalculatorScope:
        ids = { CalculatorScope, EarlyScope };
        break;
    case EarlyScope:
    case TemporaryScope:
    case TransactionScope:
        ids = { seenBy };
        break;
    default:
        break;
    }
    QVector<ZCalcScopeContainer*> scopes;
    for (int id : qAsConst(ids)) {
        // Slots that are empty are skipped, so callers can use each entry without a null test.
        if (ZCalcScopeContainer* scope = GetScope(id))
            scopes.append(scope);
    }
    return scopes;
}

void ZCalcScopeSet::AnnounceRemoval(ZCalcSymbol* symbol, bool rebind)
{
    if (!symbol)
        return;
    const qint32 kind = symbol->stype;
    // Dependants are rebound while the symbol is marked as Removing, and the real kind is put back
    // afterwards. The symbol must therefore outlive the whole loop.
    symbol->stype = ZCalcSymbol::Removing;
    for (ZCalcScopeContainer* scope : ScopesSeeing(symbol))
        scope->RebindDependants(symbol, rebind);
    symbol->stype = kind;
}

void ZCalcScopeSet::AnnounceRebinding(ZCalcSymbol* symbol)
{
    if (!symbol)
        return;
    for (ZCalcScopeContainer* scope : ScopesSeeing(symbol))
        scope->PropagateSymbolChange(symbol, 5, nullptr);
}

void ZCalcScopeSet::ForgetSymbolEverywhere(ZCalcSymbol* symbol)
{
    if (!symbol)
        return;
    // The partner link decides which scopes are reached, so call this while that link is still in
    // place.
    for (ZCalcScopeContainer* scope : ScopesSeeing(symbol))
        scope->ForgetSymbol(symbol);
}

// Covers the scopes that see scopeId but not scopeId itself: for ConstantsScope the calculator and
// early scopes, for EarlyScope none. The scope comes from the caller, not from the symbol's
// partner.
void ZCalcScopeSet::UnlinkFromLowerScopes(ZCalcSymbol* symbol, int scopeId)
{
    QVector<int> lower;
    if (scopeId == CalculatorScope)
        lower = { EarlyScope };
    else if (scopeId == ConstantsScope)
        lower = { CalculatorScope, EarlyScope };
    for (int id : qAsConst(lower)) {
        if (ZCalcScopeContainer* scope = GetScope(id))
            scope->RebindDependants(symbol, false);
    }
}
