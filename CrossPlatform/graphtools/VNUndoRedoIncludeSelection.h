#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Includes the selected points again; undo excludes them again. Text 11511.
class VNUndoRedoIncludeSelection : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11511;

    explicit VNUndoRedoIncludeSelection(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
