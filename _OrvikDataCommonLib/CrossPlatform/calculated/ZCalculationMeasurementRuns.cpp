// ZCalculationMeasurement: which own data sets stand for which runs of the inputs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationRunRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZPendingCreateAndComputeDataSetAction.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ManualSamplingTargetsChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

#include <algorithm>
#include <limits>
#include <utility>

namespace {
using CalculationInputLookup::FindInputMeasurement;
using CalculationInputLookup::TableDataSetForRun;
using CalculationInputLookup::UntrackedTable;

// An exhausted list sorts after every data group.
constexpr int32_t PastLastGroup = std::numeric_limits<int32_t>::max();

// A table of values typed in, keeping no data set per run, that an input reads freely: runs follow its
// latest data sets. Null for any other input.
ZUserEnteredDataMeasurement* FollowedTable(
    const ZCalcSymbolBinding& binding, const QUuid& fixed, const ZData::IDataMeasurement* self)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || binding.column < 0 || !binding.dataSetId.isNull() || !fixed.isNull())
        return nullptr;
    auto* table = dynamic_cast<ZUserEnteredDataMeasurement*>(repository->GetDataSource(binding.sourceId));
    return table && table != self && !table->TracksRuns() ? table : nullptr;
}

// The table's data sets of values typed in, and the newest of them.
int TableDataSetCount(ZData::IDataMeasurement& table, QUuid* newest = nullptr)
{
    QList<ZDataSet*> all;
    table.GetDataSets(all, ZData::IDataMeasurement::SelectAll);
    int count = 0;
    uint32_t highest = 0;
    for (const ZDataSet* dataSet : qAsConst(all)) {
        if (dataSet->GetDataGroup() != ZUserEnteredDataMeasurement::UserEnteredDataGroup)
            continue;
        ++count;
        if (newest && (newest->isNull() || dataSet->GetDataGroupNumber() > highest)) {
            *newest = dataSet->GetID();
            highest = dataSet->GetDataGroupNumber();
        }
    }
    return count;
}
} // namespace

void ZCalculationMeasurement::SyncDataSetsWithRuns(bool keepData)
{
    QList<PendingDataSet> own;
    ListOwnDataSets(own);
    QList<PendingDataSet> pending = mPendingDataSets;
    const auto byGroupAndNumber = [](const PendingDataSet& a, const PendingDataSet& b) {
        return std::make_pair(a.mDataGroup, a.mDataGroupNumber)
            < std::make_pair(b.mDataGroup, b.mDataGroupNumber);
    };
    std::stable_sort(own.begin(), own.end(), byGroupAndNumber);
    std::stable_sort(pending.begin(), pending.end(), byGroupAndNumber);
    const auto keyOf = [](const QList<PendingDataSet>& list, int i) {
        return i < list.size() ? std::make_pair(list.at(i).mDataGroup, list.at(i).mDataGroupNumber)
                               : std::make_pair(PastLastGroup, 0);
    };
    ZData::IDataMeasurement* key = KeyInput();
    // The input's data set of the entry's run, or the fixed one every input reads.
    const auto runOf = [&](const PendingDataSet& entry) -> const ZDataSet* {
        return key ? key->FindDataSet(entry.mDataGroup, entry.mDataGroupNumber) : FixedDataSet();
    };
    // Outside the runs, a data set recorded as computed from the key input's data set is named after it.
    const auto nameTracked = [this](const QUuid& id) {
        ZDataSet* dataSet = GetDataSet(id);
        if (dataSet && dataSet->GetDataGroup() != ZDataSet::DataGroupRun && mTrackedDataSets.contains(id))
            NameDataSet(*dataSet, id);
    };
    // Each input read as a column gives the run a data set: the one recorded for it, else the one of
    // its number.
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    const auto canReadRun = [&](const QUuid& ownId, int32_t number) {
        const QVector<QUuid> tracked = mTrackedDataSets.value(ownId);
        for (int i = 0; i < bindings.size(); ++i) {
            if (bindings.at(i).column < 0)
                continue;
            ZData::IDataMeasurement* input = FindInputMeasurement(bindings.at(i).sourceId);
            const bool recorded
                = i < tracked.size() && input && input != this && input->GetDataSet(tracked.at(i));
            if (!recorded && !InputDataSetForRun(bindings.at(i), i, number))
                return false;
        }
        return true;
    };
    QList<QUuid> dropped;
    int o = 0;
    int p = 0;
    while (o < own.size() || p < pending.size()) {
        const auto ownKey = keyOf(own, o);
        const auto pendingKey = keyOf(pending, p);
        const bool computable = ownKey != pendingKey || canReadRun(own.at(o).mDataSetId, ownKey.second);
        if (ownKey == pendingKey && computable) {
            // Reused under its own id, and followed again: an input source that went took that away.
            // One computed afresh takes the name of the data set it is computed from, which may have
            // been renamed, and is a plain computed one again, whatever it held before.
            const QUuid ownId = own.at(o).mDataSetId;
            if (ZDataSet* reused = GetDataSet(ownId))
                reused->DataChanged.AddHandler(
                    ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
            const ZDataSet* run = runOf(pending.at(p));
            if (run && ComputeRun(*run, pending.at(p).mDataGroup, pending.at(p).mDataGroupNumber, keepData)) {
                // Edits are marked as the computed rows arrive; stored values are not there any more.
                const int32_t type = GetCalcDataType(ownId);
                if (!keepData && (type == CalcStored || type == CalcNotSaved))
                    mCalcDataTypes.remove(ownId);
                nameTracked(ownId);
            }
            ++o;
            ++p;
        } else if (ownKey <= pendingKey) {
            // Edited runs, stored values and the user's own data sets outlast their runs. A run that
            // another input lacks has nothing to compute from: it goes as one without its run.
            if (GetCalcDataType(own.at(o).mDataSetId) == CalcComputed)
                dropped.append(own.at(o).mDataSetId);
            ++o;
            if (ownKey == pendingKey)
                ++p;
        } else {
            const PendingDataSet& entry = pending.at(p);
            const ZDataSet* run = runOf(entry);
            // One the listing leaves out is taken as it is, its edits kept as for a match.
            const bool taken = FindDataSet(entry.mDataGroup, entry.mDataGroupNumber) != nullptr;
            // A run dropped before comes back under its id, once every input has it again.
            const ZDataSet* deleted = run && !taken && InputsHaveRun(entry.mDataGroupNumber)
                ? FindDeletedDataSet(entry.mDataGroup, entry.mDataGroupNumber)
                : nullptr;
            if (run) {
                ComputeRun(*run, entry.mDataGroup, entry.mDataGroupNumber, taken && keepData,
                    deleted ? deleted->GetID() : QUuid());
                if (const ZDataSet* made = FindDataSet(entry.mDataGroup, entry.mDataGroupNumber))
                    nameTracked(made->GetID());
            }
            ++p;
        }
    }
    for (auto it = dropped.crbegin(); it != dropped.crend(); ++it) {
        DropRunRecord(*it);
        DeleteDataSet(*it, true);
        if (ZDataSet* kept = GetDeletedDataSet(*it))
            kept->Clear();
    }
}

void ZCalculationMeasurement::PrepareFollowingLatest()
{
    // The data sets recorded for computed runs are those of the formula before; they are recorded
    // again once the runs are matched.
    const QList<QUuid> recorded = mTrackedDataSets.keys();
    for (const QUuid& id : recorded) {
        ZDataSet* own = GetDataSet(id);
        if (!own)
            own = GetDeletedDataSet(id);
        if (own && own->GetDataGroup() == ZDataSet::DataGroupRun)
            mTrackedDataSets.remove(id);
    }
    mFollowedDataSets.clear();
    mFollowsLatest = false;
    ZData::IDataMeasurement* key = KeyInput();
    auto* keyTable = dynamic_cast<ZUserEnteredDataMeasurement*>(key);
    if (!mExpression || !key || (keyTable && !keyTable->TracksRuns()))
        return;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        const QUuid fixed = i < mInputDataSets.size() ? mInputDataSets.at(i) : QUuid();
        ZUserEnteredDataMeasurement* table = FollowedTable(bindings.at(i), fixed, this);
        QUuid newest;
        if (table && TableDataSetCount(*table, &newest) >= 2)
            mFollowedDataSets.insert(table->GetEUID(), newest);
    }
    mFollowsLatest = !mFollowedDataSets.isEmpty();
}

void ZCalculationMeasurement::RecordFollowedDataSets()
{
    if (!mFollowsLatest)
        return;
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    // A run recorded already reads what it recorded; a new one what the tables give it now.
    for (const ZDataSet* dataSet : qAsConst(own)) {
        if (dataSet->GetDataGroup() == ZDataSet::DataGroupRun && !mTrackedDataSets.contains(dataSet->GetID()))
            TrackLatestDataSets(dataSet->GetID(), int32_t(dataSet->GetDataGroupNumber()));
    }
}

bool ZCalculationMeasurement::TrackLatestDataSets(const QUuid& dataSetId, int32_t number)
{
    if (!mExpression)
        return false;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    // Single values are read for every order, whatever the run: their positions stay null.
    QVector<QUuid> tracked(bindings.size());
    for (int i = 0; i < bindings.size(); ++i) {
        if (bindings.at(i).column < 0)
            continue;
        const ZDataSet* dataSet = InputDataSetForRun(bindings.at(i), i, number);
        if (!dataSet)
            return false;
        tracked[i] = dataSet->GetID();
    }
    mTrackedDataSets.insert(dataSetId, tracked);
    return true;
}

void ZCalculationMeasurement::RefollowRun(
    const QUuid& ownId, int32_t number, int position, const QUuid& dataSetId)
{
    const auto found = mTrackedDataSets.find(ownId);
    if (found != mTrackedDataSets.end() && position >= 0 && position < found->size())
        (*found)[position] = dataSetId;
    else if (!TrackLatestDataSets(ownId, number))
        return;
    // The run's bundle reads the data set before.
    DropRunRecord(ownId);
    ZData::IDataMeasurement* key = KeyInput();
    ZDataSet* own = GetDataSet(ownId);
    const ZDataSet* run = key && own ? key->FindDataSet(own->GetDataGroup(), number) : nullptr;
    if (run)
        ComputeRun(*run, own->GetDataGroup(), number, true);
}

bool ZCalculationMeasurement::RefollowRuns()
{
    ZData::IDataMeasurement* key = KeyInput();
    if (!mFollowsLatest || !mExpression || !key)
        return false;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    QList<int> positions;
    QMap<QUuid, QUuid> followed;
    for (int i = 0; i < bindings.size(); ++i) {
        const QUuid fixed = i < mInputDataSets.size() ? mInputDataSets.at(i) : QUuid();
        ZUserEnteredDataMeasurement* table = FollowedTable(bindings.at(i), fixed, this);
        if (!table)
            continue;
        QUuid newest;
        // A table down to one data set gives it to every run: the runs are matched again.
        if (TableDataSetCount(*table, &newest) < 2)
            return false;
        positions.append(i);
        followed.insert(table->GetEUID(), newest);
    }
    if (positions.isEmpty())
        return false;
    struct Move
    {
        QUuid mOwnId;
        int32_t mNumber;
        int mPosition;
        QUuid mDataSetId;
    };
    QList<Move> moves;
    QList<ZDataSet*> runs;
    key->GetDataSets(runs, ZData::IDataMeasurement::SelectRecorded);
    for (const ZDataSet* run : qAsConst(runs)) {
        if (run->GetDataGroup() != ZDataSet::DataGroupRun)
            continue;
        const int32_t number = int32_t(run->GetDataGroupNumber());
        const ZDataSet* own = FindDataSet(ZDataSet::DataGroupRun, number);
        // A run that can be computed only now, or no longer can, is matched again with the others.
        if (!own) {
            if (InputsHaveRun(number))
                return false;
            continue;
        }
        const QVector<QUuid> tracked = mTrackedDataSets.value(own->GetID());
        for (int position : qAsConst(positions)) {
            const ZDataSet* wanted = InputDataSetForRun(bindings.at(position), position, number);
            if (!wanted)
                return false;
            if (position >= tracked.size() || tracked.at(position) != wanted->GetID())
                moves.append({ own->GetID(), number, position, wanted->GetID() });
        }
    }
    for (const Move& move : qAsConst(moves))
        RefollowRun(move.mOwnId, move.mNumber, move.mPosition, move.mDataSetId);
    mFollowedDataSets = followed;
    return true;
}

bool ZCalculationMeasurement::HasUserEnteredInput() const
{
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    return std::any_of(bindings.cbegin(), bindings.cend(), [this](const ZCalcSymbolBinding& binding) {
        ZData::IDataMeasurement* input
            = binding.dataSetId.isNull() ? FindInputMeasurement(binding.sourceId) : nullptr;
        if (!input || input == this)
            return false;
        auto* table = dynamic_cast<ZUserEnteredDataMeasurement*>(input);
        auto* calculation = dynamic_cast<ZCalculationMeasurement*>(input);
        const bool tracksRuns = table ? table->TracksRuns()
            : calculation             ? calculation->GetDataSetsTrackRuns()
                                      : true;
        return tracksRuns
            && (input->GetSourceType() == ZUserEnteredDataMeasurement::SourceType
                || (calculation && calculation->HasUserEnteredInput()));
    });
}

bool ZCalculationMeasurement::ResolveRunDataSets(
    const QUuid& runId, int32_t group, int32_t number, int32_t& waiting, QUuid& calculationId)
{
    waiting = 0;
    calculationId = runId;
    if (!mExpression || !mExpression->IsValid(true))
        return false;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    if (bindings.isEmpty())
        return false;
    // A formula needing each data set it names: none may be missing, and one result over all of them
    // is made once.
    if (mExpression->HasDataSetSelectors()) {
        QList<QUuid> own;
        ZDataMeasurement::GetDataSetIds(own, ZData::IDataMeasurement::SelectAll);
        if ((mExpression->AllReferencesSelectDataSets() && !own.isEmpty()) || PinnedDataSetMissing())
            return false;
    }
    // A run recorded before, under its own id or inside the record of one, while its data sets exist.
    for (auto it = mTrackedDataSets.cbegin(); it != mTrackedDataSets.cend(); ++it) {
        if (it.key() != runId && !it.value().contains(runId))
            continue;
        bool present = it.value().size() == bindings.size();
        for (int i = 0; present && i < bindings.size(); ++i) {
            ZData::IDataMeasurement* input = FindInputMeasurement(bindings.at(i).sourceId);
            present = input && input != this && input->GetDataSet(it.value().at(i));
        }
        if (present) {
            calculationId = it.key();
            return true;
        }
    }
    const bool parameterMeasurement = mSourceType == 1015 || mSourceType == 1017;
    bool ready = true;
    bool inputHasRun = false;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        // A single value is read for every order, whatever the run.
        if (binding.column == -2)
            continue;
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this)
            return false;
        const QUuid fixed = FixedDataSetId(binding, i);
        if (!fixed.isNull()) {
            if (!input->GetDataSet(fixed))
                return false;
            continue;
        }
        if (input->GetDataSet(runId)) {
            inputHasRun = true;
            continue;
        }
        if (input->FindDataSet(GetInputDataGroup(input), number))
            continue;
        if (UntrackedTable(input) && TableDataSetForRun(*input, number))
            continue;
        if (mRunMapping && input->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, number))
            continue;
        const int32_t type = input->GetSourceType();
        if (type == 1015 || type == 1017 || parameterMeasurement)
            continue;
        ++waiting;
        ready = false;
    }
    // A run beside tables whose latest data sets runs follow records what it reads from the start.
    if (ready && inputHasRun && number != 0 && mFollowsLatest && group == ZDataSet::DataGroupRun
        && TrackLatestDataSets(runId, number)) {
        const bool listed = std::any_of(mPendingDataSets.cbegin(), mPendingDataSets.cend(),
            [&](const PendingDataSet& entry) { return entry.mDataSetId == runId; });
        if (!listed)
            mPendingDataSets.append({ runId, ZDataSet::DataGroupRun, number });
    }
    // Runs matched to a table's numbered data sets are computed under the id of that match.
    if (ready && number != 0 && GetRunMapping()) {
        const QUuid tracked = TrackDataSets(ZUserEnteredDataMeasurement::UserEnteredDataGroup, number);
        if (!tracked.isNull())
            calculationId = tracked;
    }
    return ready;
}

void ZCalculationMeasurement::CreateAndComputeDataSet(
    const QUuid& runId, int32_t group, int32_t number, bool live)
{
    int32_t waiting = 0;
    QUuid calculationId;
    if (ResolveRunDataSets(runId, group, number, waiting, calculationId)) {
        if (mWaitingRun.mRunId == runId)
            mWaitingRun = WaitingRun();
        // A run typed in along the recording has its data set already: it is the current one, as it is.
        ZDataSet* typed
            = group == ZDataSet::DataGroupRun && HasUserEnteredInput() ? GetDataSet(calculationId) : nullptr;
        if (typed) {
            SetCollectionDataSet(typed);
            return;
        }
        ComputeRunOf(group, number);
        ZDataSet* own = GetDataSet(calculationId);
        MarkRunCollecting(own ? own : FindDataSet(group, number), live);
    } else if (waiting > 0) {
        mWaitingRun = WaitingRun { runId, group, number, waiting };
    }
}

int32_t ZCalculationMeasurement::StartCollection(const QUuid& runId, int32_t dataGroup,
    int32_t dataGroupNumber, int32_t mode, double startOffset, bool startIsTimed, double stopTime, bool flag)
{
    if (!mDataSetsTrackRuns)
        return 0;
    ZDataMeasurement::StartCollection(
        runId, dataGroup, dataGroupNumber, mode, startOffset, startIsTimed, stopTime, flag);
    if (ZDataRepository* repository = ZDataRepository::Instance(); repository && !mFollowingTargets) {
        repository->ManualSamplingTargetsChanged.AddHandler(
            ZTwoArgDelegate(this, &ZCalculationMeasurement::OnManualSamplingTargetsChanged));
        mFollowingTargets = true;
    }
    const bool live = mode != 0;
    if (IsDeferringEvents()) {
        QueuePendingEvent(std::make_unique<PendingDataSetEvent>(RunStartedAction,
            std::make_unique<ZPendingCreateAndComputeDataSetAction>(
                runId, dataGroup, dataGroupNumber, false, false, live)));
        return 0;
    }
    CreateAndComputeDataSet(runId, dataGroup, dataGroupNumber, live);
    return 0;
}

void ZCalculationMeasurement::StartCollectionShort(
    const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode)
{
    StartCollection(runId, dataGroup, dataGroupNumber, mode, 0.0, false, 0.0, true);
}

void ZCalculationMeasurement::StartTimedCollection(
    double startTime, double secondTime, int32_t mode, double stopTime)
{
    if (GetCollectionMode() == PreStartMode)
        ZCommonCalculationHolder::StartTimedCollection(startTime, secondTime, mode, stopTime);
}

void ZCalculationMeasurement::StopCollection(double endTime)
{
    if (!mDataSetsTrackRuns)
        return;
    if (ZDataSet* current = GetCollectionDataSet()) {
        current->SetCollecting(false);
        current->CloseOpenSegment();
        // A worker still computing the run keeps its mark until it idles out.
        const auto found = mRunRecords.find(current->GetID());
        if (found == mRunRecords.end() || !found->second->mThread || !found->second->mThread->IsRunning())
            current->SetCalculationBusy(false);
    }
    // Runs recorded in frames keep their last completed one, and later changes of the inputs' rows
    // are computed as they come again.
    mFramesToComplete.clear();
    for (const auto& record : mRunRecords) {
        if (!record.second->mBundle || record.second->mBundle->GetBurstMode() != FramesBurstMode)
            continue;
        if (ZDataSet* own = GetDataSet(record.first))
            own->CloseOpenSegment();
        record.second->mBundle->SetBurstMode(0);
    }
    StopFollowingTargets();
    ZDataMeasurement::StopCollection(endTime);
}

void ZCalculationMeasurement::StopFollowingTargets()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && mFollowingTargets)
        repository->ManualSamplingTargetsChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalculationMeasurement::OnManualSamplingTargetsChanged));
    mFollowingTargets = false;
}

void ZCalculationMeasurement::OnManualSamplingTargetsChanged(
    ZData::IRepository&, const ZData::ManualSamplingTargetsChangedEventArgs&)
{
    mResetPending = true;
}

void ZCalculationMeasurement::MarkRunCollecting(ZDataSet* own, bool live)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Sampled sensors fill the run as the recording goes: it collects with them (or is computed while
    // its inputs are), so its thread and its readers stay with it until the stop.
    if (!own || !mExpression || !mExpression->ReferencesSensorData() || !repository
        || !repository->IsCollecting())
        return;
    SetCollectionDataSet(own);
    if (live)
        own->SetCollecting(true);
    else
        own->SetCalculationBusy(true);
}

bool ZCalculationMeasurement::IsSamePendingEvent(
    const PendingDataSetEvent* queued, const PendingDataSetEvent* added) const
{
    const auto action = [](const PendingDataSetEvent* event) {
        const bool ours
            = event && (event->GetKind() == InputUndeletedAction || event->GetKind() == RunStartedAction);
        return ours ? dynamic_cast<ZPendingCreateAndComputeDataSetAction*>(event->GetArgs()) : nullptr;
    };
    const ZPendingCreateAndComputeDataSetAction* a = action(queued);
    const ZPendingCreateAndComputeDataSetAction* b = action(added);
    if (!a || !b)
        return ZDataMeasurement::IsSamePendingEvent(queued, added);
    return queued->GetKind() == added->GetKind() && a->mDataSetId == b->mDataSetId
        && a->mUndeleted == b->mUndeleted;
}

void ZCalculationMeasurement::RaisePendingAction(PendingDataSetEvent& event)
{
    auto* action = dynamic_cast<ZPendingCreateAndComputeDataSetAction*>(event.GetArgs());
    if (!action || (event.GetKind() != RunStartedAction && event.GetKind() != InputUndeletedAction)) {
        ZDataMeasurement::RaisePendingAction(event);
        return;
    }
    if (event.GetKind() == InputUndeletedAction) {
        if (action->mReanalyse != 0)
            ReconsiderCalculation();
        else
            CreateAndComputeDataSetForRun(action->mDataSetId, action->mDataGroup, action->mDataGroupNumber);
        return;
    }
    CreateAndComputeDataSet(
        action->mDataSetId, action->mDataGroup, action->mDataGroupNumber, action->mLive != 0);
    OnPendingEventRaised(RunStartedAction);
}
