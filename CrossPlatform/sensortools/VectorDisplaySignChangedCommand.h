#pragma once
#include "CrossPlatform/sensortools/VectorDisplayCommand.h"

// The sign box of a vector display panel; a run of flips on the same panel is one step.
class VectorDisplaySignChangedCommand : public VectorDisplayCommand
{
public:
    static constexpr int Id = 87;

    VectorDisplaySignChangedCommand(VectorDisplayWidget* panel, bool sign);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(bool sign, int step, bool setBox);

    bool mOldSign;
    bool mNewSign;
};
