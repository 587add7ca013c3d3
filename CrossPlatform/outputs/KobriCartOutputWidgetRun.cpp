// KobriCartOutputWidget: data collection, its start and stop conditions and expression values.
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZConditionTriggeredEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/measurements/IOutput.h"

#include <QDebug>

#include <climits>
#include <cmath>

namespace {
// ActivationBit and ValueBit are combined in mPending and name the expression results a run still
// waits for.
constexpr int ActivationBit = 1;
constexpr int ValueBit = 2;
// The values from here to StopArmed are kept in mPhase. The timer and stream handlers serve both
// delays and read it to tell a start from a stop.
constexpr int Idle = 0;
constexpr int DelayedStart = 1;
constexpr int StartArmed = 2;
constexpr int DelayedStop = 3;
constexpr int StopArmed = 4;

bool IsUsable(const ZDataValue& value)
{
    // The finite test is separate because a value may count as usable and still be NaN or
    // infinite, which must not reach the output.
    return value.IsUsable() && std::isfinite(value.GetValue());
}

// An invalid threshold becomes NaN, for which DelayMilliseconds gives 0 and for which no time
// comparison in OnStreamData holds.
double ThresholdOf(ZStartStopCondition& condition)
{
    const ZPhysicalQuantity threshold = condition.GetThreshold();
    return threshold.IsValid() ? threshold.GetValue() : std::nan("");
}
} // namespace

// Rounds to whole milliseconds, so 0.25 s gives 250. Zero, negative and non-finite delays give 0.
// A delay of 30 days is 2,592,000,000 ms, which is above INT_MAX (2,147,483,647), and is cut to
// INT_MAX.
int KobriCartOutputWidget::DelayMilliseconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return 0;
    // In 64 bits first: a day is the edit's limit, but a file may hold more.
    const double milliseconds = std::round(seconds * 1000.0);
    // This test comes before the cast because converting a double that does not fit the integer
    // type is undefined. It also catches an infinity made by the multiplication.
    if (milliseconds >= double(INT_MAX))
        return INT_MAX;
    return int(static_cast<qint64>(milliseconds));
}

void KobriCartOutputWidget::SetConditionWidgetsEnabled(bool enabled)
{
    for (StartStopConditionWidget* widget : { mStartWidget, mStopWidget }) {
        if (widget)
            widget->SetControlsEnabled(enabled);
    }
}

void KobriCartOutputWidget::OnExperimentStateChanged(int oldState, int newState)
{
    // Only entering or leaving the collecting states matters; a change between two collecting
    // states, or between two others, does nothing.
    const bool wasCollecting = IsCollectingState(oldState);
    const bool collecting = IsCollectingState(newState);
    if (!wasCollecting && collecting) {
        mActivationValue = false;
        // With both expressions in use mPending starts at 1 | 2 = 3 and the run is not live until
        // each has given a usable result. A value expression with a null identifier is not waited
        // for, since it names no calculation.
        mPending = mUseActivationExpression ? ActivationBit : 0;
        if (mUseValueExpression && !mValueExpressionId.isNull())
            mPending |= ValueBit;
        mLive = mPending == 0;
        // The fixed number stands in until the value expression reports, so ClearPendingExpression
        // has something to send when only the activation expression is in use.
        mExpressionValue = ZDataValue::MakeSet(mValue);
        // From here on the activation expression decides when the output is on, so the start and
        // stop conditions are not armed.
        if (mUseActivationExpression)
            return;
        SetConditionWidgetsEnabled(false);
        if (!mUseAuto)
            return;
        if (mStartWidget)
            mStartWidget->WriteToCondition(mStartCondition);
        if (mStartCondition.GetActive()) {
            ArmCondition(true);
            return;
        }
        // Without an active start condition the output counts as running from the start of
        // collection, and only the stop condition may need arming.
        SetOutputModeMember(AutoOnMode);
        ReportOutputState(RunningClaim, -1);
        ShowOnState(true);
        if (mStopWidget)
            mStopWidget->WriteToCondition(mStopCondition);
        if (mStopCondition.GetActive())
            ArmCondition(false);
    } else if (wasCollecting && !collecting) {
        // The delay timer, the stream and both conditions are silenced before the output is
        // switched off, so that none of them can switch it on again afterwards.
        mLive = false;
        mDelayTimer.Stop();
        StopWatchingStream();
        mStartCondition.EndWatching();
        mStopCondition.EndWatching();
        if (mUseActivationExpression) {
            if (mBoundOutput)
                mBoundOutput->SetEnabled(false);
            ShowOnState(false);
        } else if (mUseAuto) {
            if (mBoundOutput)
                mBoundOutput->SetEnabled(false);
            SetOutputModeMember(AutoOffMode);
            ReportOutputState(AutoIdleClaim, -1);
            ShowOnState(false);
            if (mStartWidget)
                mStartWidget->WriteToCondition(mStartCondition);
        } else {
            ReportOutputState(OffClaim, -1);
        }
        if (!IsActive())
            UnsubscribeExperimentControl();
        else if (mBoundOutput && (mStartCondition.GetActive() || HasStartCondition()))
            mBoundOutput->SetMode(0);
        mStartFired = false;
        mStopFired = false;
        // Mirrors the start of a run, where the condition controls were disabled only when no
        // activation expression was in use.
        if (!mUseActivationExpression)
            SetConditionWidgetsEnabled(true);
    }
}

void KobriCartOutputWidget::StartDelayTimer(double seconds)
{
    mDelayTimer.Stop();
    mDelayTimer.SetInterval(DelayMilliseconds(seconds));
    mDelayTimer.Start();
}

// A time condition is timed here, by the stream's data times if there is a stream and by the delay
// timer if not. Any other condition watches for itself and reports through its event. Without a
// widget nothing is armed.
void KobriCartOutputWidget::ArmCondition(bool start)
{
    StartStopConditionWidget* widget = start ? mStartWidget : mStopWidget;
    ZStartStopCondition& condition
        = start ? static_cast<ZStartStopCondition&>(mStartCondition) : mStopCondition;
    if (!widget)
        return;
    if (widget->IsTimeCondition()) {
        mPhase = start ? DelayedStart : DelayedStop;
        widget->WriteToCondition(condition);
        // With a threshold of 2.5 the stream path waits for a data time of at least 2.5, while the
        // timer path waits 2500 ms.
        mStreamTarget = ThresholdOf(condition);
        if (!WatchSensorStream())
            StartDelayTimer(mStreamTarget);
        return;
    }
    condition.BeginWatching();
    mPhase = start ? StartArmed : StopArmed;
}

void KobriCartOutputWidget::OnStartConditionEvent(
    Conditions::ICondition&, Conditions::ZConditionTriggeredEventArgs& args)
{
    OnStartConditionTriggered(args.Time);
}

void KobriCartOutputWidget::OnStopConditionEvent(
    Conditions::ICondition&, Conditions::ZConditionTriggeredEventArgs&)
{
    OnStopConditionTriggered();
}

// Reached from the condition's event, the stream or the delay timer. It switches the output on and
// then arms the stop condition, if that is active. The time is the data time of the start; the
// timer has none to give and passes an empty value.
void KobriCartOutputWidget::OnStartConditionTriggered(const ZDataValue& time)
{
    mStartCondition.EndWatching();
    if (mBoundOutput)
        mBoundOutput->SetEnabled(true);
    mStartFired = true;
    mPhase = Idle;
    ReportOutputState(RunningClaim, -1);
    ShowOnState(true);
    if (!mStopWidget)
        return;
    mStopWidget->WriteToCondition(mStopCondition);
    if (!mStopCondition.GetActive())
        return;
    if (mStopWidget->IsTimeCondition()) {
        // The stop delay counts from the start: in data time it ends at the start's time plus it.
        mPhase = DelayedStop;
        const double delay = ThresholdOf(mStopCondition);
        // A start at 2.5 with a stop delay of 4 gives a target of 6.5 in data time. The timer
        // fallback begins counting now, so it takes the bare delay of 4 s.
        mStreamTarget = (time.IsUsable() ? time.GetValue() : 0.0) + delay;
        if (!WatchSensorStream())
            StartDelayTimer(delay);
        return;
    }
    mStopCondition.BeginWatching();
    mPhase = StopArmed;
}

// Switches the output off and reads the start settings from the widget again, but does not arm the
// start condition a second time.
void KobriCartOutputWidget::OnStopConditionTriggered()
{
    mStopCondition.EndWatching();
    if (mBoundOutput)
        mBoundOutput->SetEnabled(false);
    mStopFired = true;
    mPhase = Idle;
    ReportOutputState(AutoIdleClaim, -1);
    ShowOnState(false);
    if (mStartWidget)
        mStartWidget->WriteToCondition(mStartCondition);
}

void KobriCartOutputWidget::OnDelayTimerElapsed(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    // Stopping comes first because a start may set this same timer going for the stop delay, and
    // stopping it afterwards would cancel that delay.
    timer.Stop();
    if (mPhase == DelayedStart)
        OnStartConditionTriggered(ZDataValue());
    else
        OnStopConditionTriggered();
}

// Gives null when the repository, its timer or the time source is absent; WatchSensorStream then
// returns false and its callers use the delay timer.
Korvel::IDataStreamProvider* KobriCartOutputWidget::FindLiveStream() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataTimer* timer = repository ? repository->GetTimer() : nullptr;
    return timer ? timer->GetHardwareTimeSource() : nullptr;
}

bool KobriCartOutputWidget::WatchSensorStream()
{
    // Leaving the former stream first keeps at most one handler attached.
    StopWatchingStream();
    Korvel::IDataStreamProvider* stream = FindLiveStream();
    if (!stream)
        return false;
    stream->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &KobriCartOutputWidget::OnStreamData));
    // The stream is remembered so that the handler is later removed from the one it was added to,
    // whatever FindLiveStream returns by then.
    mWatchedStream = stream;
    return true;
}

void KobriCartOutputWidget::StopWatchingStream()
{
    if (mWatchedStream)
        mWatchedStream->NewDataEvent.RemoveHandler(
            ZTwoArgDelegate(this, &KobriCartOutputWidget::OnStreamData));
    mWatchedStream = nullptr;
}

void KobriCartOutputWidget::OnStreamData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
{
    if (args.mCount < 1 || !args.mData)
        return;
    // A block whose times go back is not trusted to tell the time: it fires nothing.
    for (int32_t i = 1; i < args.mCount; ++i) {
        // The negated comparison also rejects a block holding a NaN time, while equal times pass.
        if (!(args.TimeAt(i) >= args.TimeAt(i - 1)))
            return;
    }
    // Only the last time of a block is compared. With a target of 2.5, a block of 2.4, 2.5 and 2.6
    // fires and hands on 2.5, not 2.6, so the block size does not shift a following stop delay.
    const double now = args.TimeAt(args.mCount - 1);
    if (!std::isfinite(now) || !(now >= mStreamTarget))
        return;
    if (mPhase == DelayedStart) {
        // The handler is removed before the trigger runs, because the trigger may attach it again
        // for the stop delay and a later removal would undo that.
        StopWatchingStream();
        OnStartConditionTriggered(ZDataValue::MakeSet(mStreamTarget));
    } else if (mPhase == DelayedStop) {
        StopWatchingStream();
        OnStopConditionTriggered();
    }
}

// Marks one expression as having reported and returns whether results may go to the output now.
// From mPending 3, ValueBit leaves 1 and the run stays on hold; ActivationBit then leaves 0 and
// the run goes live.
bool KobriCartOutputWidget::ClearPendingExpression(int bit)
{
    if (mPending == 0)
        return mLive;
    mPending &= ~bit;
    if (mPending != 0)
        return mLive;
    mLive = true;
    // The value goes out before the output is enabled, so that it does not begin with an earlier
    // value.
    if (IsUsable(mExpressionValue))
        SendValue(mExpressionValue.GetValue());
    if (mActivationValue && mBoundOutput)
        mBoundOutput->SetEnabled(true);
    return true;
}

void KobriCartOutputWidget::OnSwitchExpressionValue(
    ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs& args)
{
    // An invalid value decides nothing: the output stays as it is.
    if (!IsUsable(args.mNewValue))
        return;
    // Stored even while the value expression is still awaited, because ClearPendingExpression
    // reads it when the last result arrives.
    mActivationValue = args.mNewValue.GetValue() != 0.0;
    if (ClearPendingExpression(ActivationBit) && mBoundOutput) {
        mBoundOutput->SetMode(mActivationValue ? 1 : 0);
        ShowOnState(mActivationValue);
    }
}

void KobriCartOutputWidget::OnValueExpressionData(
    int slot, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs& args)
{
    if (slot != ValueExpressionSlot || !IsUsable(args.mNewValue))
        return;
    const double value = qBound(Minimum, args.mNewValue.GetValue(), Maximum);
    // The bounded value is kept even when it cannot be sent yet; the call that clears the last
    // pending bit sends it.
    mExpressionValue = ZDataValue::MakeSet(value);
    if (IsControlling() && ClearPendingExpression(ValueBit))
        SendValue(value);
}

// Takes a result directly, without consulting mPending or mLive. An unusable activation value
// switches the output off here, whereas OnSwitchExpressionValue ignores one.
void KobriCartOutputWidget::ApplyExpressionValue(int slot, const ZDataValue& value)
{
    if (slot == ActivationExpressionSlot) {
        // Not a number counts as off, so a broken expression never drives the cart.
        mActivationValue = IsUsable(value) && value.GetValue() != 0.0;
        if (IsControlling() && mBoundOutput)
            mBoundOutput->SetEnabled(mActivationValue);
    } else if (slot == ValueExpressionSlot) {
        if (!IsUsable(value))
            return;
        mExpressionValue = ZDataValue::MakeSet(qBound(Minimum, value.GetValue(), Maximum));
        if (IsControlling())
            SendValue(mExpressionValue.GetValue());
    }
}
