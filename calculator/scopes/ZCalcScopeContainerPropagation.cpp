/*
 * Carries a change of a symbol or data set on to the lines that depend on it.
 * PropagateSymbolChange takes the dependants from a dependency list in waves and gives each to
 * ReevaluateDependant, which checks the line again, uses a separate path for constants, or has
 * RebindToEquivalentSource move the line to a source of its new class. Formulas without an
 * assigned name are not in that list and get a pass of their own. A definition's calculation is
 * stopped before its recheck, because its threads read what the check rebuilds.
 */
#include "calculator/scopes/ZCalcScopeContainer.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/evaluation/Evaluator.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ICalculationTransactionInfo.h"
#include "calculator/scopes/ZCalcDependencyList.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"

namespace {

int RecordIndexOf(const ZCalcDependencyList& list, const ZCalcSymbol* symbol)
{
    // A symbol without a record gives -1; SymbolsReach then treats it as depending on nothing.
    for (int i = 0; i < DependencyRecordCount(list); ++i) {
        if (DependencySymbolAt(list, i) == symbol)
            return i;
    }
    return -1;
}

// True when a formula's own symbols use the symbol, directly or through their definitions.
bool SymbolsReach(const ZCalcDependencyList& list, const ZCalcSymbolList& symbols, const ZCalcSymbol* symbol)
{
    for (int i = 0; i < symbols.Size(); ++i) {
        const ZCalcSymbol* own = symbols.At(i);
        if (own == symbol)
            return true;
        // For the formula "a + 1" with "a = b * 2", b is no symbol of the formula itself but is
        // reached through the record of a.
        const int index = RecordIndexOf(list, own);
        bool more = false;
        if (index >= 0 && RecordDependsOn(list, index, symbol, more))
            return true;
    }
    return false;
}

} // namespace

// Brings one dependant up to date. Change kinds 1 and 2 of a constant go to
// ReevaluateAfterConstantChange; kind 4 first looks whether the line's own class moved; the rest
// is a recheck followed by a new value. A dependant without a defining line is skipped.
void ZCalcScopeContainer::ReevaluateDependant(ZCalcSymbol* dependant, const ZCalcSymbol* changed,
    int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    const int index = FindDefiningLine(dependant, false, nullptr);
    ZCalcScopedExpression* line = GetLine(index);
    if (!line)
        return;
    if (changed && changed->stype == ZCalcSymbol::Constant && (changeKind == 1 || changeKind == 2)) {
        ReevaluateAfterConstantChange(index, dependant, changeKind, info);
        return;
    }
    // Both are read before Check, which overwrites them; the comparisons below need the old
    // values.
    const int savedState = line->GetState();
    const int currentKind = line->GetResultKind();
    // The recheck rebuilds what the line's calculation threads read.
    DataSourceBridge::StopCalculation(line->GetDataSourceId());
    ZCalcChecker checker;
    InitChecker(checker);
    line->Check(checker, nullptr, true);
    // What it uses changed class, so the line may need a source of another class too.
    if (changeKind == 4 && mBindDataSources && line->GetWorkingExpression()) {
        bool nowUnbound = false;
        const ZCalcCheckResult& fresh = line->GetWorkingExpression()->GetCheckResult();
        bool changedClass = ClassChanged(currentKind, fresh.resultKind, &nowUnbound);
        // A series left without a class follows a move the transaction recorded for its source.
        const bool mapped = !changedClass && nowUnbound && (currentKind == 2 || currentKind == 5) && info
            && !info->MapSource(line->GetDataSourceId()).isNull();
        changedClass = changedClass || mapped;
        if (changedClass) {
            // The rebinding attaches the line and settles its symbol itself, so the ordinary path
            // below is not run as well.
            RebindToEquivalentSource(index, dependant, currentKind, info, mapped);
            MarkLineChanged(index, false);
            return;
        }
        if (fresh.resultKind == 0) {
            // Without a class the line keeps its source and value; only its marks are drawn afresh.
            if (!IsUsableExpressionState(fresh.state) && IsUsableExpressionState(savedState)) {
                if (info && savedState != fresh.state)
                    info->SetDependantsChanged(true);
                line->InvalidateTexts();
            }
            return;
        }
    }
    line->ApplyCheckResult(*line->GetCheckResult());
    RefreshUndoneLine(dependant, line, changeKind, info);
    line->RecomputeImmediateValue(true);
    // Set after the value was recomputed, so that dependants handled later meet a name without a
    // usable result.
    if (!IsUsableExpressionState(line->GetState()))
        dependant->stype = ZCalcSymbol::Undefined;
    MarkLineChanged(index, false);
    // The transaction is told only when the state went from nonzero to 0, not on every recheck.
    if (info && savedState != 0 && line->GetState() == 0)
        info->SetDependantsChanged(true);
}

// How much is redone depends on the dependant's own type: a plain variable may gain a class, a
// model range has to reread its bounds, and the rest mostly keeps its check result and recomputes.
void ZCalcScopeContainer::ReevaluateAfterConstantChange(
    int index, ZCalcSymbol* dependant, int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ZCalcScopedExpression* line = GetLine(index);
    ZCalcExpression* expression = line ? line->GetWorkingExpression() : nullptr;
    if (!expression)
        return;
    // The recomputation rebuilds what the line's calculation threads read.
    DataSourceBridge::StopCalculation(line->GetDataSourceId());
    // Relies on the source types standing together in the enumeration, from FirstDataSourceKind to
    // MeasurementSource.
    const auto isSourceKind = [](const ZCalcSymbol* symbol) {
        return symbol->stype >= ZCalcSymbol::FirstDataSourceKind
            && symbol->stype <= ZCalcSymbol::MeasurementSource;
    };
    ZCalcChecker checker;
    InitChecker(checker);
    switch (dependant->stype) {
    case ZCalcSymbol::Variable: {
        // A line without a class may get one from the constant's new value.
        const ZCalcCheckResult before = *line->GetCheckResult();
        line->Check(checker, nullptr, true);
        const int checkedKind = expression->GetCheckResult().resultKind;
        // Still without a class: there is no value to compute, so only the texts are renewed.
        if (checkedKind == 0) {
            line->InvalidateTexts();
            return;
        }
        // A new class needs a source to match; otherwise the result from before the recheck is
        // what gets applied.
        if (ClassChanged(before.resultKind, checkedKind, nullptr) && mBindDataSources)
            RebindToEquivalentSource(index, dependant, before.resultKind, info, false);
        else
            line->ApplyCheckResult(before);
        // The recheck listed the inputs afresh; they read their bindings' slots again.
        expression->BindInputsToBindings();
        line->RecomputeImmediateValue(isSourceKind(dependant));
        if (line->GetResultKind() == checkedKind)
            MarkLineChanged(index, false);
        return;
    }
    case ZCalcSymbol::ModelRangeSource: {
        // The bounds are read from the tree's cached values.
        InvalidateNamedConstants(expression->GetTree());
        line->Check(checker, nullptr, true);
        const int state = line->GetState();
        // States 22 to 29 are recomputed too, even where they do not count as usable; 25 gets
        // through on its number alone.
        if (IsUsableExpressionState(state) || (state >= 22 && state <= 29))
            line->RecomputeImmediateValue(true);
        return;
    }
    default:
        // A line that reads data is checked again; a constant formula only recomputes.
        if (line->GetState() == 1) {
            const ZCalcCheckResult before = *line->GetCheckResult();
            line->Check(checker, nullptr, true);
            line->ApplyCheckResult(before);
            // The check listed the inputs afresh; they read their bindings' slots again.
            expression->BindInputsToBindings();
        }
        if (!line->IsValid(true))
            return;
        RefreshUndoneLine(dependant, line, changeKind, info);
        line->InvalidateTexts();
        // A series over the constant computes its rows from the tree: its cached parts are stale.
        InvalidateNamedConstants(expression->GetTree());
        line->RecomputeImmediateValue(isSourceKind(dependant));
        MarkLineChanged(index, false);
        return;
    }
}

void ZCalcScopeContainer::RefreshUndoneLine(const ZCalcSymbol* symbol, ZCalcScopedExpression* line,
    int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    // An undo that gives the line back the source it had tells the line's watchers.
    if (info && info->IsUndo() && (changeKind == 2 || changeKind == 3)
        && info->SourceOfSymbol(symbol) == line->GetDataSourceId() && !line->GetDataSourceId().isNull())
        line->RaiseChanged(true);
}

// Looks for the new source in a fixed order: where the transaction already moved the old one, then
// the source it recorded for the symbol, then an equivalent one of the new class, and last a newly
// created one. keepUnusable lets a line go on although its check result is not usable.
void ZCalcScopeContainer::RebindToEquivalentSource(int index, ZCalcSymbol* symbol, int oldKind,
    ZCalcParserLib::ICalculationTransactionInfo* info, bool keepUnusable)
{
    ZCalcScopedExpression* line = GetLine(index);
    ZCalcExpression* expression = line ? line->GetWorkingExpression() : nullptr;
    if (!expression || !symbol)
        return;
    const QUuid oldId = expression->GetDataSourceIdValue();
    const int transactionKind = info ? info->GetKind() : 0;
    QUuid newId = info ? info->MapSource(oldId) : QUuid();
    bool fromSymbolSource = false;
    if (newId.isNull() && info) {
        newId = info->SourceOfSymbol(symbol);
        fromSymbolSource = !newId.isNull();
    }
    const int newKind = expression->GetCheckResult().resultKind;
    if (newId.isNull() && newKind != 0)
        FindEquivalentSource(oldKind, newKind, oldId, &newId);
    const bool usable = IsUsableExpressionState(expression->GetCheckResult().state);
    // The line keeps its source for now, and the transaction remembers it under the symbol so that
    // it can be found again.
    if (!usable && !keepUnusable) {
        if (info)
            info->AddSymbolSource(symbol, oldId);
        symbol->stype = ZCalcSymbol::Undefined;
        return;
    }
    bool refreshedOnly = false;
    bool made = false;
    // An undo that finds the symbol's recorded source swaps nothing; the watchers are told and the
    // hand-over below is skipped.
    if (!newId.isNull() && info && info->IsUndo() && fromSymbolSource) {
        line->RaiseChanged(true);
        refreshedOnly = true;
    } else {
        // Released first, so the old source no longer holds the expression when another is bound.
        // If the source cannot be brought back it is created under the same id. A transaction that
        // forbids new sources leaves the expression unbound, boundId is then null and the
        // hand-over does not run.
        expression->BindToSource(nullptr);
        expression->DetachDataSource();
        if (!newId.isNull()) {
            DataSourceBridge::UndeleteDataSource(newId);
            expression->SetDataSourceId(newId, true);
            if (!DataSourceBridge::GetDataSource(newId) && expression->CreateDataSource(false, newId))
                expression->RefreshDataSourceId();
        } else if (!info || !info->GetNoNewSources()) {
            made = expression->CreateDataSource(false);
            if (made)
                expression->RefreshDataSourceId();
        }
    }
    if (usable)
        line->AttachToDataSource(nullptr, true);
    else
        PropagateSymbolRemoval(symbol, info);
    const QUuid boundId = expression->GetDataSourceIdValue();
    // Order matters: unit and references are taken over while the old source exists, and it is
    // deleted last.
    if (!refreshedOnly && !boundId.isNull() && boundId != oldId) {
        DataSourceBridge::CopyUnitFrom(oldId, DataSourceBridge::GetDataSource(boundId));
        if (made)
            RememberBinding(oldKind, oldId, expression);
        DataSourceBridge::RebindDataSourceExpression(
            oldId, boundId, symbol->name, transactionKind != 0, info && info->GetKeepSourceName());
        line->RaiseMorphed(oldId, transactionKind);
        DataSourceBridge::DeleteDataSource(oldId, transactionKind == 2 || transactionKind == 3);
    }
    // The mapping lets later lines of the same transaction that used oldId arrive at this source
    // instead of making another.
    if (newId.isNull()) {
        symbol->id = boundId;
        if (info)
            info->AddSourceMapping(oldId, symbol->id);
    } else {
        symbol->id = newId;
    }
    LinkSourcePartner(symbol);
}

void ZCalcScopeContainer::PropagateSymbolChange(
    ZCalcSymbol* symbol, int changeKind, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    if (!symbol || !mSymbols)
        return;
    // The partner holding the shared definition goes first. The recursion is one level deep,
    // because that partner fails the first test itself.
    if (!symbol->sharedDefinition && symbol->partner && symbol->partner->sharedDefinition)
        PropagateSymbolChange(symbol->partner, changeKind, info);
    const ZCalcDependencyList list = BuildDependencyList(*mSymbols, true);

    // Waves: a dependant is handled once everything it uses directly has been.
    ZCalcSymbolList pending;
    int ready = 0;
    // The first ready entries of pending wait for nobody. With "a = x" and "b = x + a", a change
    // of x gives ready 1: a is handled, b is left as the only one in rest and follows at once.
    CollectDependents(list, symbol, pending, ready);
    ZCalcSymbolList visited;
    visited.Append(symbol);
    while (!pending.IsEmpty()) {
        if (ready >= pending.Size()) {
            for (int i = 0; i < pending.Size(); ++i)
                ReevaluateDependant(pending.At(i), symbol, changeKind, info);
            break;
        }
        // None ready means a cycle: the first one breaks it.
        const int handled = ready > 0 ? ready : 1;
        ZCalcSymbolList rest;
        for (int i = 0; i < pending.Size(); ++i) {
            if (i < handled) {
                ReevaluateDependant(pending.At(i), symbol, changeKind, info);
                visited.Append(pending.At(i));
            } else {
                rest.Append(pending.At(i));
            }
        }
        // A single one left has nobody else to wait for, so no further walk is needed.
        if (rest.Size() == 1) {
            ReevaluateDependant(rest.At(0), symbol, changeKind, info);
            break;
        }
        pending.Clear();
        ready = 0;
        CollectDependentsOfSymbols(list, visited, rest, pending, ready);
        // Those the walk can no longer reach still wait behind the others.
        for (int i = 0; i < rest.Size(); ++i)
            pending.AppendUnique(rest.At(i));
    }

    for (int i = 0; i < mLines.size(); ++i) {
        ZCalcScopedExpression* line = mLines.at(i);
        if (!line->IsUnassignedFormula() || !line->GetSymbolSet()
            || !SymbolsReach(list, *line->GetSymbolSet(), symbol))
            continue;
        const ZCalcCheckResult before = *line->GetCheckResult();
        ZCalcChecker checker;
        InitChecker(checker);
        line->Check(checker, nullptr, true);
        const ZCalcCheckResult& after = *line->GetCheckResult();
        // A formula whose kind, state and value all came out the same is left unmarked, so
        // listeners do not redraw it.
        if (after.resultKind == before.resultKind && after.state == before.state
            && after.value == before.value)
            continue;
        // Only results of kind 1 before or after count: a value going from 3 to 5 is reported, a
        // mere change of state is not.
        if (info && (before.resultKind == 1 || after.resultKind == 1)
            && (after.resultKind != before.resultKind || after.value != before.value))
            info->SetDependantsChanged(true);
        line->ApplyCheckResult(before);
        MarkLineChanged(i, false);
    }
    NotifyChanged();
}

// Marks the lines that read the data set without checking them again. One matching binding is
// enough, so the search of a line ends there.
void ZCalcScopeContainer::DataSetChanged(const QUuid& sourceId, const QUuid& dataSetId)
{
    for (int i = 0; i < mLines.size(); ++i) {
        ZCalcScopedExpression* line = mLines.at(i);
        if (!line->GetWorkingExpression())
            continue;
        QList<ZCalcSymbolBinding> bindings;
        line->GetSymbolBindings(bindings);
        for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
            if (binding.sourceId == sourceId && binding.dataSetId == dataSetId) {
                MarkLineChanged(i, false);
                break;
            }
        }
    }
    NotifyChanged();
}

// Points dependants at the symbol or, with rebind false, cuts them loose from it and also deletes
// the recorded dependencies.
void ZCalcScopeContainer::RebindDependants(ZCalcSymbol* symbol, bool rebind)
{
    if (!symbol || !mSymbols)
        return;
    const ZCalcDependencyList list = BuildDependencyList(*mSymbols, false);
    ZCalcSymbolList dependants;
    int sole = 0;
    CollectDependents(list, symbol, dependants, sole);
    for (int i = 0; i < dependants.Size(); ++i) {
        ZCalcSymbol* dependant = dependants.At(i);
        if (ZCalcScopedExpression* line = GetLine(FindDefiningLine(dependant, false, nullptr)))
            line->RebindSymbol(symbol, rebind, false, true);
        // A dependency can be recorded more than once, so removal repeats until none is left; a
        // removal that fails ends the loop as well.
        while (!rebind && DependsOn(dependant, symbol, true) && RemoveDependency(dependant, symbol)) { }
    }
    for (int i = 0; i < mLines.size(); ++i) {
        ZCalcScopedExpression* line = mLines.at(i);
        if (!line->IsUnassignedFormula() || !line->GetSymbolSet()
            || !SymbolsReach(list, *line->GetSymbolSet(), symbol))
            continue;
        line->RebindSymbol(symbol, rebind, false, false);
        MarkLineChanged(i, false);
    }
    NotifyChanged();
}
