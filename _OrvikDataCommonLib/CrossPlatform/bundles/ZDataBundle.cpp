#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAlignmentResetEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataTypeChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <algorithm>

namespace {
constexpr int32_t BurstFrames = 1;
constexpr int32_t BurstAsAvailable = 2;
constexpr int32_t ReplayAccess = 2;
constexpr int32_t DeletedChange = 4;
} // namespace

ZDataBundle::ZDataBundle(ZData::IDataBundleOwner* owner)
    : mBundleId(ZExperimentUIDManager::Instance().CreateUID())
    , mOwner(owner)
    , mRepository(IDataSourceServices::Current())
{
    if (auto* repository = dynamic_cast<ZDataRepository*>(mRepository))
        mCollectionState = repository->GetCollectionState();
}

ZDataBundle::~ZDataBundle()
{
    if (mDetailDestroyedEvent.HandlerCount() > 0)
        mDetailDestroyedEvent.Raise(*this);
    // The kind has gone: what the inputs tell the bundle while they go reaches no raise operation.
    mDestroying = true;
    mClearingInputs = true;
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources))
        source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnIndependentSourceDeleted));
    while (!mInputs.isEmpty())
        delete mInputs.takeLast();
    delete mTimeInput;
    mTimeInput = nullptr;
}

void ZDataBundle::ReplaceInputDataSource(const QUuid&, const QUuid&, int32_t)
{
}

// IBundleDetail

ZDataInput* ZDataBundle::GetInputAt(int index) const
{
    return index >= 0 && index < mInputs.size() ? mInputs.at(index) : nullptr;
}

double ZDataBundle::GetSamplePeriod()
{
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
    UpdateEffectiveAlignmentMode();
    const int32_t access = InputsAccessMode();
    for (ZDataInput* input : qAsConst(mInputs))
        input->SetDataSetAccessMode(access);
    if (mTimeInput)
        mTimeInput->SetDataSetAccessMode(access);
    if (IsAnyInputConnected())
        ResetAlignment(ZData::ReasonFrameModeChanged, 0, false);
}

// IInputOwner: an input lets go of data deleted for good; the forwarded events pass unchanged; the
// other handlers do nothing yet.

void ZDataBundle::OnInputDataSetAdded(ZDataInput&, ZData::ZDataSetAddedEventArgs&)
{
}

void ZDataBundle::OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs&)
{
    input.ReleaseDataSet();
}

void ZDataBundle::OnInputUnitChanged(ZDataInput& input, ZData::ZUnitChangedEventArgs& args)
{
    ZData::ZInputUnitChangedEventArgs sourceArgs(input.GetInputIndex(), args.mOldUnit, args.mNewUnit);
    RaiseInputSourceUnitChanged(sourceArgs);
    // An input that shows its source's unit moves with it; one given a unit of its own keeps that.
    auto* converter
        = dynamic_cast<ZUnitConverterAdapter*>(input.FindInChain(ZDataAdapter::TypeUnitConverter, true));
    if (!converter || converter->GetTargetUnit() != args.mOldUnit || args.mOldUnit == args.mNewUnit)
        return;
    converter->SetTargetUnit(args.mNewUnit);
    input.SetUnit(args.mNewUnit);
    ZData::ZInputUnitChangedEventArgs unitArgs(input.GetInputIndex(), args.mOldUnit, args.mNewUnit);
    RaiseInputUnitChanged(unitArgs);
    if (input.IsConnected())
        ResetAlignment(ZData::ReasonUnitChanged, 0, false);
}

void ZDataBundle::OnInputDataSourceDeleted(ZDataInput& input, ZData::ZDataSourceDeletedEventArgs& args)
{
    // Deleted for good, the source is being destroyed: nothing of it is asked any more. The adapters
    // that the bundle's user placed stay, since their owner still knows them.
    if (args.mKeptForUndo)
        return;
    input.ReleaseDataSet();
    input.ReleaseDataSource(true);
}

void ZDataBundle::OnInputDataSourceTypeChanging(ZDataInput&, ZData::ZDataSourceTypeChangingArgs&)
{
}

void ZDataBundle::OnInputDataChanged(ZDataInput&, ZData::ZDataChangedEventArgs&)
{
}

void ZDataBundle::OnInputSegmentStarted(ZDataInput&)
{
}

void ZDataBundle::OnInputSegmentFinished(ZDataInput&)
{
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

void ZDataBundle::OnInputSingletonValueChanged(ZDataInput&, ZData::ZDataSetSingletonValueChangedEventArgs&)
{
}

void ZDataBundle::OnInputIndependentVariableTypeChanged(
    ZDataInput&, ZData::ZIndependentVariableTypeChangedEventArgs&)
{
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
    mInputUpdateInProgress = false;
    ResetAlignment(quiet ? ZData::ReasonUndefined : ZData::ReasonInputAddedRemoved, 0, false);
}

void ZDataBundle::EndUpdate()
{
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
    if (mInputUpdateInProgress || mClearingInputs || mUpdateLocked
        || mEffectiveAlignmentMode == AlignmentUndefined)
        return;
    const uint32_t old = mAlignedRowCount;
    int last = -1;
    if (reportDeletion && old > 0) {
        last = int(old) - 1;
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
    UpdateEffectiveAlignmentMode();
    // Time-aligned inputs get empty aligned caches (a frame built apart while a burst collection
    // runs); the others read their chains directly.
    const bool timeMode = mEffectiveAlignmentMode == AlignmentTimeInterleaved
        || mEffectiveAlignmentMode == AlignmentTimeInterpolated;
    const bool separateTarget = mBurstMode == BurstFrames && mCollectionState.mRecordingMode != 0;
    for (ZDataInput* input : qAsConst(mInputs)) {
        if (timeMode && input->IsTimeAligned())
            input->EnableAlignedCache(separateTarget);
        else if (input->HasAlignedCache())
            input->DisableAlignedCache();
        input->SetInterpolationCursor(-1);
    }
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
    if (reason != ZData::ReasonUndefined)
        QueueChange(0, -1, reason, changeType);
}

void ZDataBundle::QueueChange(int32_t first, int32_t last, int32_t reason, int32_t changeType)
{
    if (mInputUpdateInProgress || mClearingInputs || mUpdateLocked || mSuspended
        || mEffectiveAlignmentMode == AlignmentUndefined)
        return;
    ZPendingChange change;
    change.mFirstRow = first;
    change.mLastRow = last;
    change.mReason = reason;
    change.mChangeType = changeType;
    mPendingChanges.push_back(change);
}

ZPendingChange* ZDataBundle::NextPendingChange()
{
    return mPendingChanges.empty() ? nullptr : &mPendingChanges.front();
}

void ZDataBundle::FinishPendingChange()
{
    if (!mPendingChanges.empty())
        mPendingChanges.pop_front();
    mAlignmentComplete = mPendingChanges.empty();
    mInputsReconfigured = false;
}

int32_t ZDataBundle::InputsAccessMode() const
{
    if (mForceReplayAccess)
        return ReplayAccess;
    if (mBurstMode == BurstAsAvailable)
        return mSegmentInProgress ? 0 : 1;
    return mBurstMode == BurstFrames ? 1 : 0;
}
