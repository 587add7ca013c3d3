#pragma once
#include "CrossPlatform/outputs/StartStopConditionWidgetCommand.h"

#include <QUuid>

// The measurement a condition watches was chosen.
class StartStopConditionMeasurementChangedCommand : public StartStopConditionWidgetCommand
{
public:
    static constexpr int CommandId = 78;

    StartStopConditionMeasurementChangedCommand(
        StartStopConditionWidget* widget, const QUuid& oldValue, const QUuid& newValue);

protected:
    void RedoTarget(StartStopConditionWidget& widget) override;
    void UndoTarget(StartStopConditionWidget& widget) override;

private:
    QUuid mOldValue;
    QUuid mNewValue;
};
