// ZCrossRunMeasurement: the mean or deviation of a measurement's chosen runs, computed into the
// measurement's own cross-run data set.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunCalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

namespace {
// Looks the source up anew on each call, so no pointer to it is kept that could outlive it. Gives
// null without a repository, for a null id, for an unknown source and for one that is not a
// measurement.
ZData::IDataMeasurement* CrossRunSource(const QUuid& sourceId)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !sourceId.isNull() ? repository->GetDataSource(sourceId) : nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(source);
}
} // namespace

// Any group other than the mean's makes this a deviation. Nothing is calculated yet: the
// expression comes with the first SetRuns.
ZCrossRunMeasurement::ZCrossRunMeasurement(const QUuid& euid, const QUuid& sourceEUID, int32_t dataGroup)
    : ZCalculationMeasurement(euid, SourceType)
    , mSourceEUID(sourceEUID)
    , mIsMean(dataGroup == ZDataMeasurement::DataGroupCrossRunMean)
{
    SetDataGroup(dataGroup);
    const ZDataRepository* repository = ZDataRepository::Instance();
    const ZDataSource* source = repository ? repository->FindMeasurement(sourceEUID) : nullptr;
    // -1 is passed when the repository does not hold the source.
    SetDefaultUnit(source ? source->GetDefaultUnit() : -1);
    SetHidden(true);
    // Made again by the next cross-run update of an opened experiment.
    SetPersistent(false);
}

// Must happen in this destructor, while the base part that holds the bound expression still
// exists.
ZCrossRunMeasurement::~ZCrossRunMeasurement()
{
    RetireExpression();
}

void ZCrossRunMeasurement::RetireExpression()
{
    if (!mOwnExpression)
        return;
    // Stops the run's thread; one still inside a row keeps reading the expression until it ends.
    if (GetExpression() == mOwnExpression.get())
        ZCalculationMeasurement::SetExpression(nullptr, false, true);
    // Ownership leaves the unique_ptr and goes to the callback. Left in place, the expression
    // would be deleted with the pointer while a worker might still be reading it.
    ZCrossRunCalculationExpression* retired = mOwnExpression.release();
    ZCalculationThread::RunWhenParkedEnd([retired] { delete retired; });
}

void ZCrossRunMeasurement::SetRuns(const QVector<int32_t>& runs)
{
    // Stored before the fresh expression is bound, because that expression asks the owner for its
    // runs when its bindings are requested.
    mRuns = runs;
    auto fresh = std::make_unique<ZCrossRunCalculationExpression>(this);
    ZCrossRunCalculationExpression* bound = fresh.get();
    // Binding the fresh one first stops the threads that read the one before.
    SetExpression(bound, true, true);
    if (mOwnExpression) {
        // Released before the move below, since assigning over a filled unique_ptr would delete
        // the old expression at once.
        ZCrossRunCalculationExpression* retired = mOwnExpression.release();
        ZCalculationThread::RunWhenParkedEnd([retired] { delete retired; });
    }
    mOwnExpression = std::move(fresh);
}

void ZCrossRunMeasurement::Recalculate(bool keep)
{
    ZCalculationMeasurement::Recalculate(keep);
    // No run record but a pending target means nothing will write to the data set, so the rows of
    // the earlier run list have to be cleared here.
    if (GetRunRecordCount() > 0 || PendingDataSets().isEmpty())
        return;
    if (ZDataSet* target = GetDataSet(PendingDataSets().first().mDataSetId))
        target->Clear();
}

void ZCrossRunMeasurement::AddOrRemoveRun(int32_t runNumber, bool add)
{
    // indexOf gives -1 for an unlisted number, so adding twice or removing an unknown run leaves
    // the list as it was.
    const int index = mRuns.indexOf(runNumber);
    if (add && index < 0)
        mRuns.append(runNumber);
    else if (!add && index >= 0)
        mRuns.remove(index);
}

// The source also holds its runs and the other cross-run set; this filter keeps them out of reach,
// so a mean can never hand out, clear or fill a run.
ZDataSet* ZCrossRunMeasurement::SourceDataSetOfGroup(ZDataSet* dataSet) const
{
    return dataSet && dataSet->GetDataGroup() == GetDataGroup() ? dataSet : nullptr;
}

ZDataSet* ZCrossRunMeasurement::GetDataSet(const QUuid& dataSetId)
{
    ZData::IDataMeasurement* source = CrossRunSource(mSourceEUID);
    return source ? SourceDataSetOfGroup(source->GetDataSet(dataSetId)) : nullptr;
}

ZDataSet* ZCrossRunMeasurement::FindDataSet(int32_t dataGroup, int32_t dataGroupNumber)
{
    ZData::IDataMeasurement* source = CrossRunSource(mSourceEUID);
    return source && dataGroup == GetDataGroup()
        ? SourceDataSetOfGroup(source->FindDataSet(dataGroup, dataGroupNumber))
        : nullptr;
}

void ZCrossRunMeasurement::CreateDataSet(QUuid& dataSetId, int32_t, int32_t, const QUuid&, const QString&,
    int32_t, bool, IDataStorage* independentStorage, IDataStorage* dependentStorage, double)
{
    // The source makes the cross-run data sets.
    delete independentStorage;
    delete dependentStorage;
    dataSetId = QUuid();
}

void ZCrossRunMeasurement::BuildPendingDataSets(bool)
{
    // The list ends with one entry or none. It is none while the source has no cross-run set of
    // this group, and Recalculate then has no target to clear.
    QList<PendingDataSet>& pending = PendingDataSets();
    pending.clear();
    const int32_t number = GetDataGroup() == ZDataMeasurement::DataGroupCrossRunMean
        ? ZDataMeasurement::CrossRunMeanNumber
        : ZDataMeasurement::CrossRunDeviationNumber;
    if (const ZDataSet* target = FindDataSet(GetDataGroup(), number))
        pending.append({ target->GetID(), GetDataGroup(), number });
}

// The expression's lookup and IsChosenRun both go through this, so the data sets read and the ones
// watched for deletion are the same.
int32_t ZCrossRunMeasurement::RunGroupOf(ZDataMeasurement& source)
{
    const int32_t group = source.GetDataGroup();
    return group == ZDataMeasurement::DataGroupNone ? ZDataMeasurement::DataGroupRun : group;
}

// Within the run group, the data group number is the run number, which is what the run list holds.
bool ZCrossRunMeasurement::IsChosenRun(const ZData::IDataInfo* dataSet) const
{
    ZData::IDataMeasurement* source = CrossRunSource(mSourceEUID);
    auto* measurement = dynamic_cast<ZDataMeasurement*>(source);
    return dataSet && measurement && dataSet->GetDataGroup() == RunGroupOf(*measurement)
        && mRuns.contains(int32_t(dataSet->GetDataGroupNumber()));
}

void ZCrossRunMeasurement::OnDataSetDeleted(ZDataAssociation&, ZData::ZDataSetDeletedEventArgs& args)
{
    // The run's bundle reads the data set that goes.
    if (GetExpression() && IsChosenRun(args.mDataSet))
        Recalculate(false);
}

void ZCrossRunMeasurement::OnDataSetUndeleted(ZDataAssociation&, ZData::ZDataSetUndeletedEventArgs& args)
{
    // A deleted run's number stays in the run list, which is how its data set is recognised when
    // it returns. Before the first SetRuns there is no expression and nothing is done.
    if (GetExpression() && IsChosenRun(args.mDataSet))
        Recalculate(false);
}
