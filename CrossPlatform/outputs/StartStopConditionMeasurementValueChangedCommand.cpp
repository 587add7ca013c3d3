#include "CrossPlatform/outputs/StartStopConditionMeasurementValueChangedCommand.h"

#include "CrossPlatform/outputs/StartStopConditionWidget.h"

StartStopConditionMeasurementValueChangedCommand::StartStopConditionMeasurementValueChangedCommand(
    StartStopConditionWidget* widget, double oldValue, double newValue)
    : StartStopConditionWidgetCommand(widget, CommandId)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
}

void StartStopConditionMeasurementValueChangedCommand::RedoTarget(StartStopConditionWidget& widget)
{
    widget.SetMeasurementValue(mNewValue);
}

void StartStopConditionMeasurementValueChangedCommand::UndoTarget(StartStopConditionWidget& widget)
{
    widget.SetMeasurementValue(mOldValue);
}
