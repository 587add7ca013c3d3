/*
 * Declares the enabling counterpart of the disable command, again without fields, so both
 * directions depend only on the tool passed in.
 */
#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Enables the selection; undo disables it. Text 11508.
class VNUndoRedoEnableSelection : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11508;

    explicit VNUndoRedoEnableSelection(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
