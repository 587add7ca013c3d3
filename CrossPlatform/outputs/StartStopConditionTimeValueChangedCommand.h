#pragma once
#include "CrossPlatform/outputs/StartStopConditionWidgetCommand.h"

// One edit of a time condition's delay.
class StartStopConditionTimeValueChangedCommand : public StartStopConditionWidgetCommand
{
public:
    static constexpr int CommandId = 81;

    StartStopConditionTimeValueChangedCommand(
        StartStopConditionWidget* widget, double oldValue, double newValue);

protected:
    void RedoTarget(StartStopConditionWidget& widget) override;
    void UndoTarget(StartStopConditionWidget& widget) override;

private:
    double mOldValue;
    double mNewValue;
};
