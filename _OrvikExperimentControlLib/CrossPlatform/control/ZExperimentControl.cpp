/*
 * Makes and destroys the process-wide controller and runs its state machine. Start, stop and
 * playback requests meet in ChangeState, which looks up an action by current and requested state,
 * runs it and announces the change before and after. Initialize wires the controller to the hub
 * and the run parameters, Reset clears it for the next experiment while keeping those
 * subscriptions, and Cleanup ends with the controller deleting itself. Hardware errors enter
 * through OnHardwareError and can end a recording by the same path as any other stop.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZStopwatch.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ErrorEventArgs.h"

#include <QDebug>
#include <QScopedValueRollback>

#include <cmath>

using namespace ExperimentControls;

namespace {
// Null until the first Instance call and again once the current controller is destroyed.
ZExperimentControl* gController = nullptr;
// Outlives a Reset but not Cleanup; GetDefaultSettings makes a new one whenever this is null.
ZExperimentSettings* gDefaultSettings = nullptr;

// Manual samples go to every live measurement, the first of a run into row 0: a target without a row
// keeps nothing.
ZDataToken FirstManualSampleTarget()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataToken target = repository ? repository->GetAnySourceToken() : ZDataToken();
    target.SetRowIndex(0);
    return target;
}
} // namespace

ZExperimentControl* ZExperimentControl::Instance()
{
    if (!gController) {
        auto* made = new ZExperimentControl();
        // A nested call made one while this one was being built: the newer object wins.
        delete gController;
        gController = made;
    }
    return gController;
}

ZExperimentSettings* ZExperimentControl::GetDefaultSettings()
{
    if (!gDefaultSettings)
        gDefaultSettings = new ZExperimentSettings();
    return gDefaultSettings;
}

ZExperimentControl::ZExperimentControl()
    : mManualSampleTarget(FirstManualSampleTarget())
{
}

ZExperimentControl::~ZExperimentControl()
{
    // The timer and the subscriptions go before the settings, so that no handler runs against
    // entries already freed.
    mFinishTimer.reset();
    UnsubscribeFromReplay();
    UnsubscribeFromHub();
    UnsubscribeFromRunParameters();
    mSettingsById.clear();
    mDeletedSettingsById.clear();
    mWorkingSettings.reset();
    // Only the current controller clears the pointer, after which the next Instance call builds a
    // new one.
    if (gController == this)
        gController = nullptr;
}

// Lifecycle

void ZExperimentControl::Initialize()
{
    mWorkingSettings = std::make_unique<ZExperimentSettings>();
    mMonitorRunName = Namespaces::ZNamespaceFactory::Instance().GetNamespaceTitle(RunNamespaceName);
    SubscribeToHub();
    SubscribeToRunParameters();
    InitializeStandardSamplingRates();
    BindRunHandlers(*GetDefaultSettings());
    mInitialized = true;
}

// ExperimentResetting goes out first, while listeners can still read the old settings, runs and
// state. Afterwards the fields are set directly, so no StateChanged or CurrentRunChanged tells of
// it. Subscriptions to events not cleared below, such as Loading and Loaded, carry over to the
// next experiment.
void ZExperimentControl::Reset()
{
    ZEventArgs resetting;
    ExperimentResetting.Raise(*this, resetting);
    DeleteAllSettingsObjects();
    mActiveSettingsId = 0;
    mPreviousActiveSettingsId = 0;
    mInUseSettingsId = 0;
    // A running acquisition is not stopped: no action runs.
    mState = Idle;
    mActiveManualTargets.clear();
    mCurrentRun = ZNumberedObjectID();
    mDeletedRuns.clear();
    mInterfaceConnected.clear();
    mRemovedRunsBySource.clear();
    mRunTarget = 0;
    mManualSampleTarget = FirstManualSampleTarget();
    mManualSampleTargetIndex = 0;
    ZTriggerManager::DeleteAllTriggers();
    // Listeners of one experiment subscribe again for the next.
    ErrorOccurred.RemoveAllHandlers();
    StateChanging.RemoveAllHandlers();
    StateChanged.RemoveAllHandlers();
    RecordingModeChanged.RemoveAllHandlers();
    SettingsChanged.RemoveAllHandlers();
    ActiveManualTargetsChanged.RemoveAllHandlers();
    PlaybackChanged.RemoveAllHandlers();
    RunCreated.RemoveAllHandlers();
    RunRemoved.RemoveAllHandlers();
    RunDeleted.RemoveAllHandlers();
    RunRestored.RemoveAllHandlers();
    RunReserved.RemoveAllHandlers();
    RunParameterChanged.RemoveAllHandlers();
    CurrentRunChanged.RemoveAllHandlers();
    SensorSamplingRateChanging.RemoveAllHandlers();
    SensorSamplingRateChanged.RemoveAllHandlers();
    SamplingRateChanging.RemoveAllHandlers();
    SamplingRateChanged.RemoveAllHandlers();
    // The default settings follow every experiment's deletions and restores.
    BindRunHandlers(*GetDefaultSettings());
}

void ZExperimentControl::Cleanup()
{
    // Stopping comes first, while the hub subscription, the triggers and the settings that a state
    // change uses are still there.
    Stop();
    UnsubscribeFromReplay();
    UnsubscribeFromHub();
    UnsubscribeFromRunParameters();
    ZTriggerManager::DeleteAllTriggers();
    // Must come after Stop: ChangeState asks GetActiveSettings, which would make a new default
    // entry if this one were already gone.
    delete gDefaultSettings;
    gDefaultSettings = nullptr;
    mInitialized = false;
    mWorkingSettings.reset();
    // No member may be touched after this line. It also requires the controller to come from new,
    // as Instance makes it.
    delete this;
}

void ZExperimentControl::SubscribeToRunParameters()
{
    ZData::IDataParameterControl* parameters = ZDataParameterManager::Instance();
    // A second call with the same manager changes nothing, so the handler is not added twice. A
    // different manager replaces the one held before.
    if (!parameters || parameters == mRunParameters)
        return;
    UnsubscribeFromRunParameters();
    mRunParameters = parameters;
    parameters->RunParameterValueChanged.AddHandler(
        ZTwoArgDelegate(this, &ZExperimentControl::OnRunParameterChanged));
}

void ZExperimentControl::UnsubscribeFromRunParameters()
{
    // A manager that went first has dropped the subscription with its event.
    if (mRunParameters && mRunParameters == ZDataParameterManager::Instance())
        mRunParameters->RunParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZExperimentControl::OnRunParameterChanged));
    mRunParameters = nullptr;
}

// Drops live and kept entries without reports. The kept ones were unbound when DeleteSettings set
// them aside, so only the live ones need it here. The active and previous ids are left to the
// caller; Reset sets them to 0.
void ZExperimentControl::DeleteAllSettingsObjects()
{
    for (auto& entry : mSettingsById)
        BindSettingsHandlers(*entry.second, false);
    mSettingsById.clear();
    mDeletedSettingsById.clear();
}

double ZExperimentControl::PlainNumber(const ZDataValue& value)
{
    return value.IsUnset() ? std::nan("") : value.GetRealValue();
}

// States

bool ZExperimentControl::IsAcquiring()
{
    // Playback does not count, because it replays a recorded run.
    return mState == WaitingForStart || mState == Recording || mState == Monitoring;
}

ZExperimentControl::Action ZExperimentControl::ActionFor(int from, int to) const
{
    // A state outside the table is treated like a transition that does not exist, which keeps the
    // array access in range.
    if (from < 0 || from >= ExperimentControlStateCount || to < 0 || to >= ExperimentControlStateCount)
        return nullptr;
    // Rows are the current state and columns the requested one, in the order of GetAllStates. An
    // action writes the state actually reached, which may differ from the request: asking for
    // WaitingForStart from Idle runs StayIdleTransition and ends in Idle. Recording, Playback and
    // Monitoring lead only to Idle, so going from one to another takes a stop in between.
    static const Action table[ExperimentControlStateCount][ExperimentControlStateCount] = {
        { nullptr, &ZExperimentControl::StayIdleTransition, &ZExperimentControl::StartRecordingTransition,
            &ZExperimentControl::StartPlaybackTransition, &ZExperimentControl::StartMonitoringTransition },
        { &ZExperimentControl::StopTransition, nullptr, &ZExperimentControl::StartConditionMetTransition,
            nullptr, nullptr },
        { &ZExperimentControl::StopTransition, nullptr, nullptr, nullptr, nullptr },
        { &ZExperimentControl::StopTransition, nullptr, nullptr, nullptr, nullptr },
        { &ZExperimentControl::StopTransition, nullptr, nullptr, nullptr, nullptr },
    };
    return table[from][to];
}

bool ZExperimentControl::CanChangeState(int state)
{
    return ActionFor(mState, state) != nullptr;
}

QVector<int> ZExperimentControl::GetPossibleStates()
{
    // From WaitingForStart this gives Idle and Recording; from Recording only Idle.
    QVector<int> states;
    for (int state = 0; state < ExperimentControlStateCount; ++state) {
        if (CanChangeState(state))
            states << state;
    }
    return states;
}

QVector<int> ZExperimentControl::GetAllStates()
{
    return { Idle, WaitingForStart, Recording, Playback, Monitoring };
}

void ZExperimentControl::RaiseStateEvent(ZEvent<IExperimentControl&, ZExperimentControlEventArgs&>& event,
    int oldState, int newState, int mode, bool byCondition)
{
    // The one mode is passed as both old and new, since a state change does not alter the
    // recording mode.
    ZExperimentControlEventArgs args(mCurrentRun, oldState, newState, mode, mode, byCondition);
    event.Raise(*this, args);
}

bool ZExperimentControl::ChangeState(int state)
{
    // Remembered because the action overwrites mState, while the closing event still has to name
    // the state that was left.
    const int current = mState;
    mInUseSettingsId = 0;
    // Asking again for a running state is refused without an event or a report. Idle requested
    // from Idle goes on, finds no action in the table and is reported as StateTransitionIsInvalid;
    // Stop checks for Idle beforehand and so avoids that.
    if (state == current && current != Idle)
        return false;
    const int mode = GetActiveSettings()->GetRecordingMode();
    // Raised before the table is consulted, so a listener can see StateChanging for a transition
    // that is then refused and gets no StateChanged.
    RaiseStateEvent(StateChanging, current, state, mode, false);
    const Action action = ActionFor(current, state);
    if (!action) {
        EXPERIMENT_CONTROL_REPORT(StateTransitionIsInvalid);
        return false;
    }
    // The action receives mState itself and writes the new state into it.
    const int result = (this->*action)(mState);
    if (result != Ok) {
        EXPERIMENT_CONTROL_REPORT(result);
        // A failed action may have left any state behind. Idle is forced and announced, so
        // listeners that saw StateChanging also see how it ended.
        mState = Idle;
        RaiseStateEvent(StateChanged, current, Idle, mode, false);
        return false;
    }
    // Set only after the action has succeeded; while it runs, GetInUseSettings answers with the
    // default entry.
    mInUseSettingsId = mState != Idle ? GetActiveSettings()->GetSettingsId() : 0;
    // The moment counts from the real start of recording: time spent in WaitingForStart is not
    // included.
    if (mState == Recording && current != Recording)
        mRecordingSinceMs = ZStopwatch().NowMs();
    RaiseStateEvent(StateChanged, current, mState, mode, mConditionTriggered);
    // The state is read again because a StateChanged listener may have stopped the acquisition
    // meanwhile.
    if (mState != Idle)
        ZTriggerManager::SetCurrentRunForAll(mCurrentRun.GetNumber());
    return true;
}

void ZExperimentControl::Stop()
{
    if (mState != Idle)
        ChangeState(Idle);
}

int ZExperimentControl::StayIdleTransition(int& state)
{
    state = Idle;
    return Ok;
}

int ZExperimentControl::StartConditionMetTransition(int& state)
{
    state = Recording;
    return Ok;
}

int ZExperimentControl::StopTransition(int& state)
{
    // The rollback puts the earlier value back on every way out, so a nested stop does not clear
    // the flag for the outer one.
    const QScopedValueRollback<bool> stopping(mStopping, true);
    // mState still holds the old state while sampling is being stopped; Idle is set only
    // afterwards.
    StopSampling();
    state = Idle;
    return Ok;
}

// Hardware errors

void ZExperimentControl::OnHardwareError(Korvel::IKorvel& sender, Korvel::ErrorEventArgs& args)
{
    const int code = args.mErrorCode;
    qDebug() << "ExperimentControl: Hardware error " << code << "( " << HardwareErrorName(code)
             << " ) detected.";
    // Kept in every state, also in Idle and Playback where nothing else happens, and handed out by
    // GetLastHardwareError.
    mHardwareResult = code;
    if (mState == Recording || mState == WaitingForStart) {
        if (args.mStopSampling)
            Stop();
        // A recording that was just stopped has already announced itself through StateChanged.
        // ErrorOccurred is for one that goes on, as when mStopSampling is false.
        if (mState != Idle) {
            const QString message
                = QStringLiteral("Hardware error detected: \"%1\"").arg(HardwareErrorName(code));
            ZExperimentControlErrorEventArgs error(HardwareError, code, message);
            ErrorOccurred.Raise(*this, error);
        }
    } else if (mState == Monitoring && (code == DataReadError || code == DataOverflowError)) {
        // Only these two errors restart sampling; any other code during monitoring is just logged
        // and kept.
        sender.StartSampling(false);
    }
}
