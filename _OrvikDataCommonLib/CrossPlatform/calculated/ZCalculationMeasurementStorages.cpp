// ZCalculationMeasurement: the storages of its data sets, and the sample periods of its runs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationRunRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

namespace {
constexpr double CalculatedValueEpsilon = 1e-9;
constexpr int32_t RowsByIndex = 2;
} // namespace

// Tries the kinds of independent storage in a fixed order: row index, the run's own sample period,
// the spacing its columns share, then stored values. Both pointers come back null when there is no
// repository.
void ZCalculationMeasurement::CreateStorages(
    const QUuid& dataSetId, IDataStorage*& independentStorage, IDataStorage*& dependentStorage)
{
    independentStorage = nullptr;
    dependentStorage = nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning().noquote() << QStringLiteral("%1: no repository makes storages").arg(GetOwnerName());
        return;
    }
    dependentStorage = repository->CreateCache(1, 0, CalculatedValueEpsilon, false, false);
    double period = 0.0;
    bool followsColumns = false;
    if (RowsAreIndexed()) {
        independentStorage = ZDataRepository::CreateIndexCache();
    } else if (GetRunPeriod(dataSetId, period)) {
        independentStorage = ZDataRepository::CreateIntervalCache(period);
    } else if (GetColumnsInterval(dataSetId, period)) {
        // A spacing taken from the columns is only an expectation, since the formula may leave out
        // rows or give other times. The thread therefore reads back the times it writes and turns
        // the spacing into stored values when one differs.
        independentStorage = ZDataRepository::CreateIntervalCache(period);
        followsColumns = true;
    } else {
        independentStorage = repository->CreateCache(1, 0, CalculatedValueEpsilon, false, false);
    }
    // Set on each call, to false as well, so that a thread whose run followed its columns before
    // stops checking times once the storage is of another kind.
    const auto found = mRunRecords.find(dataSetId);
    if (found != mRunRecords.end() && found->second->mThread)
        found->second->mThread->SetTimesFollowColumns(followsColumns);
}

// Renews the storages only when their kind or spacing no longer fits: a set spaced 0.1 stays as it
// is while the period is 0.1, and is replaced when it becomes 0.2 or 0.
void ZCalculationMeasurement::ResetDataSetStorage(ZDataSet& dataSet)
{
    const int storage = dataSet.GetIndependentStorageType();
    bool renew = false;
    if (RowsAreIndexed()) {
        renew = storage != IDataStorage::IndexCache;
    } else {
        // No period: values of their own, which keep no interval.
        double period = 0.0;
        // Both calls can return false and still leave a number in period, so it is cleared before
        // the comparison.
        if (!GetRunPeriod(dataSet.GetID(), period) && !GetColumnsInterval(dataSet.GetID(), period))
            period = 0.0;
        renew = period != dataSet.GetIndependentInterval();
    }
    if (!renew)
        return;
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    CreateStorages(dataSet.GetID(), independent, dependent);
    // The dependent storage goes first here but last in CreateStorages; both have the same pointer
    // type, so the compiler would not notice a swap.
    dataSet.ReplaceStorage(dependent, independent);
}

// Besides answering, this refreshes the record's sample period, which GetDataSetInterval returns
// later.
bool ZCalculationMeasurement::GetRunPeriod(const QUuid& dataSetId, double& period)
{
    period = 0.0;
    const auto found = mRunRecords.find(dataSetId);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!mSamplePeriodMode || found == mRunRecords.end() || !repository)
        return false;
    CalculationRunRecord& record = *found->second;
    double second = 0.0;
    if (repository->GetBundleSamplingRecord(record.mBundle, period, second))
        record.mSamplePeriod = second;
    // A formula of one value over the run keeps no spacing.
    bool a = false;
    bool b = false;
    // Comes after the record is updated, so a formula of one value still has its sample period
    // there although the result is false.
    if (!mExpression || mExpression->GetSeriesFunctionFlags(a, b))
        return false;
    return period != 0.0;
}

// Succeeds only if all columns but the key column are evenly spaced in time by exactly the same
// interval. Spacings 0.1 and 0.1 give 0.1; 0.1 and 0.2 give false with 0.1 left in interval, so
// use it only on true.
bool ZCalculationMeasurement::GetColumnsInterval(const QUuid& dataSetId, double& interval) const
{
    interval = 0.0;
    const auto found = mRunRecords.find(dataSetId);
    if (found == mRunRecords.end() || !mExpression)
        return false;
    bool a = false;
    bool b = false;
    if (mExpression->GetSeriesFunctionFlags(a, b))
        return false;
    // The rows of a run in time are its time column's, whose times the columns read there have; a row
    // written at another time turns the times into values (ZCalculationThread).
    ZData::IDataBundlenD* bundle = found->second->mBundle;
    const int key = bundle->GetKeyColumn();
    for (int column = 0; column < bundle->GetNumberOfInputs(); ++column) {
        if (column == key)
            continue;
        ZDataSet* read = bundle->GetColumnDataSet(column);
        if (!read || read->GetIndVarType() != ZDataSet::IndVarTime || !read->IsIndependentEvenlySpaced())
            return false;
        const double spacing = read->GetIndependentInterval();
        if (spacing <= 0.0 || (interval != 0.0 && spacing != interval))
            return false;
        interval = spacing;
    }
    // Still 0 when the bundle has no column besides its key.
    return interval > 0.0;
}

// The sample period last noted by GetRunPeriod, not the spacing of the storage: one found by
// GetColumnsInterval does not show here. 0 without a run record.
double ZCalculationMeasurement::GetDataSetInterval(const QUuid& dataSetId) const
{
    const auto found = mRunRecords.find(dataSetId);
    return found != mRunRecords.end() ? found->second->mSamplePeriod : 0.0;
}

void ZCalculationMeasurement::UndeleteOwnDataSet(const QUuid& dataSetId)
{
    ZCommonCalculationHolder::UndeleteDataSet(dataSetId);
    // GetDataSet finds the set only once it is undeleted, so the handler that reports its changes
    // is added afterwards.
    if (ZDataSet* dataSet = GetDataSet(dataSetId))
        dataSet->DataChanged.AddHandler(ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
}

// CreateStorages and ResetDataSetStorage both ask this, so they agree on which sets need an index
// cache.
bool ZCalculationMeasurement::RowsAreIndexed() const
{
    // The other kinds keep the independent values of the runs they read, a model those of its range.
    return mSourceType == SourceType && GetDataGroup() != ModelDataGroup
        && GetIndependentVariableType() == RowsByIndex;
}
