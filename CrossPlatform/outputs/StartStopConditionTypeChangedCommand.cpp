#include "CrossPlatform/outputs/StartStopConditionTypeChangedCommand.h"

#include "CrossPlatform/outputs/IConditionWidgetOwner.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"

StartStopConditionTypeChangedCommand::StartStopConditionTypeChangedCommand(
    StartStopConditionWidget* widget, IConditionWidgetOwner* owner, int oldType, int newType)
    : StartStopConditionWidgetCommand(widget, CommandId)
    , mNewType(newType)
    , mOldType(oldType)
    , mOwner(owner)
{
}

void StartStopConditionTypeChangedCommand::RedoTarget(StartStopConditionWidget& widget)
{
    widget.SetConditionType(mNewType);
}

void StartStopConditionTypeChangedCommand::AfterRedo(StartStopConditionWidget&)
{
    if (mNewType != StartStopConditionWidget::NoCondition && mOwner && mOwner->AllowsConditions()
        && !mOwner->UsesAuto()) {
        mOwner->SetUsesAuto(true);
        mAutoEnabled = true;
    }
}

void StartStopConditionTypeChangedCommand::UndoTarget(StartStopConditionWidget& widget)
{
    widget.SetConditionType(mOldType);
    if (mAutoEnabled && mOwner)
        mOwner->SetUsesAuto(false);
}
