#include "CrossPlatform/workbook/BlocklyInteractivePageTool.h"

#include "CrossPlatform/outputs/IOutputToolWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensortools/IAccessoryToolWidget.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBoxLayout>
#include <QLabel>

using namespace ExperimentControls;

BlocklyInteractivePageTool::BlocklyInteractivePageTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    PageToolManager* manager = PageToolManager::Instance();
    mCodeControlled = manager && manager->CodeToolHasBlocks();
    mControlState = mCodeControlled ? Controlled : Free;
}

BlocklyInteractivePageTool::~BlocklyInteractivePageTool() = default;

bool BlocklyInteractivePageTool::IsCollectingMode(int recordingMode)
{
    return recordingMode == 1 || recordingMode == 2 || recordingMode == 4;
}

bool BlocklyInteractivePageTool::IsCollecting() const
{
    if (IsCollectingMode(mRecordingMode))
        return true;
    ZExperimentControl* control = ZExperimentControl::Instance();
    return control && control->IsAcquiring();
}

void BlocklyInteractivePageTool::CreateDisabledLabel(QBoxLayout* layout)
{
    if (mDisabledLabel)
        return;
    mDisabledLabel = new QLabel(ZResourceManager::GetString(13459), this);
    mDisabledLabel->setObjectName(QStringLiteral("DisabledToolLabel"));
    mDisabledLabel->setWordWrap(true);
    mDisabledLabel->hide();
    if (layout)
        layout->addWidget(mDisabledLabel);
}

void BlocklyInteractivePageTool::SetCodeControlled(bool controlled, bool reapply)
{
    if (controlled == mCodeControlled)
        return;
    const bool collecting = IsCollecting();
    mCodeControlled = controlled;
    int state = Free;
    bool showLabel = false;
    if (controlled) {
        showLabel = true;
        state = collecting ? ControlledDuringRecording : Controlled;
    } else if (collecting && mControlState == Controlled) {
        // The recording collapsed the sections; its stop brings them back.
        showLabel = true;
        state = EndedDuringRecording;
    }
    if (mDisabledLabel)
        mDisabledLabel->setVisible(showLabel);
    SetControlState(state);
    if (!controlled && !collecting && reapply) {
        std::vector<IOutputToolWidget*> widgets;
        GetOutputWidgets(widgets);
        for (IOutputToolWidget* widget : widgets)
            widget->ReapplySettings();
    }
}

void BlocklyInteractivePageTool::AttachEvents()
{
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->RecordingModeChanged.AddHandler(
            ZTwoArgDelegate(this, &BlocklyInteractivePageTool::OnRecordingModeChanged));
}

void BlocklyInteractivePageTool::DetachEvents()
{
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->RecordingModeChanged.RemoveHandler(
            ZTwoArgDelegate(this, &BlocklyInteractivePageTool::OnRecordingModeChanged));
}

void BlocklyInteractivePageTool::OnRecordingModeChanged(
    IExperimentControl&, ZExperimentControlEventArgs& args)
{
    mRecordingMode = args.NewRecordingMode;
    const bool wasCollecting = IsCollectingMode(args.OldRecordingMode);
    const bool collecting = IsCollectingMode(args.NewRecordingMode);
    if (collecting && !wasCollecting) {
        if (mControlState == Controlled)
            DisableSections(true, true);
        return;
    }
    if (!wasCollecting || collecting)
        return;
    switch (mControlState) {
    case Controlled:
        RestoreSections();
        break;
    case ControlledDuringRecording:
        SetControlState(Controlled);
        break;
    case EndedDuringRecording:
        RestoreSections();
        if (mDisabledLabel)
            mDisabledLabel->hide();
        SetControlState(Free);
        break;
    default:
        break;
    }
}

void BlocklyInteractivePageTool::SetControlState(int state)
{
    if (state == mControlState)
        return;
    const int old = mControlState;
    mControlState = state;
    NotifyControlStateChanged(old, state);
}

void BlocklyInteractivePageTool::NotifyControlStateChanged(int oldState, int newState)
{
    std::vector<IOutputToolWidget*> outputs;
    GetOutputWidgets(outputs);
    for (IOutputToolWidget* widget : outputs)
        widget->OnControlStateChanged(oldState, newState);
    std::vector<IAccessoryToolWidget*> accessories;
    GetAccessoryWidgets(accessories);
    for (IAccessoryToolWidget* widget : accessories)
        widget->OnControlStateChanged(oldState, newState);
}
