#pragma once
#include "CrossPlatform/outputs/ToolPaletteCommand.h"

// A new value of one of a tool-palette tool's numeric parameters. Values of input type 5 (a value that
// keeps changing, as a slider drags) merge into one step with the value before the first.
class SetToolPaletteParameterValueCommand : public ToolPaletteCommand
{
public:
    static constexpr int MergingInputType = 5;

    SetToolPaletteParameterValueCommand(IToolPaletteWidgetOwner* tool, Korvel::IOutput* output, int commandId,
        int parameter, const QString& displayName, double previousValue, double newValue, int inputType,
        bool mergeable);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

    double GetPreviousValue() const { return mPreviousValue; }
    double GetNewValue() const { return mNewValue; }

private:
    double mPreviousValue;
    double mNewValue;
    int mParameter;
    int mInputType;
    bool mMergeable;
};
