/*
 * Looks up adapter settings on an input's chain, runs interpolation requests through one
 * controller made on demand, and tears the bundle down. Answers come back from the controller as
 * events that the bundle raises again as its own; an idle event queues a task instead of deleting
 * the controller on the spot. Teardown starts with what can launch new work and ends with what is
 * merely held: timers and queued tasks, then the controller, then row blocks and selections, then
 * independent sources. mShuttingDown goes up early and blocks new interpolation, while mShutDown
 * goes up last and makes a repeated Shutdown return at once.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

namespace {
constexpr int32_t ShutdownDropInterpolation = 3;
} // namespace

// Adapter descriptions

bool ZDataBundle::GetInputAdapterDescription(int index, int type, ZAdapterSetting& out)
{
    // The result is reset before the lookup, so a missing input or adapter returns false with type
    // 0 and zero parameters, not with whatever the caller had in it.
    out = ZAdapterSetting(ZAdapterSetting::ActionNone, 0, QVariant(0.0), QVariant(0.0), QVariant());
    ZDataInput* input = GetInputAt(index);
    ZDataAdapter* adapter = input ? input->FindInChain(type, true) : nullptr;
    if (!adapter)
        return false;
    ZAdapterToken token;
    adapter->GetAdapterToken(token);
    out = ZAdapterSetting(ZAdapterSetting::ActionNone, type, token.GetParameter1(), token.GetParameter2());
    out.mReserved = int32_t(adapter->GetRank());
    return true;
}

// Interpolation

void ZDataBundle::RequestInterpolation(
    int32_t mode, ZDataInput* yInput, ZDataInput* xInput, const ZDataValue& key)
{
    if (mShuttingDown)
        return;
    // The handlers are attached only when the controller is made, so further requests on the same
    // controller do not register them twice.
    if (!mInterpolationController) {
        mInterpolationController = std::make_unique<ZInterpolationController>();
        mInterpolationController->mInterpolatedValuesEvent.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnInterpolationAnswered));
        mInterpolationController->mIdleEvent.AddHandler(
            ZOneArgDelegate(this, &ZDataBundle::OnInterpolationIdle));
    }
    mInterpolationController->Interpolate(mode, yInput, xInput, key);
}

void ZDataBundle::CancelInputInterpolation()
{
    if (mInterpolationController)
        mInterpolationController->Cancel();
}

void ZDataBundle::CancelInterpolationFor(ZDataInput& input)
{
    if (!mInterpolationController)
        return;
    InterpolationParameters request;
    mInterpolationController->GetParameters(request);
    // An input can serve on either axis, so both are compared; a request between two other inputs
    // is left running.
    if (request.mXInput == &input || request.mYInput == &input)
        mInterpolationController->Cancel();
}

void ZDataBundle::StopWorkersReading(ZDataInput& input)
{
    // The worker holds the input itself: it must be done with it before the input goes.
    if (mInterpolationController)
        mInterpolationController->ForgetInput(&input);
}

void ZDataBundle::OnInterpolationAnswered(
    ZInterpolationController&, ZData::ZInterpolatedValuesResultArgs& args)
{
    RaiseInterpolatedValues(args);
}

void ZDataBundle::OnInterpolationIdle(ZInterpolationController& controller)
{
    // Deleted on the next task tick, outside the controller's own event.
    controller.mInterpolatedValuesEvent.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataBundle::OnInterpolationAnswered));
    controller.mIdleEvent.RemoveHandler(ZOneArgDelegate(this, &ZDataBundle::OnInterpolationIdle));
    QueueAttributeTask(ShutdownDropInterpolation, nullptr);
}

// Removing every input and shutting down

void ZDataBundle::RemoveAllInputs()
{
    mClearingInputs = true;
    // Updates stay suspended until the time input is gone too, so the sources resume only when no
    // input is left.
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources))
        source->SuspendUpdates();
    for (ZDataInput* input : qAsConst(mInputs))
        input->StopStatistics();
    // DetachInput has to shrink mInputs on each call or this loop would not end. Index 0 stays
    // valid while anything is left: three inputs mean three passes.
    while (!mInputs.isEmpty())
        DetachInput(0);
    if (mTimeInput) {
        // The order matters: the worker lets go of the time input, its data connection is cleared,
        // and only then is it deleted and the pointer nulled.
        StopWorkersReading(*mTimeInput);
        mTimeInput->SetDataConnection(nullptr, QUuid(), false);
        delete mTimeInput;
        mTimeInput = nullptr;
    }
    for (ZData::IIndependentMeasurement* source : qAsConst(mIndependentSources))
        source->ResumeUpdates();
    mTimeAlignedInputCount = 0;
    mClearingInputs = false;
    mInputsRemoved = true;
}

void ZDataBundle::Shutdown()
{
    if (mShutDown)
        return;
    // Timers first: from here on nothing aligns, and no task or change is queued.
    mShuttingDown = true;
    ClearPendingChanges();
    FinishPendingChange();
    mAlignmentTimer->Stop();
    mTaskTimer->Stop();
    mAlignmentTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnAlignmentTimer));
    mTaskTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundle::OnTaskTimer));
    StopListeningToCollections();
    mTasks.clear();
    // Workers: the controller joins its worker as it goes.
    if (mInterpolationController) {
        mInterpolationController->Cancel();
        // The handlers come off before the reset, so an event raised while the controller winds
        // down no longer reaches this bundle.
        mInterpolationController->mInterpolatedValuesEvent.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBundle::OnInterpolationAnswered));
        mInterpolationController->mIdleEvent.RemoveHandler(
            ZOneArgDelegate(this, &ZDataBundle::OnInterpolationIdle));
    }
    mInterpolationController.reset();
    // Selections: the deleted-range records, then the scope.
    while (!mDeletedRowBlocks.empty())
        mDeletedRowBlocks.pop_back();
    while (!mExcludedRowBlocks.empty())
        mExcludedRowBlocks.pop_back();
    ShutdownSelections();
    // Listeners: an undo after this point must find nobody to restore an input for.
    DeleteRecoverableListeners();
    ReleaseIndependentSources();
    mShutDown = true;
}

void ZDataBundle::ReleaseIndependentSources()
{
    // The first entry is read afresh on each pass, because ReleaseIndependentSource is relied on
    // to take it out of the list; an iterator held across that call could be left invalid.
    while (!mIndependentSources.isEmpty())
        ReleaseIndependentSource(mIndependentSources.first());
}
