/*
 * Pairs the scope's symbols with those the data-source manager keeps, and holds back recomputation
 * while a source is edited. BeginDataSourceEdit builds the dependency index and notes the edited
 * symbol, IsEditedDependency looks records up and can mark them, and EndDataSourceEdit recomputes
 * the defining lines of the marked ones. mDependencyIndex and mEditedSymbol together mean an open
 * edit; a scope has one at a time, closed with the id that opened it.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"

#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcDependencyList.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolTable.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"

namespace {

bool IsDataSourceKind(int stype)
{
    return stype >= 5 && stype <= 11;
}

} // namespace

ZCalcSymbol* ZCalcScopeContainer::FindSourceSymbol(const QUuid& id) const
{
    ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
    ZCalcDataSourceManager* manager = scopes ? scopes->GetDataSourceManager() : nullptr;
    return manager && !id.isNull() ? manager->FindSymbolById(id) : nullptr;
}

void ZCalcScopeContainer::LinkSourcePartner(ZCalcSymbol* symbol) const
{
    if (!symbol || (symbol->partner && symbol->partner->id == symbol->id && !symbol->id.isNull()))
        return;
    ZCalcSymbol* source = FindSourceSymbol(symbol->id);
    if (!source || source == symbol->partner)
        return;
    // A source the line left keeps no partner that could reach back into it.
    if (symbol->partner && symbol->partner->partner == symbol)
        symbol->partner->partner = nullptr;
    // Partner links run both ways, so the source's former holder is cut loose before the new pair
    // is joined: if S and A were paired, linking B to S leaves A without a partner and B and S
    // pointing at each other.
    if (source->partner && source->partner->partner == source)
        source->partner->partner = nullptr;
    symbol->partner = source;
    source->partner = symbol;
}

bool ZCalcScopeContainer::BeginDataSourceEdit(const QUuid& id)
{
    ZCalcSymbol* symbol = FindSourceSymbol(id);
    if (!symbol || mEditedSymbol || !mSymbols)
        return false;
    if (!mDependencyIndex)
        mDependencyIndex = std::make_unique<ZCalcDependencyList>(BuildDependencyList(*mSymbols, true));
    // A source is in the list as a definition of the scope or as something a definition reads.
    const auto holds = [this](const ZCalcSymbol* s) {
        return s
            && (FindDependencyRecord(*mDependencyIndex, s, false)
                || IsReferencedInList(*mDependencyIndex, s));
    };
    // The id leads to the manager's symbol, while the index is built from the scope's own table,
    // so the partner is tried as well.
    if (holds(symbol) || holds(symbol->partner)) {
        mEditedSymbol = symbol;
        return true;
    }
    mDependencyIndex.reset();
    return false;
}

bool ZCalcScopeContainer::IsEditedDependency(const QUuid& id, bool mark)
{
    if (!mDependencyIndex || !mEditedSymbol)
        return false;
    ZCalcSymbol* symbol = FindSourceSymbol(id);
    if (!symbol)
        return false;
    return FindDependencyRecord(*mDependencyIndex, symbol, mark)
        || (symbol->partner && FindDependencyRecord(*mDependencyIndex, symbol->partner, mark));
}

bool ZCalcScopeContainer::EndDataSourceEdit(const QUuid& id)
{
    if (!mEditedSymbol || !mDependencyIndex || mEditedSymbol->id != id)
        return false;
    // Both members are emptied before the first recomputation, so a call that comes back into the
    // scope from there finds the edit closed.
    const std::unique_ptr<ZCalcDependencyList> list = std::move(mDependencyIndex);
    mEditedSymbol = nullptr;
    for (int i = 0; i < DependencyRecordCount(*list); ++i) {
        if (!IsRecordMarked(*list, i))
            continue;
        ZCalcSymbol* symbol = DependencySymbolAt(*list, i);
        if (ZCalcScopedExpression* line = GetLine(FindDefiningLine(symbol, true, nullptr)))
            line->RecomputeImmediateValue(IsDataSourceKind(symbol->stype));
    }
    return true;
}

bool ZCalcScopeContainer::CollectDependentSourceIds(int line, int exceptLine, QList<QUuid>& ids) const
{
    ZCalcScopedExpression* asking = GetLine(line);
    const QUuid readId = asking ? asking->GetDataSourceId() : QUuid();
    if (readId.isNull())
        return false;
    // Read once, from the list as handed in: ids gathered by an earlier call are not repeated, so
    // a caller can collect the readers of several lines in one list.
    const bool checkDuplicates = !ids.isEmpty();
    bool found = false;
    for (int i = 0; i < mLines.size(); ++i) {
        if (i == line || i == exceptLine)
            continue;
        QList<ZCalcSymbolBinding> bindings;
        mLines.at(i)->GetSymbolBindings(bindings);
        const bool reads = std::any_of(bindings.cbegin(), bindings.cend(),
            [&readId](const ZCalcSymbolBinding& binding) { return binding.sourceId == readId; });
        const QUuid own = mLines.at(i)->GetDataSourceId();
        if (!reads || own.isNull())
            continue;
        // Set even when the id is already listed: the answer tells that a reader exists, not that
        // ids grew.
        found = true;
        if (!checkDuplicates || !ids.contains(own))
            ids.append(own);
    }
    return found;
}
