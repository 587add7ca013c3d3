// KobriCartOutputWidget: the modes it drives its output in, and its stop.
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "hardware/measurements/IOutput.h"

namespace {
constexpr int StopReason = -4;
} // namespace

void KobriCartOutputWidget::SetOutputMode(int mode, int, bool updateButtons)
{
    if (IsBlockedByOtherOwner()) {
        // Another page's panel drives the output: nothing reaches it, the buttons show what stays.
        if (updateButtons && mModeWidget)
            mModeWidget->SetModeButtons(GetOutputMode());
        ShowStatus();
        return;
    }
    const bool live = mBoundOutput && IsActive();
    switch (mode) {
    case OffMode:
        SetOutputModeMember(OffMode);
        mUseAuto = false;
        if (live) {
            mBoundOutput->SetEnabled(false);
            mBoundOutput->SetMode(0);
        }
        ReportOutputState(OffClaim, -1);
        break;
    case OnMode:
        SetOutputModeMember(OnMode);
        mUseAuto = false;
        if (live) {
            ApplySettingsToOutput();
            mBoundOutput->SetMode(1);
            mBoundOutput->SetEnabled(true);
        }
        ReportOutputState(OnClaim, -1);
        break;
    case ExpressionMode:
        SetOutputModeMember(ExpressionMode);
        if (live)
            mBoundOutput->SetMode(0);
        break;
    case AutoOffMode:
        SetOutputModeMember(AutoOffMode);
        mUseAuto = true;
        if (live) {
            mBoundOutput->SetEnabled(false);
            mBoundOutput->SetMode(HasStartCondition() ? 0 : 2);
        }
        ReportOutputState(AutoIdleClaim, -1);
        break;
    case AutoOnMode:
        SetOutputModeMember(AutoOnMode);
        mUseAuto = true;
        if (live) {
            ApplySettingsToOutput();
            mBoundOutput->SetMode(2);
            mBoundOutput->SetEnabled(true);
        }
        ReportOutputState(RunningClaim, -1);
        break;
    default:
        return;
    }
    if (updateButtons && mModeWidget)
        mModeWidget->SetModeButtons(mode);
    ShowStatus();
}

void KobriCartOutputWidget::StopOutput()
{
    int state = 0;
    if (!GetOutputState(state) || state <= 0)
        return;
    if (state == RunningClaim) {
        mStopFired = false;
        if (mBoundOutput)
            mBoundOutput->SetEnabled(false);
        if (mUseAuto) {
            SetOutputModeMember(AutoOffMode);
            ReportOutputState(AutoIdleClaim, 1);
            if (mBoundOutput)
                mBoundOutput->SetMode(2);
        }
    } else if (state == OnClaim) {
        SetOutputMode(OffMode, StopReason, true);
    }
}
