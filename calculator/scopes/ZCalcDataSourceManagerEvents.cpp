#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ICalculationSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {

QByteArray SourceKey(const QString& name)
{
    return (QLatin1Char('[') + name + QLatin1Char(']')).toUtf8();
}

// The fields a symbol hands on when another record takes its place.
void TakeOverSymbol(ZCalcSymbol* to, const ZCalcSymbol* from)
{
    to->stype = from->stype;
    to->scope = from->scope;
    to->value = from->value;
    to->sharedDefinition = from->sharedDefinition;
    to->definition = from->definition;
    to->id = from->id;
    to->partner = from->partner;
}

} // namespace

void ZCalcDataSourceManager::SubscribeDataSource(ZData::IDataSource* source)
{
    if (!source)
        return;
    source->NameChanged.AddHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnNameChanged));
    source->DisplayTextChanged.AddHandler(
        ZOneArgDelegate(this, &ZCalcDataSourceManager::OnDisplayTextChanged));
    // Either unit of a source is shown in the line that defines its calculation.
    source->BaseUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnUnitChanged));
    source->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnUnitChanged));
    if (source->GetSourceType() == DataSourceBridge::ImmediateCalculationType)
        source->NumberFormatterChanged.AddHandler(
            ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnNumberFormatterChanged));
    if (auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(source))
        single->ValueChanged.AddHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnSingleValueChanged));
}

void ZCalcDataSourceManager::UnsubscribeDataSource(ZData::IDataSource* source)
{
    if (!source)
        return;
    source->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnNameChanged));
    source->DisplayTextChanged.RemoveHandler(
        ZOneArgDelegate(this, &ZCalcDataSourceManager::OnDisplayTextChanged));
    source->BaseUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnUnitChanged));
    source->DefaultUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnUnitChanged));
    source->NumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnNumberFormatterChanged));
    if (auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(source))
        single->ValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnSingleValueChanged));
}

void ZCalcDataSourceManager::OnDataSourceAdded(ZData::IRepository&, ZData::ZDataSourceEventArgs& args)
{
    AddDataSource(args.mSource, false);
}

void ZCalcDataSourceManager::OnDataSourceUndeleted(
    ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs& args)
{
    AddDataSource(args.mSource, true);
}

void ZCalcDataSourceManager::OnDataSourceDeletedEvent(
    ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args)
{
    OnDataSourceDeleted(args.mSource, args.mKeptForUndo);
}

void ZCalcDataSourceManager::OnDataSourceReplacedEvent(
    ZData::IRepository&, ZData::ZDataSourceReplacedEventArgs& args)
{
    OnDataSourceReplaced(args.mOldId, args.mNewId);
}

void ZCalcDataSourceManager::OnNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args)
{
    if (args.mNameKind == ZData::ZNameChangedEventArgs::LongName)
        OnSourceRenamed(&source, args.mOldName);
}

void ZCalcDataSourceManager::OnDisplayTextChanged(ZData::IDataSource& source)
{
    OnSourceRenamed(&source, QString());
}

void ZCalcDataSourceManager::OnUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    OnSourceUnitChanged(&source);
}

void ZCalcDataSourceManager::OnNumberFormatterChanged(
    ZData::IDataSource& source, ZData::ZNumberFormatterChangedEventArgs&)
{
    OnNumberFormatChanged(&source);
}

void ZCalcDataSourceManager::OnSourceUnitChanged(ZData::IDataSource* source)
{
    const ZCalcSymbol* symbol = mSymbols->Find(SourceKey(source->GetDisplayLongName()).constData());
    ZCalcScopeContainer* scope = Scopes() ? Scopes()->GetScope(ZCalcScopeSet::CalculatorScope) : nullptr;
    if (!symbol || !symbol->partner || !scope)
        return;
    const int line = scope->FindDefiningLine(symbol->partner, true, nullptr);
    if (line < 0)
        return;
    scope->MarkLineChanged(line, false);
    scope->NotifyChanged();
}

void ZCalcDataSourceManager::OnNumberFormatChanged(ZData::IDataSource* source)
{
    const ZCalcSymbol* symbol = mSymbols->Find(SourceKey(source->GetDisplayLongName()).constData());
    ZCalcScopeContainer* scope
        = symbol && symbol->partner && Scopes() ? Scopes()->GetScope(symbol->partner->scope) : nullptr;
    const int line = scope ? scope->FindLineById(source->GetEUID()) : -1;
    if (line < 0)
        return;
    scope->GetLine(line)->InvalidateTexts();
    scope->MarkLineChanged(line, true);
}

ZCalcSymbol* ZCalcDataSourceManager::TakeSymbolById(const QUuid& id, bool& taken)
{
    ZCalcSymbol* mapped = mSymbolsById.take(id);
    ZCalcSymbol* owned = mSymbols->TakeById(id);
    taken = false;
    if (mapped && mapped->name) {
        if (!owned && mSymbols->Find(mapped->name)) {
            taken = true;
            return mapped;
        }
        // Another source of the same name takes over the free name.
        if (!mSymbols->Find(mapped->name)) {
            for (ZCalcSymbol* other : qAsConst(mSymbolsById)) {
                if (other != mapped && other->name && qstrcmp(other->name, mapped->name) == 0) {
                    mSymbols->Insert(other);
                    break;
                }
            }
        }
    }
    if (!owned) {
        taken = mapped != nullptr;
        return mapped;
    }
    if (mapped && mapped != owned)
        Retire(mapped);
    return owned;
}

ZCalcSymbol* ZCalcDataSourceManager::TakeSymbolForSource(const QUuid& id, const QString& oldName, bool& taken)
{
    ZCalcSymbol* symbol = TakeSymbolById(id, taken);
    if (symbol)
        return symbol;
    const QByteArray key = SourceKey(oldName);
    ZCalcSymbol* named = mSymbols->Find(key.constData());
    if (!named)
        return nullptr;
    if (named->id == id)
        return mSymbols->TakeByName(key.constData());
    Retire(TakeDeletedSymbol(key, id));
    return nullptr;
}

void ZCalcDataSourceManager::OnDataSourceDeleted(ZData::IDataSource* source, bool keptForUndo)
{
    if (!source)
        return;
    const QUuid id = source->GetEUID();
    bool taken = false;
    ZCalcSymbol* symbol = TakeSymbolForSource(id, source->GetDisplayLongName(), taken);
    UnsubscribeDataSource(source);
    if (!symbol || symbol->id != id)
        return;
    if (Scopes())
        Scopes()->AnnounceRemoval(symbol, keptForUndo);
    if (keptForUndo) {
        if (taken)
            Retire(symbol);
        else
            RememberDeletedSymbol(symbol);
        return;
    }
    if (symbol->partner) {
        symbol->partner->partner = nullptr;
        symbol->partner = nullptr;
    }
    Retire(symbol);
}

void ZCalcDataSourceManager::OnDataSourceReplaced(const QUuid& oldId, const QUuid& newId)
{
    ZCalcSymbol* oldSymbol = mSymbolsById.value(oldId, nullptr);
    ZCalcSymbol* newSymbol = mSymbolsById.value(newId, nullptr);
    ZCalcScopeSet* scopes = Scopes();
    if (!oldSymbol || !newSymbol || !scopes)
        return;
    for (int scopeId : { 2, 1, 0 }) {
        if (ZCalcScopeContainer* scope = scopes->GetScope(scopeId))
            scope->RetargetReferences(oldSymbol, newSymbol);
    }
}

ZCalcSymbol* ZCalcDataSourceManager::FindSymbolForSource(ZData::IDataSource* source, const QByteArray& key)
{
    const QUuid id = source->GetEUID();
    if (ZCalcSymbol* mapped = mSymbolsById.value(id, nullptr))
        return mapped;
    bool created = false;
    ZCalcSymbol* named = mSymbols->FindOrCreate(key.constData(), true, created);
    if (named && !created && named->id != id) {
        named = NewSymbol(key.constData());
        named->id = id;
    }
    return named;
}

void ZCalcDataSourceManager::CopyAndRedirect(
    int scopeId, ZCalcSymbol* from, ZCalcSymbol* to, bool copy, bool reversal)
{
    if (copy)
        TakeOverSymbol(to, from);
    ZCalcScopeSet* scopes = Scopes();
    if (!scopes)
        return;
    QList<int> seeing;
    if (scopeId == 2)
        seeing = { 2, 1, 0 };
    else if (scopeId == 1)
        seeing = { 1, 0 };
    else if (scopeId == 0)
        seeing = { 0 };
    for (int id : qAsConst(seeing)) {
        if (ZCalcScopeContainer* scope = scopes->GetScope(id))
            scope->RenameSymbolReferences(from, to, reversal, false);
    }
    ZCalcScopeContainer* own = scopes->GetScope(scopeId);
    if (own && reversal)
        own->PopRenameRecord();
}

void ZCalcDataSourceManager::OnSourceRenamed(ZData::IDataSource* source, const QString& oldName)
{
    if (!source)
        return;
    const QUuid id = source->GetEUID();
    bool taken = false;
    ZCalcSymbol* old
        = oldName.isEmpty() ? TakeSymbolById(id, taken) : TakeSymbolForSource(id, oldName, taken);
    if (!old)
        return;
    const QString newName = source->GetDisplayLongName();
    ZCalcScopeSet* scopes = Scopes();
    ZCalcSymbol* partner = old->partner;
    int partnerScope = partner ? partner->scope : -1;
    if (partner && partnerScope == -1 && scopes) {
        for (int scopeId : { 0, 1, 2 }) {
            ZCalcScopeContainer* scope = scopes->GetScope(scopeId);
            if (scope && scope->FindSymbol(partner->name) == partner) {
                partnerScope = scopeId;
                break;
            }
        }
    }
    ZCalcScopeContainer* container = scopes && partnerScope != -1 ? scopes->GetScope(partnerScope) : nullptr;
    ZCalcSymbol* renamed = FindSymbolForSource(source, SourceKey(newName));

    // The calculation's own symbol moves to the new name in its scope.
    ZCalcSymbol* out = nullptr;
    bool outCreated = false;
    bool pushed = false;
    bool reversal = false;
    if (container) {
        const QByteArray outName = newName.toUtf8();
        reversal = container->IsRenameReversal(partner, newName);
        out = container->FindSymbol(outName.constData());
        if (!out) {
            out = container->LookupSymbol(outName.constData());
            outCreated = out != nullptr;
            if (out)
                out->nameClass = ClassifyName(outName.constData());
        } else if (!reversal && out->stype == ZCalcSymbol::Undefined) {
            container->PushRenameRecord(partner, out);
            out->stype = partner->stype;
            out->id = partner->id;
            pushed = true;
        }
    }
    if (!renamed) {
        if (taken)
            Retire(old);
        else
            RememberDeletedSymbol(old);
        return;
    }
    TakeOverSymbol(renamed, old);
    if (scopes) {
        for (int scopeId : { 0, 1, 2 }) {
            if (ZCalcScopeContainer* scope = scopes->GetScope(scopeId))
                scope->RenameSymbolReferences(old, renamed, false, false);
        }
    }
    if (out && partner && DependsOn(out, partner, true)) {
        RemoveDependency(out, partner);
        CopyAndRedirect(partnerScope, partner, out, true, reversal);
        AddDependency(out, partner);
    } else if (out && partner) {
        CopyAndRedirect(partnerScope, partner, out, outCreated, reversal);
        out->id = partner->id;
        if (!out->references && partner->references)
            out->references = CopyReferenceList(partner->references);
    }
    mSymbolsById.insert(renamed->id, renamed);
    renamed->partner = out;
    if (out)
        out->partner = renamed;
    // The retired record keeps no partner that could outlive it.
    if (partner && partner->partner == old)
        partner->partner = nullptr;
    old->partner = nullptr;
    mRetired.AppendUnique(old);
    if (pushed)
        container->ApplyRenameRecord(partner, out);
}

void ZCalcDataSourceManager::OnSingleValueChanged(
    ZData::ISingleValueDataSource& source, ZData::ZSingleValueChangedEventArgs& args)
{
    ZCalcSymbol* symbol = mSymbols->Find(SourceKey(source.GetLongName()).constData());
    if (!symbol)
        return;
    symbol->value = args.mNewValue.GetRealValue();
    ZCalcScopeSet* scopes = Scopes();
    if (!scopes)
        return;
    for (int scopeId : { 0, 1, 2 }) {
        if (ZCalcScopeContainer* scope = scopes->GetScope(scopeId))
            scope->PropagateSymbolChange(symbol, 1, nullptr);
    }
}

ZData::IDataInfo* ZCalcDataSourceManager::FindWatchedDataSet(
    const QUuid& sourceId, const QUuid& dataSetId) const
{
    ICalculationSourceServices* services = ICalculationSourceServices::Current();
    ZData::IDataSource* source = DataSourceBridge::GetDataSource(sourceId);
    if (!services || !source || source->GetSourceType() < 1000 || source->GetSourceType() > 1017)
        return nullptr;
    ZData::IDataMeasurement* measurement = services->GetMeasurement(sourceId);
    return measurement ? measurement->GetDataSet(dataSetId) : nullptr;
}

void ZCalcDataSourceManager::AcquireDataSetWatch(const QUuid& sourceId, const QUuid& dataSetId)
{
    for (DataSetWatch& watch : mDataSetWatches) {
        if (watch.sourceId == sourceId && watch.dataSetId == dataSetId) {
            ++watch.count;
            return;
        }
    }
    ZData::IDataInfo* dataSet = FindWatchedDataSet(sourceId, dataSetId);
    if (!dataSet)
        return;
    mDataSetWatches.append(DataSetWatch { sourceId, dataSetId, 1 });
    dataSet->NameChanged.AddHandler(ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSetNameChanged));
}

bool ZCalcDataSourceManager::ReleaseDataSetWatch(const QUuid& sourceId, const QUuid& dataSetId)
{
    for (int i = 0; i < mDataSetWatches.size(); ++i) {
        DataSetWatch& watch = mDataSetWatches[i];
        if (watch.sourceId != sourceId || watch.dataSetId != dataSetId)
            continue;
        if (--watch.count > 0)
            return false;
        mDataSetWatches.removeAt(i);
        if (ZData::IDataInfo* dataSet = FindWatchedDataSet(sourceId, dataSetId))
            dataSet->NameChanged.RemoveHandler(
                ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSetNameChanged));
        return true;
    }
    return false;
}

int ZCalcDataSourceManager::GetDataSetWatchCount(const QUuid& sourceId, const QUuid& dataSetId) const
{
    for (const DataSetWatch& watch : mDataSetWatches) {
        if (watch.sourceId == sourceId && watch.dataSetId == dataSetId)
            return watch.count;
    }
    return 0;
}

void ZCalcDataSourceManager::DropDataSetWatches()
{
    for (const DataSetWatch& watch : qAsConst(mDataSetWatches)) {
        if (ZData::IDataInfo* dataSet = FindWatchedDataSet(watch.sourceId, watch.dataSetId))
            dataSet->NameChanged.RemoveHandler(
                ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSetNameChanged));
    }
    mDataSetWatches.clear();
}

void ZCalcDataSourceManager::OnDataSetNameChanged(
    ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs&)
{
    ZCalcScopeSet* scopes = Scopes();
    if (!scopes)
        return;
    const ZDataToken token = dataSet.GetToken();
    for (int scopeId : { 0, 1, 2 }) {
        if (ZCalcScopeContainer* scope = scopes->GetScope(scopeId))
            scope->DataSetChanged(token.GetEUID(), token.GetDataSetID());
    }
}
