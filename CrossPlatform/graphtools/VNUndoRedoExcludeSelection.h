#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Excludes the selected points from analysis; undo takes the exclusion back. Text 11510.
class VNUndoRedoExcludeSelection : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11510;

    explicit VNUndoRedoExcludeSelection(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
