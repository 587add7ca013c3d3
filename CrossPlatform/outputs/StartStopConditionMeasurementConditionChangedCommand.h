#pragma once
#include "CrossPlatform/outputs/StartStopConditionWidgetCommand.h"

// The comparison of a measurement condition was chosen.
class StartStopConditionMeasurementConditionChangedCommand : public StartStopConditionWidgetCommand
{
public:
    static constexpr int CommandId = 79;

    StartStopConditionMeasurementConditionChangedCommand(
        StartStopConditionWidget* widget, int oldValue, int newValue);

protected:
    void RedoTarget(StartStopConditionWidget& widget) override;
    void UndoTarget(StartStopConditionWidget& widget) override;

private:
    int mOldValue;
    int mNewValue;
};
