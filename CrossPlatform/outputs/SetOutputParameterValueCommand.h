#pragma once
#include "CrossPlatform/outputs/SignalGeneratorCommand.h"

// One numeric edit of a signal generator panel. Its id is the edit's cause: 13 typed, 14 arrow key,
// 15 wheel, 16 spinner, 17 a constraint or a correction. Steps by arrow, wheel or spinner on one
// parameter of one panel merge into one undo step.
class SetOutputParameterValueCommand : public SignalGeneratorCommand
{
public:
    enum Cause { TypedId = 13, ArrowKeyId = 14, WheelId = 15, SpinnerId = 16, ConstraintId = 17 };

    SetOutputParameterValueCommand(
        SignalGeneratorWidget* panel, int commandId, int kind, double oldValue, double newValue);

    // The command id for an editor's input type.
    static int IdForInputType(int inputType);
    // The undo text's name of a parameter kind.
    static QString ParameterName(int kind);

    void redo() override;
    void undo() override;
    int id() const override { return mCommandId; }
    bool mergeWith(const QUndoCommand* other) override;

    int GetKind() const { return mKind; }
    double GetOldValue() const { return mOldValue; }
    double GetNewValue() const { return mNewValue; }

private:
    void UpdateText();

    int mCommandId;
    int mKind;
    double mOldValue;
    double mNewValue;
};
