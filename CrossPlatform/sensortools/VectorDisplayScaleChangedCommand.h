#pragma once
#include "CrossPlatform/sensortools/VectorDisplayCommand.h"

// The full scale of the mode a vector display panel shows; a run of choices on the same panel and
// mode is one step.
class VectorDisplayScaleChangedCommand : public VectorDisplayCommand
{
public:
    static constexpr int Id = 89;

    VectorDisplayScaleChangedCommand(VectorDisplayWidget* panel, double range);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(double range, int step);

    int mMode;
    double mOldRange;
    double mNewRange;
};
