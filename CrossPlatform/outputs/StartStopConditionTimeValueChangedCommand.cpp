#include "CrossPlatform/outputs/StartStopConditionTimeValueChangedCommand.h"

#include "CrossPlatform/outputs/StartStopConditionWidget.h"

StartStopConditionTimeValueChangedCommand::StartStopConditionTimeValueChangedCommand(
    StartStopConditionWidget* widget, double oldValue, double newValue)
    : StartStopConditionWidgetCommand(widget, CommandId)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
}

void StartStopConditionTimeValueChangedCommand::RedoTarget(StartStopConditionWidget& widget)
{
    widget.SetTimeValue(mNewValue);
}

void StartStopConditionTimeValueChangedCommand::UndoTarget(StartStopConditionWidget& widget)
{
    widget.SetTimeValue(mOldValue);
}
