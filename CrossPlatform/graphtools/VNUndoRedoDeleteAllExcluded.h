#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Deletes every excluded point of the selected run; undo brings them back. Text 11514.
class VNUndoRedoDeleteAllExcluded : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11514;

    explicit VNUndoRedoDeleteAllExcluded(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
