#pragma once
#include "CrossPlatform/outputs/StartStopConditionWidgetCommand.h"

// One edit of a measurement condition's threshold.
class StartStopConditionMeasurementValueChangedCommand : public StartStopConditionWidgetCommand
{
public:
    static constexpr int CommandId = 80;

    StartStopConditionMeasurementValueChangedCommand(
        StartStopConditionWidget* widget, double oldValue, double newValue);

protected:
    void RedoTarget(StartStopConditionWidget& widget) override;
    void UndoTarget(StartStopConditionWidget& widget) override;

private:
    double mOldValue;
    double mNewValue;
};
