#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Deletes the included points of the selection; undo brings them back with their selections. Text 11515.
class VNUndoRedoDeleteSelectedDataPoints : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11515;

    explicit VNUndoRedoDeleteSelectedDataPoints(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
