#pragma once

namespace Korvel {
class IOutput;
}

// What an output tool asks of the widget of one of its sections.
class IOutputToolWidget
{
public:
    virtual ~IOutputToolWidget() = default;

    // True when the user changed settings that must survive the output's absence.
    virtual bool HasUserChanges() const = 0;
    virtual void ShowWidget(bool show) = 0;
    // Binds the widget to an output or to a stand-in for a missing one.
    virtual void SetOutput(Korvel::IOutput* output, bool apply) = 0;
    // Applies the widget's settings to its output again unless the output is generating.
    virtual void ReapplySettings() = 0;
    virtual void OnActivateToolWidget() = 0;
    virtual void OnDeActivateToolWidget() = 0;
    virtual void OnControlStateChanged(int oldState, int newState) = 0;
};
