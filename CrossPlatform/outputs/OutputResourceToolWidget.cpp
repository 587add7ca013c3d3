#include "CrossPlatform/outputs/OutputResourceToolWidget.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/BlocklyInteractivePageTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/measurements/IOutput.h"

bool IsCollectingState(int state)
{
    return state == 1 || state == 2 || state == 4;
}

bool IsCollecting()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    return control && IsCollectingState(control->GetState());
}

OutputResourceToolWidget::OutputResourceToolWidget(
    Korvel::IOutput* output, WorkbookPageTool* tool, QWidget* parent)
    : VNFrame(parent)
    , mOutput(output)
    , mTool(tool)
{
}

OutputResourceToolWidget::~OutputResourceToolWidget()
{
    // A widget that goes lets go of its claim, so the registry never names a deleted widget.
    int state = 0;
    PageToolManager* manager = PageToolManager::Instance();
    if (manager && manager->GetOutputState(mOutput, this, state))
        manager->RemoveOutput(mOutput);
}

QWidget* OutputResourceToolWidget::GetTool() const
{
    return mTool;
}

bool OutputResourceToolWidget::SetOutputState(int state, bool flag)
{
    PageToolManager* manager = PageToolManager::Instance();
    return manager && manager->SetOutputState(GetOutput(), this, state, flag, GetPageTool());
}

bool OutputResourceToolWidget::GetOutputState(int& state) const
{
    state = 0;
    PageToolManager* manager = PageToolManager::Instance();
    return manager && manager->GetOutputState(GetOutput(), this, state);
}

bool OutputResourceToolWidget::IsControlling() const
{
    int state = 0;
    return GetOutputState(state) && state > 0;
}

bool OutputResourceToolWidget::IsBlockedByOtherOwner() const
{
    int state = 0;
    return !GetOutputState(state) && state >= RunningClaim;
}

bool OutputResourceToolWidget::ReportOutputState(int code, int)
{
    return SetOutputState(code, UsesAuto());
}

void OutputResourceToolWidget::SetOnMode(int mode)
{
    if (Korvel::IOutput* output = GetOutput())
        output->SetMode(mode);
}

void OutputResourceToolWidget::RefreshOutputClaim()
{
    if (IsBlockedByOtherOwner())
        return;
    auto* coded = dynamic_cast<BlocklyInteractivePageTool*>(GetPageTool());
    const bool collecting = IsCollectingNow();
    if (coded && coded->IsCodeControlled() && collecting)
        return;
    if (!IsControlling()) {
        ApplySettingsToOutput();
        UpdateZeroOnStart(true);
    }
    switch (mMode) {
    case OffMode:
        ReportOutputState(OffClaim, -1);
        SetOnMode(0);
        break;
    case OnMode:
        ReportOutputState(OnClaim, -1);
        SetOnMode(1);
        break;
    case ExpressionMode:
        ReportOutputState(collecting ? RunningClaim : OffClaim, -1);
        if (ZDataSourceValueMonitor* monitor = ActivationMonitor(); monitor && !monitor->IsConnected())
            monitor->Connect();
        break;
    case AutoOffMode:
    case AutoOnMode: {
        if (collecting) {
            SetOnMode(2);
            break;
        }
        int state = 0;
        // A recording that switched the output on keeps it.
        if (GetOutputState(state) && state >= RunningClaim)
            break;
        ReportOutputState(OffClaim, -1);
        SetOnMode(HasStartCondition() && UsesAuto() ? 0 : 2);
        break;
    }
    default:
        break;
    }
    if (!mActive)
        SubscribeExperimentControl();
    mActive = true;
}

void OutputResourceToolWidget::ReleaseOutputClaim()
{
    const bool collecting = IsCollectingNow();
    if (mActive && !collecting && (mMode == AutoMode || mMode == AutoOffMode || mMode == AutoOnMode))
        UnsubscribeExperimentControl();
    if (mActive && !collecting && mMode == ExpressionMode) {
        if (ZDataSourceValueMonitor* monitor = ActivationMonitor(); monitor && monitor->IsConnected())
            monitor->Disconnect();
    }
    mActive = false;
}
