#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Deletes the points outside the selection; nothing stands behind it, so it changes no data. Text 11516.
class VNUndoRedoDeleteInverseSelection : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11516;

    explicit VNUndoRedoDeleteInverseSelection(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
