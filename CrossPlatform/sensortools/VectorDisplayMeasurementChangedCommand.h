#pragma once
#include "CrossPlatform/sensortools/VectorDisplayCommand.h"

// The measurement (mode) a vector display panel shows; a run of choices on the same panel is one step.
class VectorDisplayMeasurementChangedCommand : public VectorDisplayCommand
{
public:
    static constexpr int Id = 88;

    VectorDisplayMeasurementChangedCommand(VectorDisplayWidget* panel, int mode);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    int mOldMode;
    int mNewMode;
};
