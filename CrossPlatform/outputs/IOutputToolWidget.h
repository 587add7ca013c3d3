#pragma once
#include "CrossPlatform/outputs/IToolPaletteExpressionWidgetOwner.h"

#include <QUuid>

namespace Korvel {
class IOutput;
}

// What an output tool, its switch widget and its rows ask of the widget of one of its sections.
class IOutputToolWidget : public IToolPaletteExpressionWidgetOwner
{
public:
    // The owner's id (its output's, the null id without one) and the kind of owner.
    virtual void GetOwnerId(QUuid& id, int& kind) const = 0;
    // True when the user changed settings that must survive the output's absence.
    bool HasUserChanges() const override = 0;
    // Shows or hides the section.
    virtual void ShowWidget(bool show) = 0;
    // Binds the widget to an output or to a stand-in for a missing one.
    virtual void SetOutput(Korvel::IOutput* output, bool apply) = 0;
    // Applies the widget's settings to its output again unless the output is generating.
    virtual void ReapplySettings() = 0;
    // The page became current: the widget refreshes its claim of the output.
    virtual void OnActivateToolWidget() = 0;
    // The page was left: the widget lets go of its claim.
    virtual void OnDeActivateToolWidget() = 0;
    // The page's code control changed its state; the widget suspends while it runs.
    virtual void OnControlStateChanged(int oldState, int newState) = 0;
    // Whether the hardware offers the output now; the widget's on and off controls follow.
    virtual void SetOutputAvailable(bool available) = 0;
    // The palette stops what the widget drives on its output; widgets that drive nothing on their own
    // ignore it.
    virtual void StopOutput() { }
};
