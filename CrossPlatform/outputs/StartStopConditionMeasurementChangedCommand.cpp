#include "CrossPlatform/outputs/StartStopConditionMeasurementChangedCommand.h"

#include "CrossPlatform/outputs/StartStopConditionWidget.h"

StartStopConditionMeasurementChangedCommand::StartStopConditionMeasurementChangedCommand(
    StartStopConditionWidget* widget, const QUuid& oldValue, const QUuid& newValue)
    : StartStopConditionWidgetCommand(widget, CommandId)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
}

void StartStopConditionMeasurementChangedCommand::RedoTarget(StartStopConditionWidget& widget)
{
    widget.SetMeasurement(mNewValue);
}

void StartStopConditionMeasurementChangedCommand::UndoTarget(StartStopConditionWidget& widget)
{
    widget.SetMeasurement(mOldValue);
}
