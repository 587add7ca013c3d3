// ZDataParameterCalculationMeasurement: its runs or trials as the records it is read and listed by.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

namespace {
// Listing flag of the trials rather than the runs.
constexpr int32_t CalculatedParameterTrialList = 0x10000;
// Asking for the last data set of this group gives the fixed id of the all-runs data set, without
// a look at the records.
constexpr int32_t CalculatedParameterAllGroup = 2049;
} // namespace

ZData::IDataRead* ZDataParameterCalculationMeasurement::GetDataRead(const QUuid& dataSetId)
{
    // A computed run's data set carries the run's id, so one id can name both a record and an own
    // data set. The record is asked first; the base answers when the records give no read.
    ZData::IDataRead* read
        = IsOfRuns() ? mRunInfos.GetDataReadById(dataSetId) : mTrialInfos.GetDataReadById(dataSetId);
    return read ? read : Faces::GetDataRead(dataSetId);
}

ZData::IDataRead* ZDataParameterCalculationMeasurement::GetLastDataRead(int32_t dataGroup)
{
    // The group asked for plays no part while a record can answer: it reaches only the base's
    // fallback.
    ZData::IDataRead* read
        = IsOfRuns() ? mRunInfos.GetLastDataRead(RunGroup) : mTrialInfos.GetLastDataRead(TrialGroup);
    return read ? read : Faces::GetLastDataRead(dataGroup);
}

QUuid ZDataParameterCalculationMeasurement::GetLastDataSetId(int32_t dataGroup)
{
    if (dataGroup == CalculatedParameterAllGroup)
        return DataParameterDataSetId();
    // A trial calculation has no last id to give outside the all group and answers a null id.
    return IsOfRuns() ? mRunInfos.GetLastId(RunGroup) : QUuid();
}

void ZDataParameterCalculationMeasurement::GetDataSetIds(QList<QUuid>& ids, int32_t flags)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    // The trial flag is tested before the record flag, so 0x10001 lists trials and not records.
    if (flags & CalculatedParameterTrialList) {
        ids.clear();
        if (!IsOfRuns()) {
            if (mAllTrialsDataSet)
                ids.append(mAllTrialsDataSet->GetID());
            return;
        }
        // Without a manager the loop runs over an empty list, so its body can use the pointer
        // unchecked.
        for (const uint32_t trial : manager ? manager->GetTrialNumbers() : QVector<uint32_t>()) {
            const QUuid id = manager->GetTrialRowId(trial);
            // A trial the manager has but for which no data set was made here is left out.
            if (LookupDataSet(id))
                ids.append(id);
        }
        return;
    }
    if (flags & ZData::IDataMeasurement::SelectRecorded) {
        ids.clear();
        if (!IsOfRuns()) {
            mTrialInfos.ListIds(ids);
        } else if (!IsHidden()) {
            mRunInfos.ListIds(ids);
        } else {
            // Hidden, it keeps its results in its own data sets rather than as records.
            for (const uint32_t run : manager ? manager->GetRunNumbers() : QVector<uint32_t>()) {
                const QUuid id = manager->GetRunRowId(run);
                if (LookupDataSet(id))
                    ids.append(id);
            }
        }
        return;
    }
    Faces::GetDataSetIds(ids, flags);
}

int32_t ZDataParameterCalculationMeasurement::CountDataSets(int32_t flags)
{
    if (!(flags & CalculatedParameterTrialList))
        return Faces::CountDataSets(flags);
    // Counting by listing keeps the number equal to what GetDataSetIds gives for the trial flag.
    // Flags with 1 alone go to the base, which counts own data sets rather than records.
    QList<QUuid> trials;
    GetDataSetIds(trials, CalculatedParameterTrialList);
    return int32_t(trials.size());
}

void ZDataParameterCalculationMeasurement::ListDataInfos(QList<ZData::IDataInfo*>& infos, int32_t flags)
{
    infos.clear();
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (flags & CalculatedParameterTrialList) {
        // Unlike GetDataSetIds, this makes no exception for a trial calculation: whatever the
        // type, a trial counts when a data set stands under its row id.
        for (const uint32_t trial : manager ? manager->GetTrialNumbers() : QVector<uint32_t>()) {
            if (ZDataSet* dataSet = LookupDataSet(manager->GetTrialRowId(trial)))
                infos.append(dataSet);
        }
        return;
    }
    if (flags & ZData::IDataMeasurement::SelectRecorded) {
        if (IsOfRuns())
            mRunInfos.ListInfos(infos);
        else
            mTrialInfos.ListInfos(infos);
        return;
    }
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, flags);
    for (ZDataSet* dataSet : qAsConst(dataSets))
        infos.append(dataSet);
}

void ZDataParameterCalculationMeasurement::ListOwnDataSets(QList<PendingDataSet>& list)
{
    list.clear();
    QList<ZData::IDataInfo*> records;
    ListDataInfos(records, ZData::IDataMeasurement::SelectRecorded);
    for (ZData::IDataInfo* record : qAsConst(records)) {
        // Record and data set are matched by id, so a run not yet computed drops out. Group and
        // number are taken from the own data set, not from the record.
        if (const ZDataSet* own = record ? LookupDataSet(record->GetID()) : nullptr)
            list.append({ own->GetID(), own->GetDataGroup(), int32_t(own->GetDataGroupNumber()) });
    }
}

int32_t ZDataParameterCalculationMeasurement::StartCollection(const QUuid& runId, int32_t dataGroup,
    int32_t dataGroupNumber, int32_t mode, double startOffset, bool startIsTimed, double stopTime, bool flag)
{
    // The base goes first, so the run has been started when the all sets are refilled. While
    // events are held back the refill is left to OnPendingEventRaised, which gets RunStartedAction
    // later.
    const int32_t answer = Faces::StartCollection(
        runId, dataGroup, dataGroupNumber, mode, startOffset, startIsTimed, stopTime, flag);
    if (!IsDeferringEvents())
        RefillAllDataSets();
    return answer;
}

void ZDataParameterCalculationMeasurement::OnPendingEventRaised(int32_t kind)
{
    Faces::OnPendingEventRaised(kind);
    // A new run may bring a data set for the current trial and is announced as added to it; a run
    // that goes or comes back needs only the refill.
    if (kind == PendingDataSetEvent::Added || kind == RunStartedAction)
        TakeInCurrentRun(true);
    else if (kind == PendingDataSetEvent::Deleted || kind == PendingDataSetEvent::Undeleted)
        RefillAllDataSets();
}

void ZDataParameterCalculationMeasurement::OnCalculationCleared()
{
    if (IsHidden())
        return;
    for (ZDataSet* dataSet : { mAllRunsDataSet, mAllTrialsDataSet }) {
        // The holder lives for one pass of the loop, so the edits moved into it end with it, and
        // the two sets never share one.
        ZDataTransactionHolder edits;
        if (dataSet)
            dataSet->TakeTransactions(edits);
    }
}

bool ZDataParameterCalculationMeasurement::UsesDataParameters() const
{
    return !IsOfRuns() && GetDataSetsTrackRuns();
}

bool ZDataParameterCalculationMeasurement::IsDataParameterInput(const ZCalcSymbolBinding& binding) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // With no repository, or an id it does not resolve, the input is null and the answer is false.
    ZData::IDataSource* input = repository ? repository->GetDataSource(binding.sourceId) : nullptr;
    return input && !IsOfRuns() && input->IsHidden() && input->GetSourceType() == TrialSourceType;
}
