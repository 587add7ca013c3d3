#include "calculator/scopes/ZCalcScopeContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcDependencyList.h"
#include "calculator/scopes/ZCalcRenameRecord.h"
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/SymbolDependencies.h"

ZCalcScopeContainer::ZCalcScopeContainer(int scopeId, int bindDataSources)
    : mScopeId(scopeId)
    , mSymbols(std::make_unique<ZCalcSymbolTable>())
    , mBindDataSources(bindDataSources)
{
}

ZCalcScopeContainer::~ZCalcScopeContainer()
{
    Clear(false);
}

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

bool ZCalcScopeContainer::ListSymbolNames(QStringList& names) const
{
    if (!mSymbols || mSymbols->Count() == 0)
        return false;
    for (ZCalcSymbol* symbol = mSymbols->Next(nullptr); symbol; symbol = mSymbols->Next(symbol))
        names.append(QString::fromUtf8(symbol->name));
    return true;
}

void ZCalcScopeContainer::SetAllSymbols(int stype, double value)
{
    if (!mSymbols)
        return;
    for (ZCalcSymbol* symbol = mSymbols->Next(nullptr); symbol; symbol = mSymbols->Next(symbol)) {
        symbol->stype = stype;
        symbol->value = value;
    }
}

ZCalcScopedExpression* ZCalcScopeContainer::GetLine(int index) const
{
    return index >= 0 && index < mLines.size() ? mLines.at(index) : nullptr;
}

ZCalculationSupport::ICalculationExpression* ZCalcScopeContainer::GetExpression(int index) const
{
    return GetLine(index);
}

ZCalcParserLib::ICalculationExpressionAccess* ZCalcScopeContainer::GetExpressionAccess(int index) const
{
    return GetLine(index);
}

bool ZCalcScopeContainer::IsLineEmpty(int index) const
{
    const ZCalcScopedExpression* line = GetLine(index);
    return !line || !line->HasWorkingTree();
}

int ZCalcScopeContainer::FindFirstBlankLine() const
{
    for (int i = 0; i < mLines.size(); ++i) {
        if (mLines.at(i)->GetWorkingExpression() && !mLines.at(i)->HasWorkingTree())
            return i;
    }
    return -1;
}

int ZCalcScopeContainer::EnsureLine(int index, bool append)
{
    if (index >= 0 && index < mLines.size())
        return index;
    if (!append && index >= 0)
        return -1;
    mLines.append(new ZCalcScopedExpression(this, new ZCalcExpression()));
    return mLines.size() - 1;
}

int ZCalcScopeContainer::MoveLine(int from, int to)
{
    const int count = mLines.size();
    if (from < 0 || from >= count || to < 0 || to > count || from == to)
        return -1;
    ZCalcScopedExpression* line = mLines.takeAt(from);
    if (to < from) {
        mLines.insert(to, line);
        MarkLinesChanged(to, from);
        NotifyChanged();
        return to;
    }
    mLines.insert(to - 1, line);
    MarkLinesChanged(from, to - 1);
    NotifyChanged();
    return to - 1;
}

int ZCalcScopeContainer::FindLineById(const QUuid& id) const
{
    for (int i = 0; i < mLines.size(); ++i) {
        if (mLines.at(i)->GetWorkingExpression()
            && mLines.at(i)->GetWorkingExpression()->GetDataSourceIdValue() == id)
            return i;
    }
    return -1;
}

int ZCalcScopeContainer::FindDefiningLine(
    const ZCalcSymbol* symbol, bool includeBadAssignments, bool* byDefinition) const
{
    if (!symbol)
        return -1;
    if (symbol->definition) {
        if (byDefinition)
            *byDefinition = true;
        for (int i = 0; i < mLines.size(); ++i) {
            if (mLines.at(i)->GetTree() == symbol->definition)
                return i;
        }
        return -1;
    }
    if (!includeBadAssignments)
        return -1;
    if (byDefinition)
        *byDefinition = false;
    for (int i = 0; i < mLines.size(); ++i) {
        if (mLines.at(i)->IsBadAssignmentOf(symbol))
            return i;
    }
    return -1;
}

int ZCalcScopeContainer::FindBadAssignmentLine(const ZCalcSymbol* symbol, bool anyType) const
{
    if (!symbol || (!anyType && symbol->stype != ZCalcSymbol::Undefined))
        return -1;
    for (int i = 0; i < mLines.size(); ++i) {
        if (mLines.at(i)->IsBadAssignmentOf(symbol))
            return i;
    }
    return -1;
}

bool ZCalcScopeContainer::ScopeIsBlank() const
{
    if (mSymbols && mSymbols->Count() > 0)
        return false;
    for (int i = 0; i < mLines.size(); ++i) {
        if (!IsLineEmpty(i))
            return false;
    }
    return true;
}

void ZCalcScopeContainer::MarkLineChanged(int index, bool notify)
{
    if (index < 0 || index >= mLines.size() || mChangedLines.contains(index))
        return;
    mChangedLines.append(index);
    mLines.at(index)->InvalidateTexts();
    if (notify && !mDependencyIndex)
        NotifyChanged();
}

void ZCalcScopeContainer::MarkLinesChanged(int first, int last)
{
    if (first < 0 || first >= mLines.size())
        return;
    for (int i = first; i <= last && i < mLines.size(); ++i) {
        if (!mChangedLines.contains(i)) {
            mChangedLines.append(i);
            mLines.at(i)->InvalidateTexts();
        }
    }
}

bool ZCalcScopeContainer::NotifyChanged()
{
    if (mChangedLines.isEmpty())
        return false;
    if (ScopeChanged.HandlerCount() > 0)
        ScopeChanged.Raise(this);
    mChangedLines.clear();
    return true;
}

int ZCalcScopeContainer::GetChangedLine(int i) const
{
    return i >= 0 && i < mChangedLines.size() ? mChangedLines.at(i) : -1;
}

void ZCalcScopeContainer::Clear(bool deleteDataSources)
{
    mChangedLines.clear();
    while (!mLines.isEmpty()) {
        ZCalcScopedExpression* line = mLines.takeFirst();
        QUuid sourceId;
        if (ZCalcExpression* expression = line->GetWorkingExpression()) {
            sourceId = expression->GetDataSourceIdValue();
            DataSourceBridge::StopCalculation(sourceId);
            // Only lines that select a run reach the manager: a scope its registrant keeps may
            // outlive the parser.
            QVector<ZCalcSymbolBinding> watched;
            expression->CollectDataSetBindings(watched);
            if (!watched.isEmpty())
                UpdateSourceWatches(&watched, nullptr);
            // Leaving the sources means detaching them first: deleting an expression deletes its source.
            if (deleteDataSources) {
                expression->DeleteOwnDataSource(false);
            } else {
                expression->BindToSource(nullptr);
                expression->DetachDataSource();
            }
            expression->ReleaseAssignedSymbol();
        }
        // A calculation stopped inside a row may still be evaluating through the line.
        DataSourceBridge::RunWhenCalculationEnds(sourceId, [line] { delete line; });
    }
    if (deleteDataSources && mSymbols) {
        QList<QUuid> ids;
        mSymbols->CollectIds(ids);
        for (const QUuid& id : qAsConst(ids))
            DataSourceBridge::DeleteDataSource(id, false);
    }
    if (mSymbols)
        mSymbols->Clear();
    mRenameRecords.clear();
    mBindingTriples.clear();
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
