#include "CrossPlatform/outputs/StartStopConditionMeasurementConditionChangedCommand.h"

#include "CrossPlatform/outputs/StartStopConditionWidget.h"

StartStopConditionMeasurementConditionChangedCommand::StartStopConditionMeasurementConditionChangedCommand(
    StartStopConditionWidget* widget, int oldValue, int newValue)
    : StartStopConditionWidgetCommand(widget, CommandId)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
}

void StartStopConditionMeasurementConditionChangedCommand::RedoTarget(StartStopConditionWidget& widget)
{
    widget.SetComparison(mNewValue);
}

void StartStopConditionMeasurementConditionChangedCommand::UndoTarget(StartStopConditionWidget& widget)
{
    widget.SetComparison(mOldValue);
}
