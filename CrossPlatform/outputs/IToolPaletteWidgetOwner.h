#pragma once

// What the commands of an output tool ask of the tool widget that pushed them: its count of the
// user's changes, its output mode and the parameters they set again on undo and redo.
class IToolPaletteWidgetOwner
{
public:
    virtual ~IToolPaletteWidgetOwner() = default;

    virtual bool HasUserChanges() const = 0;
    virtual void AddUserChange() = 0;
    virtual void RemoveUserChange() = 0;
    virtual void FocusFirstControl() = 0;
    // The mode last applied to the output.
    virtual int GetOutputMode() const = 0;
    // The change code says why the mode changes; updateButtons asks the tool to set its mode buttons too.
    virtual void SetOutputMode(int mode, int change, bool updateButtons) = 0;
    virtual void SetSwitchExpressionUsed(bool on, int change) = 0;
    virtual void SetParameterValue(int parameter, double previousValue, double newValue) = 0;
    virtual void SetSubPanelExpanded(int group, bool expanded) = 0;
    // Asked before a click switches the output on: false, once the user was told why, leaves it off.
    virtual bool CanSwitchOn() { return true; }
};
