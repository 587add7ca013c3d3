#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Excludes the points outside the selection; nothing stands behind it, so it changes no data. Text 11512.
class VNUndoRedoExcludeInverseSelection : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11512;

    explicit VNUndoRedoExcludeInverseSelection(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
