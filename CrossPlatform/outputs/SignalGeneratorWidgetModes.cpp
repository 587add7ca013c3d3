// SignalGeneratorWidget: on/off modes, data collection and the expressions its rows and switch follow.
// An output driven by measured values stays silent after the start until every such value arrived once;
// an invalid value never reaches the output, and every expression value is clamped to its range.
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"

#include "CrossPlatform/outputs/SGWidgetEditorUnitChangeCommand.h"
#include "CrossPlatform/outputs/SGWidgetExpandStateChangeCommand.h"
#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
using Slot = SignalGeneratorExpressionNumPlaceWidget::ExpressionSlot;
// The switch is slot 0, so this equals SlotBit(0) and shares mPendingMask with the parameter slots
// without overlapping them.
constexpr int SwitchBit = 1;
constexpr int GeneratorLevelWave = 9;
constexpr int ClaimFreeText = 13151;
constexpr int ClaimBlockedText = 13152;
constexpr int RestoreReason = -3;
constexpr int StopReason = -4;
constexpr int GeneratorOwnerKind = 4;

// Each slot owns one bit of mPendingMask: slot 3 gives 1 << 3 = 8, and a mask of 10 means that
// slots 1 and 3 are still awaited.
int SlotBit(int expressionSlot)
{
    return 1 << expressionSlot;
}

// A value that may reach the output: set, real and finite.
bool IsSendable(const ZDataValue& value)
{
    // Both tests are needed, since a value can be set and still be NaN or infinite.
    return value.GetState() == ZDataValue::StateSet && std::isfinite(value.GetValue());
}

// Translates a row's slot into the parameter number the output understands. Slot 0, the switch,
// has no parameter and gives -1; ClampToOutput turns it away before it asks the output for a
// range.
int SlotKind(int expressionSlot)
{
    switch (expressionSlot) {
    case Slot::FrequencySlot:
        return OrvikOutput::FrequencyParameter;
    case Slot::PhaseSlot:
        return OrvikOutput::PhaseParameter;
    case Slot::AmplitudeSlot:
        return OrvikOutput::AmplitudeParameter;
    case Slot::DCVoltageSlot:
        return OrvikOutput::DCVoltageParameter;
    case Slot::DutyCycleSlot:
        return OrvikOutput::DutyCycleParameter;
    default:
        return -1;
    }
}
} // namespace

// -- The interface towards the tool, the switch and the rows -------------------------------------------

void SignalGeneratorWidget::GetOwnerId(QUuid& id, int& kind) const
{
    // Without an output the id is a null QUuid, while the kind stays the same.
    id = GetOutputEUID();
    kind = GeneratorOwnerKind;
}

void SignalGeneratorWidget::FocusFirstControl()
{
    // isVisible is also false when a parent is hidden; the widget then takes the focus itself.
    if (mWaveCombo && mWaveCombo->isVisible())
        mWaveCombo->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void SignalGeneratorWidget::SetSwitchExpressionUsed(bool on, int)
{
    mSettings.mUseActExp = on;
}

void SignalGeneratorWidget::SetParameterValue(int, double, double)
{
}

void SignalGeneratorWidget::SetExpressionId(int expressionSlot, const QUuid& id)
{
    // The slot number is the index, with the switch at 0, so the order of this table must match
    // the slot numbering. Numbers outside the table are ignored.
    QUuid* ids[] = { &mSettings.mActExpId, &mSettings.mFrqExpId, &mSettings.mPhaseExpId, &mSettings.mAmpExpId,
        &mSettings.mDCVExpId };
    if (expressionSlot >= 0 && expressionSlot < int(std::size(ids)))
        *ids[expressionSlot] = id;
}

void SignalGeneratorWidget::SetExpressionIdAndUpdate(
    int expressionSlot, const QUuid& sourceId, ZExpressionChangedEventArgs&)
{
    SetExpressionId(expressionSlot, sourceId);
    // The new source may follow a measurement where the old one did not, so the output's tool flag
    // is worked out again.
    UpdateZeroOnStart(true);
}

void SignalGeneratorWidget::SlotLimitsButtonToggled(bool toggled)
{
    // Dropping and retaking the focus gives a marked widget a focus-out and a focus-in event. This
    // happens before any toggle is recorded, and also when the toggle is then ignored.
    if (QWidget* focus = QApplication::focusWidget()) {
        if (focus->property("PleaseResetMyFocus").isValid()) {
            focus->clearFocus();
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
    // sender() is set only while a signal is being delivered, so a direct call finds no button and
    // ends below.
    auto* button = qobject_cast<ZToolButtonController*>(sender());
    auto* tool = qobject_cast<SignalGeneratorTool*>(mToolWidget);
    // When mToolWidget is not the tool, the widget two levels up is tried. qobject_cast accepts
    // null, so a missing grandparent simply leaves tool null.
    if (!tool && parentWidget())
        tool = qobject_cast<SignalGeneratorTool*>(parentWidget()->parentWidget());
    // mRecordLimitsToggle is down while SetLimitsExpanded moves the button, which keeps that move
    // out of the undo history.
    if (!button || !mRecordLimitsToggle)
        return;
    if (tool) {
        ZUndoStack::PushOrRun(new SGWidgetExpandStateChangeCommand(tool, this, button, toggled));
        return;
    }
    // A panel outside the tool has no history to record in; its section follows the button.
    SetLimitsExpanded(toggled);
}

void SignalGeneratorWidget::SlotEditorUnitChanged(
    ZNumberPlaceUnitEditor* editor, int oldUnitIndex, int newUnitIndex)
{
    if (editor)
        ZUndoStack::PushOrRun(
            new SGWidgetEditorUnitChangeCommand(editor, mOutput, oldUnitIndex, newUnitIndex));
}

// -- Modes ---------------------------------------------------------------------------------------------

void SignalGeneratorWidget::SetOutputMode(int mode, int, bool show)
{
    const bool hadAuto = mSettings.mUseAuto;
    if (IsBlockedByOtherOwner()) {
        // Another page's panel drives the output: the switch shows the mode that stays, and nothing
        // reaches the output.
        if (mSwitch)
            mSwitch->SetModeButtons(GetOutputMode());
        return;
    }
    // Without an output, or while inactive, the chosen mode is still remembered; only the calls to
    // the output are held back.
    const bool live = mOutput && IsActive();
    switch (mode) {
    case OffMode:
        SetOutputModeMember(OffMode);
        // With no slot pending, ExpressionValueArrived now returns false, so new parameter values
        // are cached but not sent.
        mValuesReady = false;
        mSettings.mUseAuto = false;
        // The output's modes as used here are 0 for off, 1 for on and 2 for automatic. In
        // automatic mode SetEnabled decides whether it runs.
        if (live)
            mOutput->SetMode(0);
        ReportOutputState(OffClaim, -1);
        if (mSwitch)
            mSwitch->ShowAutoModeState(OffMode, IsCollectingNow());
        UnsubscribeExperimentControl();
        break;
    case OnMode:
        SetOutputModeMember(OnMode);
        mValuesReady = true;
        mSettings.mUseAuto = false;
        if (live)
            mOutput->SetMode(1);
        ReportOutputState(OnClaim, -1);
        if (mSwitch)
            mSwitch->ShowAutoModeState(OnMode, true);
        UnsubscribeExperimentControl();
        break;
    case ExpressionMode:
        SetOutputModeMember(ExpressionMode);
        if (live) {
            // The output starts switched off, and OnSwitchExpressionValue turns it on or off with
            // each valid activation value. The subscription is needed so that the start of a
            // recording rebuilds the mask of awaited values.
            mOutput->SetMode(0);
            SubscribeExperimentControl();
        }
        break;
    case AutoOffMode: {
        SetOutputModeMember(AutoOffMode);
        mValuesReady = false;
        mSettings.mUseAuto = true;
        bool running = IsCollectingNow();
        // The output is disabled before it enters automatic mode, so that an enable left from
        // before does not carry over. While suspended it is left alone; OnControlStateChanged puts
        // it into mode 2 when the suspension ends.
        if (live && !mSuspended) {
            mOutput->SetEnabled(false);
            mOutput->SetMode(2);
        }
        if (live && IsCollectingNow()) {
            if (!mSuspended)
                mOutput->SetEnabled(false);
            running = false;
        }
        ReportOutputState(AutoIdleClaim, -1);
        if (mSwitch)
            mSwitch->ShowAutoModeState(AutoOffMode, running);
        // Depends only on being active, not on having an output, unlike the calls above.
        if (IsActive())
            SubscribeExperimentControl();
        break;
    }
    case AutoOnMode:
        SetOutputModeMember(AutoOnMode);
        mValuesReady = true;
        mSettings.mUseAuto = true;
        if (live) {
            // The order is the reverse of AutoOffMode: first automatic mode, then the enable that
            // sets it running.
            mOutput->SetMode(2);
            mOutput->SetEnabled(true);
            ReportOutputState(RunningClaim, -1);
            if (mSwitch)
                mSwitch->ShowAutoModeState(AutoOnMode, true);
            SubscribeExperimentControl();
        }
        break;
    default:
        break;
    }
    // Follows from the requested mode alone, so leaving ExpressionMode by any other mode clears
    // the flag. A blocked request returned earlier and changes nothing.
    mSettings.mUseActExp = mode == ExpressionMode;
    if (hadAuto != mSettings.mUseAuto)
        UpdateZeroOnStart(true);
    if (show && mSwitch)
        mSwitch->SetModeButtons(mode);
}

// May be called repeatedly: mSubscribedToControl keeps a second handler from being added, which
// would handle each state change twice.
void SignalGeneratorWidget::SubscribeExperimentControl()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control || mSubscribedToControl)
        return;
    control->StateChanged.AddHandler(ZTwoArgDelegate(this, &SignalGeneratorWidget::OnExperimentStateEvent));
    mSubscribedToControl = true;
}

void SignalGeneratorWidget::UnsubscribeExperimentControl()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The delegate is built anew, so it has to name the same object and method as in
    // SubscribeExperimentControl for the handler to be found.
    if (control && mSubscribedToControl)
        control->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &SignalGeneratorWidget::OnExperimentStateEvent));
    // Cleared even when there is no control any more, so a later subscription is not refused
    // because of an old flag.
    mSubscribedToControl = false;
}

void SignalGeneratorWidget::OnExperimentStateEvent(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    OnExperimentControlChanged(args.OldState, args.NewState);
}

// Disabled widgets take no user input, so these values and their expression sources cannot be
// edited during a recording. Rows that were not built are skipped.
void SignalGeneratorWidget::EnableExpressionRows(bool enabled)
{
    for (QWidget* row :
        std::initializer_list<QWidget*> { mFrequencyRow, mAmplitudeRow, mPhaseRow, mDCVoltageRow, mSwitch }) {
        if (row)
            row->setEnabled(enabled);
    }
}

// Acts only when collecting begins or ends. A change between two collecting states does nothing,
// so the mask of awaited values is not rebuilt in the middle of a recording.
void SignalGeneratorWidget::OnExperimentControlChanged(int oldState, int newState)
{
    const bool wasCollecting = IsCollectingState(oldState);
    const bool collecting = IsCollectingState(newState);
    const int wave = mSettings.mWaveType;
    const bool periodic = IsPeriodicWave(wave);
    if (collecting && !wasCollecting) {
        // Collects what must arrive before the output may start. With an activation expression and
        // a measured amplitude in slot 3 the mask is 1 | 8 = 9. An expression bound to a single
        // value is left out by FollowsMeasurement and does not hold up the start.
        mPendingMask = mSettings.mUseActExp ? SwitchBit : 0;
        for (int slot = Slot::FrequencySlot; slot <= Slot::DutyCycleSlot; ++slot) {
            if (IsExpressionInUse(slot) && FollowsMeasurement(slot))
                mPendingMask |= SlotBit(slot);
        }
        // Nothing to wait for, so values are passed on from the beginning.
        if (mPendingMask == 0)
            mValuesReady = true;
        if (mPendingMask & SlotBit(Slot::FrequencySlot))
            mFrequencyCache.Clear();
        else if (mPendingMask & SlotBit(Slot::PhaseSlot))
            mPhaseCache.Clear();
        else if (!(mSettings.mUseFrqExp && periodic && mSettings.mSweepType == 0))
            mFrequencyCache = ZDataValue::MakeSet(mFixedFrequency);
        // Amplitude and DC voltage share one level cache, as a wave uses only one of them. The
        // cache is empty while a measured level is awaited and otherwise holds the fixed one, so
        // that ExpressionValueArrived has a level to send when the last awaited value comes in.
        if (periodic) {
            mLevelCache = (mPendingMask & SlotBit(Slot::AmplitudeSlot))
                ? ZDataValue()
                : ZDataValue::MakeSet(mFixedAmplitude);
        } else if (wave == GeneratorLevelWave) {
            mLevelCache = (mPendingMask & SlotBit(Slot::DCVoltageSlot))
                ? ZDataValue()
                : ZDataValue::MakeSet(mFixedDCVoltage);
        } else {
            // Wave types that are neither periodic nor a plain level use the amplitude, just as
            // SetSettings does.
            mLevelCache = ZDataValue::MakeSet(mFixedAmplitude);
        }
        if (mSettings.mUseAuto) {
            if (mSwitch)
                mSwitch->ShowOutputState(true);
            ReportOutputState(RunningClaim, -1);
        }
        EnableExpressionRows(false);
    } else if (!collecting && wasCollecting) {
        mValuesReady = false;
        // Only the enable is taken back; the output stays in its automatic mode, ready for the
        // next recording.
        if (mSettings.mUseAuto) {
            if (mOutput)
                mOutput->SetEnabled(false);
            if (mSwitch)
                mSwitch->ShowOutputState(false);
            ReportOutputState(OffClaim, -1);
        } else if (mSwitch) {
            mSwitch->ShowAutoModeState(GetOutputMode(), false);
        }
        // A widget that became inactive during the recording stays subscribed until this point, so
        // that it still sees the end and can disable the output.
        if (!IsActive())
            UnsubscribeExperimentControl();
        EnableExpressionRows(true);
    }
}

// Goes by the reported claim, not by the mode member. A running automatic output returns to
// AutoOffMode, a manually switched one to OffMode, and any other state is left as it is.
void SignalGeneratorWidget::StopGeneration()
{
    int state = 0;
    GetOutputState(state);
    if (state == RunningClaim) {
        mValuesReady = false;
        if (UsesAuto())
            ReportOutputState(OffClaim, -1);
        if (!IsActive())
            UnsubscribeExperimentControl();
        if (mOutput)
            mOutput->SetEnabled(false);
        // Without a switch only the member has to change here, because the output was already
        // disabled above. The manual branch below has done nothing yet, so it needs the full
        // SetOutputMode instead.
        if (mSwitch)
            mSwitch->ApplyMode(AutoOffMode, StopReason);
        else
            SetOutputModeMember(AutoOffMode);
    } else if (state == OnClaim) {
        if (mSwitch)
            mSwitch->ApplyMode(OffMode, StopReason);
        else
            SetOutputMode(OffMode, StopReason, false);
    }
}

// State 1 suspends automatic operation and state 0 resumes it; other states are ignored. While
// suspended, AutoOffMode becomes plain off (0) and AutoOnMode plain on (1), so the output does not
// depend on a recording.
void SignalGeneratorWidget::OnControlStateChanged(int, int newState)
{
    const bool automatic = mSwitch && mSwitch->IsAutoMode();
    const int mode = GetOutputMode();
    if (newState == 1) {
        // Set before the mode is looked at and even without an output, because SetOutputMode reads
        // it when AutoOffMode is chosen later.
        mSuspended = true;
        if (automatic && mOutput && (mode == AutoOffMode || mode == AutoOnMode))
            mOutput->SetMode(mode == AutoOffMode ? 0 : 1);
    } else if (newState == 0) {
        mSuspended = false;
        if (!automatic || !mOutput)
            return;
        // Only AutoOnMode during a recording is enabled again on resuming. Outside a recording it
        // stays plainly on in mode 1, and AutoOffMode goes back to waiting in mode 2.
        if (mode == AutoOffMode) {
            mOutput->SetMode(2);
        } else if (mode == AutoOnMode && IsCollectingNow()) {
            mOutput->SetMode(2);
            mOutput->SetEnabled(true);
        } else if (mode == AutoOnMode) {
            mOutput->SetMode(1);
        }
    }
}

void SignalGeneratorWidget::RefreshOutputClaim()
{
    // The base class goes first, so that the question about another owner is asked after the claim
    // has been refreshed.
    OutputResourceToolWidget::RefreshOutputClaim();
    const bool blocked = IsBlockedByOtherOwner();
    if (mNoteLabel)
        mNoteLabel->setText(ZResourceManager::GetString(blocked ? ClaimBlockedText : ClaimFreeText));
    if (mSwitch)
        mSwitch->SetModeButtonsEnabled(!blocked);
}

// -- Expressions ---------------------------------------------------------------------------------------

SignalGeneratorExpressionNumPlaceWidget* SignalGeneratorWidget::ExpressionRow(int expressionSlot) const
{
    // Slot 0 has no row, since the switch stands for it; it gives null like an unknown slot.
    switch (expressionSlot) {
    case Slot::FrequencySlot:
        return mFrequencyRow;
    case Slot::PhaseSlot:
        return mPhaseRow;
    case Slot::AmplitudeSlot:
        return mAmplitudeRow;
    case Slot::DCVoltageSlot:
        return mDCVoltageRow;
    case Slot::DutyCycleSlot:
        return mDutyCycleRow;
    default:
        return nullptr;
    }
}

ZDataSourceValueMonitor* SignalGeneratorWidget::ActivationMonitor() const
{
    return mSwitch ? mSwitch->GetValueMonitor()->GetSourceMonitor() : nullptr;
}

// True only for a connected source that delivers more than a single value. A monitor that is not
// connected does not count, so the answer can change when UpdateExpressionMonitors connects or
// disconnects a row.
bool SignalGeneratorWidget::FollowsMeasurement(int expressionSlot) const
{
    if (expressionSlot == 0)
        return mSwitch && mSwitch->FollowsMeasurementSource();
    SignalGeneratorExpressionNumPlaceWidget* row = ExpressionRow(expressionSlot);
    VNDataSourceValueMonitor* monitor = row ? row->GetValueMonitor()->GetSourceMonitor() : nullptr;
    return monitor && monitor->IsConnected() && !monitor->IsConnectedToSingleValue();
}

// A use flag alone is not enough, since the parameter must also matter for the current wave. With
// both level flags set, wave type 9 counts the DC voltage expression, while a periodic wave counts
// the amplitude. A sweep takes frequency and phase out.
bool SignalGeneratorWidget::IsExpressionInUse(int expressionSlot) const
{
    const int w = mSettings.mWaveType;
    const int s = mSettings.mSweepType;
    const bool periodic = IsPeriodicWave(w);
    switch (expressionSlot) {
    case 0:
        return mSettings.mUseActExp;
    case Slot::FrequencySlot:
        return mSettings.mUseFrqExp && periodic && s == 0;
    case Slot::PhaseSlot:
        return mSettings.mUsePhaseExp && periodic && s == 0;
    case Slot::AmplitudeSlot:
        return mSettings.mUseAmpExp && periodic;
    case Slot::DCVoltageSlot:
        return mSettings.mUseDCVExp && w == GeneratorLevelWave;
    default:
        return false;
    }
}

// Takes the wave and sweep types as arguments instead of reading mSettings. The conditions for
// these four slots repeat those of IsExpressionInUse and must change together with them.
void SignalGeneratorWidget::UpdateExpressionMonitors(int waveType, int sweepType)
{
    const bool periodic = IsPeriodicWave(waveType);
    const std::pair<int, bool> wanted[] = {
        { Slot::FrequencySlot, mSettings.mUseFrqExp && periodic && sweepType == 0 },
        { Slot::PhaseSlot, mSettings.mUsePhaseExp && periodic && sweepType == 0 },
        { Slot::AmplitudeSlot, mSettings.mUseAmpExp && periodic },
        { Slot::DCVoltageSlot, mSettings.mUseDCVExp && waveType == GeneratorLevelWave },
    };
    for (const auto& [slot, connect] : wanted) {
        SignalGeneratorExpressionNumPlaceWidget* row = ExpressionRow(slot);
        VNDataSourceValueMonitor* monitor = row ? row->GetValueMonitor()->GetSourceMonitor() : nullptr;
        // A monitor already in the wanted state is skipped, so Connect and Disconnect are called
        // only on a change.
        if (!monitor || monitor->IsConnected() == connect)
            continue;
        if (connect)
            monitor->Connect();
        else
            monitor->Disconnect();
    }
}

bool SignalGeneratorWidget::UpdateZeroOnStart(bool send)
{
    // An activation expression settles the answer at once. Otherwise the loop ends at the first
    // slot that is in use and follows a measurement.
    bool zero = mSettings.mUseActExp;
    for (int slot = Slot::FrequencySlot; slot <= Slot::DutyCycleSlot && !zero; ++slot)
        zero = IsExpressionInUse(slot) && FollowsMeasurement(slot);
    // The output's tool flag: its interface starts a flagged automatic output at 0 V, since the
    // measurements it follows have no value before the recording.
    if (send && mOutput)
        mOutput->SetToolFlag(zero);
    return zero;
}

// Returns false and leaves the value as it is when the slot is unknown or has no usable range.
// Within a range of 0 to 10, 12.5 becomes 10 and an infinite value becomes the nearer limit.
bool SignalGeneratorWidget::ClampToOutput(int expressionSlot, double& value) const
{
    const Range* ranges[]
        = { nullptr, &mFrequencyRange, &mPhaseRange, &mAmplitudeRange, &mDCVoltageRange, &mDutyCycleRange };
    if (expressionSlot < 1 || expressionSlot > 5)
        return false;
    // The widget's own range is the starting point, and the output may replace it through the
    // references. The last two arguments are only there for the call and are not used afterwards.
    double minimum = ranges[expressionSlot]->mMinimum;
    double maximum = ranges[expressionSlot]->mMaximum;
    int lowest = 0;
    int highest = 0;
    if (mOutput)
        mOutput->GetParameterRange(SlotKind(expressionSlot), minimum, maximum, lowest, highest);
    // Written as a negation so that a NaN limit fails too. std::clamp must not be called with a
    // minimum above the maximum.
    if (!(minimum <= maximum))
        return false;
    value = std::clamp(value, minimum, maximum);
    return true;
}

// The common way out for amplitude and DC voltage, as the output takes both through SetDCVoltage.
// A value that is not finite is dropped here.
void SignalGeneratorWidget::SendLevel(double value)
{
    if (mOutput && std::isfinite(value))
        mOutput->SetDCVoltage(value);
}

// Keeps the start back until every awaited value has come once, and tells the caller whether
// values may be sent. With a mask of 10, slot 1 leaves 8 and the method returns mValuesReady; slot
// 3 then leaves 0, the caches go out together and the result is true.
bool SignalGeneratorWidget::ExpressionValueArrived(int bit)
{
    if (mPendingMask == 0)
        return mValuesReady;
    mPendingMask &= ~bit;
    if (mPendingMask != 0)
        return mValuesReady;
    // OnSwitchExpressionValue sets the mode before it calls this method, so an activation value of
    // 0 is already seen here and the output is not enabled.
    const int onMode = mOutput ? mOutput->GetMode() : 0;
    mValuesReady = true;
    if (mOutput) {
        // A cache that holds no valid number keeps the output's last value.
        if (IsSendable(mFrequencyCache))
            mOutput->SetFrequency(mFrequencyCache.GetValue());
        if (IsSendable(mPhaseCache))
            mOutput->SetPhase(mPhaseCache.GetValue());
        if (IsSendable(mDutyCycleCache))
            mOutput->SetDutyCycle(mDutyCycleCache.GetValue());
        if (IsSendable(mLevelCache))
            SendLevel(mLevelCache.GetValue());
        // Enabled only after the caches were sent, so the output starts with the newly measured
        // values instead of its earlier ones.
        if (onMode != 0)
            mOutput->SetEnabled(true);
    }
    return true;
}

// Takes a measured value through the checks, the range and the cache to the output. The cache is
// filled before ExpressionValueArrived is called, because that call may send all caches at once.
void SignalGeneratorWidget::OnParameterExpressionValue(
    int expressionSlot, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs& args)
{
    // Invalid values never reach the output: the last level stays and the slot keeps waiting.
    if (args.mNewValue.GetState() != ZDataValue::StateSet)
        return;
    double value = args.mNewValue.GetValue();
    // NaN has to be caught before clamping, since its comparisons are all false and std::clamp
    // would hand it back unchanged.
    if (std::isnan(value)) {
        qWarning() << "Signal generator: expression value of slot" << expressionSlot << "is not a number";
        return;
    }
    ClampToOutput(expressionSlot, value);
    // An infinite value normally becomes a limit of the range. It is still infinite here only when
    // ClampToOutput found no usable range.
    if (!std::isfinite(value)) {
        qWarning() << "Signal generator: expression value of slot" << expressionSlot << "has no range to fit";
        return;
    }
    const ZDataValue clamped = ZDataValue::MakeSet(value);
    switch (expressionSlot) {
    case Slot::FrequencySlot:
        mFrequencyCache = clamped;
        break;
    case Slot::PhaseSlot:
        mPhaseCache = clamped;
        break;
    case Slot::AmplitudeSlot:
    case Slot::DCVoltageSlot:
        // One cache serves both levels, so the value that arrived last is the one that goes out.
        mLevelCache = clamped;
        break;
    case Slot::DutyCycleSlot:
        mDutyCycleCache = clamped;
        break;
    default:
        return;
    }
    // The value that opens the gate went out with the caches already.
    const bool opensGate = (mPendingMask & SlotBit(expressionSlot)) != 0;
    // The call clears the slot's bit, which is why opensGate had to be read beforehand. A false
    // result means that the value waits in its cache.
    if (!ExpressionValueArrived(SlotBit(expressionSlot)) || opensGate || !mOutput)
        return;
    switch (expressionSlot) {
    case Slot::FrequencySlot:
        mOutput->SetFrequency(value);
        break;
    case Slot::PhaseSlot:
        mOutput->SetPhase(value);
        break;
    case Slot::DutyCycleSlot:
        mOutput->SetDutyCycle(value);
        break;
    // What remains are the amplitude and DC voltage slots, which both go out as the level.
    default:
        SendLevel(value);
        break;
    }
}

// Any number other than zero switches on, so -3 counts as on and 0 as off. The mode is passed on
// at once, without waiting for the other slots.
void SignalGeneratorWidget::OnSwitchExpressionValue(
    ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs& args)
{
    if (args.mNewValue.GetState() != ZDataValue::StateSet)
        return;
    // A NaN activation value counts as off.
    const double value = args.mNewValue.GetValue();
    const bool on = !std::isnan(value) && value != 0.0;
    if (mOutput)
        mOutput->SetMode(on ? 1 : 0);
    ExpressionValueArrived(SwitchBit);
}

// Unlike OnParameterExpressionValue, this sends at once and does not touch the pending mask.
void SignalGeneratorWidget::ApplyExpressionValue(int expressionSlot, const ZDataValue& value)
{
    const int wave = mSettings.mWaveType;
    // Both level slots write the same cache and the same output value. These two checks keep an
    // expression the current wave does not use from overwriting the level in use.
    if (expressionSlot == Slot::AmplitudeSlot && !IsPeriodicWave(wave))
        return;
    if (expressionSlot == Slot::DCVoltageSlot && wave != GeneratorLevelWave)
        return;
    if (expressionSlot < Slot::FrequencySlot || expressionSlot > Slot::DCVoltageSlot)
        return;
    double number = value.GetValue();
    if (value.GetState() == ZDataValue::StateSet && !std::isnan(number))
        ClampToOutput(expressionSlot, number);
    // Tested after clamping, because an infinite number becomes usable when there is a range to
    // fit it into.
    if (value.GetState() != ZDataValue::StateSet || !std::isfinite(number)) {
        qWarning() << "Signal generator: expression value of slot" << expressionSlot
                   << "not sent, not a number";
        return;
    }
    const ZDataValue clamped = ZDataValue::MakeSet(number);
    if (expressionSlot == Slot::FrequencySlot) {
        // The cache is kept in step, so that a later send of all caches in ExpressionValueArrived
        // repeats this value instead of an older one.
        mFrequencyCache = clamped;
        if (mOutput)
            mOutput->SetFrequency(number);
    } else if (expressionSlot == Slot::PhaseSlot) {
        mPhaseCache = clamped;
        if (mOutput)
            mOutput->SetPhase(number);
    } else {
        mLevelCache = clamped;
        SendLevel(number);
    }
}

// Going back to a fixed value sends that value at once, so the output does not stay at the last
// expression result. Turning an expression on sends no parameter value here.
void SignalGeneratorWidget::SetUseFixedValue(int expressionSlot, bool fixed)
{
    // Indexed by slot number. Entry 0 belongs to the switch and is null, so the range check below
    // must come before the flag is written.
    bool* flags[] = { nullptr, &mSettings.mUseFrqExp, &mSettings.mUsePhaseExp, &mSettings.mUseAmpExp,
        &mSettings.mUseDCVExp, &mSettings.mUseDutyCycleExp };
    if (expressionSlot < Slot::FrequencySlot || expressionSlot > Slot::DutyCycleSlot)
        return;
    *flags[expressionSlot] = !fixed;
    const int wave = mSettings.mWaveType;
    if (fixed && mOutput) {
        switch (expressionSlot) {
        case Slot::FrequencySlot:
            mOutput->SetFrequency(mFixedFrequency);
            break;
        case Slot::PhaseSlot:
            mOutput->SetPhase(mFixedPhase);
            break;
        case Slot::AmplitudeSlot:
            // The amplitude is sent only when the wave is not a plain level, and the DC voltage
            // only when it is. Otherwise returning an unused row to its fixed value would change
            // the level of the running wave.
            if (wave != GeneratorLevelWave)
                SendLevel(mFixedAmplitude);
            break;
        case Slot::DCVoltageSlot:
            if (wave == GeneratorLevelWave)
                SendLevel(mFixedDCVoltage);
            break;
        default:
            if (wave == 2)
                mOutput->SetDutyCycle(mFixedDutyCycle);
            break;
        }
    }
    // Comes after the flag has changed, as the result depends on which expressions are in use.
    UpdateZeroOnStart(true);
}

// Works by comparing the record with mSettings, so mSettings must keep its old ids and flags until
// the rows have been handled. Only then is the record copied over.
void SignalGeneratorWidget::RestoreExpressions(const SignalGeneratorSettings& record, bool rebind)
{
    if (record.mUseAuto != mSettings.mUseAuto) {
        if (mSwitch)
            mSwitch->ApplyMode(record.mUseAuto ? AutoOffMode : OffMode, RestoreReason);
        else
            mSettings.mUseAuto = record.mUseAuto;
    }
    using S = SignalGeneratorSettings;
    // Pointers to members let the loops below treat the four rows and the switch alike. Each entry
    // ties a widget to its own id and use flag in any settings record.
    const struct
    {
        VNExpressionWidget* mWidget;
        QUuid S::*mId;
        bool S::*mUse;
    } rows[] = { { mFrequencyRow, &S::mFrqExpId, &S::mUseFrqExp },
        { mPhaseRow, &S::mPhaseExpId, &S::mUsePhaseExp }, { mAmplitudeRow, &S::mAmpExpId, &S::mUseAmpExp },
        { mDCVoltageRow, &S::mDCVExpId, &S::mUseDCVExp }, { mSwitch, &S::mActExpId, &S::mUseActExp } };
    for (const auto& row : rows) {
        // A null id selects nothing, and an id equal to the stored one is not selected again.
        if (!row.mWidget || (record.*row.mId).isNull() || record.*row.mId == mSettings.*row.mId)
            continue;
        row.mWidget->SelectExpression(record.*row.mId, nullptr, record.*row.mUse && rebind);
    }
    for (const auto& row : rows) {
        if (row.mWidget && !(record.*row.mId).isNull() && record.*row.mUse != mSettings.*row.mUse)
            row.mWidget->SetExpressionState(true, false, rebind);
    }
    // The record stays the truth for what is saved, also where a row found no expression to bind.
    for (const auto& row : rows) {
        mSettings.*row.mId = record.*row.mId;
        mSettings.*row.mUse = record.*row.mUse;
    }
    // The duty cycle has no entry in the table, so its id and flag are copied here by hand.
    mSettings.mDutyCycleExpId = record.mDutyCycleExpId;
    mSettings.mUseDutyCycleExp = record.mUseDutyCycleExp;
    // Written here even after ApplyMode, so the record's flag holds whatever mode change the
    // switch made. SetOutputMode, for one, leaves the flag alone when another owner blocks the
    // output.
    mSettings.mUseAuto = record.mUseAuto;
    UpdateZeroOnStart(true);
    // Reads the use flags from mSettings, so it has to follow the copying above.
    UpdateExpressionMonitors(mSettings.mWaveType, mSettings.mSweepType);
}
