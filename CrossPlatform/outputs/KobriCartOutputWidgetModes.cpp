// KobriCartOutputWidget: the modes it drives its output in, its claim, and its stop.
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/BlocklyInteractivePageTool.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/measurements/IOutput.h"

namespace {
constexpr int CartStopReason = -4;
// ReportOutputState tests for this same value, so a mode set with this reason updates the panel
// without claiming the output.
constexpr int ModeQuietReason = -3;
} // namespace

// A null page tool, or one of another type, fails the cast and counts as not code controlled.
bool KobriCartOutputWidget::IsPageCodeControlled() const
{
    auto* coded = dynamic_cast<BlocklyInteractivePageTool*>(mCartTool);
    return coded && coded->IsCodeControlled();
}

void KobriCartOutputWidget::ShowOnState(bool on)
{
    if (mModeWidget)
        mModeWidget->ShowOutputState(on);
}

// Stores the mode, drives the output if the panel is active, then reports the claim. An inactive
// panel still changes its stored mode and buttons, but leaves the output's mode alone.
void KobriCartOutputWidget::SetOutputMode(int mode, int reason, bool updateButtons)
{
    if (IsBlockedByOtherOwner()) {
        // Another page's panel drives the output: the request gives way to what stays.
        mode = reason == ModeQuietReason && mode == AutoOffMode ? AutoOffMode : GetOutputMode();
        // Puts the buttons back to the kept mode. If OnMode is requested while AutoOffMode is
        // stored, mode becomes AutoOffMode and the buttons must show that again.
        updateButtons = true;
    }
    const bool hadAuto = mUseAuto;
    const bool live = mBoundOutput && IsActive();
    switch (mode) {
    case OnMode:
        SetOutputModeMember(OnMode);
        mLive = true;
        mUseAuto = false;
        if (live)
            mBoundOutput->SetMode(1);
        ReportOutputState(OnClaim, reason);
        break;
    case OffMode:
        SetOutputModeMember(OffMode);
        mLive = false;
        mUseAuto = false;
        if (live)
            mBoundOutput->SetMode(0);
        ReportOutputState(OffClaim, reason);
        break;
    case AutoOnMode:
        SetOutputModeMember(AutoOnMode);
        mLive = true;
        mUseAuto = true;
        if (live) {
            mBoundOutput->SetMode(2);
            mBoundOutput->SetEnabled(true);
        }
        ReportOutputState(RunningClaim, reason);
        // Asked again instead of using live, because the report just above may have changed the
        // claim.
        if (IsActive())
            SubscribeExperimentControl();
        break;
    case AutoOffMode:
        SetOutputModeMember(AutoOffMode);
        mLive = false;
        mUseAuto = true;
        if (live) {
            // A start condition switches the output on itself.
            if (mStartCondition.GetActive() || HasStartCondition()) {
                mBoundOutput->SetMode(0);
            } else if (!IsPageCodeControlled()) {
                // Disabled before entering mode 2, the reverse of AutoOnMode, where the output is
                // enabled after mode 2 is set.
                mBoundOutput->SetEnabled(false);
                mBoundOutput->SetMode(2);
            }
            // Also covers the start condition branch above, which sets mode 0 but doesn't disable
            // the output.
            if (IsCollectingNow() && !IsPageCodeControlled())
                mBoundOutput->SetEnabled(false);
        }
        ReportOutputState(AutoIdleClaim, reason);
        if (IsActive())
            SubscribeExperimentControl();
        break;
    // Reports no claim and leaves mLive and mUseAuto as they were; only the output's mode and the
    // subscription change.
    case ExpressionMode:
        SetOutputModeMember(ExpressionMode);
        if (live) {
            mBoundOutput->SetMode(0);
            SubscribeExperimentControl();
        }
        break;
    default:
        break;
    }
    // Must come before UpdateZeroOnStart, which reads it to decide whether an expression drives
    // the output.
    mUseActivationExpression = mode == ExpressionMode;
    if (hadAuto != mUseAuto)
        UpdateZeroOnStart(true);
    if (updateButtons && mModeWidget)
        mModeWidget->SetModeButtons(GetOutputMode());
    ShowStatus();
}

void KobriCartOutputWidget::RefreshOutputClaim()
{
    // The base class refreshes the claim first; the question whether another owner blocks the
    // output depends on it.
    OutputResourceToolWidget::RefreshOutputClaim();
    const bool blocked = IsBlockedByOtherOwner();
    if (mModeWidget)
        mModeWidget->SetModeButtonsEnabled(!blocked);
    ShowStatus();
}

// A value expression counts only once it has an id; an activation expression counts by its mode
// alone. With tell false the answer is returned and the output isn't told.
bool KobriCartOutputWidget::UpdateZeroOnStart(bool tell)
{
    const bool driven = mUseActivationExpression || (mUseValueExpression && !mValueExpressionId.isNull());
    if (tell && mBoundOutput)
        mBoundOutput->SetToolFlag(driven);
    return driven;
}

void KobriCartOutputWidget::SubscribeExperimentControl()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // mSubscribed keeps repeated mode changes from adding the handler twice. Without a control it
    // stays false, so a later call tries again.
    if (!control || mSubscribed)
        return;
    control->StateChanged.AddHandler(ZTwoArgDelegate(this, &KobriCartOutputWidget::OnExperimentStateEvent));
    mSubscribed = true;
}

void KobriCartOutputWidget::UnsubscribeExperimentControl()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control && mSubscribed)
        control->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &KobriCartOutputWidget::OnExperimentStateEvent));
    mSubscribed = false;
}

void KobriCartOutputWidget::OnExperimentStateEvent(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    OnExperimentStateChanged(args.OldState, args.NewState);
}

// Applies only in automatic mode. Taking over (1) replaces the automatic output mode with a fixed
// 0 or 1 to match the stored mode; giving back (0) restores it. Other states are ignored, and so
// is the old state.
void KobriCartOutputWidget::SetSuspended(int, int newState)
{
    if (!mModeWidget || !mModeWidget->IsAutoMode() || !mBoundOutput)
        return;
    if (newState == 1) {
        mCodeControlled = true;
        if (GetOutputMode() == AutoOffMode)
            mBoundOutput->SetMode(0);
        else if (GetOutputMode() == AutoOnMode)
            mBoundOutput->SetMode(1);
    } else if (newState == 0) {
        mCodeControlled = false;
        if (GetOutputMode() == AutoOffMode) {
            mBoundOutput->SetMode(2);
        } else if (GetOutputMode() == AutoOnMode) {
            // Mode 2 with the output enabled is restored only during a collection; outside one the
            // running output stays in mode 1.
            if (IsCollectingNow()) {
                mBoundOutput->SetMode(2);
                mBoundOutput->SetEnabled(true);
            } else {
                mBoundOutput->SetMode(1);
            }
        }
    }
}

// Does nothing if no state can be read or the state isn't above 0. A running automatic output
// returns to automatic idle instead of Off, so it remains in automatic mode; one switched on by
// hand goes to OffMode.
void KobriCartOutputWidget::StopOutput()
{
    int state = 0;
    if (!GetOutputState(state) || state <= 0)
        return;
    if (state == RunningClaim) {
        mLive = false;
        if (mBoundOutput)
            mBoundOutput->SetEnabled(false);
        if (mUseAuto) {
            // Stored before the report, because ReportOutputState passes GetOutputMode() to the
            // mode widget.
            SetOutputModeMember(AutoOffMode);
            ReportOutputState(AutoIdleClaim, 1);
            if (mBoundOutput)
                mBoundOutput->SetMode(2);
            ShowOnState(false);
        }
    } else if (state == OnClaim) {
        SetOutputMode(OffMode, CartStopReason, true);
    }
    // Checked last, since the reports above can end the panel's claim.
    if (!IsActive())
        UnsubscribeExperimentControl();
}

// The mode widget is updated even when no claim follows. False means that no claim was made, for
// want of a page manager or because of the quiet reason; otherwise the result is that of
// SetOutputState.
bool KobriCartOutputWidget::ReportOutputState(int code, int reason)
{
    if (mUseAuto && mModeWidget)
        mModeWidget->ShowAutoModeState(GetOutputMode(), code == RunningClaim);
    if (!PageToolManager::Instance() || reason == -3)
        return false;
    return SetOutputState(code, mUseAuto);
}
