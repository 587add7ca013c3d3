#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Includes every excluded point of the selected run; undo excludes them again. Text 11513.
class VNUndoRedoIncludeAllExcluded : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11513;

    explicit VNUndoRedoIncludeAllExcluded(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
