// ZClockTimerMeasurement: run and user data sets of a clock timer, its period and its saved keys.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/TimeGrid.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

#include <cmath>
#include <memory>

namespace {
// These names are the attributes that SaveSourceSettings writes and LoadSourceSettings looks up.
// Renaming one would leave the values in already saved documents unread.
const QString TracksRunsKey = QStringLiteral("TracksRuns");
const QString FixedLengthKey = QStringLiteral("UseFixedLengthDataSets");
const QString NextGroupNumberKey = QStringLiteral("NextGroupNumber");
// Two resolutions differ when they differ by more than this.
constexpr double ResolutionTolerance = 2.220446049250313e-16;

// The repository hands out a raw pointer. The unique_ptr frees the cache if the caller leaves
// early, until release() passes it to a data set.
std::unique_ptr<IDataStorage> NewIntervalCache(double period)
{
    return std::unique_ptr<IDataStorage>(ZDataRepository::CreateIntervalCache(period));
}
} // namespace

// User data sets are numbered from 1 here. The constructor used before loading leaves the number
// at 0 and both flags false until LoadSourceSettings sets them.
ZClockTimerMeasurement::ZClockTimerMeasurement(
    const QUuid& euid, bool tracksRuns, bool useFixedLengthDataSets)
    : ZDataMeasurementFace<ZData::IClockTimerMeasurement, ZClockTimerBase>(euid)
    , mTracksRuns(tracksRuns)
    , mUseFixedLengthDataSets(useFixedLengthDataSets)
    , mNextGroupNumber(1)
{
    SetDataGroup(NaturalIndependentGroup);
    StorePeriod(DefaultPeriod, "ZClockTimerMeasurement");
}

ZClockTimerMeasurement::ZClockTimerMeasurement()
    : ZDataMeasurementFace<ZData::IClockTimerMeasurement, ZClockTimerBase>(QUuid())
{
    // A document without a usable period leaves this one.
    StorePeriod(DefaultPeriod, "ZClockTimerMeasurement");
}

// Period

bool ZClockTimerMeasurement::SetPeriod(double period)
{
    // Setting the same period again must stop here, because the loop below would empty every data
    // set that is not of fixed length.
    if (period == GetPeriod())
        return true;
    // A refused period returns before any storage is replaced, so the data sets still match the
    // period in force.
    if (!StorePeriod(period, "ZClockTimerMeasurement::SetPeriod"))
        return false;
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        // Both new caches start empty and stay so unless the block below fills them. That is how a
        // data set without a fixed length loses its values.
        std::unique_ptr<IDataStorage> independent = NewIntervalCache(period);
        std::unique_ptr<IDataStorage> dependent = NewIntervalCache(period);
        ZDataValue first;
        ZDataValue last;
        // An empty data set has no first value, so the reads fail and it stays empty. One running
        // from 0 to 1 with a new period of 0.5 still runs from 0 to 1, now in steps of 0.5.
        if (mUseFixedLengthDataSets && dataSet->GetValue(0, first) == ZData::NoError
            && dataSet->GetLastValue(last) == ZData::NoError) {
            // The same time span in rows of the new period.
            for (IDataStorage* cache : { independent.get(), dependent.get() }) {
                cache->AppendValue(first);
                cache->ExtendToValue(last, false);
            }
        }
        dataSet->ReplaceStorage(dependent.release(), independent.release());
    }
    return true;
}

double ZClockTimerMeasurement::GetResolution() const
{
    // The listing methods are not const, although nothing is changed through them here.
    auto* self = const_cast<ZClockTimerMeasurement*>(this);
    // Without data sets there is no spacing to read, so the period itself is the answer.
    if (self->CountDataSets(ZData::IDataMeasurement::SelectAll) < 1)
        return GetPeriod();
    double resolution = 1e-8;
    QList<ZDataSet*> dataSets;
    self->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        if (!dataSet->IsDependentEvenlySpaced())
            continue;
        const double interval = dataSet->GetDependentInterval();
        if (resolution - interval > ResolutionTolerance)
            resolution = interval;
    }
    return resolution;
}

// User data sets

void ZClockTimerMeasurement::CreateUserDataSetWithLength(
    QUuid& dataSetId, const QString& pattern, double length)
{
    // While tracking runs the clock fills the data sets, so none is made on request and dataSetId
    // keeps the value it came with.
    if (mTracksRuns)
        return;
    QString name;
    // With the next number at 3, "Time %1" becomes "Time 3". An empty pattern leaves the name
    // empty, and SetName is then not called.
    if (!pattern.isEmpty())
        name = QString(pattern).replace(QStringLiteral("%1"), QString::number(mNextGroupNumber));
    std::unique_ptr<IDataStorage> independent = NewIntervalCache(GetPeriod());
    std::unique_ptr<IDataStorage> dependent = NewIntervalCache(GetPeriod());
    if (mUseFixedLengthDataSets) {
        // A negative, infinite or NaN length counts as 0, so the fill below always gets a finite
        // end that is not before its start.
        const ZDataValue end = ZDataValue::MakeSet(std::isfinite(length) && length > 0.0 ? length : 0.0);
        for (IDataStorage* cache : { independent.get(), dependent.get() }) {
            cache->AppendValue(ZDataValue::MakeSet(0.0));
            cache->ExtendToValue(end, false);
        }
    }
    const QUuid id = ZExperimentUIDManager::Instance().CreateUID();
    // The data set takes over both caches through release(); the unique_ptrs no longer free them.
    auto* dataSet = new ZDataSet(id, static_cast<uint32_t>(mNextGroupNumber), UserEnteredDataGroup, false,
        ZDataSet::IndVarTime, independent.release(), dependent.release(), this);
    // The number moves on only after the name and the data set have used it, so both carry the
    // same one.
    ++mNextGroupNumber;
    InsertDataSet(dataSet);
    if (!name.isEmpty())
        dataSet->SetName(name);
    dataSetId = id;
}

void ZClockTimerMeasurement::CreateUserDataSet(QUuid& dataSetId, const QString& pattern)
{
    CreateUserDataSetWithLength(dataSetId, pattern, 0.0);
}

// Collection

bool ZClockTimerMeasurement::IsCollectingLive() const
{
    const int32_t mode = GetCollectionMode();
    return mTracksRuns && GetCollectionDataSet() && (mode == ManualMode || mode == PreStartMode);
}

int32_t ZClockTimerMeasurement::StartCollection(const QUuid& runId, int32_t dataGroup,
    int32_t dataGroupNumber, int32_t mode, double startOffset, bool startIsTimed, double stopTime, bool flag)
{
    // A timer that only makes user data sets answers 0 and leaves the base class's collection
    // state untouched.
    if (!mTracksRuns)
        return 0;
    ZClockTimerBase::StartCollection(
        runId, dataGroup, dataGroupNumber, mode, startOffset, startIsTimed, stopTime, flag);
    // The base start comes first because the collection data set is read after it. There may be
    // none, and the other modes leave the append flag alone.
    if (ZDataSet* dataSet = GetCollectionDataSet(); dataSet && (mode == ManualMode || mode == PreStartMode))
        dataSet->SetAppendFlag(true);
    return mode;
}

void ZClockTimerMeasurement::StartTimedCollection(
    double triggerTime, double delay, int32_t mode, double stopTime)
{
    SetCollectionMode(mode);
    SetCollectionChanging(true);
    if (ZDataSet* dataSet = GetCollectionDataSet()) {
        const double interval
            = dataSet->IsIndependentEvenlySpaced() ? dataSet->GetIndependentInterval() : 0.0;
        // An interval of 0 stands for a data set without even spacing; its trigger time is used as
        // given. Otherwise the trigger moves onto the grid, so the trim works with a time the data
        // set can hold.
        if (interval != 0.0)
            triggerTime = PutTimeOnGrid(triggerTime, interval);
        dataSet->StartDeferredTrim(triggerTime, delay);
        // A fixed-length data set gets neither an end time nor the collecting flag from a timed
        // start.
        if (!mUseFixedLengthDataSets) {
            dataSet->SetEndTime(stopTime);
            SetCollectingFlag(true);
        }
    }
    SetCollectionChanging(false);
}

void ZClockTimerMeasurement::StopCollection(double endTime)
{
    if (mTracksRuns)
        ZClockTimerBase::StopCollection(endTime);
}

// Saved form

void ZClockTimerMeasurement::SaveSourceSettings(QDomElement& element)
{
    if (!element.isNull()) {
        XmlWriteBoolAttribute(element, TracksRunsKey, mTracksRuns);
        XmlWriteBoolAttribute(element, FixedLengthKey, mUseFixedLengthDataSets);
        element.setAttribute(NextGroupNumberKey, QString::number(uint32_t(mNextGroupNumber)));
        WritePeriod(element);
    }
    // This goes straight to ZDataMeasurement, past ZClockTimerBase, since the period is already
    // written above.
    ZDataMeasurement::SaveSourceSettings(element);
}

void ZClockTimerMeasurement::LoadSourceSettings(QDomElement& element)
{
    // The base part is loaded even for a null element; the timer's own settings then keep their
    // values.
    ZDataMeasurement::LoadSourceSettings(element);
    if (element.isNull())
        return;
    ReadPeriod(element, "ZClockTimerMeasurement::LoadSourceSettings");
    XmlReadBoolAttribute(element, TracksRunsKey, mTracksRuns);
    XmlReadBoolAttribute(element, FixedLengthKey, mUseFixedLengthDataSets);
    bool ok = false;
    const int next = element.attribute(NextGroupNumberKey).toInt(&ok);
    // A missing or unreadable number gives 0, whatever the counter held before.
    mNextGroupNumber = ok ? next : 0;
}
