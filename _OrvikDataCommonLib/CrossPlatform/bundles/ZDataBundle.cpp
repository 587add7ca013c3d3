/*
 * Keeps the rows of several data inputs lined up, by row number or by time, and tells the bundle's
 * listeners which rows changed. Input events arrive in the OnInput handlers, which either report
 * straight away or queue a pending change and start the alignment timer. NextPendingChange
 * prepares the head of that queue by undoing rows that no longer hold, and FinishPendingChange
 * takes it off. ResetAlignment discards all aligned rows, chooses the effective mode and time
 * reference again and queues the whole range. The guard flags for updates, clearing and suspension
 * decide whether a change is queued at all.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAlignmentResetEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataTypeChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZIndependentVariableTypeChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/timers/ZTimer.h"

#include <algorithm>

namespace {
constexpr int32_t BurstFrames = 1;
constexpr int32_t BurstAsAvailable = 2;
constexpr int32_t ReplayAccess = 2;
constexpr int32_t DeletedChange = 4;
constexpr int32_t ManualRun = 2;
// The source type of measurements whose values are typed in.
constexpr int32_t UserEnteredSourceType = 1001;
// Tracking mode 1: the input follows each data set added, like the latest.
constexpr int32_t FollowEachAdded = 1;
constexpr int32_t TimeSourceType = 1002;
constexpr int32_t VideoAnalysisSourceType = 1009;
constexpr int AlignmentTickMs = 1;
constexpr int TaskTickMs = 10;

bool IsDeletion(int32_t reason, int32_t changeType)
{
    return reason == ZData::ReasonMeasurementDataChanged && changeType == DeletedChange;
}

bool IsTimeMode(int32_t mode)
{
    return mode == ZDataBundle::AlignmentTimeInterleaved || mode == ZDataBundle::AlignmentTimeInterpolated;
}

// Rows of a change widen: a set first row only moves down (a new -1 never replaces it), a set last
// row only moves up, and a new -1 there opens the end.
void WidenRows(ZPendingChange& change, int32_t first, int32_t last)
{
    // Compared as unsigned, -1 is the largest value, which gives both rules without a special
    // case. Rows 5 to 9 widened by 3 to -1 become 3 to -1.
    if (change.mFirstRow != -1 && uint32_t(first) < uint32_t(change.mFirstRow))
        change.mFirstRow = first;
    if (change.mLastRow != -1 && uint32_t(last) > uint32_t(change.mLastRow))
        change.mLastRow = last;
}

uint32_t ChainRows(ZDataInput& input)
{
    return input.GetUpstream() ? input.GetUpstream()->GetCount() : 0;
}
} // namespace

ZDataBundle::ZDataBundle(ZData::IDataBundleOwner* owner)
    : mBundleId(ZExperimentUIDManager::Instance().CreateUID())
    , mOwner(owner)
    , mAlignmentTimer(std::make_unique<ZTimer>())
    , mTaskTimer(std::make_unique<ZTimer>())
    , mRepository(IDataSourceServices::Current())
    , mDataRepository(dynamic_cast<ZDataRepository*>(mRepository))
{
    // Without a ZDataRepository the collection state keeps its default and IsRepositoryCollecting
    // answers false.
    if (mDataRepository)
        mCollectionState = mDataRepository->GetCollectionState();
    mAlignmentTimer->SetInterval(AlignmentTickMs);
    mAlignmentTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnAlignmentTimer));
    mTaskTimer->SetInterval(TaskTickMs);
    mTaskTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataBundle::OnTaskTimer));
    ListenToCollections();
}

ZDataBundle::~ZDataBundle()
{
    // Raised while the inputs and timers still stand, so a handler can read them. The derived
    // class's part has gone by now, so virtual calls from a handler resolve to this class.
    if (mDetailDestroyedEvent.HandlerCount() > 0)
        mDetailDestroyedEvent.Raise(*this);
    ShutdownSelections();
    // No listener outlives the bundle that would restore its input.
    DeleteRecoverableListeners();
    // The kind has gone: what the inputs tell the bundle while they go reaches no raise operation.
    mDestroying = true;
    // Makes ResetAlignment and QueueChange return at once, so that an input reporting while it is
    // deleted starts no new alignment.
    mClearingInputs = true;
    mAlignmentTimer->Stop();
    mTaskTimer->Stop();
    // Its scans read the inputs.
    mInterpolationController.reset();
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources))
        source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnIndependentSourceDeleted));
    // Each input leaves the list before it is deleted, so code that walks mInputs during the
    // deletion does not meet the dying one.
    while (!mInputs.isEmpty())
        delete mInputs.takeLast();
    delete mTimeInput;
    mTimeInput = nullptr;
}

void ZDataBundle::ReplaceInputDataSource(const QUuid& oldSourceId, const QUuid& newSourceId, int32_t value)
{
    if (!mOwner || !mOwner->AcceptsSourceReplacement(oldSourceId))
        return;
    ZData::IDataSource* replacement = mRepository ? mRepository->FindDataSource(newSourceId) : nullptr;
    if (!replacement)
        return;
    // The notices' handlers may change the inputs: the walk goes over a copy.
    const QList<ZDataInput*> inputs = mInputs;
    for (ZDataInput* input : inputs) {
        // An earlier notice may have deleted this input while the copy still holds its pointer, so
        // the live list is asked before the pointer is used.
        if (!mInputs.contains(input))
            continue;
        ZData::IDataSource* source = input->GetDataSource();
        if (!source || source->GetEUID() != oldSourceId || source == replacement
            || source->GetDataGroup() != replacement->GetDataGroup())
            continue;
        SetInputDataConnection(input, replacement, QUuid(), false, false, true, value);
    }
}

// IBundleDetail

ZDataInput* ZDataBundle::GetInputAt(int index) const
{
    return index >= 0 && index < mInputs.size() ? mInputs.at(index) : nullptr;
}

double ZDataBundle::GetSamplePeriod()
{
    // Brings the effective mode up to date, but the reference below is taken as it stands. With
    // neither a reference nor a time input the period is 1.0, and a suspended one gives 0.0.
    UpdateEffectiveAlignmentMode();
    if (ZDataInput* reference = mTimeReference ? mTimeReference : mTimeInput)
        return reference->IsSuspended() ? 0.0 : reference->GetSamplePeriod();
    return 1.0;
}

double ZDataBundle::GetFrameTime(int, int)
{
    // No data set offers frame times yet.
    return 0.0;
}

void ZDataBundle::SetBurstMode(int mode)
{
    if (mode == mBurstMode)
        return;
    mBurstMode = mode;
    // The new mode must be stored before this: both the effective mode and the access mode handed
    // to the inputs are worked out from mBurstMode.
    UpdateEffectiveAlignmentMode();
    const int32_t access = InputsAccessMode();
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetDataSetAccessMode(access);
    if (mTimeInput)
        mTimeInput->SetDataSetAccessMode(access);
    if (IsAnyInputConnected())
        ResetAlignment(ZData::ReasonFrameModeChanged, 0, false);
}

// IInputOwner: an input follows data sets added to its source as its tracking mode says; losing its
// data is handled with the saved input state (ZDataBundleRecovery.cpp); the forwarded events pass
// unchanged.

void ZDataBundle::OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args)
{
    if (mDestroying || input.IsNoDataChosen() || !TakesAddedDataSet(args.mDataGroup, input.IsConnected()))
        return;
    const int32_t mode = input.GetTrackingMode();
    if (mode == TrackingLatest || mode == FollowEachAdded) {
        // The data set is compared before and after, because the connection may leave the input
        // where it was; listeners hear of a switch when it really moved.
        ZData::IDataInfo* before = input.GetDataInfo();
        SetInputDataConnection(&input, input.GetDataSource(), args.mDataSetID, true, false, false, 0);
        ZData::IDataInfo* now = input.GetDataInfo();
        if (now != before) {
            ZData::ZInputDataSetChangedEventArgs tracked(
                input.GetInputIndex(), now ? now->GetID() : QUuid(), now, before);
            RaiseInputDataSetSwitched(tracked);
        }
        return;
    }
    // An input that asked for a data set before it existed takes it now: a time column opened on a
    // run before any other column made its private time source follow that run.
    const QUuid pending = input.GetPendingDataSetID();
    if (!pending.isNull())
        SetInputDataConnection(&input, input.GetDataSource(), pending, true, false, false, 0);
}

void ZDataBundle::OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args)
{
    // A change takes one of three ways. Without an alignment mode, or when there is nothing to
    // align, it is reported directly. Otherwise it is translated from the input's indices to
    // bundle rows and queued, with a rewind if it reaches into rows already aligned.
    if (mDestroying)
        return;
    const int32_t first = args.mFirstIndex;
    const int32_t last = args.mLastIndex;
    const int32_t type = args.mChangeType;
    // Rows appended to a run leave those before as they were; a frame's rows replace them.
    if (type != ZData::ChangeAttributeSelection
        && (type != ZData::ChangeAppended || args.mRestart || mSegmentInProgress))
        NoteValuesChanged();
    if (mEffectiveAlignmentMode == AlignmentUndefined) {
        // A range with an open end (-1) or an empty one is not reported in this mode.
        if (last != -1 && first <= last) {
            mRaisingFlaggedChange = false;
            ZData::ZBundleDataChangedEventArgs report(first, last, last, ZData::ChangeModified,
                ZData::ReasonMeasurementDataChanged, ZData::ChangeModified, false);
            RaiseBundleDataChanged(report);
            mLastReportedRow = last;
        }
        return;
    }
    ZData::IDataSource* source = input.GetDataSource();
    const bool attribute = type >= ZData::ChangeAttributeSelection && type <= ZData::ChangeAttributePreview;
    if ((source && !IsMeasurementSourceType(source->GetSourceType())) || attribute) {
        // Nothing to align: the rows are reported as they are.
        if (args.mRestart) {
            RemoveAllPreviewAdapters();
            mInputsReconfigured = true;
        }
        // The flag stands for the length of the raise, so handlers can read it, and is put back
        // afterwards.
        mRaisingFlaggedChange = IsRepositoryCollecting();
        ZData::ZBundleDataChangedEventArgs report(
            first, last, mLastAlignedRow, type, ZData::ReasonMeasurementDataChanged, type, args.mPrimary);
        RaiseBundleDataChanged(report);
        mRaisingFlaggedChange = false;
        mInputsReconfigured = false;
        return;
    }
    mAlignmentComplete = false;
    // The private time input writes no rows of its own: its row r is the bundle's row r, and the rows
    // it appends follow those aligned already (taken for its written rows, each append of a run's
    // times would align the whole run again).
    const bool ownTimes = &input == mTimeInput && !mInputs.contains(&input);
    const int32_t aligned = ownTimes ? mLastAlignedRow : input.GetLastWrittenRow();
    // By default work starts at the first row not yet aligned; the cases below can move it down
    // but not up.
    int32_t start = aligned + 1;
    int32_t mostAligned = -1;
    for (ZDataInput* other : qAsConst(mInputs))
        mostAligned = std::max(mostAligned, other->GetLastWrittenRow());
    if (ownTimes) {
        start = std::min(start, std::max(first, 0));
    } else if (aligned != -1) {
        // The index that the last aligned row refers to tells whether the change touches rows
        // already built. If row 9 refers to index 19 and the change begins at index 10, the row
        // aligned with index 10 becomes the start; were that row 5, the rewind below would keep
        // rows up to 4.
        const int32_t referenced = input.GetReferencedIndexNearRow(aligned, false);
        // The last aligned row may refer to nothing after a deletion. The first deleted index then
        // serves as the row number.
        if (referenced == -1 && type == DeletedChange) {
            start = std::min(start, first);
        } else if (referenced != -1 && first <= referenced) {
            const int32_t row = std::max(input.FindAlignedRowOfIndex(first), 0);
            start = std::min(start, row);
        }
    }
    const uint32_t eventFlag = args.mPrimary ? ZPendingChange::FlagEventFlag : 0;
    int32_t rewindRow = -1;
    uint32_t flags = 0;
    if (type == DeletedChange) {
        // A deletion is queued twice: this entry reports the lost rows ahead of other work, and
        // the one at the end of the method, turned into a modification, has the remaining rows
        // aligned again.
        QueueChange(start, last, ZData::ReasonMeasurementDataChanged, DeletedChange, -1, eventFlag);
    } else if (mostAligned != -1 && start <= mostAligned) {
        // Inside rows already aligned: those from the first changed one are aligned again.
        rewindRow = start - 1;
        flags |= ZPendingChange::FlagRewind;
    }
    int32_t queuedType = type;
    // While a segment is in progress, appended rows replace those of the frame before, so they
    // count as modified.
    if (type == DeletedChange || (type == ZData::ChangeAppended && mSegmentInProgress))
        queuedType = ZData::ChangeModified;
    if (IsRepositoryCollecting())
        flags |= ZPendingChange::FlagRaisingFlagged;
    // A restart overrides what was worked out above: everything is aligned from row 0, and preview
    // adapters are dropped when the change is taken up. The event flag is kept apart and added
    // back in the call below.
    if (args.mRestart) {
        input.SetRestartMark(true);
        flags = (flags & ZPendingChange::FlagRaisingFlagged) | ZPendingChange::FlagRewind
            | ZPendingChange::FlagPreview;
        start = 0;
        rewindRow = -1;
        queuedType = ZData::ChangeModified;
    }
    QueueChange(start, last, ZData::ReasonMeasurementDataChanged, queuedType, rewindRow, flags | eventFlag);
}

void ZDataBundle::OnInputSegmentStarted(ZDataInput&)
{
    mAllInputsSegmentFinished = false;
    // Set before the access mode is worked out, since the as-available mode gives 0 during a
    // segment and 1 outside it.
    mSegmentInProgress = true;
    // An undefined reason throws the rows away without queueing a change; the data that follows
    // queues its own.
    ResetAlignment(ZData::ReasonUndefined, 0, false);
    SetInputsAccessMode(InputsAccessMode());
}

void ZDataBundle::OnInputSegmentFinished(ZDataInput&)
{
    // The segment ends for the bundle when the last input is ready. Until then each finished input
    // just leaves the flag down.
    if (std::any_of(
            mInputs.cbegin(), mInputs.cend(), [](ZDataInput* input) { return !input->IsDataReady(); })) {
        mAllInputsSegmentFinished = false;
        return;
    }
    mAllInputsSegmentFinished = true;
    mSegmentInProgress = false;
    // With no written row on record, the next change of an input starts again at row 0 instead of
    // after the finished segment.
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetLastWrittenRow(-1);
    QueueChange(0, -1, ZData::ReasonMeasurementDataChanged,
        mBurstMode != 0 ? ZData::ChangeFrameComplete : ZData::ChangeModified);
    FlushPendingChanges();
    SetInputsAccessMode(InputsAccessMode());
}

void ZDataBundle::OnInputDataTypeChanged(ZDataInput& input, ZData::ZDataTypeChangedEventArgs& args)
{
    if (auto* converter
        = dynamic_cast<ZUnitConverterAdapter*>(input.FindInChain(ZDataAdapter::TypeUnitConverter, true)))
        converter->SetValueKind(args.mNewKind);
}

void ZDataBundle::OnInputStatisticsChanged(ZDataInput&, ZData::ZDataStatsEventArgs& args)
{
    if (!mDestroying)
        RaiseStatisticsChanged(args);
}

void ZDataBundle::OnInputNumberFormatterChanged(
    ZDataInput&, ZData::ZInputNumberFormatterChangedEventArgs& args)
{
    if (!mDestroying)
        RaiseInputNumberFormatterChanged(args);
}

void ZDataBundle::OnInputSingletonValueChanged(
    ZDataInput& input, ZData::ZDataSetSingletonValueChangedEventArgs&)
{
    if (mDestroying)
        return;
    ZData::IDataInfo* dataSet = input.GetDataInfo();
    ZData::IDataRead* values = dataSet ? dataSet->GetDataRead() : nullptr;
    const uint32_t count = values ? values->GetCount() : 0;
    // A missing or empty data set reports row 0 rather than a last row of -1. Five values report
    // rows 0 to 4.
    ZData::ZBundleDataChangedEventArgs report(0, count == 0 ? 0 : int32_t(count) - 1, 0,
        ZData::ChangeModified, ZData::ReasonMeasurementDataChanged, ZData::ChangeModified, false);
    RaiseBundleDataChanged(report);
}

void ZDataBundle::OnInputIndependentVariableTypeChanged(
    ZDataInput& input, ZData::ZIndependentVariableTypeChangedEventArgs& args)
{
    if (mSuspended)
        return;
    const ZDataToken token = input.GetDataToken();
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources)) {
        const int32_t kind = source->GetIndependentKind();
        // The token moves from sources of the old kind to those of the new one. If both kinds are
        // equal, neither branch runs and the associations stay.
        if (kind == args.mOldType && kind != args.mNewType)
            source->RemoveAssociation(token);
        else if (kind == args.mNewType && kind != args.mOldType)
            source->AddAssociation(token);
    }
}

void ZDataBundle::OnInputErrorOptionsChanged(ZDataInput&, ZData::ZErrorOptionsChangedEventArgs& args)
{
    if (!mDestroying)
        RaiseErrorOptionsChanged(args);
}

void ZDataBundle::GetIndependentSources(QList<ZData::IIndependentMeasurement*>& sources)
{
    sources = mIndependentSources;
}

QUuid ZDataBundle::ResolveInputDataSetId(int, int, const ZDataToken&)
{
    // Error inputs read no data sets of their own yet.
    return QUuid();
}

// Settings

void ZDataBundle::SetAlignmentMode(int32_t mode)
{
    if (mode == mAlignmentMode)
        return;
    mAlignmentMode = mode;
    if (IsAnyInputConnected())
        ResetAlignment(ZData::ReasonAlignmentModeChanged, 0, false);
}

int ZDataBundle::SetAllInputLocked(bool locked)
{
    SetAllInputTrackingMode(locked ? TrackingLocked : TrackingLatest);
    // Counts all inputs of the bundle, whether or not their tracking mode differed before.
    return int(mInputs.size());
}

void ZDataBundle::SetAllInputTrackingMode(int32_t mode)
{
    mAllInputTrackingMode = mode;
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetTrackingMode(mode);
}

void ZDataBundle::SetSuspended(bool suspended)
{
    if (suspended == mSuspended)
        return;
    mSuspended = suspended;
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetSuspended(suspended);
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources))
        source->SetUpdateOption(suspended);
    if (mTimeInput)
        mTimeInput->SetSuspended(suspended);
    // The reset reports the aligned rows as deleted in both directions. When suspending,
    // QueueChange then refuses the new range because mSuspended is already set, so the bundle
    // falls silent; when resuming, the whole range is queued and aligned anew.
    ResetAlignment(ZData::ReasonInputChangedDataConnection, 0, true);
}

void ZDataBundle::DropInputStatistics()
{
    if (mStatisticsDropped)
        return;
    mStatisticsDropped = true;
    for (ZDataInput* input : qAsConst(mInputs))
        input->DropStatistics();
}

void ZDataBundle::EndInputUpdate(bool quiet)
{
    // The flag has to fall first, or ResetAlignment would return without doing anything. A quiet
    // end still resets the rows but queues no change.
    mInputUpdateInProgress = false;
    ResetAlignment(quiet ? ZData::ReasonUndefined : ZData::ReasonInputAddedRemoved, 0, false);
}

void ZDataBundle::EndUpdate()
{
    // Unlocked before the reset, which does nothing under the lock. Changes refused meanwhile were
    // not kept, so the whole range is queued instead.
    mUpdateLocked = false;
    if (IsAnyInputConnected())
        ResetAlignment(ZData::ReasonUserRequested, 0, false);
}

bool ZDataBundle::IsAnyInputConnected() const
{
    return std::any_of(
        mInputs.cbegin(), mInputs.cend(), [](ZDataInput* input) { return input->IsConnected(); });
}

// Alignment

void ZDataBundle::ResetAlignment(int32_t reason, int32_t changeType, bool reportDeletion)
{
    // While one of these guards holds, the aligned rows stay as they are. The call that lifts an
    // update guard makes up for it with a full reset.
    if (mInputUpdateInProgress || mClearingInputs || mUpdateLocked
        || mEffectiveAlignmentMode == AlignmentUndefined)
        return;
    // The old count is kept because the report of the deletion goes out after the rows are gone.
    const uint32_t old = mAlignedRowCount;
    int last = -1;
    if (reportDeletion && old > 0) {
        last = int(old) - 1;
        // Unless rows stop at the shortest input, listeners may hold rows beyond the aligned ones.
        // With 10 aligned rows and a longest input of 25, the deletion covers rows 0 to 24.
        if (mRowLimitMode != RowsEveryInputHas) {
            for (ZDataInput* input : qAsConst(mInputs)) {
                if (input->IsConnected() && input->GetCount() > 0)
                    last = std::max(last, int(input->GetCount()) - 1);
            }
        }
    }
    mAlignedRowCount = 0;
    mLastReportedRow = mLastAlignedRow = -1;
    mAlignmentComplete = false;
    // The order counts: the marks depend on the effective mode, the caches depend on the marks,
    // and the time reference is chosen last because the private time input follows the first
    // marked input.
    UpdateEffectiveAlignmentMode();
    MarkTimeAlignedInputs();
    InterpolationParameters request;
    if (mInterpolationController)
        mInterpolationController->GetParameters(request);
    // Time-aligned inputs get empty aligned caches (a frame built apart while a burst collection
    // runs); the others read their chains directly.
    const bool timeMode = IsTimeMode(mEffectiveAlignmentMode);
    const bool separateTarget = mBurstMode == BurstFrames && mCollectionState.mRecordingMode != 0;
    for (ZDataInput* input : qAsConst(mInputs)) {
        // A request that reads this input is cancelled, as the rows it scans are being replaced.
        if (mInterpolationController && (request.mXInput == input || request.mYInput == input))
            mInterpolationController->Cancel();
        if (timeMode && input->IsTimeAligned())
            input->EnableAlignedCache(separateTarget);
        else if (input->HasAlignedCache())
            input->DisableAlignedCache();
        input->SetInterpolationCursor(-1);
    }
    ChooseTimeReference();
    if (mAlignmentResetEvent.HandlerCount() > 0) {
        ZDataInput* reference = mTimeReference ? mTimeReference : mTimeInput;
        ZAlignmentResetEventArgs args(reference ? reference->GetSamplePeriod() : 1.0);
        mAlignmentResetEvent.Raise(*this, args);
    }
    if (reportDeletion && last != -1) {
        ZData::ZBundleDataChangedEventArgs args(
            0, last, int(old), DeletedChange, ZData::ReasonMeasurementDataChanged, DeletedChange, false);
        RaiseBundleDataChanged(args);
    }
    mSliceBudget = 10.0;
    // The range 0 to -1 means all rows with an open end. With an undefined reason nothing is
    // queued.
    if (reason != ZData::ReasonUndefined)
        QueueChange(0, -1, reason, changeType);
}

void ZDataBundle::UpdateEffectiveAlignmentMode()
{
    // Starts from the requested mode and replaces it where the inputs do not suit it. The tests
    // for alignment by index come before the switch from interleaved to interpolated, so that a
    // video input cannot bring back time alignment once it was ruled out.
    mEffectiveAlignmentMode = mAlignmentMode;
    if (mAlignmentMode == AlignmentUndefined)
        return;
    if (mBurstMode != BurstFrames) {
        int count = 0;
        bool timeInputSeen = false;
        for (ZDataInput* input : qAsConst(mInputs)) {
            if (!input->IsDataSetOpen())
                continue;
            ZData::IDataSource* source = input->GetDataSource();
            // One time column is left out of the count because it shows the times of another
            // input. Time and one measurement count as 1 and align by index; a second measurement
            // makes 2 and the requested mode may stand.
            if (!timeInputSeen && source && source->GetSourceType() == TimeSourceType) {
                timeInputSeen = true;
                continue;
            }
            ++count;
        }
        mTimeAlignedInputCount = count;
        if (mAlignmentMode == AlignmentIndex || count <= 1)
            mEffectiveAlignmentMode = AlignmentIndex;
    }
    if (IsTimeMode(mEffectiveAlignmentMode)) {
        // Rows entered by hand have no common time to align on, also when they were typed into a
        // timed run: aligned on time they would empty every row of the recorded inputs.
        for (ZDataInput* input : qAsConst(mInputs)) {
            ZData::IDataInfo* dataSet = input->GetDataInfo();
            ZData::IDataSource* source = input->GetDataSource();
            if ((dataSet && dataSet->GetRecordingMode() == ManualRun)
                || (source && source->GetSourceType() == UserEnteredSourceType && input->IsDataSetOpen())) {
                mEffectiveAlignmentMode = AlignmentIndex;
                break;
            }
        }
    }
    // Runs compared side by side share no clock (each starts when it was recorded, its sound perhaps
    // later still), and a run or trial parameter has a row per run, not per time: their rows stand by
    // number, as the export writes them.
    if (IsTimeMode(mEffectiveAlignmentMode) && mBurstMode != BurstFrames && InputsShareNoClock())
        mEffectiveAlignmentMode = AlignmentIndex;
    if (mEffectiveAlignmentMode == AlignmentTimeInterleaved) {
        // A movie's tracked quantities stand at its frames' times, which the run's clock never holds:
        // they align on their own times, or no row would show.
        for (ZDataInput* input : qAsConst(mInputs)) {
            ZData::IDataSource* source = input->GetDataSource();
            if (source && source->GetSourceType() == VideoAnalysisSourceType && input->IsDataSetOpen()) {
                mEffectiveAlignmentMode = AlignmentTimeInterpolated;
                break;
            }
        }
    }
}

bool ZDataBundle::InputsShareNoClock() const
{
    const ZData::IDataInfo* first = nullptr;
    bool timeInputSeen = false;
    for (ZDataInput* input : qAsConst(mInputs)) {
        ZData::IDataInfo* dataSet = input->IsDataSetOpen() ? input->GetDataInfo() : nullptr;
        ZData::IDataSource* source = input->GetDataSource();
        if (!dataSet || !source || !IsMeasurementSourceType(source->GetSourceType()))
            continue;
        // One such input settles the answer, whatever the others hold.
        if (source->GetSourceType() >= SourceTypeCodes::RunParameterMeasurement
            && source->GetSourceType() <= SourceTypeCodes::DataParameterLast)
            return true;
        // The first time column shows the times of one of them.
        if (!timeInputSeen && source->GetSourceType() == TimeSourceType) {
            timeInputSeen = true;
            continue;
        }
        // The first measured data set is the yardstick. Others with the same group and group
        // number share its clock: numbers 1 and 1 give false, 1 and 2 give true.
        if (!first)
            first = dataSet;
        else if (dataSet->GetDataGroup() != first->GetDataGroup()
            || dataSet->GetDataGroupNumber() != first->GetDataGroupNumber())
            return true;
    }
    return false;
}

void ZDataBundle::MarkTimeAlignedInputs()
{
    // In frame mode inputs are marked even if the effective mode has fallen back to the index. An
    // input without a source is treated as a measurement, but needs an open data set all the same.
    const bool timed = IsTimeMode(mEffectiveAlignmentMode) || mBurstMode == BurstFrames;
    for (ZDataInput* input : qAsConst(mInputs)) {
        ZData::IDataSource* source = input->GetDataSource();
        input->SetTimeAligned(
            timed && (!source || IsMeasurementSourceType(source->GetSourceType())) && input->IsDataSetOpen());
    }
}

void ZDataBundle::ChooseTimeReference()
{
    switch (mEffectiveAlignmentMode) {
    case AlignmentIndex:
        // Without a reference, the sample period is asked of the private time input instead.
        mTimeReference = nullptr;
        break;
    case AlignmentTimeInterleaved:
        PointTimeInputAtTheRun();
        mTimeReference = mTimeInput;
        break;
    case AlignmentTimeInterpolated:
        mTimeReference = FindBestTimeReference();
        break;
    default:
        break;
    }
}

void ZDataBundle::PointTimeInputAtTheRun()
{
    // The private time source keeps the merged times of each run under the run's id; without a data
    // set the reference holds no row and no row would be aligned.
    if (!mTimeInput || !mTimeInput->GetDataSource())
        return;
    for (ZDataInput* input : qAsConst(mInputs)) {
        ZData::IDataInfo* dataSet = input->IsTimeAligned() ? input->GetDataInfo() : nullptr;
        if (!dataSet)
            continue;
        // Connects again only when another run is shown, and the first time-aligned input with a
        // data set decides which run that is.
        const ZData::IDataInfo* shown = mTimeInput->GetDataInfo();
        if (!shown || shown->GetID() != dataSet->GetID())
            mTimeInput->SetDataConnection(mTimeInput->GetDataSource(), dataSet->GetID(), false);
        return;
    }
}

ZDataInput* ZDataBundle::FindBestTimeReference()
{
    if (mInputs.isEmpty())
        return nullptr;
    // A declared time reference wins at once, and so does an input whose spacing is uneven. Among
    // evenly spaced ones the coarser or shorter is preferred, with candidates judged by sample
    // period and by value spacing kept apart until the end.
    const auto best = [this](bool liveOnly) -> ZDataInput* {
        uint32_t fewestRows = 0xFFFFFFFFu;
        double bestPeriod = 0.0;
        double bestStep = 0.0;
        ZDataInput* byPeriod = nullptr;
        ZDataInput* byStep = nullptr;
        for (ZDataInput* input : qAsConst(mInputs)) {
            ZData::IDataSource* source = input->GetDataSource();
            if (source && source->IsTimeReference())
                return input;
            if (liveOnly ? !input->IsDataSetLive()
                         : !input->IsConnected() || (source && source->GetSourceType() == TimeSourceType))
                continue;
            ZData::IDataInfo* dataSet = input->GetDataInfo();
            if (!input->IsSuspended()) {
                if (!dataSet)
                    return input;
                if (dataSet->IsIndependentEvenlySpaced()) {
                    const double period = input->GetSamplePeriod();
                    const uint32_t rows = ChainRows(*input);
                    // Either a longer period or fewer rows is enough to replace the candidate, and
                    // both marks then come from the new one. After 0.1 with 100 rows, an input of
                    // 0.05 with 50 rows takes over, so the order of the inputs can matter.
                    if (period > bestPeriod || rows < fewestRows) {
                        byPeriod = input;
                        bestPeriod = period;
                        fewestRows = rows;
                    }
                    continue;
                }
            }
            if (!dataSet || !dataSet->IsDependentEvenlySpaced())
                return input;
            const double step = input->GetValueSpacing();
            const uint32_t rows = ChainRows(*input);
            if (step > bestStep || rows < fewestRows) {
                byStep = input;
                bestStep = step;
                fewestRows = rows;
            }
        }
        if (!byPeriod)
            return byStep;
        if (!byStep)
            return byPeriod;
        // The larger spacing wins, and a tie goes to the input judged by its values.
        return bestStep >= bestPeriod ? byStep : byPeriod;
    };
    // Live inputs come first. In frame mode they are the sole candidates, so the result may be
    // null.
    ZDataInput* live = best(true);
    if (live || mBurstMode == BurstFrames)
        return live;
    // Recorded runs alone: without a reference a time mode would align none of their rows, and a
    // graph of one measurement against another would stay empty. Their own runs, not a time input,
    // give the times.
    return best(false);
}

void ZDataBundle::SetForceReplayAccess(bool force)
{
    if (force == mForceReplayAccess)
        return;
    mForceReplayAccess = force;
    SetInputsAccessMode(force ? ReplayAccess : InputsAccessMode());
}

void ZDataBundle::QueueChange(
    int32_t first, int32_t last, int32_t reason, int32_t changeType, int32_t rewindRow, uint32_t flags)
{
    // A refused change is lost, not postponed. Whoever lifts the guard has to reset the alignment
    // to cover it.
    if (mInputUpdateInProgress || mClearingInputs || mUpdateLocked || mSuspended || mShuttingDown
        || mEffectiveAlignmentMode == AlignmentUndefined)
        return;
    const uint32_t eventFlag = flags & ZPendingChange::FlagEventFlag;
    if (IsDeletion(reason, changeType)) {
        // Deletions go to the front so that listeners drop lost rows before they hear of other
        // changes. A deletion already at the head is widened instead, provided that its event flag
        // agrees, since an entry carries one flag for all its rows.
        ZPendingChange* head = mPendingChanges.empty() ? nullptr : &mPendingChanges.front();
        if (head && IsDeletion(head->mReason, head->mChangeType)
            && (head->mFlags & ZPendingChange::FlagEventFlag) == eventFlag) {
            WidenRows(*head, first, last);
            head->mFlags |= flags;
        } else {
            mPendingChanges.push_front({ first, last, reason, changeType, flags, false, rewindRow });
        }
        StartAlignmentTimer();
        return;
    }
    ZPendingChange* tail = mPendingChanges.empty() ? nullptr : &mPendingChanges.back();
    // A new change joins the last entry when reason and event flag agree and its type is not lower
    // than the entry's, an undefined or attribute type giving way to whatever comes. The entry
    // then takes the new type; in other cases the change gets an entry of its own and the order is
    // kept.
    const bool merges = tail && tail->mReason == reason
        && (tail->mChangeType == ZData::ChangeUndefined
            || (tail->mChangeType >= ZData::ChangeAttributeSelection
                && tail->mChangeType <= ZData::ChangeAttributePreview)
            || tail->mChangeType <= changeType)
        && (tail->mFlags & ZPendingChange::FlagEventFlag) == eventFlag;
    if (merges) {
        WidenRows(*tail, first, last);
        if (flags & ZPendingChange::FlagRewind) {
            // An entry already being worked on is marked as not started, so that NextPendingChange
            // applies the rewind before work goes on.
            tail->mInProgress = false;
            // The deepest rewind wins, and -1 is the deepest, as it keeps no row. An entry at 7
            // joined by 4 rewinds to 4; one at -1 stays there.
            if (!(tail->mFlags & ZPendingChange::FlagRewind) || rewindRow == -1
                || (tail->mRewindRow != -1 && rewindRow < tail->mRewindRow))
                tail->mRewindRow = rewindRow;
        }
        tail->mFlags |= flags;
        tail->mChangeType = changeType;
    } else {
        mPendingChanges.push_back({ first, last, reason, changeType, flags, false, rewindRow });
    }
    StartAlignmentTimer();
}

void ZDataBundle::StartAlignmentTimer()
{
    // Started, not restarted: a burst of changes must not keep postponing the tick.
    if (!mShuttingDown && !mAlignmentTimer->IsActive())
        mAlignmentTimer->Start();
}

void ZDataBundle::RewindAlignment(bool force, int row)
{
    // The row is the last one to keep. Unless forced, nothing happens when no row was reported yet
    // or the kept part already covers the reported rows.
    if (!force && (mLastReportedRow == -1 || row >= mLastReportedRow))
        return;
    mLastReportedRow = row;
    if (row == -1 || row < mLastAlignedRow)
        mLastAlignedRow = row;
    // With rows up to 19 aligned and reported, a rewind to 9 leaves 10 rows. A last row of -1
    // gives 0.
    mAlignedRowCount = uint32_t(mLastAlignedRow + 1);
}

ZPendingChange* ZDataBundle::NextPendingChange()
{
    if (mPendingChanges.empty())
        return nullptr;
    ZPendingChange* head = &mPendingChanges.front();
    // A deletion is handled completely here: its rows are cut, the report is raised and the entry
    // removed, after which the next entry is prepared in its place.
    if (IsDeletion(head->mReason, head->mChangeType)) {
        head->mInProgress = true;
        // Deleting from row 5 keeps rows up to 4. A first row of 0 or -1 keeps none, and the
        // rewind is then forced.
        const int row = head->mFirstRow == -1 ? -1 : head->mFirstRow - 1;
        RewindAlignment(head->mFirstRow == -1 || head->mFirstRow == 0, row);
        for (ZDataInput* input : qAsConst(mInputs))
            input->TruncateAlignedRows(row);
        ZData::ZBundleDataChangedEventArgs args(head->mFirstRow, head->mLastRow, mLastAlignedRow,
            DeletedChange, ZData::ReasonMeasurementDataChanged, DeletedChange,
            (head->mFlags & ZPendingChange::FlagEventFlag) != 0);
        mRaisingFlaggedChange = (head->mFlags & ZPendingChange::FlagRaisingFlagged) != 0;
        RaiseBundleDataChanged(args);
        mRaisingFlaggedChange = false;
        // A handler may have cleared the queue.
        if (!mPendingChanges.empty() && &mPendingChanges.front() == head) {
            head->mInProgress = false;
            FinishPendingChange();
        }
        if (mPendingChanges.empty())
            return nullptr;
        head = &mPendingChanges.front();
    }
    // Preview and rewind were dealt with when this entry was taken up, so it is handed back as it
    // is.
    if (head->mInProgress)
        return head;
    if (head->mFlags & ZPendingChange::FlagPreview) {
        bool anyPreview = false;
        for (ZDataInput* input : qAsConst(mInputs)) {
            if (input->GetOwnerMark())
                RemovePreviewAdapter(*input);
            anyPreview = anyPreview || input->GetTemporaryAdapterType() != 0;
        }
        // The private time input keeps its preview adapter as long as one of the inputs still has
        // a temporary adapter.
        if (!anyPreview) {
            if (mTimeInput)
                RemovePreviewAdapter(*mTimeInput);
            MarkTimeAlignedInputs();
        }
        mInputsReconfigured = true;
        // Cleared once done, so that asking for the same entry again does not repeat the work.
        head->mFlags &= ~ZPendingChange::FlagPreview;
    }
    if (head->mFlags & ZPendingChange::FlagRewind) {
        // A rewind row of -1 means starting over, so it is forced even when no row has been
        // reported.
        RewindAlignment(head->mRewindRow == -1, head->mRewindRow);
        for (ZDataInput* input : qAsConst(mInputs))
            input->TruncateAlignedRows(head->mRewindRow);
        head->mFlags &= ~ZPendingChange::FlagRewind;
        head->mRewindRow = -1;
    }
    return head;
}

void ZDataBundle::FinishPendingChange()
{
    if (!mPendingChanges.empty())
        mPendingChanges.pop_front();
    // Alignment is complete when the queue is empty. The timer then stops, and the next queued
    // change starts it again.
    mAlignmentComplete = mPendingChanges.empty();
    if (mAlignmentComplete)
        mAlignmentTimer->Stop();
    mInputsReconfigured = false;
}

void ZDataBundle::ClearPendingChanges()
{
    // A handler may call this while NextPendingChange is raising a deletion, which is why that
    // method looks at the queue again afterwards.
    mPendingChanges.clear();
    mAlignmentTimer->Stop();
}

bool ZDataBundle::IsRepositoryCollecting() const
{
    return mDataRepository && mDataRepository->IsCollecting();
}

void ZDataBundle::RemoveAllPreviewAdapters()
{
    for (ZDataInput* input : qAsConst(mInputs))
        RemovePreviewAdapter(*input);
    if (mTimeInput && mTimeInput->GetTemporaryAdapterType() != 0) {
        const uint32_t type = mTimeInput->GetTemporaryAdapterType();
        mTimeInput->SetTemporaryAdapterType(0);
        ZDataAdapter* adapter = mTimeInput->FindInChain(int32_t(type), true);
        // The search can answer with the input itself, which must not be taken out of its own
        // chain.
        if (adapter && adapter != mTimeInput)
            mTimeInput->RemoveAdapter(adapter);
    }
    // The marks are worked out again now that the adapters are gone, as ResetAlignment relies on
    // them.
    MarkTimeAlignedInputs();
}

void ZDataBundle::RemovePreviewAdapter(ZDataInput& input)
{
    mPreviewDescriptors.remove(&input);
    if (const uint32_t type = input.GetTemporaryAdapterType()) {
        // The type was copied before being cleared here, because the search and both removals
        // still need it.
        input.SetTemporaryAdapterType(0);
        ZDataAdapter* adapter = input.FindInChain(int32_t(type), true);
        if (adapter && adapter != &input) {
            input.RemoveErrorInputAdapter(int32_t(type));
            input.RemoveAdapter(adapter);
        }
    }
    input.SetOwnerMark(false);
}

int32_t ZDataBundle::InputsAccessMode() const
{
    // Forced replay overrides the burst mode. The other results depend on the burst mode and on a
    // segment being in progress, so callers ask again after changing either of them.
    if (mForceReplayAccess)
        return ReplayAccess;
    if (mBurstMode == BurstAsAvailable)
        return mSegmentInProgress ? 0 : 1;
    return mBurstMode == BurstFrames ? 1 : 0;
}
