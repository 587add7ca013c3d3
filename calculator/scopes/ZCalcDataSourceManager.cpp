/*
 * Keeps symbol records for data sources in two indexes: a table keyed by bracketed display name
 * and a map keyed by EUID. AddDataSource and the Bind methods share one path:
 * FindOrCreateSourceSymbol picks the record, BindSymbolFields fills it, FindPartnerSymbol may find
 * an expression symbol to link, and MapSymbol enters it by id. When two sources share a name, the
 * table holds one and the map still reaches the other. Records out of use go to mDeleted, from
 * which they can be taken back, or to mRetired, which keeps their memory valid. Data set lookups
 * try the live measurement before the import repositories.
 */
#include "calculator/scopes/ZCalcDataSourceManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ICalculationSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitChoice.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/bridge/IImportRepository.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace {

// Fetched again at each use instead of being cached, and it can be null, so callers test it first.
ICalculationSourceServices* SourceServices()
{
    return ICalculationSourceServices::Current();
}

ZData::IDataSource* LiveSource(const QUuid& id)
{
    return DataSourceBridge::GetDataSource(id);
}

// The symbol kind of a measurement source's type.
qint32 MeasurementSymbolType(qint32 type)
{
    // 1014 and 1016 share one kind, as do 1015 and 1017. A code without its own case, such as
    // 1003, becomes a plain MeasurementSource, so a type that must be told apart needs a case
    // here.
    switch (type) {
    case 1000:
        return ZCalcSymbol::SensorSource;
    case 1001:
        return ZCalcSymbol::UserEnteredSource;
    case 1002:
        return ZCalcSymbol::TimeSource;
    case 1005:
        return ZCalcSymbol::ModelRangeSource;
    case 1007:
        return ZCalcSymbol::CalculationSource;
    case 1014:
    case 1016:
        return ZCalcSymbol::RunParameterSource;
    case 1015:
    case 1017:
        return ZCalcSymbol::TrialParameterSource;
    default:
        return ZCalcSymbol::MeasurementSource;
    }
}

// The key form of the name table: "Mass" becomes "[Mass]" in UTF-8. Lookups by source name must go
// through here, because the table is searched with the brackets included.
QByteArray BracketedKey(const QString& name)
{
    return (QLatin1Char('[') + name + QLatin1Char(']')).toUtf8();
}

// Leaves name and partner alone, so a record that is bound again keeps its link to an expression's
// symbol.
void BindSymbolFields(ZCalcSymbol* symbol, qint32 stype, const QUuid& id, double value)
{
    symbol->stype = stype;
    symbol->scope = ZCalcSymbol::DataSourceScope;
    symbol->value = value;
    symbol->id = id;
    symbol->sharedDefinition = 1;
}

void LinkPartners(ZCalcSymbol* symbol, ZCalcSymbol* partner)
{
    // Callers pass the result of FindPartnerSymbol unchecked and rely on null being ignored here.
    if (!symbol || !partner)
        return;
    symbol->partner = partner;
    partner->partner = symbol;
}

QString DumpLine(int number, const ZCalcSymbol* symbol)
{
    return QStringLiteral("%1: %2 ( stype = %3, ftype = %4, value = %5 ) ID = %6")
        .arg(number)
        .arg(QString::fromUtf8(symbol->name))
        .arg(symbol->stype)
        .arg(symbol->ftype)
        .arg(symbol->value, 0, 'g')
        .arg(symbol->id.toString());
}

} // namespace

ZCalcDataSourceManager::ZCalcDataSourceManager(ZCalcParser* parser)
    : mParser(parser)
    , mSymbols(std::make_unique<ZCalcSymbolTable>())
{
    // Listening starts before the existing sources are bound. The binding below does not announce,
    // so AddDataSource does not ask for the scope set while this object is still being built.
    ListenToRepository();
    BindAllDataSources();
}

void ZCalcDataSourceManager::ListenToRepository()
{
    // Runs at construction and again from Rebuild. Without services mRepository becomes null,
    // which the destructor takes to mean that there is nothing to unsubscribe from.
    ICalculationSourceServices* services = SourceServices();
    mRepository = services ? services->GetRepository() : nullptr;
    if (!mRepository)
        return;
    // Adding a handler twice keeps one.
    mRepository->DataSourceAdded.AddHandler(
        ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceAdded));
    mRepository->DataSourceDeleted.AddHandler(
        ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceDeletedEvent));
    mRepository->DataSourceUndeleted.AddHandler(
        ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceUndeleted));
    mRepository->DataSourceReplaced.AddHandler(
        ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceReplacedEvent));
}

ZCalcDataSourceManager::~ZCalcDataSourceManager()
{
    // The stored pointer is only compared until it proves to be the current repository. If the
    // repository has been exchanged or is gone, the old pointer is never followed.
    if (mRepository && SourceServices() && SourceServices()->GetRepository() == mRepository) {
        mRepository->DataSourceAdded.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceAdded));
        mRepository->DataSourceDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceDeletedEvent));
        mRepository->DataSourceUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceUndeleted));
        mRepository->DataSourceReplaced.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalcDataSourceManager::OnDataSourceReplacedEvent));
    }
    DropDataSetWatches();
    for (ZCalcSymbol* symbol = mSymbols->Next(nullptr); symbol; symbol = mSymbols->Next(symbol)) {
        UnsubscribeDataSource(LiveSource(symbol->id));
        // Records held by the name table leave the map here, so UnmapAll below destroys only those
        // that the map alone still reaches. Otherwise it would also destroy the table's own
        // records, which are left for mSymbols.reset().
        if (mSymbolsById.value(symbol->id) == symbol)
            mSymbolsById.remove(symbol->id);
    }
    // Must run while mDeleted and mRetired are still filled: it checks both lists to skip their
    // records, which are destroyed just after. With the lists emptied first, that check could no
    // longer protect a record already destroyed.
    UnmapAll();
    for (ZCalcSymbol* symbol : qAsConst(mDeleted))
        DestroySymbol(symbol);
    mDeleted.clear();
    mRetired.DestroyAll();
    mSymbols.reset();
}

ZCalcScopeSet* ZCalcDataSourceManager::Scopes() const
{
    return mParser ? mParser->GetScopeSet() : nullptr;
}

ZCalcSymbol* ZCalcDataSourceManager::FindSymbol(const char* name) const
{
    return mSymbols->Find(name);
}

ZCalcSymbol* ZCalcDataSourceManager::FindConstant(const char* name) const
{
    ZCalcSymbol* symbol = mSymbols->Find(name);
    // A name that belongs to another kind of symbol counts as not found.
    return symbol && symbol->stype == ZCalcSymbol::Constant ? symbol : nullptr;
}

ZCalcSymbol* ZCalcDataSourceManager::FindSymbolById(const QUuid& id) const
{
    if (!id.isNull()) {
        // The map comes first because it also reaches records whose name belongs to another
        // source. The name lookup below is the fallback for a live source that is not mapped, and
        // where names are shared it can return the record of the other source.
        if (ZCalcSymbol* mapped = mSymbolsById.value(id, nullptr))
            return mapped;
    }
    ZData::IDataSource* source = LiveSource(id);
    return source ? mSymbols->Find(BracketedKey(source->GetDisplayLongName()).constData()) : nullptr;
}

qint32 ZCalcDataSourceManager::GetSymbolSourceType(const ZCalcSymbol* symbol) const
{
    ZData::IDataSource* source = symbol ? LiveSource(symbol->id) : nullptr;
    return source ? source->GetSourceType() : 0;
}

int ZCalcDataSourceManager::GetSourceDefaultUnit(const ZCalcSymbol* symbol) const
{
    ZData::IDataSource* source = symbol ? LiveSource(symbol->id) : nullptr;
    return source ? source->GetDefaultUnit() : -1;
}

QUuid ZCalcDataSourceManager::FindDataSetId(const ZCalcSymbol* symbol, const char* name) const
{
    if (!symbol || !name)
        return QUuid();
    const QString text = QString::fromUtf8(name);
    ICalculationSourceServices* services = SourceServices();
    ZData::IDataMeasurement* measurement = services ? services->GetMeasurement(symbol->id) : nullptr;
    if (measurement) {
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
        for (ZDataSet* dataSet : qAsConst(dataSets)) {
            if (dataSet && dataSet->GetName() == text)
                return dataSet->GetID();
        }
        // A measurement that has data sets gives the final answer, so a name it lacks yields the
        // null id. The import repositories are asked only when there is no measurement or it is
        // still empty.
        if (!dataSets.isEmpty())
            return QUuid();
    }
    for (ZCalcParserLib::IImportRepository* importer : DataSourceBridge::GetImportRepositories()) {
        QUuid id;
        if (importer && importer->FindImportedDataSetId(symbol->id, text, id) && !id.isNull())
            return id;
    }
    return QUuid();
}

int ZCalcDataSourceManager::FindUnitCode(const ZCalcSymbol* symbol, const char* unitText) const
{
    if (!symbol || !unitText)
        return -1;
    const QString text = QString::fromUtf8(unitText);
    if (ZData::IDataSource* source = LiveSource(symbol->id)) {
        QList<ZUnitChoice> units;
        source->SetUnitList(units);
        for (const ZUnitChoice& unit : qAsConst(units)) {
            if (unit.mName == text)
                return unit.mUnit;
        }
        // A live source decides alone: a unit missing from its list gives -1 without asking the
        // importers, which serve only ids that have no live source.
        return -1;
    }
    for (ZCalcParserLib::IImportRepository* importer : DataSourceBridge::GetImportRepositories()) {
        qint32 code = -1;
        if (importer && importer->FindImportedUnitCode(symbol->id, text, code))
            return code;
    }
    return -1;
}

bool ZCalcDataSourceManager::FindDataSetGroup(
    bool useImports, const QUuid& sourceId, const QUuid& dataSetId, qint32& group, qint32& groupNumber) const
{
    ICalculationSourceServices* services = SourceServices();
    if (ZData::IDataMeasurement* measurement = services ? services->GetMeasurement(sourceId) : nullptr) {
        if (ZDataSet* dataSet = measurement->GetDataSet(dataSetId)) {
            group = dataSet->GetDataGroup();
            groupNumber = static_cast<qint32>(dataSet->GetDataGroupNumber());
            return true;
        }
        // Same rule as in FindDataSetId: once the measurement holds data sets, an unknown id is a
        // definite no, and imports are tried only for a missing or empty measurement, if the
        // caller allows them.
        if (measurement->CountDataSets(ZData::IDataMeasurement::SelectAll) > 0)
            return false;
    }
    if (!useImports)
        return false;
    for (ZCalcParserLib::IImportRepository* importer : DataSourceBridge::GetImportRepositories()) {
        if (importer && importer->FindImportedDataSetGroup(sourceId, dataSetId, group, groupNumber))
            return true;
    }
    return false;
}

bool ZCalcDataSourceManager::ConvertFromSourceUnit(
    const QUuid& sourceId, int targetUnit, ZDataValue& value) const
{
    ZData::IDataSource* source = LiveSource(sourceId);
    if (!source)
        return false;
    ZUnitConversion conversion;
    // The conversion runs only after both units are accepted with 0; the target is not even tried
    // when the source unit is refused.
    if (conversion.SetSourceUnit(source->GetBaseUnit()) != 0 || conversion.SetTargetUnit(targetUnit) != 0)
        return false;
    conversion.Convert(value);
    return true;
}

ZCalcSymbol* ZCalcDataSourceManager::TakeDeletedSymbol(const QByteArray& key, const QUuid& id)
{
    // Both id and name must match. A source deleted as "[Mass]" and coming back as "[Weight]" does
    // not get its old record. A match leaves the list, so the caller must put it into an index
    // again.
    for (int i = 0; i < mDeleted.size(); ++i) {
        ZCalcSymbol* symbol = mDeleted.at(i);
        if (symbol->id == id && symbol->name && key == symbol->name)
            return mDeleted.takeAt(i);
    }
    return nullptr;
}

void ZCalcDataSourceManager::RememberDeletedSymbol(ZCalcSymbol* symbol)
{
    for (const ZCalcSymbol* kept : qAsConst(mDeleted)) {
        // The same record, or another with the same id and name, is not added again, so
        // TakeDeletedSymbol has at most one candidate for a pair.
        if (kept == symbol
            || (kept->id == symbol->id && kept->name && symbol->name
                && std::strcmp(kept->name, symbol->name) == 0))
            return;
    }
    mDeleted.append(symbol);
}

bool ZCalcDataSourceManager::IsKeptDeleted(const ZCalcSymbol* symbol) const
{
    // The cast only fits the list's element type; the symbol is compared by address and not
    // changed.
    return mDeleted.contains(const_cast<ZCalcSymbol*>(symbol));
}

ZCalcSymbol* ZCalcDataSourceManager::FindOrCreateSourceSymbol(
    const QByteArray& key, const QUuid& id, bool& created)
{
    created = false;
    // Callers must pass the result to MapSymbol, since some paths return a record that is not in
    // the name table. Example: sources A and B are both called "Mass". A holds "[Mass]" in the
    // table; for B the lookup finds A's record, the ids differ, and B gets a record of its own.
    // When B is bound again, the map returns that same record.
    ZCalcSymbol* symbol = mSymbols->Find(key.constData());
    if (!symbol) {
        // Reusing the kept record instead of making a new one keeps pointers to it in syntax trees
        // meaningful after a source returns.
        if (ZCalcSymbol* kept = TakeDeletedSymbol(key, id))
            return mSymbols->Insert(kept);
        return mSymbols->FindOrCreate(key.constData(), true, created);
    }
    if (symbol->id != id) {
        if (ZCalcSymbol* kept = TakeDeletedSymbol(key, id))
            return kept;
        // The name belongs to another source: this one is reached by its EUID only.
        if (ZCalcSymbol* mapped = mSymbolsById.value(id, nullptr))
            return mapped;
        return NewSymbol(key.constData());
    }
    return symbol;
}

void ZCalcDataSourceManager::MapSymbol(const QUuid& id, ZCalcSymbol* symbol)
{
    ZCalcSymbol* mapped = mSymbolsById.value(id, nullptr);
    // An id maps to one record. The one it displaces is retired, not destroyed, because trees may
    // still point to it; binding the same record again changes nothing.
    if (mapped && mapped != symbol)
        Retire(mapped);
    mSymbolsById.insert(id, symbol);
}

void ZCalcDataSourceManager::UnmapAll()
{
    QList<ZCalcSymbol*> records;
    for (ZCalcSymbol* symbol : qAsConst(mSymbolsById)) {
        // One record can be mapped under several ids, so it is collected once to avoid destroying
        // it twice. Retired and deleted records are skipped because their own lists account for
        // them.
        if (!records.contains(symbol) && !mRetired.Contains(symbol) && !mDeleted.contains(symbol))
            records.append(symbol);
    }
    mSymbolsById.clear();
    for (ZCalcSymbol* symbol : qAsConst(records)) {
        // The table may hold a different record under this name, which must stay. Only when it
        // holds this very one is the entry taken out, so that no freed record remains in the
        // table.
        if (mSymbols->Find(symbol->name) == symbol)
            mSymbols->TakeByName(symbol->name);
        DestroySymbol(symbol);
    }
}

void ZCalcDataSourceManager::Retire(ZCalcSymbol* symbol)
{
    if (!symbol)
        return;
    // The name may by now belong to another source's record, so the entry is removed only if it is
    // this one.
    if (symbol->name && mSymbols->Find(symbol->name) == symbol)
        mSymbols->TakeByName(symbol->name);
    mDeleted.removeAll(symbol);
    for (auto entry = mSymbolsById.begin(); entry != mSymbolsById.end();) {
        // Goes through the whole map instead of using symbol->id, since the record may be entered
        // under other ids too. erase returns the next entry, so the iterator advances only when
        // nothing is erased.
        if (entry.value() == symbol)
            entry = mSymbolsById.erase(entry);
        else
            ++entry;
    }
    mRetired.AppendUnique(symbol);
}

ZCalcSymbol* ZCalcDataSourceManager::FindPartnerSymbol(
    const ZCalcSymbol* symbol, ZData::IDataSource* source) const
{
    // A symbol that already has a partner gets null here, so an existing link is not replaced.
    if (!symbol || symbol->partner || !source)
        return nullptr;
    const qint32 type = source->GetSourceType();
    // A calculation needs source type 1007 and a constant needs the immediate calculation type,
    // while a model range qualifies with any type. Other kinds have no expression to look into.
    const bool calculated = (symbol->stype == ZCalcSymbol::CalculationSource && type == 1007)
        || symbol->stype == ZCalcSymbol::ModelRangeSource
        || (symbol->stype == ZCalcSymbol::Constant && type == DataSourceBridge::ImmediateCalculationType);
    auto* holder = calculated ? dynamic_cast<ZData::ICommonCalculationSource*>(source) : nullptr;
    ZCalculationSupport::ICalculationExpression* expression = holder ? holder->GetExpression() : nullptr;
    // Each step passes null on: a source that is no calculation, has no expression, or whose
    // expression lacks this interface ends as null.
    auto* access = dynamic_cast<ZCalcParserLib::ICalculationExpressionAccess*>(expression);
    return access ? access->GetAssignedSymbol() : nullptr;
}

void ZCalcDataSourceManager::AddDataSource(ZData::IDataSource* source, bool announce)
{
    if (!source)
        return;
    const QString name = source->GetDisplayLongName();
    const QUuid id = source->GetEUID();
    const qint32 type = source->GetSourceType();
    // Measurement types are bound here and single values in BindSingleValueSource; a source of any
    // other type is left without a symbol or subscription.
    if (IsMeasurementSourceType(type)) {
        bool created = false;
        ZCalcSymbol* symbol = FindOrCreateSourceSymbol(BracketedKey(name), id, created);
        if (!symbol)
            return;
        BindSymbolFields(symbol, MeasurementSymbolType(type), id, 0.0);
        if (!symbol->partner)
            LinkPartners(symbol, FindPartnerSymbol(symbol, source));
        // Comes after the fields and the partner are set, so the scopes are told about a finished
        // binding. Calculation sources are not announced.
        if (announce && symbol->stype != ZCalcSymbol::CalculationSource && Scopes())
            Scopes()->AnnounceRebinding(symbol);
        MapSymbol(id, symbol);
        SubscribeDataSource(source);
    } else if (type == 100 || type == DataSourceBridge::ImmediateCalculationType) {
        if (BindSingleValueSource(name, id, source))
            SubscribeDataSource(source);
    }
}

bool ZCalcDataSourceManager::BindSingleValueSource(
    const QString& name, const QUuid& id, ZData::IDataSource* source)
{
    bool created = false;
    ZCalcSymbol* symbol = FindOrCreateSourceSymbol(BracketedKey(name), id, created);
    if (!symbol)
        return false;
    double value = 0.0;
    // The value is read from the source registered under this id, not from the argument, and stays
    // 0.0 if that source is missing or holds no single value.
    if (auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(LiveSource(id))) {
        ZDataValue read;
        single->GetValue(read);
        value = read.GetRealValue();
    }
    BindSymbolFields(symbol, ZCalcSymbol::Constant, id, value);
    if (!symbol->partner && source && source->GetSourceType() == DataSourceBridge::ImmediateCalculationType)
        LinkPartners(symbol, FindPartnerSymbol(symbol, source));
    MapSymbol(id, symbol);
    return true;
}

bool ZCalcDataSourceManager::BindDataSource(
    const QString& name, const QUuid& id, ZData::IDataSource* source, int stype, bool announce)
{
    // Unlike AddDataSource, this takes the name and symbol kind from the caller, and it does not
    // subscribe to the source.
    bool created = false;
    ZCalcSymbol* symbol = FindOrCreateSourceSymbol(BracketedKey(name), id, created);
    if (!symbol)
        return false;
    BindSymbolFields(symbol, stype, id, 0.0);
    if (!symbol->partner)
        LinkPartners(symbol, FindPartnerSymbol(symbol, source));
    if (announce && stype != ZCalcSymbol::CalculationSource && Scopes())
        Scopes()->AnnounceRebinding(symbol);
    MapSymbol(id, symbol);
    return true;
}

bool ZCalcDataSourceManager::RelinkSymbol(ZCalcSymbol* symbol)
{
    if (!symbol)
        return false;
    // The id is tried first. Failing that, a scope symbol "m" is matched with the source symbol
    // "[m]".
    ZCalcSymbol* source = symbol->id.isNull() ? nullptr : mSymbolsById.value(symbol->id, nullptr);
    if (!source && symbol->name)
        source = mSymbols->Find(BracketedKey(QString::fromUtf8(symbol->name)).constData());
    if (!source)
        return false;
    LinkPartners(symbol, source);
    return true;
}

bool ZCalcDataSourceManager::Rebuild()
{
    Clear();
    ListenToRepository();
    return BindAllDataSources();
}

void ZCalcDataSourceManager::Clear()
{
    for (ZCalcSymbol* symbol = mSymbols->Next(nullptr); symbol; symbol = mSymbols->Next(symbol)) {
        if (mSymbolsById.value(symbol->id) == symbol)
            mSymbolsById.remove(symbol->id);
        UnsubscribeDataSource(LiveSource(symbol->id));
        if (Scopes())
            Scopes()->ForgetSymbolEverywhere(symbol);
        mSymbols->Remove(symbol, true);
    }
    mRetired.DestroyAll();
    // Records whose name belongs to another source are not in the table, so the loop above does
    // not meet them; they are released through the map.
    UnmapAll();
}

bool ZCalcDataSourceManager::BindAllDataSources()
{
    ICalculationSourceServices* services = SourceServices();
    if (!services)
        return true;
    QList<ZData::IDataSource*> sources;
    services->ListDataSources(sources);
    // Nothing is announced during a bulk binding. Sources are taken in list order, so of two with
    // the same new name the first gets the table entry.
    for (ZData::IDataSource* source : qAsConst(sources))
        AddDataSource(source, false);
    return true;
}

void ZCalcDataSourceManager::DumpSymbols(bool mapped) const
{
    if (!mapped) {
        mSymbols->listSymbols(0);
        return;
    }
    qDebug().noquote() << QStringLiteral("# Mapped symbols found = %1").arg(mSymbolsById.size());
    int number = 0;
    for (auto entry = mSymbolsById.constBegin(); entry != mSymbolsById.constEnd(); ++entry) {
        const ZCalcSymbol* symbol = entry.value();
        if (!symbol || !symbol->name)
            continue;
        const ZCalcSymbol* named = mSymbols->Find(symbol->name);
        // A leading "*" marks a mapped record that its name does not lead to, because the table
        // has no such name or holds it for another id.
        const bool owned = named && named->id == entry.key();
        qDebug().noquote() << (owned ? QString() : QStringLiteral("*")) + DumpLine(number++, symbol);
    }
    qDebug().noquote() << QStringLiteral("# Deleted symbols found = %1").arg(mDeleted.size());
    for (int i = 0; i < mDeleted.size(); ++i)
        qDebug().noquote() << DumpLine(i, mDeleted.at(i));
}
