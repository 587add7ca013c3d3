#pragma once
#include "CrossPlatform/outputs/StartStopConditionWidgetCommand.h"

class IConditionWidgetOwner;

// The kind of a condition was chosen. Choosing a measurement or a time on a panel that allows
// conditions switches it to automatic use; undoing the choice switches that back.
class StartStopConditionTypeChangedCommand : public StartStopConditionWidgetCommand
{
public:
    static constexpr int CommandId = 77;

    StartStopConditionTypeChangedCommand(
        StartStopConditionWidget* widget, IConditionWidgetOwner* owner, int oldType, int newType);

    bool HasEnabledAuto() const { return mAutoEnabled; }

protected:
    void RedoTarget(StartStopConditionWidget& widget) override;
    void UndoTarget(StartStopConditionWidget& widget) override;
    void AfterRedo(StartStopConditionWidget& widget) override;

private:
    int mNewType;
    int mOldType;
    // Reached only through the live widget: the owner is the panel that holds it.
    IConditionWidgetOwner* mOwner;
    bool mAutoEnabled = false;
};
