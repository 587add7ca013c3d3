#pragma once
#include <QString>

namespace Korvel {
class IOutput;
}

// What a start or stop condition widget and its undo commands ask of the output panel that holds it.
class IConditionWidgetOwner
{
public:
    virtual ~IConditionWidgetOwner() = default;

    // Names the panel in the commands' undo texts.
    virtual QString GetOwnerName() = 0;
    virtual bool AllowsConditions() = 0;
    // Whether the panel drives its output automatically with data collection.
    virtual bool UsesAuto() = 0;
    virtual void SetUsesAuto(bool use) = 0;
    // The bound output, or null.
    virtual Korvel::IOutput* GetOutput() = 0;
};
