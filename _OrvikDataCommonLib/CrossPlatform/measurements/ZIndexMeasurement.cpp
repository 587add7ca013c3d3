/*
 * Serves the row numbers 1, 2, 3 and so on as if they were measured data, computing each value
 * from its index. The length comes from the associations: the longest attached data set decides
 * it, or a single row stands in when no data set has rows but a single-value source is listed.
 * Callers read through the object itself or through a ZDataSet built on first request, whose
 * storage SyncPresented rebuilds when the count has moved. Names come from the repository's master
 * index when one is found, otherwise from this object's own base fields.
 */
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZIndexDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDateTime>
#include <QVariant>

#include <algorithm>
#include <cmath>

// The id is one constant shared by all instances, so it cannot tell two index measurements apart.
// Code that needs a particular one must compare the EUID as well, as MatchesToken does.
const QUuid& ZIndexMeasurement::IndexDataSetId()
{
    return IndexMeasurementId;
}

ZIndexMeasurement::ZIndexMeasurement(const QUuid& euid, bool isMaster)
    : mDataSymbol(ZDataSymbol::DefaultSymbol())
    , mIsMaster(isMaster)
{
    SetEUID(euid);
    StoreGenericType(IndexGenericType);
    StoreUnits(0, 0);
    // One translated word fills all the name fields. The name getters fall back on these fields
    // whenever GetMaster returns null.
    const QString name = ZHWResourceInfo::Instance().TranslateMeasurementString(QStringLiteral("Index"));
    ZDataSource::SetMeasurementName(name);
    StoreLongName(name);
    StoreShortName(name);
    StoreSymbolName(name);
    ZNumberFormatter format = ZDataSource::GetNumberFormatter();
    // Row numbers are whole, so no decimals are shown.
    format.SetFixedDecimals(0);
    ZDataSource::SetNumberFormatter(format);
}

// The associations were constructed with a pointer to this object, so they are released in the
// destructor body, while the members are still alive.
ZIndexMeasurement::~ZIndexMeasurement()
{
    while (!mAssociations.empty())
        mAssociations.erase(mAssociations.begin());
}

// Finds the index measurement whose names this one shows. Null means "use your own names", and it
// is the answer for the master itself, without a repository, or when the index token leads to no
// suitable source. The lookup is repeated on each call and no pointer is kept, so a replaced or
// deleted master cannot leave a stale one here.
ZIndexMeasurement* ZIndexMeasurement::GetMaster() const
{
    if (mIsMaster)
        return nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    ZData::IDataSource* source = repository->GetDataSource(repository->GetIndexToken().GetEUID());
    // The source type is checked before the cast; a source of another type counts as no master.
    if (!source || source->GetSourceType() != SourceType)
        return nullptr;
    auto* master = dynamic_cast<ZIndexMeasurement*>(source);
    // Returning null for this object stops the name getters from calling themselves without end,
    // even if the instance registered as the index was not flagged as master.
    return master == this ? nullptr : master;
}

// Names: the master's, looked up afresh

QString ZIndexMeasurement::GetDisplayLabel(int32_t kind, int32_t flags) const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetDisplayLabel(kind, flags) : ZDataSource::GetDisplayLabel(kind, flags);
}

QString ZIndexMeasurement::GetGenericTypeName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetGenericTypeName() : ZDataSource::GetGenericTypeName();
}

QString ZIndexMeasurement::GetMeasurementName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetMeasurementName() : ZDataSource::GetMeasurementName();
}

QString ZIndexMeasurement::GetLongName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetLongName() : ZDataSource::GetLongName();
}

QString ZIndexMeasurement::GetDisplayLongName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetLongName() : ZDataSource::GetLongName();
}

QString ZIndexMeasurement::GetShortName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetShortName() : ZDataSource::GetShortName();
}

QString ZIndexMeasurement::GetDisplayShortName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetDisplayShortName() : ZDataSource::GetShortName();
}

QString ZIndexMeasurement::GetSymbolName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetSymbolName() : ZDataSource::GetSymbolName();
}

QString ZIndexMeasurement::GetDisplaySymbolName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetDisplaySymbolName() : ZDataSource::GetSymbolName();
}

bool ZIndexMeasurement::GetShowMeasurementSymbol() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetShowMeasurementSymbol() : ZDataSource::GetShowMeasurementSymbol();
}

// Unlike the other names, this one has no base class fallback: without a master the text is empty,
// and GetShowChannelIDName is false to match.
QString ZIndexMeasurement::GetChannelIDName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master ? master->GetChannelIDName() : QString();
}

bool ZIndexMeasurement::GetShowChannelIDName() const
{
    const ZIndexMeasurement* master = GetMaster();
    return master && master->GetShowChannelIDName();
}

// The one data set

ZData::IDataRead* ZIndexMeasurement::GetDataRead(const QUuid& dataSetId)
{
    return Matches(dataSetId) ? static_cast<ZData::IDataRead*>(this) : nullptr;
}

ZData::IDataRead* ZIndexMeasurement::GetLastDataRead(int32_t dataGroup)
{
    return dataGroup == IndexDataGroup ? static_cast<ZData::IDataRead*>(this) : nullptr;
}

QUuid ZIndexMeasurement::GetLastDataSetId(int32_t dataGroup)
{
    return dataGroup == IndexDataGroup ? IndexDataSetId() : QUuid();
}

namespace {
// The row numbers 1 ... count, computed.
IDataStorage* RowNumbers(uint32_t count)
{
    auto* rows = new ZIntervalCache(1.0);
    if (count > 0) {
        rows->AppendValue(ZDataValue::MakeSet(1.0));
        rows->SetCount(count);
    }
    return rows;
}
} // namespace

// Builds the data set on the first request and returns the same object afterwards, so callers may
// see its storage change but not its address.
ZDataSet* ZIndexMeasurement::PresentedDataSet()
{
    if (!mPresented) {
        // The container has to exist first, because the data set is given a raw pointer to it.
        mPresentedContainer = std::make_unique<ZIndexDataSetContainer>(*this);
        // Starts with empty storage; the SyncPresented call below brings it to the real length.
        // RowNumbers is called twice so that the two storages are separate objects.
        mPresented = std::make_unique<ZDataSet>(IndexDataSetId(), 0u, IndexDataGroup, true,
            GetIndependentVariableType(), RowNumbers(0), RowNumbers(0), mPresentedContainer.get());
        mPresented->SetNameDirect(ZDataSource::GetMeasurementName());
    }
    SyncPresented();
    return mPresented.get();
}

// Brings the presented data set to the current length. It must run after each change to the
// associations or single-value sources, and does nothing until the data set has been built.
void ZIndexMeasurement::SyncPresented()
{
    if (!mPresented)
        return;
    const uint32_t count = GetCount();
    // Comparing counts is enough: the rows depend on nothing but their number, so equal counts
    // mean equal contents. Going from 5 rows to 8 replaces both storages with 1 to 8.
    if (mPresented->GetCount() != count)
        mPresented->ReplaceStorage(RowNumbers(count), RowNumbers(count));
}

ZDataSet* ZIndexMeasurement::GetDataSet(const QUuid& dataSetId)
{
    return Matches(dataSetId) ? PresentedDataSet() : nullptr;
}

// There is one data set only, so group numbers 0 and 1 both lead to it and other numbers find
// nothing.
ZDataSet* ZIndexMeasurement::FindDataSet(int32_t dataGroup, int32_t dataGroupNumber)
{
    return dataGroup == IndexDataGroup && (dataGroupNumber == 0 || dataGroupNumber == 1) ? PresentedDataSet()
                                                                                         : nullptr;
}

// Whatever the list held is discarded. It ends with exactly one entry, even when the index has no
// rows yet.
void ZIndexMeasurement::GetDataSets(QList<ZDataSet*>& dataSets, int32_t)
{
    dataSets.clear();
    dataSets.append(PresentedDataSet());
}

void ZIndexMeasurement::GetDataSetIds(QList<QUuid>& ids, int32_t)
{
    ids.clear();
    ids.append(IndexDataSetId());
}

// Each call creates a new adapter and nothing here keeps the pointer, so its lifetime is up to the
// caller.
ZDataAdapter* ZIndexMeasurement::CreateDataSetAdapter(const QUuid& dataSetId)
{
    return Matches(dataSetId) ? new ZIndexDataSetAdapter(this) : nullptr;
}

// The range is fixed at 0 to 10 and does not follow the row count.
int32_t ZIndexMeasurement::GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum)
{
    minimum = ZDataValue::MakeSet(0.0);
    maximum = ZDataValue::MakeSet(10.0);
    return ZData::NoError;
}

// Associations

void ZIndexMeasurement::AddAssociation(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSetSource(token.GetEUID()) : nullptr;
    if (source) {
        // Video sources keep no data sets to count.
        if (!dynamic_cast<ZData::IDataMeasurement*>(source))
            return;
        // The association is fully set up before it joins the list, so CountOver meets it with its
        // source and data set id in place.
        auto association = std::make_unique<ZDataAssociation>(this);
        association->SetRelayAllDataChanges(true);
        association->Attach(source);
        association->SetDataSetID(token.GetDataSetID());
        mAssociations.push_back(std::move(association));
        SyncPresented();
        return;
    }
    if (SourceTypeCodes::IsSingleValue(token.GetDataSourceType())
        && !mSingleValueSources.contains(token.GetEUID())) {
        mSingleValueSources.append(token.GetEUID());
        SyncPresented();
    }
}

// Single-value sources live in their own list and have no association, so they are handled first
// and the search below is skipped.
void ZIndexMeasurement::RemoveAssociation(const ZDataToken& token)
{
    if (SourceTypeCodes::IsSingleValue(token.GetDataSourceType())) {
        mSingleValueSources.removeOne(token.GetEUID());
        SyncPresented();
        return;
    }
    for (auto it = mAssociations.begin(); it != mAssociations.end(); ++it) {
        if ((*it)->GetSource() && (*it)->GetSource()->GetEUID() == token.GetEUID()) {
            mAssociations.erase(it);
            SyncPresented();
            // The erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

// The token names the source and its old data set, dataSetId the new one. Both parts of the token
// must match, because one source can have several associations with different data sets. The new
// set may differ in length, hence the sync.
void ZIndexMeasurement::ReassignAssociationDataSet(const ZDataToken& token, const QUuid& dataSetId)
{
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        if (association->GetSource() && association->GetSource()->GetEUID() == token.GetEUID()
            && association->GetDataSetID() == token.GetDataSetID()) {
            association->SetDataSetID(dataSetId);
            SyncPresented();
            return;
        }
    }
}

// Erasing the entry destroys the association, so the reference passed in must not be used after
// that point. The sync then counts only the sources that remain.
void ZIndexMeasurement::OnSourceDeleted(ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs&)
{
    const auto found = std::find_if(mAssociations.begin(), mAssociations.end(),
        [&association](const std::unique_ptr<ZDataAssociation>& held) { return held.get() == &association; });
    if (found != mAssociations.end())
        mAssociations.erase(found);
    SyncPresented();
}

// Info face

QDateTime ZIndexMeasurement::GetStartTime() const
{
    QVariant value;
    ZDataParameterManager* manager = ZDataParameterManager::Instance();
    // Zero is the success result here. Without a manager, or on any other result, the caller gets
    // a null QDateTime and should test for it.
    if (!manager || manager->GetRunParameterValue(value, 0, BuiltInParameterIds[RunStartTimeParameter]) != 0)
        return QDateTime();
    return value.toDateTime();
}

QDateTime ZIndexMeasurement::GetStopTime() const
{
    QVariant value;
    ZDataParameterManager* manager = ZDataParameterManager::Instance();
    if (!manager || manager->GetRunParameterValue(value, 0, BuiltInParameterIds[RunStopTimeParameter]) != 0)
        return QDateTime();
    return value.toDateTime();
}

bool ZIndexMeasurement::MatchesToken(const ZDataToken& token)
{
    return token.GetEUID() == GetEUID() && token.GetDataSetID() == IndexDataSetId();
}

bool ZIndexMeasurement::IsCollectingLive() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    const int32_t mode = repository ? repository->GetRecordingMode() : 0;
    return mode == ZDataMeasurement::ManualMode || mode == ZDataMeasurement::PreStartMode;
}

// Read face

uint32_t ZIndexMeasurement::CountOver(bool usable)
{
    uint32_t count = 0;
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        ZDataSet* dataSet = association->GetDataSet();
        // An association whose data set cannot be found adds nothing to the length.
        if (!dataSet)
            continue;
        ZData::IDataRead* read = dataSet->GetDataRead();
        count = std::max(count, usable ? read->GetUsableCount() : read->GetCount());
    }
    // A single value fills one row, so it matters only when no data set has rows. Several
    // single-value sources still give 1.
    if (count == 0)
        return mSingleValueSources.isEmpty() ? 0 : 1;
    return count;
}

uint32_t ZIndexMeasurement::GetCount()
{
    return CountOver(false);
}

uint32_t ZIndexMeasurement::GetUsableCount()
{
    return CountOver(true);
}

void ZIndexMeasurement::GetCounts(uint32_t& count, uint32_t& usable)
{
    count = GetCount();
    usable = count;
}

QString ZIndexMeasurement::IndexText(uint32_t index) const
{
    ZNumberFormatter formatter = mValueFormatter;
    // Index 0 shows as 1. Adding in double keeps the highest uint32_t index from wrapping round to
    // 0.
    return formatter.FormatValue(double(index) + 1.0);
}

uint32_t ZIndexMeasurement::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    if (index >= GetCount()) {
        out = ZTextValue();
        return ZData::InvalidIndex;
    }
    out = ZTextValue(IndexText(index));
    return ZData::NoError;
}

// An index past the end clears the output as well as returning InvalidIndex, so no earlier value
// is left in it.
uint32_t ZIndexMeasurement::GetValue(uint32_t index, ZDataValue& out)
{
    if (index >= GetCount()) {
        out.Reset();
        return ZData::InvalidIndex;
    }
    out = ZDataValue::MakeSet(double(index) + 1.0);
    return ZData::NoError;
}

// On entry count is the number of rows wanted, on return the number delivered. When first is past
// the end, both count and out are left as they were.
uint32_t ZIndexMeasurement::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    const uint32_t total = GetCount();
    if (first >= total)
        return ZData::InvalidIndex;
    // The sum is taken in 64 bits because first plus a very large count would wrap in 32. With 10
    // rows, first 8 and count 5, end is 10 and count becomes 2, giving rows 9 and 10.
    const uint32_t end = uint32_t(std::min<uint64_t>(uint64_t(first) + count, total));
    count = end - first;
    out.resize(int(count));
    for (uint32_t k = 0; k < count; ++k)
        out[int(k)] = ZTextValue(QString::number(uint64_t(first) + k + 1));
    return ZData::NoError;
}

// Follows the same window rule as GetDisplayValues, with numbers in place of text: first 8 of 10
// rows yields 9.0 and 10.0.
uint32_t ZIndexMeasurement::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    const uint32_t total = GetCount();
    if (first >= total)
        return ZData::InvalidIndex;
    const uint32_t end = uint32_t(std::min<uint64_t>(uint64_t(first) + count, total));
    count = end - first;
    out.resize(int(count));
    for (uint32_t k = 0; k < count; ++k)
        out[int(k)] = ZDataValue::MakeSet(double(first) + k + 1.0);
    return ZData::NoError;
}

// A computed row number always has a value, so the answer is false for any window that starts
// inside the index. The count is still clipped to the rows that exist.
uint32_t ZIndexMeasurement::AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset)
{
    const uint32_t total = GetCount();
    if (first >= total)
        return ZData::InvalidIndex;
    count = uint32_t(std::min<uint64_t>(uint64_t(first) + count, total)) - first;
    allUnset = false;
    return ZData::NoError;
}

uint32_t ZIndexMeasurement::GetDisplayValueAt(const ZDataValue&, uint32_t&, ZTextValue&)
{
    return ZData::UndefinedResult;
}

uint32_t ZIndexMeasurement::GetValueAt(const ZDataValue&, uint32_t&, ZDataValue&)
{
    return ZData::UndefinedResult;
}

uint32_t ZIndexMeasurement::GetLastDisplayValue(ZTextValue& out)
{
    ZDataValue last;
    const uint32_t result = GetLastValue(last);
    ZNumberFormatter formatter = mValueFormatter;
    out = ZTextValue(formatter.FormatValue(last.GetValue()));
    return result;
}

// Rows are numbered from 1, so the last value equals the count: 40 rows end in 40.0. An empty
// index gives 0.0, also with NoError.
uint32_t ZIndexMeasurement::GetLastValue(ZDataValue& out)
{
    out = ZDataValue::MakeSet(double(GetCount()));
    return ZData::NoError;
}

uint32_t ZIndexMeasurement::GetCurrentValue(ZDataValue& out)
{
    out.Reset();
    return ZData::UndefinedResult;
}

uint32_t ZIndexMeasurement::MapValue(const ZDataValue&, ZDataValue& out)
{
    out.Reset();
    return ZData::UndefinedResult;
}

// The index has no independent variable to report, so the output is cleared and the result is
// undefined for every row.
uint32_t ZIndexMeasurement::GetIndependentValue(uint32_t, ZDataValue& out)
{
    out.Reset();
    return ZData::UndefinedResult;
}

uint32_t ZIndexMeasurement::GetIndependentValues(uint32_t, uint32_t&, QVector<ZDataValue>&)
{
    return ZData::UndefinedResult;
}

uint32_t ZIndexMeasurement::FindIndex(const ZDataValue& x, bool upward, bool bounded)
{
    // Rows are numbered from 1: the value k is the row at index k - 1, or at k rounding upward. A
    // value that names no row (not a number, negative, or beyond every index) has none; it is
    // checked before the conversion, which would be undefined or wrap to a small index.
    const double value = x.GetRealValue();
    if (!std::isfinite(value) || value < 0.0 || value >= double(ZData::NoIndex))
        return ZData::NoIndex;
    // The cast drops the fraction. For 2.5, whole is 2: downward gives index 1, which holds 2, and
    // upward gives index 2, which holds 3.
    const uint32_t whole = static_cast<uint32_t>(value);
    // A value such as 0.4 lies below the first row, and whole - 1 would wrap to the largest
    // uint32_t.
    if (!upward && whole == 0)
        return ZData::NoIndex;
    const uint32_t result = upward ? whole : whole - 1;
    // Only a bounded search checks the length; an unbounded one may return an index beyond the
    // last row, which the caller must allow for.
    if (bounded && result >= GetCount())
        return ZData::NoIndex;
    return result;
}

uint32_t ZIndexMeasurement::GetIndexOf(const ZDataValue&)
{
    return ZData::NoIndex;
}

uint32_t ZIndexMeasurement::GetRawIndependentValue(uint32_t, ZDataValue& out)
{
    out.Reset();
    return ZData::InvalidOperation;
}
